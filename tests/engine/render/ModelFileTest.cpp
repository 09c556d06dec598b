/*
 * Writes models read from .glb files into a temporary directory through ModelFile, then loads them
 * back and compares them field by field. Load has three outcomes that the tests keep apart: a
 * model, an empty optional when the content number differs from the stored one, and an error when
 * the kept file is damaged. Store has to come before Load, with the same path and content number,
 * for a model to come back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/CacheFile.h"
#include "engine/render/GltfReader.h"
#include "engine/render/ModelFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The size is tested first because an empty vector's data() may be null, which memcmp must not be
// given even for zero bytes.
bool SameBytes(const void* a, const void* b, size_t size) {
    return size == 0 || std::memcmp(a, b, size) == 0;
}

/// Everything of a model that the renderer and the node trees read, compared.
void ExpectSame(const Model& a, const Model& b) {
    EXPECT_EQ(a.name, b.name);
    // The loop indexes both vectors by the size of the first, so unequal sizes have to stop here.
    // A failed ASSERT leaves this function only; the calling test carries on.
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (size_t i = 0; i < a.nodes.size(); ++i) {
        const ModelNode &x = a.nodes[i], &y = b.nodes[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.parent, y.parent);
        EXPECT_EQ(x.children, y.children);
        EXPECT_EQ(x.position, y.position);
        EXPECT_EQ(x.rotation, y.rotation);
        EXPECT_EQ(x.scale, y.scale);
        EXPECT_EQ(x.mesh, y.mesh);
    }
    EXPECT_EQ(a.roots, b.roots);
    ASSERT_EQ(a.meshes.size(), b.meshes.size());
    for (size_t m = 0; m < a.meshes.size(); ++m) {
        const ModelMesh &x = a.meshes[m], &y = b.meshes[m];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.farMesh, y.farMesh);
        EXPECT_EQ(x.modelRadius, y.modelRadius);
        EXPECT_EQ(x.modelDetail, y.modelDetail);
        EXPECT_EQ(x.droppedDetail, y.droppedDetail);
        ASSERT_EQ(x.parts.size(), y.parts.size());
        for (size_t p = 0; p < x.parts.size(); ++p) {
            const MeshData &u = x.parts[p].data, &v = y.parts[p].data;
            ASSERT_EQ(u.vertices.size(), v.vertices.size());
            EXPECT_TRUE(
                SameBytes(u.vertices.data(), v.vertices.data(), u.vertices.size() * sizeof(MeshVertex)));
            EXPECT_EQ(u.indices, v.indices);
            EXPECT_EQ(x.parts[p].texture, y.parts[p].texture);
        }
    }
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(a.droppedDetail, b.droppedDetail);
    ASSERT_EQ(a.images.size(), b.images.size());
    for (size_t i = 0; i < a.images.size(); ++i) {
        EXPECT_EQ(a.images[i].name, b.images[i].name);
        // Either both images hold bytes or neither does. After that the contents are compared, not
        // the pointers, since a loaded model need not share memory with the one it was stored
        // from.
        ASSERT_EQ(a.images[i].bytes != nullptr, b.images[i].bytes != nullptr);
        if (a.images[i].bytes) {
            EXPECT_EQ(*a.images[i].bytes, *b.images[i].bytes);
        }
    }
    ASSERT_EQ(a.textures.size(), b.textures.size());
    for (size_t i = 0; i < a.textures.size(); ++i) {
        EXPECT_EQ(a.textures[i].name, b.textures[i].name);
        EXPECT_EQ(a.textures[i].rgba, b.textures[i].rgba);
    }
}

class ModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's directory.
        // Removing it first clears what an earlier process with the same id may have left. Tests
        // build their ModelFile in the body, after this has set the path.
        dir = fs::temp_directory_path() / ("ec_models_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    const fs::path models = fs::path(EC_SOURCE_DIR) / "assets" / "models";
};

TEST_F(ModelFileTest, AKeptModelIsTheModelItsFileReadsAsWhileTheFileIsUnchanged) {
    const ModelFile files(dir);
    // A car (meshes, far versions, colours) and a building (an image), as scenes read them, and decoded.
    for (const char* name : {"car", "building_a"}) {
        // Both rounds store under the same path and content number, so the second Store has to
        // replace what the first one kept; otherwise the decoded round would get the encoded model
        // back.
        for (GlbImages images : {GlbImages::Encoded, GlbImages::Decoded}) {
            const fs::path glb = models / (std::string(name) + ".glb");
            Result<Model> read = LoadModelFile(glb, name, images);
            ASSERT_TRUE(read) << read.error();
            const std::optional<uint64_t> content = cache::HashOfFile(glb);
            ASSERT_TRUE(content);
            ASSERT_TRUE(files.Store(glb, *content, *read));
            Result<std::optional<Model>> kept = files.Load(glb, *content);
            // The first test is for an error, the second for an empty optional; only then may the
            // model be reached with two dereferences.
            ASSERT_TRUE(kept && *kept) << name;
            ExpectSame(**kept, *read);
            // Other content of the same file is not this model.
            Result<std::optional<Model>> other = files.Load(glb, *content + 1);
            // A content number that does not match is no error: the result is good and the
            // optional inside it is empty.
            ASSERT_TRUE(other);
            EXPECT_FALSE(*other);
        }
    }
}

TEST_F(ModelFileTest, ADamagedKeptModelIsRefusedNamingItsFile) {
    const ModelFile files(dir);
    const fs::path glb = models / "car.glb";
    Result<Model> read = LoadModelFile(glb, "car", GlbImages::Encoded);
    ASSERT_TRUE(read) << read.error();
    // Here 1 is just a number used again in Load below, so a refusal can come only from the damage
    // and not from changed content.
    ASSERT_TRUE(files.Store(glb, 1, *read));
    const fs::path file = files.FileFor(glb);
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Both cuts are taken from the full bytes in memory, not from the file the last round
    // shortened. A file of 1000 bytes would be cut to 500, then to 12.
    for (size_t cut : {bytes.size() / 2, size_t{12}}) {
        // The stream is a temporary, destroyed at the end of this statement, so the shortened file
        // is flushed and closed before Load opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(cut));
        Result<std::optional<Model>> kept = files.Load(glb, 1);
        ASSERT_FALSE(kept) << cut;
        EXPECT_NE(kept.error().find(file.string()), std::string::npos) << kept.error();
    }
}

}  // namespace
}  // namespace engine
