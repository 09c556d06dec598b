// A scene file loaded again, in the same world or in a new one, is made from the record of its first
// build while its files are unchanged. These tests hold it to what a first build makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "SceneTestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScenePlanFile.h"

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

/// The same scene with its builds kept on disk: each new world after ForgetKeptScenes() stands for a new
/// process, which has nothing in memory of the scene and finds what the one before it kept.
class SceneKeptOnDiskTest : public SceneLoadedAgainTest {
protected:
    void SetUp() override {
        SceneLoadedAgainTest::SetUp();
        cache = dir / "cache";
        // A model for the scene to lay out, from a source that stands for the model files.
        tree = std::make_shared<const Json>(
            Json::parse(R"({"children": [{"name": "Body", "position": [0, 1, 0]}]})"));
        Write("scenes/Main.json", Text("scenes/Main.json")
                                      .replace(Text("scenes/Main.json").find("{\"name\": \"Ads\""), 0,
                                               R"({"name": "Hatch", "model": "hatch"}, )"));
        SceneManager::ForgetKeptScenes();
    }
    void TearDown() override {
        SceneManager::ForgetKeptScenes();
        SceneLoadedAgainTest::TearDown();
    }
    /// A new process's world, the scene loaded.
    std::unique_ptr<World> NextProcess(Result<>* result = nullptr) {
        SceneManager::ForgetKeptScenes();
        auto world = std::make_unique<World>();
        RegisterTestTypes(*world);
        world->scenes().SetModelSource(
            [this](const std::string& name) -> Result<std::shared_ptr<const Json>> {
                if (name != "hatch") return Fail("model '" + name + "': no such model");
                return tree;
            });
        world->scenes().SetCacheDir(cache);
        EXPECT_TRUE(world->scenes().SetAssetsDir(dir));
        Result<> r = world->scenes().LoadSceneNow("Main");
        if (result) *result = r;
        EXPECT_TRUE(r) << r.error();
        return world;
    }
    fs::path Record() const { return ScenePlanFile(cache).FileFor(dir / "scenes" / "Main.json"); }
    std::vector<char> RecordBytes() const {
        std::ifstream in(Record(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteRecord(const std::vector<char>& bytes) const {
        std::ofstream(Record(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    /// Whether the last load wrote the record: only a build from the scene file does.
    bool Rewritten(fs::file_time_type& before) const {
        const fs::file_time_type now = fs::last_write_time(Record());
        const bool changed = now != before;
        before = now;
        return changed;
    }

    fs::path cache;
    std::shared_ptr<const Json> tree;
};

TEST_F(SceneKeptOnDiskTest, TheNextProcessBuildsFromTheKeptRecordWhatTheSceneFileBuilds) {
    const std::string expected = Describe(*NextProcess());
    ASSERT_NE(expected.find("Body"), std::string::npos) << expected;  // the model's node under Hatch
    ASSERT_TRUE(fs::exists(Record()));
    fs::file_time_type stamp = fs::last_write_time(Record());

    std::unique_ptr<World> second = NextProcess();
    EXPECT_FALSE(Rewritten(stamp)) << "the scene was built from its file again";
    EXPECT_EQ(Describe(*second), expected);
    // References and bindings resolve in the world that loaded, as a build from the file's do.
    auto* car = second->Find("Car1")->GetComponent<Mover>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->target.get(), second->Find("Shelf"));
    EXPECT_EQ(car->buddy.get(), second->Find("Car1/FL")->GetComponent<Mover>());
    EXPECT_TRUE(second->IsKeptAcrossLoads(*second->Find("Ads")));
    auto* cart = second->Find("Cart")->GetComponent<Mover>();
    cart->onArrive.Invoke();
    EXPECT_EQ(cart->lastArg, 4);
    // The record read from disk serves the loads after it in the same process too.
    ASSERT_TRUE(second->scenes().LoadSceneNow("Main"));
    EXPECT_FALSE(Rewritten(stamp));
    // The kept root of the first load stays beside the new one's.
    EXPECT_EQ(Describe(*second), expected + expected.substr(expected.rfind("Ads tag=")));
}

TEST_F(SceneKeptOnDiskTest, ARecordReadAheadIsWhatTheLoadBuildsUnlessTheSceneChangedSince) {
    const std::string expected = Describe(*NextProcess());
    fs::file_time_type stamp = fs::last_write_time(Record());
    const auto readAheadThenLoad = [&](const std::function<void()>& between) {
        SceneManager::ForgetKeptScenes();
        World ahead;  // the world of a day started straight away: the scene read beside the start
        ahead.scenes().SetCacheDir(cache);
        EXPECT_TRUE(ahead.scenes().SetAssetsDir(dir));
        ahead.scenes().ReadAhead("Main").join();
        between();
        RegisterTestTypes(ahead);
        ahead.scenes().SetModelSource(
            [this](const std::string&) -> Result<std::shared_ptr<const Json>> { return tree; });
        const Result<> r = ahead.scenes().LoadSceneNow("Main");
        EXPECT_TRUE(r) << r.error();
        return Describe(ahead);
    };
    EXPECT_EQ(readAheadThenLoad([] {}), expected);
    EXPECT_FALSE(Rewritten(stamp));
    const std::string changed = readAheadThenLoad([&] {
        Write("prefabs/Wheel.json", R"({"name": "Wheel", "components": [{"type": "Mover", "speed": 5.5}]})");
    });
    EXPECT_TRUE(Rewritten(stamp));
    EXPECT_NE(changed.find("speed=5.5"), std::string::npos) << changed;
}

TEST_F(SceneKeptOnDiskTest, AChangedScenePrefabOrModelIsBuiltFromItsFilesAndKeptAnew) {
    NextProcess();
    fs::file_time_type stamp = fs::last_write_time(Record());
    const auto changed = [&](const char* what, const std::function<void()>& change,
                             const std::string& shows) {
        change();
        const std::string built = Describe(*NextProcess());
        EXPECT_TRUE(Rewritten(stamp)) << what;
        EXPECT_NE(built.find(shows), std::string::npos) << what << "\n" << built;
        // And the record kept for it is used by the process after.
        EXPECT_EQ(Describe(*NextProcess()), built) << what;
        EXPECT_FALSE(Rewritten(stamp)) << what;
    };
    // Contents of the same size: told apart by what they hold, not by their size.
    changed(
        "the scene",
        [&] {
            Write("scenes/Main.json", [&] {
                std::string t = Text("scenes/Main.json");
                t.replace(t.find("\"cartpoint\""), 11, "\"cartpoinx\"");
                return t;
            }());
        },
        "Shelf tag=cartpoinx");
    changed(
        "a prefab",
        [&] {
            Write("prefabs/Wheel.json",
                  R"({"name": "Wheel", "components": [{"type": "Mover", "speed": 4}]})");
        },
        "speed=4");
    changed(
        "a model",
        [&] {
            tree = std::make_shared<const Json>(
                Json::parse(R"({"children": [{"name": "Roof", "position": [0, 2, 0]}]})"));
        },
        "Roof");
}

TEST_F(SceneKeptOnDiskTest, ADamagedCutShortOrForeignRecordIsPassedOverAndWrittenAnew) {
    const std::string expected = Describe(*NextProcess());
    const std::vector<char> good = RecordBytes();
    ASSERT_GT(good.size(), 64u);
    struct Case {
        const char* what;
        std::function<std::vector<char>()> bytes;
        bool warned;  // damage is said; another program's record is not damage
    };
    const std::vector<Case> cases = {
        {"a byte altered",
         [&] {
             auto b = good;
             b[b.size() / 2] ^= 0x5a;
             return b;
         },
         true},
        {"cut short", [&] { return std::vector<char>(good.begin(), good.begin() + good.size() / 3); }, true},
        {"empty", [] { return std::vector<char>(); }, true},
        {"not a record",
         [] {
             std::string t = "{\"objects\": []}";
             return std::vector<char>(t.begin(), t.end());
         },
         true},
        {"another format",
         [&] {
             auto b = good;
             b[8] ^= 0x7f;
             return b;
         },
         false},
    };
    for (const Case& c : cases) {
        WriteRecord(c.bytes());
        Log::Clear();
        QuietLog quiet;
        EXPECT_EQ(Describe(*NextProcess()), expected) << c.what;
        EXPECT_EQ(Log::ContainsPrefix("scene record '" + Record().string() + "' is damaged"), c.warned)
            << c.what;
        EXPECT_EQ(RecordBytes(), good) << c.what << ": not written anew";
        Log::Clear();
        EXPECT_EQ(Describe(*NextProcess()), expected) << c.what;
        EXPECT_FALSE(Log::ContainsPrefix("scene record")) << c.what;
    }
}

TEST_F(SceneKeptOnDiskTest, ACacheFolderThatCannotBeWrittenIsSaidOnceAndTheSceneStillLoads) {
    std::ofstream(dir / "blocker") << "a file where the cache folder would be";
    cache = dir / "blocker" / "scenes";
    QuietLog quiet;
    Log::Clear();
    std::unique_ptr<World> world = NextProcess();
    ASSERT_NE(world->Find("Car1"), nullptr);
    ASSERT_TRUE(world->scenes().LoadSceneNow("Main"));  // built from the file again: nothing is kept
    SceneManager::ForgetKeptScenes();
    ASSERT_TRUE(world->scenes().LoadSceneNow("Main"));
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const std::string& l) {
                                return l.starts_with("Scene build not kept for the next start: ");
                            }),
              1);
}

TEST_F(SceneKeptOnDiskTest, AWorldThatCannotReplayTheRecordGetsTheSceneFilesOwnMessage) {
    NextProcess();
    SceneManager::ForgetKeptScenes();
    World bare;  // knows Mover, not Order
    bare.registry().Register<Mover>();
    bare.scenes().SetModelSource(
        [this](const std::string&) -> Result<std::shared_ptr<const Json>> { return tree; });
    bare.scenes().SetCacheDir(cache);
    ASSERT_TRUE(bare.scenes().SetAssetsDir(dir));
    QuietLog quiet;
    const Result<> r = bare.scenes().LoadSceneNow("Main");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "scene file '" + (dir / "scenes" / "Main.json").string() +
                             "': /objects/3/components/1/type: unknown component type 'Order'");
    // A broken scene file is named as it is without a record.
    Write("scenes/Main.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": "fast"}]}]})");
    const Result<> broken = bare.scenes().LoadSceneNow("Main");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("Main.json': /objects/0/components/0/speed"), std::string::npos)
        << broken.error();
}

}  // namespace
}  // namespace engine::test
