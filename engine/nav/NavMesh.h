#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/nav/NavMeshData.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// A point on the navigation mesh and the polygon it lies on.
struct NavPoint {
    glm::vec3 position{0.0f};
    uint64_t polygon = 0;
};

/// The runtime navigation mesh built from baked data, with a query object for the main thread.
class NavMesh {
public:
    /// Fails when Detour refuses the data.
    static Result<std::unique_ptr<NavMesh>> Create(const NavMeshData& data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh& detour() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    uint64_t key() const { return key_; }
    int tileCount() const { return tiles_; }

    /// The nearest point on the mesh within `halfExtents` of `point`, if any.
    std::optional<NavPoint> FindNearest(const glm::vec3& point, const glm::vec3& halfExtents) const;
    /// Corners of the shortest walk from `from` to `to` (both on the mesh), start and end included.
    /// Empty when either is off the mesh; ends at the nearest reachable point when `to` cannot be reached.
    std::vector<glm::vec3> FindPath(const NavPoint& from, const NavPoint& to) const;

private:
    NavMesh() = default;
    struct MeshDeleter {
        void operator()(dtNavMesh* p) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* p) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    uint64_t key_ = 0;
    int tiles_ = 0;
};

/// Length of a polyline.
float PathLength(const std::vector<glm::vec3>& points);

}  // namespace engine
