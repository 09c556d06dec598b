/*
 * Bakes triangle geometry into navigation tiles, sharing the tiles among threads. BakeNavMesh
 * checks its input, marks which triangles can be floor, fits a tile grid around that floor, sorts
 * triangles into the tiles they touch and has workers build each tile into its own slot. The slots
 * are gathered in grid order once the workers have ended, so thread timing does not affect the
 * order of tiles. A null result without an error means there is nothing to walk on. NavBakeKey
 * fingerprints the same input, and the mesh carries that key.
 */
#include "engine/nav/NavMeshBaker.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include <Recast.h>

#include "engine/nav/NavTileBuilder.h"

namespace engine {
namespace {

// Detour packs salt, tile and polygon bits into a 32-bit reference; at least 10 salt bits must remain.
constexpr int kRefBits = 22;
// Leaves at least 256 polygons per tile, and so at most 14 tile bits, or 16384 tiles.
constexpr int kMinPolyBits = 8;

// Later steps index the arrays without further tests and convert coordinates to tile numbers, so
// bad indices and non-finite vertices must be stopped here. Empty geometry passes and ends as a
// null mesh.
Result<> CheckInput(const NavGeometry& g) {
    if (g.indices.size() % 3 != 0) return Fail("the index count is not a multiple of three");
    if (g.walkable.size() != g.triangleCount())
        return Fail("the walkable flags do not match the triangle count");
    const long long n = static_cast<long long>(g.vertices.size());
    for (size_t i = 0; i < g.indices.size(); ++i) {
        if (g.indices[i] < 0 || g.indices[i] >= n) {
            return Fail("index " + std::to_string(g.indices[i]) + " at " + std::to_string(i) +
                        " is outside the " + std::to_string(n) + " vertices");
        }
    }
    for (size_t i = 0; i < g.vertices.size(); ++i) {
        const glm::vec3& v = g.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return Fail("vertex " + std::to_string(i) + " is not finite");
        }
    }
    return {};
}

// Walkable triangles flat enough for the slope limit get floor; everything else only blocks. Either
// winding counts as facing up, so a floor quad given upside down still works.
std::vector<unsigned char> Areas(const NavGeometry& g, float maxSlopeDegrees) {
    // The upward share of a unit normal at the steepest slope allowed: a limit of 45 degrees gives
    // about 0.707, and a triangle must exceed it.
    const float minUp = std::cos(glm::radians(maxSlopeDegrees));
    std::vector<unsigned char> areas(g.triangleCount(), RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        if (!g.walkable[t]) continue;
        const glm::vec3& a = g.vertices[static_cast<size_t>(g.indices[t * 3])];
        const glm::vec3 n = glm::cross(g.vertices[static_cast<size_t>(g.indices[t * 3 + 1])] - a,
                                       g.vertices[static_cast<size_t>(g.indices[t * 3 + 2])] - a);
        const float len = glm::length(n);
        // The length test comes first so that a triangle with no area, which has no normal to
        // divide by, stays an obstacle.
        if (len > 1e-12f && std::abs(n.y) / len > minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

}  // namespace

// Hashes raw bytes in order, so reordering triangles also gives a new key. A setting that changes
// the baked result must be mixed in here, or a mesh stored under the old key would be taken for
// the new one. maxThreads is left out because it only changes how the work is shared.
uint64_t NavBakeKey(const NavGeometry& g, const NavBakeSettings& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(g.vertices.data(), g.vertices.size() * sizeof(glm::vec3));
    mix(g.indices.data(), g.indices.size() * sizeof(int));
    mix(g.walkable.data(), g.walkable.size());
    const float floats[] = {s.cellSize,      s.cellHeight,    s.agentRadius,  s.agentHeight,
                            s.agentMaxClimb, s.agentMaxSlope, s.minRegionSize};
    mix(floats, sizeof(floats));
    mix(&s.tileSize, sizeof(s.tileSize));
    return h;
}

Result<std::shared_ptr<const NavMeshData>> BakeNavMesh(const NavGeometry& g, const NavBakeSettings& s) {
    if (const Result<> usable = s.Check(); !usable) return Fail("Bad navigation settings: " + usable.error());
    if (const Result<> valid = CheckInput(g); !valid)
        return Fail("Bad navigation geometry: " + valid.error());
    const std::shared_ptr<const NavMeshData> none;
    const std::vector<unsigned char> areas = Areas(g, s.agentMaxSlope);

    // The grid covers the floor; obstacles beyond it cannot matter. Height covers everything.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    float yLo = INFINITY, yHi = -INFINITY;
    // Obstacles count towards the height range but not towards lo and hi, which only walkable
    // triangles widen.
    for (size_t t = 0; t < areas.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& v = g.vertices[static_cast<size_t>(g.indices[t * 3 + k])];
            yLo = std::min(yLo, v.y);
            yHi = std::max(yHi, v.y);
            if (areas[t] == RC_NULL_AREA) continue;
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
    }
    // With no walkable triangle, lo is still +infinity and hi -infinity, so the comparison fails.
    if (!(lo.x <= hi.x)) return none;  // nothing walkable: no mesh, and that is not an error
    // Cell boundaries sit on whole multiples of the cell height (nudged a hair down), so a floor at
    // y = 0 is rasterized at 0 and not one cell higher through rounding.
    lo.y = (std::floor(yLo / s.cellHeight) - 1.0f) * s.cellHeight + s.cellHeight * 1e-3f;
    // Leaves room for an agent to stand on the highest surface.
    hi.y = yHi + s.agentHeight;

    const float tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
    // With 64 cells of 0.25 a tile is 16 wide, so a floor 100 wide needs ceil(6.25) = 7 tiles.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileWidth)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileWidth)));
    const long long tileCount = static_cast<long long>(tilesX) * tilesZ;
    // Bits needed to number the tiles from 0: 5000 tiles have 4999 as the highest number, which
    // takes 13 bits.
    const int tileBits = tileCount <= 1 ? 0 : std::bit_width(static_cast<unsigned long long>(tileCount - 1));
    if (kRefBits - tileBits < kMinPolyBits) {
        return Fail("The walkable area needs " + std::to_string(tilesX) + " x " + std::to_string(tilesZ) +
                    " tiles, too many for one navigation mesh; raise cellSize or tileSize");
    }

    auto mesh = std::make_shared<NavMeshData>();
    mesh->origin = lo;
    mesh->tileWidth = tileWidth;
    mesh->tilesX = tilesX;
    mesh->tilesZ = tilesZ;
    // The bits left after the tile number go to polygons, capped at 16. With 13 tile bits, 9
    // remain and a tile may hold 512 polygons; a single tile gets 65536.
    mesh->maxPolysPerTile = 1 << std::min(16, kRefBits - tileBits);
    mesh->boundsMin = lo;
    mesh->boundsMax = hi;
    mesh->key = NavBakeKey(g, s);

    // Each triangle goes to every tile its footprint (plus the tile border) touches.
    const float margin = static_cast<float>(NavTileBorderCells(s)) * s.cellSize;
    std::vector<std::vector<int>> bins(static_cast<size_t>(tileCount));
    // The margin can reach past the grid, so the result is clamped: with 7 tiles of 16 from origin
    // 0, -0.5 gives -1 and becomes 0, and 112.5 gives 7 and becomes 6.
    auto tileOf = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / tileWidth)), 0, count - 1);
    };
    for (size_t t = 0; t < areas.size(); ++t) {
        glm::vec3 a = g.vertices[static_cast<size_t>(g.indices[t * 3])], b = a;
        for (int k = 1; k < 3; ++k) {
            const glm::vec3& v = g.vertices[static_cast<size_t>(g.indices[t * 3 + k])];
            a = glm::min(a, v);
            b = glm::max(b, v);
        }
        // Must come before tileOf, whose clamping would otherwise put far-off triangles into the
        // edge tiles.
        if (b.x + margin < lo.x || a.x - margin > hi.x || b.z + margin < lo.z || a.z - margin > hi.z)
            continue;
        const int x0 = tileOf(a.x - margin, lo.x, tilesX), x1 = tileOf(b.x + margin, lo.x, tilesX);
        const int z0 = tileOf(a.z - margin, lo.z, tilesZ), z1 = tileOf(b.z + margin, lo.z, tilesZ);
        // Slots run row by row, and the workers turn them back into coordinates: with tilesX = 7,
        // tile (2, 3) is slot 23, and 23 % 7 = 2, 23 / 7 = 3.
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x)
                bins[static_cast<size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
        }
    }

    // Holds bare pointers into g and areas, which the workers share for reading; both must stay
    // unchanged until the pool has been joined. Taking vertices[0] is valid because a walkable
    // triangle was found above.
    NavBakeInput input;
    input.vertices = &g.vertices[0].x;
    input.vertexCount = static_cast<int>(g.vertices.size());
    input.indices = g.indices.data();
    input.areas = areas.data();
    input.boundsMin = lo;
    input.boundsMax = hi;
    input.tileWidth = tileWidth;
    input.maxPolysPerTile = mesh->maxPolysPerTile;

    // Each slot is written only by the worker that claimed its number, so the slots need no lock.
    std::vector<std::vector<unsigned char>> blobs(static_cast<size_t>(tileCount));
    std::atomic<long long> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    std::string firstError;
    auto work = [&] {
        // next++ hands each number to one worker. After a failure no further tiles are started,
        // but those under way run to their end.
        for (long long i = next++; i < tileCount && !failed; i = next++) {
            const auto slot = static_cast<size_t>(i);
            if (bins[slot].empty()) continue;
            std::string error;
            // An exception leaving a pool thread's function would end the whole process, so it is
            // turned into an error text.
            try {
                Result<std::vector<unsigned char>> tile = BuildNavTile(
                    input, s, static_cast<int>(i % tilesX), static_cast<int>(i / tilesX), bins[slot]);
                if (tile) {
                    blobs[slot] = std::move(tile).value();
                    continue;
                }
                error = tile.error();
            } catch (const std::exception& e) {
                // Recast's buffers come from the standard library, which throws when memory runs out.
                error = std::string("Baking ran out of resources: ") + e.what();
            }
            std::lock_guard lock(errorLock);
            // exchange returns the previous value, so only the first failure sets the text; later
            // ones are dropped.
            if (!failed.exchange(true)) firstError = error;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const long long threads = std::min<long long>({std::max(1, s.maxThreads), hardware, tileCount});
    std::vector<std::jthread> pool;
    // Starts at 1 because the calling thread works too: maxThreads 8, 4 hardware threads and 3
    // tiles give 3 workers, two of them in the pool.
    for (long long i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    // Destroying the jthreads joins them. Only after this may blobs and firstError be read without
    // the lock.
    pool.clear();
    if (failed) return Fail(firstError);

    for (long long i = 0; i < tileCount; ++i) {
        auto& blob = blobs[static_cast<size_t>(i)];
        // A slot stays empty when no triangle touched the tile or the builder returned no data;
        // such tiles are left out of the mesh.
        if (blob.empty()) continue;
        mesh->tiles.push_back({static_cast<int>(i % tilesX), static_cast<int>(i / tilesX), std::move(blob)});
    }
    if (mesh->tiles.empty()) return none;
    return std::shared_ptr<const NavMeshData>(std::move(mesh));
}

}  // namespace engine
