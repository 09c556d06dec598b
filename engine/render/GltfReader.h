#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Model.h"

namespace engine {

/// Reads a glTF 2.0 binary (.glb) held in memory into a Model named `name`: the default scene's node
/// hierarchy, triangle meshes with normals, vertex colours and texture coordinates, base colours, and
/// the embedded images of base colour textures. glTF's right-handed axes become ours by mirroring x.
/// The file must be self-contained: external buffers and images are refused, not read. Mesh ids are 0;
/// the ModelLibrary hands them out. The error is the problem alone; the caller names the file.
/// With `images` Encoded the pictures are kept as the file holds them (Model::images), for whoever draws
/// them to decode; a world that draws nothing never pays for decoding.
enum class GlbImages { Decoded, Encoded };
Result<Model> ReadGlb(const std::vector<uint8_t>& bytes, const std::string& name,
                      GlbImages images = GlbImages::Decoded);

/// Reads and parses a .glb file; the error names the file and the problem.
Result<Model> LoadModelFile(const std::filesystem::path& file, const std::string& name,
                            GlbImages images = GlbImages::Decoded);

}  // namespace engine
