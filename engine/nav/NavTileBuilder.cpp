/*
 * Turns the triangles of one grid tile into a Detour tile blob, going from voxels to polygons.
 * Each Recast stage reads what the one before it left, so their order is fixed. A stage that fails
 * ends the tile with an error naming the stage and the tile, while a tile without floor ends early
 * with an empty vector, which counts as success. The intermediate Recast objects sit in RcPtr, so
 * each early return frees them.
 */
#include "engine/nav/NavTileBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {
namespace {

// Recast reports its failures through the context; keep the first error text.
class CapturingContext : public rcContext {
public:
    // The base constructor switches on both logging and timing; only the log is wanted, so the
    // timers go off again.
    CapturingContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    // Warnings and progress messages are dropped. The first error stays, because later ones are
    // often only its consequences.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
    }
};

// Recast objects must go back through their own free functions; the overloads let one deleter type
// serve them all.
struct RcDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcDeleter>;

constexpr unsigned short kWalkFlag = 1;  // Detour's default filter skips polygons without flags

Error StepFailed(const CapturingContext& ctx, const char* step, int tx, int tz) {
    std::string error =
        std::string(step) + " failed for tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ")";
    if (!ctx.firstError.empty()) error += ": " + ctx.firstError;
    return Fail(std::move(error));
}

}  // namespace

// The radius is rounded up to whole cells and three are added: radius 0.5 with cells of 0.25 gives
// 2 + 3 = 5.
int NavTileBorderCells(const NavBakeSettings& s) {
    return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

Result<std::vector<unsigned char>> BuildNavTile(const NavBakeInput& in, const NavBakeSettings& s, int tx,
                                                int tz, const std::vector<int>& triangles) {
    const std::vector<unsigned char> noFloor;
    CapturingContext ctx;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding to voxels never makes the
    // agent smaller or a better climber. With a cell height of 0.3, height 2.0 becomes 7 cells and
    // climb 0.5 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // The setting is the side of a square, while Recast wants an area in cells: size 2 with cells
    // of 0.25 gives 8 * 8 = 64.
    const float regionCells = s.minRegionSize / s.cellSize;
    cfg.minRegionArea = static_cast<int>(regionCells * regionCells);
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = NavTileBorderCells(s);
    // The border lies on both sides: 64 cells with a border of 5 make a field 74 cells wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;

    // The box is the tile's square grown by the border on its four sides, over the full height of
    // the level. With bounds starting at x = 0, a tile width of 16 and a border of 1.25, tile 1
    // spans x from 14.75 to 33.25.
    const float border = static_cast<float>(cfg.borderSize) * s.cellSize;
    cfg.bmin[0] = in.boundsMin.x + static_cast<float>(tx) * in.tileWidth - border;
    cfg.bmin[1] = in.boundsMin.y;
    cfg.bmin[2] = in.boundsMin.z + static_cast<float>(tz) * in.tileWidth - border;
    cfg.bmax[0] = in.boundsMin.x + static_cast<float>(tx + 1) * in.tileWidth + border;
    cfg.bmax[1] = in.boundsMax.y;
    cfg.bmax[2] = in.boundsMin.z + static_cast<float>(tz + 1) * in.tileWidth + border;

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return StepFailed(ctx, "Creating the heightfield", tx, tz);
    }
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    for (int t : triangles) {
        // The numbers in triangles refer to the whole bake's list: triangle 5 takes indices 15 to
        // 17. Its area is pushed in the same turn, so both lists stay in step.
        tris.insert(tris.end(), in.indices + t * 3, in.indices + t * 3 + 3);
        areas.push_back(in.areas[t]);
    }
    if (!rcRasterizeTriangles(&ctx, in.vertices, in.vertexCount, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        return StepFailed(ctx, "Rasterizing", tx, tz);
    }
    // This filter makes obstacles low enough to step onto walkable again. It runs before the two
    // that take away ledges and spans without headroom, so that they also judge what it has added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return StepFailed(ctx, "Building the compact heightfield", tx, tz);
    }
    // The compact heightfield holds what the later stages need, so the voxels are freed before
    // those take memory of their own.
    solid.reset();
    // Only walkable spans are counted, so zero means that the filters left no floor.
    if (chf->spanCount == 0) return noFloor;
    // Pulls the floor back from walls and edges by the agent's radius, so that the agent's centre
    // may go right up to the mesh edge. It has to come before the distance field, which measures
    // the floor that remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return StepFailed(ctx, "Eroding", tx, tz);
    if (!rcBuildDistanceField(&ctx, *chf)) return StepFailed(ctx, "Building the distance field", tx, tz);
    // Cells in the border get no polygons here; they belong to the neighbouring tiles and were
    // needed for the erosion.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return StepFailed(ctx, "Building regions", tx, tz);
    }

    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return StepFailed(ctx, "Building contours", tx, tz);
    }
    // Erosion and the minimum region size can use up all the floor there was.
    if (contours->nconts == 0) return noFloor;

    RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        return StepFailed(ctx, "Building polygons", tx, tz);
    }
    if (poly->npolys == 0) return noFloor;
    if (poly->npolys > in.maxPolysPerTile) {
        return Fail("Tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ") has " +
                    std::to_string(poly->npolys) + " polygons, more than the " +
                    std::to_string(in.maxPolysPerTile) + " a tile can hold");
    }
    RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        return StepFailed(ctx, "Building the detail mesh", tx, tz);
    }
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    // Fields not set below, such as the off-mesh connections, have to read as absent.
    std::memset(&params, 0, sizeof(params));
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    // Detour calls the second grid axis y; here it is the world's z.
    params.tileY = tz;
    params.tileLayer = 0;
    // The polygon mesh's own bounds, not those in cfg: the contour stage has already taken the
    // border off them, and the vertices count from this corner.
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return Fail("Packing tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ") failed");
    }
    std::vector<unsigned char> out(data, data + size);
    // The blob comes from Detour's allocator and must go back there, so the result is a copy.
    dtFree(data);
    return out;
}

}  // namespace engine
