// A scene file loaded again, in the same world or in a new one, is made from the record of its first
// build while its files are unchanged. These tests hold it to what a first build makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "SceneTestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

/// Everything a build decides, written out: objects in order, their keys, components and fields.
void Describe(const SceneObject& o, std::ostringstream& out, int depth = 0) {
    const glm::vec3 p = o.transform().localPosition();
    const glm::vec3 s = o.transform().localScale();
    const glm::vec3 f = o.transform().forward();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name() << " tag=" << o.tag()
        << " active=" << o.activeSelf() << " at=" << p.x << "," << p.y << "," << p.z << " scale=" << s.x
        << "," << s.y << "," << s.z << " facing=" << f.x << "," << f.y << "," << f.z << "\n";
    for (size_t i = 0; i < o.componentCount(); ++i) {
        const Component* c = o.component(i);
        out << std::string(static_cast<size_t>(depth) * 2 + 1, ' ') << (c->type() ? c->type()->name : "?")
            << " enabled=" << c->enabled();
        if (const auto* m = dynamic_cast<const Mover*>(c)) {
            out << " speed=" << m->speed << " lane=" << m->lane << " loud=" << m->loud
                << " label=" << m->label << " gait=" << static_cast<int>(m->gait)
                << " ratio=" << m->gear.ratio << " teeth=" << m->gear.teeth << " offset=" << m->offset.y
                << " target=" << (m->target.get() ? m->target->Path() : "-")
                << " buddy=" << (m->buddy.get() ? m->buddy->object().Path() : "-") << " prices=";
            for (int price : m->prices.items()) out << price << ";";
            for (const Product& pr : m->products.items())
                out << " product=" << pr.name << "/" << pr.price << "/"
                    << (pr.shelf.get() ? pr.shelf->Path() : "-");
        }
        out << "\n";
    }
    for (size_t i = 0; i < o.childCount(); ++i) Describe(*o.child(i), out, depth + 1);
}

std::string Describe(const World& world) {
    std::ostringstream out;
    for (const SceneObject* root : world.Roots()) Describe(*root, out);
    return out.str();
}

class SceneLoadedAgainTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ec_again_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
        Write("scenes/build.json", R"({"scenes": [{"name": "Main", "file": "Main.json"}]})");
        // Prefabs inside prefabs, overrides by type and by child name, references resolved in the
        // world that loads, records and arrays, a handler binding, a kept root.
        Write("prefabs/Wheel.json", R"({"name": "Wheel", "components": [{"type": "Mover", "speed": 3}]})");
        Write("prefabs/Car.json",
              R"({"name": "Car", "tag": "RCC", "components": [{"type": "Mover", "speed": 9}],
          "children": [{"name": "GetOutPoint", "position": [-2, 0, 0]}, {"prefab": "Wheel", "name": "FL"}]})");
        Write("scenes/Main.json", R"({"objects": [
          {"name": "Shelf", "tag": "cartpoint", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
          {"name": "Ads", "keepAcrossLoads": true},
          {"prefab": "Car", "name": "Car1", "position": [10, 0, 0],
           "components": [{"type": "Mover", "lane": 2, "target": "/Shelf", "buddy": "FL"}, {"type": "Order"}],
           "children": [{"name": "GetOutPoint", "position": [-3, 0, 0]}, {"name": "FL", "tag": "wheel"},
                        {"name": "Extra", "active": false}]},
          {"name": "Cart", "components": [
            {"type": "Mover", "speed": 2.5, "loud": true, "label": "go", "gait": "run", "ratio": 2.5,
             "offset": [0, 1, 0], "prices": [5, 7], "products": [{"name": "Milk", "price": 3, "shelf": "/Shelf"}],
             "onArrive": {"target": ".", "component": "Mover", "handler": "ArriveAt", "arg": 4}}],
           "children": [{"name": "Child", "components": [{"type": "Mover", "enabled": false, "buddy": ".."}]}]}
        ]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

    /// A new world, as a new day or a new process makes one, with the scene loaded.
    std::unique_ptr<World> Loaded(Result<>* result = nullptr) {
        auto world = std::make_unique<World>();
        RegisterTestTypes(*world);
        EXPECT_TRUE(world->scenes().SetAssetsDir(dir));
        Result<> r = world->scenes().LoadSceneNow("Main");
        if (result) *result = r;
        return world;
    }
    std::string Text(const std::string& rel) {
        std::ifstream in(dir / rel);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path dir;
};

TEST_F(SceneLoadedAgainTest, BuildsWhatAFirstBuildBuildsInEveryWorldThatLoadsIt) {
    // A build from text is never recorded: it is the first build to hold the others to.
    World fresh;
    RegisterTestTypes(fresh);
    ASSERT_TRUE(fresh.scenes().SetAssetsDir(dir));
    ASSERT_TRUE(fresh.scenes().LoadSceneText(Text("scenes/Main.json"), "Main"));
    const std::string expected = Describe(fresh);
    ASSERT_NE(expected.find("Car1 tag=RCC"), std::string::npos) << expected;

    std::unique_ptr<World> first = Loaded();
    std::unique_ptr<World> second = Loaded();
    EXPECT_EQ(Describe(*first), expected);
    EXPECT_EQ(Describe(*second), expected);
    // References point into the world that loaded, not the one the record was made in.
    auto* car = second->Find("Car1")->GetComponent<Mover>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(second->Find("Car1/FL"), nullptr);
    EXPECT_EQ(car->target.get(), second->Find("Shelf"));
    EXPECT_EQ(car->buddy.get(), second->Find("Car1/FL")->GetComponent<Mover>());
    ASSERT_NE(second->Find("Ads"), nullptr);
    EXPECT_TRUE(second->IsKeptAcrossLoads(*second->Find("Ads")));
    auto* cart = second->Find("Cart")->GetComponent<Mover>();
    ASSERT_NE(cart, nullptr);
    cart->onArrive.Invoke();
    EXPECT_EQ(cart->lastArg, 4);
    EXPECT_EQ(cart->calls, 1);

    // Loaded again into the same world (its kept root stays beside the new one): the same again.
    ASSERT_TRUE(fresh.scenes().LoadSceneText(Text("scenes/Main.json"), "Main"));
    ASSERT_TRUE(second->scenes().LoadSceneNow("Main"));
    EXPECT_EQ(Describe(*second), Describe(fresh));
}

TEST_F(SceneLoadedAgainTest, AChangedSceneOrPrefabFileIsBuiltAnewAndABrokenOneNamed) {
    const std::string before = Describe(*Loaded());
    Loaded();  // recorded, then made from the record

    // Another size, so the change shows however coarse the file times are.
    Write("prefabs/Wheel.json", R"({"name": "Wheel", "components": [{"type": "Mover", "speed": 33.5}]})");
    const std::string wheel = Describe(*Loaded());
    EXPECT_NE(wheel, before);
    EXPECT_NE(wheel.find("speed=33.5"), std::string::npos) << wheel;
    EXPECT_EQ(Describe(*Loaded()), wheel);

    Write("prefabs/Wheel.json", R"({"name": "Wheel", "components": [{"type": "Mover", "speed": )");
    QuietLog quiet;
    Result<> broken;
    Loaded(&broken);
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("Wheel.json"), std::string::npos) << broken.error();
    EXPECT_NE(broken.error().find("bad JSON syntax"), std::string::npos) << broken.error();

    Write("prefabs/Wheel.json", R"({"name": "Wheel"})");
    Write("scenes/Main.json", R"({"objects": [{"prefab": "Car", "name": "Van"}]})");
    const std::string van = Describe(*Loaded());
    EXPECT_NE(van.find("Van tag=RCC"), std::string::npos) << van;
    EXPECT_EQ(van.find("Cart"), std::string::npos) << van;
    EXPECT_EQ(Describe(*Loaded()), van);
}

TEST_F(SceneLoadedAgainTest, AWorldThatLacksATypeGetsTheMessageAFirstBuildGives) {
    Loaded();
    World bare;  // knows Mover, not Order
    bare.registry().Register<Mover>();
    ASSERT_TRUE(bare.scenes().SetAssetsDir(dir));
    QuietLog quiet;
    const Result<> r = bare.scenes().LoadSceneNow("Main");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "scene file '" + (dir / "scenes" / "Main.json").string() +
                             "': /objects/2/components/1/type: unknown component type 'Order'");
    EXPECT_EQ(bare.Find("Shelf"), nullptr);  // nothing of it stays
    // The world that has every type still loads it.
    Result<> again;
    Loaded(&again);
    EXPECT_TRUE(again) << again.error();
}

}  // namespace
}  // namespace engine::test
