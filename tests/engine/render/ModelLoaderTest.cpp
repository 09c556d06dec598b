#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "../store/TempDir.h"
#include "GlbBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/GltfReader.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/TextureLibrary.h"

#include "StbImageWrite.h"

namespace engine {
namespace {

using test::GlbBuilder;
using Json = nlohmann::json;

/// A scene component that drives a named node of a model, as wheel and rotor components do.
class NodeDriver : public Component {
    EC_COMPONENT(NodeDriver)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("node", &NodeDriver::node);
    }
    ObjectRef node;
};

// A toy car in glTF's own axes: a body with a wheel under it and an exit point beside it. One
// triangle facing +z serves every mesh; the wheel's has no normals, so the reader makes them.
GlbBuilder ToyCar() {
    GlbBuilder b;
    const int position = b.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, 3);
    const int normal = b.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, 3);
    // Linear 0.2140411 is display 0.5.
    const int color = b.Floats({1, 0, 0, 1, 0.2140411f, 0.2140411f, 0.2140411f, 1, 0, 0, 1, 1}, 4);
    const int uv = b.Floats({0, 0, 1, 0, 0, 1}, 2);
    const int indices = b.Indices({0, 1, 2});
    b.doc["materials"] =
        Json::array({{{"pbrMetallicRoughness", {{"baseColorFactor", {0.2140411, 1, 1, 1}}}}}});
    b.doc["meshes"] = Json::array(
        {{{"name", "Body"},
          {"primitives",
           {{{"attributes",
              {{"POSITION", position}, {"NORMAL", normal}, {"COLOR_0", color}, {"TEXCOORD_0", uv}}},
             {"indices", indices}}}}},
         {{"name", "Wheel"},
          {"primitives",
           {{{"attributes", {{"POSITION", position}}}, {"indices", indices}, {"material", 0}}}}}});
    const double s = std::sqrt(0.5);
    b.doc["nodes"] = Json::array({
        {{"name", "Body"}, {"mesh", 0}, {"translation", {1, 2, 3}}, {"children", {1}}},
        {{"name", "WheelFL"}, {"mesh", 1}, {"translation", {0.5, 0, 1}}, {"rotation", {0, s, 0, s}}},
        {{"name", "GetOutPoint"}, {"translation", {-1.8, 0, 0}}},
    });
    b.doc["scenes"] = Json::array({{{"nodes", {0, 2}}}});
    b.doc["scene"] = 0;
    return b;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(GltfReader, ReadsTheNodeTreeInOurAxes) {
    Result<Model> m = ReadGlb(ToyCar().Bytes(), "toy");
    ASSERT_TRUE(m.ok()) << m.error();
    ASSERT_EQ(m->nodes.size(), 3u);
    EXPECT_EQ(m->roots, (std::vector<int>{0, 2}));
    const ModelNode& body = m->nodes[0];
    const ModelNode& wheel = m->nodes[1];
    EXPECT_EQ(body.name, "Body");
    EXPECT_EQ(body.children, std::vector<int>{1});
    EXPECT_EQ(wheel.name, "WheelFL");
    EXPECT_EQ(wheel.parent, 0);
    EXPECT_EQ(wheel.mesh, 1);
    EXPECT_EQ(m->nodes[2].mesh, -1);
    // glTF's +x is our left: x changes sign, and a turn from +z towards glTF's +x points us left.
    ExpectNear(body.position, {-1, 2, 3});
    ExpectNear(wheel.position, {-0.5f, 0, 1});
    ExpectNear(wheel.rotation * glm::vec3(0, 0, 1), {-1, 0, 0});
    ExpectNear(m->nodes[2].position, {1.8f, 0, 0});
}

TEST(GltfReader, KeepsTrianglesFacingOutwardWithColoursAndTextureRows) {
    Result<Model> m = ReadGlb(ToyCar().Bytes(), "toy");
    ASSERT_TRUE(m.ok()) << m.error();
    ASSERT_EQ(m->meshes.size(), 2u);
    EXPECT_EQ(m->meshes[0].name, "Body");
    for (const ModelMesh& mesh : m->meshes) {
        ASSERT_EQ(mesh.parts.size(), 1u);
        const MeshData& d = mesh.parts[0].data;
        ASSERT_EQ(d.indices.size(), 3u);
        const glm::vec3 a = d.vertices[d.indices[0]].position, b = d.vertices[d.indices[1]].position,
                        c = d.vertices[d.indices[2]].position;
        // Our meshes face where cross(b - a, c - a) points; that must agree with the normals.
        const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        ExpectNear(face, {0, 0, 1});
        for (const MeshVertex& v : d.vertices) ExpectNear(v.normal, {0, 0, 1});
    }
    const std::vector<MeshVertex>& body = m->meshes[0].parts[0].data.vertices;
    EXPECT_EQ(body[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(body[1].color.r, 0.5f, 1e-3f);
    EXPECT_EQ(body[0].uv, glm::vec2(0, 1));  // glTF's top row is our v = 1
    EXPECT_EQ(body[2].uv, glm::vec2(0, 0));
    // The wheel's material colour is baked into its vertices.
    const glm::vec4 wheel = m->meshes[1].parts[0].data.vertices[0].color;
    EXPECT_NEAR(wheel.r, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(wheel.g, 1.0f);
}

TEST(GltfReader, TakesEmbeddedImagesAsTextures) {
    GlbBuilder b = ToyCar();
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels, 8, 2, 1, 4, &size);
    ASSERT_NE(png, nullptr);
    b.Image(std::vector<uint8_t>(png, png + size));
    STBIW_FREE(png);
    b.doc["textures"] = Json::array({{{"source", 0}}});
    b.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};

    Result<Model> m = ReadGlb(b.Bytes(), "toy");
    ASSERT_TRUE(m.ok()) << m.error();
    ASSERT_EQ(m->textures.size(), 1u);
    EXPECT_EQ(m->textures[0].name, "toy.glb#0");
    EXPECT_EQ(m->textures[0].Pixel(1, 0), 0x0000FFFFu);
    EXPECT_EQ(m->meshes[1].parts[0].texture.name, "toy.glb#0");
    EXPECT_TRUE(m->meshes[0].parts[0].texture.empty());

    // Kept encoded, the same picture is the file's PNG bytes, for whoever draws it to decode.
    Result<Model> encoded = ReadGlb(b.Bytes(), "toy", GlbImages::Encoded);
    ASSERT_TRUE(encoded.ok()) << encoded.error();
    EXPECT_TRUE(encoded->textures.empty());
    ASSERT_EQ(encoded->images.size(), 1u);
    EXPECT_EQ(encoded->images[0].name, "toy.glb#0");
    ASSERT_NE(encoded->images[0].bytes, nullptr);
    Result<Texture> decoded = TextureLibrary::DecodePng(*encoded->images[0].bytes, "toy.glb#0");
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded->Pixel(1, 0), 0x0000FFFFu);
}

TEST(GltfReader, RefusesMalformedFilesWithOneLineNamingTheProblem) {
    struct Case {
        const char* what;
        void (*spoil)(GlbBuilder&);
        const char* expected;
    };
    const Case cases[] = {
        {"an accessor past its buffer", [](GlbBuilder& b) { b.doc["accessors"][0]["count"] = 1000; },
         "runs past the end of its buffer view"},
        {"an index past the vertices",
         [](GlbBuilder& b) {
             b.doc["meshes"][0]["primitives"][0]["indices"] = b.Indices({0, 1, 7});
         },
         "index 7 is past its 3 vertices"},
        {"lines instead of triangles", [](GlbBuilder& b) { b.doc["meshes"][0]["primitives"][0]["mode"] = 1; },
         "only triangles are read"},
        {"a slash in a node name", [](GlbBuilder& b) { b.doc["nodes"][1]["name"] = "Wheel/FL"; },
         "a '/' would break scene paths"},
        {"a node with two parents", [](GlbBuilder& b) { b.doc["nodes"][2]["children"] = {1}; },
         "more than one parent"},
        {"a mesh that is not there", [](GlbBuilder& b) { b.doc["nodes"][2]["mesh"] = 9; }, "names mesh 9"},
        {"a missing accessor", [](GlbBuilder& b) { b.doc["meshes"][1]["primitives"][0]["indices"] = 42; },
         "accessor"},
        {"a buffer outside the file", [](GlbBuilder& b) { b.bufferUri = "../../secret.bin"; }, "secret.bin"},
        {"a far version of a mesh the file does not have",
         [](GlbBuilder& b) { b.doc["meshes"][1]["name"] = "Hull_far"; },
         "mesh 1 'Hull_far' is the far version of a mesh 'Hull' the file does not have"},
        {"two far versions of one mesh",
         [](GlbBuilder& b) {
             for (int i = 0; i < 2; ++i) {
                 Json far = b.doc["meshes"][0];
                 far["name"] = "Body_far";
                 b.doc["meshes"].push_back(far);
             }
         },
         "mesh 3 'Body_far' is a second far version of the mesh 'Body'"},
        {"an extension it cannot read",
         [](GlbBuilder& b) { b.doc["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
         "KHR_draco_mesh_compression"},
    };
    for (const Case& c : cases) {
        GlbBuilder b = ToyCar();
        c.spoil(b);
        Result<Model> m = ReadGlb(b.Bytes(), "bad");
        ASSERT_FALSE(m.ok()) << c.what;
        EXPECT_EQ(m.error().find('\n'), std::string::npos) << c.what << ": " << m.error();
        EXPECT_NE(m.error().find(c.expected), std::string::npos) << c.what << ": " << m.error();
    }
    for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}, ToyCar().Bytes()}) {
        if (bytes.size() > 100) bytes.resize(bytes.size() / 2);  // a file cut short
        Result<Model> m = ReadGlb(bytes, "bad");
        ASSERT_FALSE(m.ok());
        EXPECT_EQ(m.error().find('\n'), std::string::npos) << m.error();
    }
}

// One triangle, (0, 0, 0), (1, 0, 0), (0, 1, 0), on a node scaled twice over, with a far version of it
// that leaves out a detail of `dropped` metres when that is not 0.
GlbBuilder FarTriangle(double dropped = 0.0) {
    GlbBuilder b;
    const int position = b.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, 3);
    const int indices = b.Indices({0, 1, 2});
    const Json primitive = {{"attributes", {{"POSITION", position}}}, {"indices", indices}};
    b.doc["meshes"] = Json::array({{{"name", "Sign_far"}, {"primitives", {primitive}}},
                                   {{"name", "Sign"}, {"primitives", {primitive}}}});
    b.doc["nodes"] = Json::array({{{"name", "Sign"}, {"mesh", 1}, {"scale", {2, 2, 2}}}});
    if (dropped > 0.0) b.doc["meshes"][0]["extras"] = {{"droppedDetail", dropped}};
    return b;
}

TEST(GltfReader, PairsEachFarMeshWithItsOwnAndMeasuresTheModelAtRest) {
    Result<Model> m = ReadGlb(FarTriangle().Bytes(), "sign");
    ASSERT_TRUE(m.ok()) << m.error();
    ASSERT_EQ(m->meshes.size(), 2u);
    EXPECT_EQ(m->meshes[1].farMesh, 0);  // the far version may come first in the file
    EXPECT_EQ(m->meshes[0].farMesh, -1);
    EXPECT_NEAR(m->radius, std::sqrt(2.0f), 1e-5f);  // half the diagonal of the 2 x 2 box its node makes
    EXPECT_NEAR(m->meshes[1].modelRadius, std::sqrt(0.5f), 1e-5f);  // in the mesh's units, before the node
    EXPECT_EQ(m->droppedDetail, 0.0f);
    Result<Model> detailed = ReadGlb(FarTriangle(0.25).Bytes(), "sign");
    ASSERT_TRUE(detailed.ok()) << detailed.error();
    EXPECT_FLOAT_EQ(detailed->meshes[0].droppedDetail, 0.25f);
    EXPECT_FLOAT_EQ(detailed->droppedDetail, 0.25f);
    EXPECT_FLOAT_EQ(detailed->meshes[1].modelDetail, 0.125f);
    GlbBuilder nonsense = FarTriangle();
    nonsense.doc["meshes"][0]["extras"] = {{"droppedDetail", "tiny"}};
    Result<Model> refused = ReadGlb(nonsense.Bytes(), "sign");
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("mesh 0 has a droppedDetail that is not a size"), std::string::npos)
        << refused.error();
    Result<Model> plain = ReadGlb(ToyCar().Bytes(), "toy");
    ASSERT_TRUE(plain.ok()) << plain.error();
    for (const ModelMesh& mesh : plain->meshes) EXPECT_EQ(mesh.farMesh, -1);
}

class ModelSceneTest : public ::testing::Test {
protected:
    ModelSceneTest() {
        InstallRender(world);
        world.registry().Register<NodeDriver>();
        world.Get<ModelLibrary>()->SetModelsDir(dir.path());
        Write("toy", ToyCar().Bytes());
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir / (name + ".glb"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    test::TempDir dir;
    World world;
};

TEST_F(ModelSceneTest, AModelsNodesBecomeChildObjectsThatScenesAddressAndDrive) {
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [
      {"name": "Car", "model": "toy", "position": [0, 0, 10],
       "components": [{"type": "NodeDriver", "node": "Body/WheelFL"}],
       "children": [{"name": "GetOutPoint", "tag": "exit"}, {"name": "Horn"}]}
    ]})",
                                             "Toy"));
    SceneObject* car = world.Find("Car");
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->childCount(), 3u);  // the model's two roots, then the scene's own child
    EXPECT_EQ(car->child(0)->name(), "Body");
    EXPECT_EQ(car->child(1)->name(), "GetOutPoint");
    EXPECT_EQ(car->child(2)->name(), "Horn");
    EXPECT_EQ(car->child(1)->tag(), "exit");  // the scene's child of that name added to the node
    ExpectNear(car->child(1)->transform().localPosition(), {1.8f, 0, 0});

    SceneObject* wheel = world.Find("Car/Body/WheelFL");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(car->GetComponent<NodeDriver>()->node.get(), wheel);
    ExpectNear(wheel->transform().position(), {-1.5f, 2, 14});
    auto* renderer = wheel->GetComponent<ModelRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->drawn(), nullptr);
    EXPECT_EQ(renderer->drawn()->name, "Wheel");
    EXPECT_GE(renderer->drawn()->parts[0].id, kFirstModelMesh);
    EXPECT_EQ(world.Get<ModelLibrary>()->Part(renderer->drawn()->parts[0].id), &renderer->drawn()->parts[0]);
    EXPECT_EQ(world.Find("Car/GetOutPoint")->GetComponent<ModelRenderer>(), nullptr);

    // A component turning the node turns what is drawn.
    wheel->transform().SetLocalEulerAngles({0, 0, 0});
    ExpectNear(wheel->transform().forward(), {0, 0, 1});
}

TEST_F(ModelSceneTest, AFileReadOnceIsSharedByEveryWorldUntilItChangesOnDisk) {
    GlbBuilder painted = ToyCar();
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels, 8, 2, 1, 4, &size);
    ASSERT_NE(png, nullptr);
    painted.Image(std::vector<uint8_t>(png, png + size));
    STBIW_FREE(png);
    painted.doc["textures"] = Json::array({{{"source", 0}}});
    painted.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    Write("painted", painted.Bytes());

    Result<const Model*> first = world.Get<ModelLibrary>()->Get("painted");
    ASSERT_TRUE(first.ok()) << first.error();
    World other;
    InstallRender(other);
    other.Get<ModelLibrary>()->SetModelsDir(dir.path());
    Result<const Model*> again = other.Get<ModelLibrary>()->Get("painted");
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(*again, *first);  // not read a second time
    const MeshId id = (*first)->meshes[1].parts[0].id;
    EXPECT_EQ(other.Get<ModelLibrary>()->Part(id), &(*first)->meshes[1].parts[0]);
    // The picture is decoded on its first lookup, from the bytes the file held.
    const Texture* t = other.Get<TextureLibrary>()->Get("painted.glb#0");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Pixel(1, 0), 0x0000FFFFu);

    // A file written again (another size) is read again, with parts of its own.
    GlbBuilder bigger = ToyCar();
    bigger.doc["nodes"][2]["name"] = "AnExitPointWithALongerName";
    Write("painted", bigger.Bytes());
    World third;
    InstallRender(third);
    third.Get<ModelLibrary>()->SetModelsDir(dir.path());
    Result<const Model*> changed = third.Get<ModelLibrary>()->Get("painted");
    ASSERT_TRUE(changed.ok()) << changed.error();
    EXPECT_NE(*changed, *first);
    EXPECT_EQ((*changed)->nodes[2].name, "AnExitPointWithALongerName");
    EXPECT_NE((*changed)->meshes[1].parts[0].id, id);
    EXPECT_TRUE((*changed)->images.empty());
}

TEST_F(ModelSceneTest, ASceneLoadedAgainLaysOutItsModelAsTheFileOnDiskHasIt) {
    const std::filesystem::path scene = dir.path() / "Garage.json";
    std::ofstream(scene) << R"({"objects": [{"name": "Car", "model": "redrawn",
      "children": [{"name": "GetOutPoint", "tag": "exit"}]}]})";
    Write("redrawn", ToyCar().Bytes());
    const auto loaded = [&] {
        auto w = std::make_unique<World>();
        InstallRender(*w);
        w->Get<ModelLibrary>()->SetModelsDir(dir.path());
        const Result<> r = w->scenes().LoadSceneFile(scene);
        EXPECT_TRUE(r) << r.error();
        return w;
    };
    loaded();
    const std::unique_ptr<World> again = loaded();  // made from the record of the first build
    ASSERT_NE(again->Find("Car/Body/WheelFL"), nullptr);
    EXPECT_EQ(again->Find("Car/GetOutPoint")->tag(), "exit");

    // The model redrawn with its nodes renamed: the scene's next load has the new ones.
    GlbBuilder renamed = ToyCar();
    renamed.doc["nodes"][1]["name"] = "WheelFrontLeft";
    Write("redrawn", renamed.Bytes());
    const std::unique_ptr<World> changed = loaded();
    EXPECT_EQ(changed->Find("Car/Body/WheelFL"), nullptr);
    EXPECT_NE(changed->Find("Car/Body/WheelFrontLeft"), nullptr);
    EXPECT_EQ(changed->Find("Car/GetOutPoint")->tag(), "exit");
}

TEST_F(ModelSceneTest, ModelsCarryingTheSamePictureShareOneTexture) {
    // A picture of its own, so no other test's model has read the same bytes first.
    auto painted = [](const std::vector<unsigned char>& pixels) {
        GlbBuilder b = ToyCar();
        int size = 0;
        unsigned char* png = stbi_write_png_to_mem(pixels.data(), 8, 2, 1, 4, &size);
        EXPECT_NE(png, nullptr);
        b.Image(std::vector<uint8_t>(png, png + size));
        STBIW_FREE(png);
        b.doc["textures"] = Json::array({{{"source", 0}}});
        b.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
        return b;
    };
    const std::vector<unsigned char> atlas = {12, 34, 56, 255, 78, 90, 12, 255};
    Write("house_a", painted(atlas).Bytes());
    Write("house_b", painted(atlas).Bytes());
    Write("shed", painted({12, 34, 56, 255, 78, 90, 13, 255}).Bytes());

    // The second house is read first, in a world of its own: it names the picture, and draws from it.
    World alone;
    InstallRender(alone);
    alone.Get<ModelLibrary>()->SetModelsDir(dir.path());
    Result<const Model*> b = alone.Get<ModelLibrary>()->Get("house_b");
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_EQ((*b)->meshes[1].parts[0].texture.name, "house_b.glb#0");

    Result<const Model*> a = world.Get<ModelLibrary>()->Get("house_a");
    Result<const Model*> shed = world.Get<ModelLibrary>()->Get("shed");
    ASSERT_TRUE(a.ok() && shed.ok());
    // The first house refers to the picture by the name it was first read under, and brings it along
    // to a world that never loaded the other house.
    EXPECT_EQ((*a)->meshes[1].parts[0].texture.name, "house_b.glb#0");
    ASSERT_EQ((*a)->images.size(), 1u);
    EXPECT_EQ((*a)->images[0].name, "house_b.glb#0");
    EXPECT_EQ((*a)->images[0].bytes, (*b)->images[0].bytes);
    const Texture* t = world.Get<TextureLibrary>()->Get((*a)->meshes[1].parts[0].texture.name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Pixel(1, 0), 0x4E5A0CFFu);
    // A picture differing in one byte stays its own.
    EXPECT_EQ((*shed)->meshes[1].parts[0].texture.name, "shed.glb#0");
    const Texture* own = world.Get<TextureLibrary>()->Get("shed.glb#0");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Pixel(1, 0), 0x4E5A0DFFu);
}

TEST_F(ModelSceneTest, APictureThatDoesNotDecodeReadsAsMissingAndIsReportedOnce) {
    Log::Clear();
    TextureLibrary& textures = *world.Get<TextureLibrary>();
    textures.AddEncoded("broken.glb#0", std::make_shared<const std::vector<uint8_t>>(16, uint8_t{7}));
    EXPECT_EQ(textures.Get("broken.glb#0"), nullptr);
    EXPECT_EQ(textures.Get("broken.glb#0"), nullptr);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("broken.glb#0"), std::string::npos) << Log::Lines()[0];
}

TEST_F(ModelSceneTest, AMalformedModelFailsTheSceneWithOneMessageAndTheSceneBeforeStays) {
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [{"name": "Before"}]})", "First"));
    std::vector<uint8_t> bytes = ToyCar().Bytes();
    bytes.resize(bytes.size() - 20);
    Write("broken", bytes);
    QuietLog quiet;
    Log::Clear();
    const Result<> r =
        world.scenes().LoadSceneText(R"({"objects": [{"name": "Car", "model": "broken"}]})", "Second");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("scene file 'Second': /objects/0/model: model 'broken' ("), std::string::npos)
        << r.error();
    EXPECT_NE(r.error().find((dir / "broken.glb").string()), std::string::npos) << r.error();
    EXPECT_EQ(r.error().find('\n'), std::string::npos);
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(world.Find("Before"), nullptr);

    // The same holds for a renderer naming a model by hand, and for a name that is not a file stem.
    for (const char* model : {"broken", "../toy", "absent"}) {
        const std::string scene =
            std::string(
                R"({"objects": [{"name": "Prop", "components": [{"type": "ModelRenderer", "model": ")") +
            model + R"("}]}]})";
        const Result<> hand = world.scenes().LoadSceneText(scene, "Third");
        ASSERT_FALSE(hand) << model;
        EXPECT_NE(hand.error().find("/objects/0/components/0/model: model '"), std::string::npos)
            << hand.error();
    }
    EXPECT_NE(world.Find("Before"), nullptr);
}

// A scene's models are read side by side before it is built: what the build gets is what it would
// have read one by one, with part ids in the order the scene names the models, and a broken file still
// fails the scene with its own message.
TEST_F(ModelSceneTest, ModelsReadAheadOfTheBuildComeInTheOrderNamed) {
    for (const char* name : {"m0", "m1", "m2", "m3", "m4", "m5"}) Write(name, ToyCar().Bytes());
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [
      {"name": "A", "model": "m3"}, {"name": "B", "model": "m1", "children": [{"name": "C", "model": "m5"}]},
      {"name": "D", "model": "m0"}, {"name": "E", "model": "m3"}, {"name": "F", "model": "m4"},
      {"name": "G", "model": "m2"}
    ]})",
                                             "Six"));
    MeshId last = 0;
    for (const char* name : {"m3", "m1", "m5", "m0", "m4", "m2"}) {
        Result<const Model*> m = world.Get<ModelLibrary>()->Get(name);
        ASSERT_TRUE(m) << name;
        const MeshId id = (*m)->meshes[0].parts[0].id;
        EXPECT_GT(id, last) << name;
        last = id;
    }
    ASSERT_NE(world.Find("B/C/Body/WheelFL"), nullptr);

    std::vector<uint8_t> bytes = ToyCar().Bytes();
    bytes.resize(bytes.size() - 20);
    Write("broken", bytes);
    Write("n0", ToyCar().Bytes());
    QuietLog quiet;
    Log::Clear();
    const Result<> r = world.scenes().LoadSceneText(
        R"({"objects": [{"name": "Car", "model": "n0"}, {"name": "Bad", "model": "broken"}]})", "Broken");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("scene file 'Broken': /objects/1/model: model 'broken' ("), std::string::npos)
        << r.error();
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(world.Find("A"), nullptr);  // the scene before stays
}

TEST_F(ModelSceneTest, AMeshIndexOutsideTheModelIsAFaultOfTheRenderer) {
    QuietLog quiet;
    Log::Clear();
    ASSERT_TRUE(world.scenes().LoadSceneText(
        R"({"objects": [{"name": "Prop", "components": [{"type": "ModelRenderer", "model": "toy", "mesh": 5}]}]})",
        "Prop"));
    EXPECT_EQ(world.Find("Prop")->GetComponent<ModelRenderer>()->drawn(), nullptr);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("Prop"), std::string::npos) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find("mesh"), std::string::npos) << Log::Lines()[0];
}

// The sign covers 2.449 / d of the view's height at d metres (its radius is 1.414, the camera's field of
// view 60 degrees): at level 1 it goes far beyond 32.7 m and near again inside 26.1 m.
TEST_F(ModelSceneTest, AModelSmallInTheViewIsDrawnFarAndComesBackNearOnlyWellInside) {
    Write("sign", FarTriangle().Bytes());
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [
      {"name": "Eye", "components": [{"type": "Camera"}]},
      {"name": "Sign", "model": "sign"}
    ]})",
                                             "Street"));
    const ModelRenderer* sign = world.Find("Sign/Sign")->GetComponent<ModelRenderer>();
    ASSERT_NE(sign->drawnFar(), nullptr);
    const MeshId near = sign->drawn()->parts[0].id, far = sign->drawnFar()->parts[0].id;
    ASSERT_NE(near, far);
    Transform& eye = world.Find("Eye")->transform();
    auto drawnFrom = [&](int quality, float distance) {
        Application::Of(world).SetQualityLevel(quality);
        eye.SetPosition({0.0f, 0.0f, -distance});
        SceneView view;
        CollectSceneView(world, view);
        EXPECT_EQ(view.meshes.size(), 1u);
        if (view.meshes.empty()) return MeshId{0};
        // The shadow map draws the far version whichever the view draws: the same shadow, and the
        // same caster from frame to frame.
        EXPECT_EQ(view.meshes[0].shadowMesh, far);
        return view.meshes[0].mesh;
    };
    const struct {
        int quality;
        float distance;
        MeshId drawn;
    } steps[] = {
        {1, 25.0f, near}, {1, 31.0f, near},  // well seen
        {1, 34.0f, far},  {1, 27.0f, far},   // gone far, it stays so until well inside
        {1, 25.0f, near}, {2, 55.0f, near},  // the best level keeps the detail farther out
        {2, 65.0f, far},  {0, 30.0f, far},   // the lowest drops it nearer
        {0, 21.0f, far},  {0, 18.0f, near},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(drawnFrom(s.quality, s.distance), s.drawn) << "level " << s.quality << " at " << s.distance;
    }
    // Twice the size, it keeps its detail twice as far out.
    world.Find("Sign")->transform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_EQ(drawnFrom(1, 60.0f), near);
    EXPECT_EQ(drawnFrom(1, 85.0f), far);
}

// What the far version leaves out, 1 cm, covers 0.01732 / d of the view: at level 1 it is not missed
// beyond 6.9 m, however large the sign stands, and the sign comes back near inside 5.5 m.
TEST_F(ModelSceneTest, AModelIsDrawnFarWhereWhatItsFarVersionLeavesOutIsTooSmallToSee) {
    Write("kerb", FarTriangle(0.01).Bytes());
    ASSERT_TRUE(world.scenes().LoadSceneText(R"({"objects": [
      {"name": "Eye", "components": [{"type": "Camera"}]},
      {"name": "Kerb", "model": "kerb"}
    ]})",
                                             "Street"));
    Application::Of(world).SetQualityLevel(1);
    const ModelRenderer* kerb = world.Find("Kerb/Sign")->GetComponent<ModelRenderer>();
    Transform& eye = world.Find("Eye")->transform();
    auto drawnFarFrom = [&](float distance) {
        eye.SetPosition({0.0f, 0.0f, -distance});
        SceneView view;
        CollectSceneView(world, view);
        return !view.meshes.empty() && view.meshes[0].mesh == kerb->drawnFar()->parts[0].id;
    };
    EXPECT_FALSE(drawnFarFrom(6.0f));
    EXPECT_TRUE(drawnFarFrom(8.0f));
    EXPECT_TRUE(drawnFarFrom(6.0f));
    EXPECT_FALSE(drawnFarFrom(5.0f));
}

TEST_F(ModelSceneTest, ImagesOfAModelGoToTheTextureLibrary) {
    Model m;
    m.name = "painted";
    Texture t;
    t.name = "painted.glb#0";
    t.width = t.height = 1;
    t.rgba = {10, 20, 30, 255};
    m.textures.push_back(t);
    ASSERT_TRUE(world.Get<ModelLibrary>()->Add(m).ok());
    const Texture* found = world.Get<TextureLibrary>()->Get("painted.glb#0");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Pixel(0, 0), 0x0A141EFFu);
    EXPECT_FALSE(world.Get<ModelLibrary>()->Add(m).ok());
}

// The game's own models: each loads, and the generator wound every triangle to face along its normals.
TEST(GameModels, EveryModelLoadsWithItsTrianglesFacingOutward) {
    const char* env = std::getenv("EC_ASSETS");
    const std::filesystem::path dir =
        std::filesystem::path(env && *env ? env : EC_SOURCE_DIR "/assets") / "models";
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".glb") continue;
        ++models;
        const std::string name = entry.path().stem().string();
        Result<Model> m = LoadModelFile(entry.path(), name);
        ASSERT_TRUE(m.ok()) << m.error();
        EXPECT_FALSE(m->roots.empty()) << name;
        size_t triangles = 0, inward = 0;
        for (const ModelMesh& mesh : m->meshes) {
            for (const MeshPart& part : mesh.parts) {
                const MeshData& d = part.data;
                for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
                    const MeshVertex &a = d.vertices[d.indices[t]], &b = d.vertices[d.indices[t + 1]],
                                     &c = d.vertices[d.indices[t + 2]];
                    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                    ++triangles;
                    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
                }
            }
        }
        EXPECT_GT(triangles, 0u) << name;
        // A far version is drawn to save triangles: it must be the lighter of the two.
        auto count = [](const ModelMesh& mesh) {
            size_t n = 0;
            for (const MeshPart& part : mesh.parts) n += part.data.indices.size() / 3;
            return n;
        };
        for (const ModelMesh& mesh : m->meshes) {
            if (mesh.farMesh < 0) continue;
            EXPECT_LT(count(m->meshes[static_cast<size_t>(mesh.farMesh)]), count(mesh))
                << name << " " << mesh.name;
        }
        EXPECT_EQ(inward, 0u) << name << ": " << inward << " of " << triangles << " triangles face inward";
    }
    EXPECT_GT(models, 0);
}

}  // namespace
}  // namespace engine
