/*
 * Loads small scenes from text and checks what each MeshRenderer resolves from the Material it
 * refers to and what it keeps for itself. Renderers are asked for their effective colour and
 * texture again after the material changes, so a value copied once at load would fail here. The
 * last test feeds bad mesh names through the same scene loader and expects the whole scene to be
 * refused.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

// Player takes both colour and texture from the material. Preview overrides the colour alone, so
// its texture must still follow the material.
const char* kScene = R"({"objects": [
    {"name": "Materials", "children": [
        {"name": "Character", "components": [{"type": "Material", "color": [1, 0.5, 0.5, 1], "mainTexture": "skin_1"}]}]},
    {"name": "Player", "components": [{"type": "MeshRenderer", "mesh": "capsule", "material": "/Materials/Character"}]},
    {"name": "Preview", "components": [{"type": "MeshRenderer", "material": "/Materials/Character",
                                        "overrideColor": true, "color": [0, 0, 1, 1]}]}
]})";

TEST(Material, ATextureChangeOnASharedMaterialShowsOnEveryRenderer) {
    World world;
    InstallRender(world);
    const Result<> loaded = world.scenes().LoadSceneText(kScene, "materials.json");
    ASSERT_TRUE(loaded) << loaded.error();
    Material* material = world.Find("Materials/Character")->GetComponent<Material>();
    MeshRenderer* player = world.Find("Player")->GetComponent<MeshRenderer>();
    MeshRenderer* preview = world.Find("Preview")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(material && player && preview);
    EXPECT_EQ(player->mesh, MeshKind::Capsule);
    EXPECT_EQ(player->EffectiveTexture().name, "skin_1");

    // Compared with greater-than, so a change may advance the version by more than one step.
    const uint32_t before = material->version();
    material->SetMainTexture({"skin_3"});
    EXPECT_GT(material->version(), before);
    EXPECT_EQ(player->EffectiveTexture().name, "skin_3");
    EXPECT_EQ(preview->EffectiveTexture().name, "skin_3");

    // A colour override is the renderer's own; the material's colour stays shared.
    EXPECT_EQ(player->EffectiveColor(), glm::vec4(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(preview->EffectiveColor(), glm::vec4(0, 0, 1, 1));
}

TEST(Material, ARendererWithoutMaterialDrawsPlainWhite) {
    World world;
    MeshRenderer& r = world.CreateObject("Box").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.EffectiveColor(), glm::vec4(1.0f));
    EXPECT_TRUE(r.EffectiveTexture().empty());
}

TEST(MeshRendererField, AMeshIsWrittenByNameAndAnythingElseIsRefused) {
    struct Case {
        const char* mesh;
        const char* expected;
    };
    // Each mesh value is pasted into the JSON as it stands, so "cube" carries its own quotes while
    // 42 arrives as a number. The two fail differently: wrong type, then unknown name.
    const Case cases[] = {
        {"42",
         "/objects/0/components/0/mesh: expected the name of a value (one of box, sphere, cylinder, "
         "capsule, plane), found 42"},
        {"\"cube\"",
         "/objects/0/components/0/mesh: unknown value 'cube' (one of box, sphere, cylinder, "
         "capsule, plane)"},
    };
    for (const Case& c : cases) {
        World world;
        InstallRender(world);
        QuietLog quiet;
        const std::string text =
            std::string(R"({"objects": [{"components": [{"type": "MeshRenderer", "mesh": )") + c.mesh +
            "}]}]}";
        const Result<> loaded = world.scenes().LoadSceneText(text, "meshes.json");
        ASSERT_FALSE(loaded) << c.mesh;
        EXPECT_EQ(loaded.error(), std::string("scene file 'meshes.json': ") + c.expected);
        // The world is new for each case, so zero roots shows that the refused scene left no
        // half-built object behind.
        EXPECT_EQ(world.rootCount(), 0u);
    }
}

}  // namespace
}  // namespace engine
