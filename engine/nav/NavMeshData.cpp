/*
 * Adds up the tiles' blobs alone, so no tiles give 0.
 */
#include "engine/nav/NavMeshData.h"

namespace engine {

size_t NavMeshData::byteSize() const {
    size_t total = 0;
    for (const Tile& t : tiles) total += t.data.size();
    return total;
}

}  // namespace engine
