/*
 * Turns baked tile data into a live Detour mesh and answers nearest-point and path questions on
 * it. Create sets up the mesh, adds the tiles and then binds the query object to it; FindNearest
 * yields the polygon reference that FindPath needs for both ends. The query keeps a pointer to the
 * mesh, so the member order in the class matters: the query is destroyed first.
 */
#include "engine/nav/NavMesh.h"

#include <cstring>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {
namespace {

// Size of the query's search node pool; a search that uses it up returns a partial path rather
// than failing.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;

}  // namespace

// Detour objects come from its own allocator, so they must go back through its free functions, not
// delete.
void NavMesh::MeshDeleter::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}

Result<std::unique_ptr<NavMesh>> NavMesh::Create(const NavMeshData& data) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->mesh_.reset(dtAllocNavMesh());
    nav->query_.reset(dtAllocNavMeshQuery());
    if (!nav->mesh_ || !nav->query_) return Fail("Out of memory for the navigation mesh");
    dtNavMeshParams params{};
    params.orig[0] = data.origin.x;
    params.orig[1] = data.origin.y;
    params.orig[2] = data.origin.z;
    params.tileWidth = data.tileWidth;
    // Detour's tileHeight is the tile's extent along z, not upwards; tiles are square.
    params.tileHeight = data.tileWidth;
    // Room for the whole grid, although data.tiles lists only the tiles that have data. Detour
    // splits its reference bits according to these two limits.
    params.maxTiles = data.tilesX * data.tilesZ;
    params.maxPolys = data.maxPolysPerTile;
    if (dtStatusFailed(nav->mesh_->init(&params))) return Fail("Detour refused the navigation mesh layout");
    for (const NavMeshData::Tile& tile : data.tiles) {
        // Detour patches tile data in place, so each runtime mesh gets its own copy and frees it.
        const int size = static_cast<int>(tile.data.size());
        auto* copy = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
        if (!copy) return Fail("Out of memory for the navigation mesh");
        std::memcpy(copy, tile.data.data(), tile.data.size());
        if (dtStatusFailed(nav->mesh_->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // The mesh takes over the buffer only when addTile succeeds, so a refused one is freed
            // here. Tiles added earlier go with the mesh.
            dtFree(copy);
            return Fail("Detour refused navigation tile (" + std::to_string(tile.x) + ", " +
                        std::to_string(tile.z) + ")");
        }
    }
    if (dtStatusFailed(nav->query_->init(nav->mesh_.get(), kQueryNodes))) {
        return Fail("Could not set up navigation queries");
    }
    nav->key_ = data.key;
    nav->tiles_ = static_cast<int>(data.tiles.size());
    return nav;
}

NavMesh::~NavMesh() = default;

std::optional<NavPoint> NavMesh::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents) const {
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when no polygon lies in the box, and nearest
    // then holds nothing usable, so both tests are needed.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, nearest)) ||
        ref == 0) {
        return std::nullopt;
    }
    return NavPoint{{nearest[0], nearest[1], nearest[2]}, ref};
}

std::vector<glm::vec3> NavMesh::FindPath(const NavPoint& from, const NavPoint& to) const {
    if (from.polygon == 0 || to.polygon == 0) return {};
    dtQueryFilter filter;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const auto start = static_cast<dtPolyRef>(from.polygon), end = static_cast<dtPolyRef>(to.polygon);
    // First the corridor of polygons, then findStraightPath pulls a line tight through it to get
    // the corners. A corridor longer than kMaxPathPolys is cut off and counts as a partial path
    // below.
    if (dtStatusFailed(query_->findPath(start, end, &from.position.x, &to.position.x, &filter, polys, &count,
                                        kMaxPathPolys)) ||
        count == 0) {
        return {};
    }
    // A partial path ends on the last polygon reached; aim at its closest point to the goal.
    glm::vec3 goal = to.position;
    if (polys[count - 1] != end)
        query_->closestPointOnPoly(polys[count - 1], &to.position.x, &goal.x, nullptr);
    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&from.position.x, &goal.x, polys, count, corners, nullptr,
                                                nullptr, &cornerCount, kMaxPathPolys))) {
        return {};
    }
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return out;
}

float PathLength(const std::vector<glm::vec3>& points) {
    float total = 0.0f;
    // Starting at 1 makes an empty or single-point path 0. For (0,0,0), (3,0,0), (3,0,4) the sum
    // is 3 + 4 = 7.
    for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    return total;
}

}  // namespace engine
