/*
 * Drives the scene loader from JSON text to live objects: a test writes prefab and scene files
 * into a temporary assets folder, loads the scene named Main, then inspects either the world or
 * the returned error. One world serves all loads within a test, so a refused load can be checked
 * against the scene loaded before it. Files must be on disk before the call that reads them: the
 * build list before SetAssetsDir, prefabs before the load or Instantiate that expands them.
 * Failure tests match fragments of the message, which carries the file name and a slash-separated
 * path to the offending value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SceneTestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest makes a new fixture object for each test, so neither the world nor the folder carries
// over from one test to the next.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types must be registered before a load, because scene files refer to them by
        // name.
        RegisterTestTypes(world);
        // The process id and test name keep test processes running side by side out of each
        // other's files. A parameterised test's name contains a slash, which makes this a nested
        // path, so the folders below need create_directories, which also makes missing parents.
        dir = fs::temp_directory_path() / ("ec_scene_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
        // The list names Main.json before that file exists; LoadMain writes it. Tests of the build
        // list itself overwrite this file.
        Write("scenes/build.json", R"({"scenes": [{"name": "Main", "file": "Main.json"}]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before a loader can open it. An existing file is replaced; the parent folder
    // must already exist.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    Result<> LoadMain(const std::string& text) {
        Write("scenes/Main.json", text);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this method returns
        // a Result. The build list is read again on each call, and the caller gets only the
        // outcome of the scene load.
        EXPECT_TRUE(world.scenes().SetAssetsDir(dir));
        return world.scenes().LoadSceneNow("Main");
    }

    World world;
    fs::path dir;
};

TEST_F(SceneLoaderTest, ReadsObjectsFieldsRecordsAndReferences) {
    // A leading slash starts a path at the roots, a bare name is looked up below the object
    // holding the component, and "." is that object itself. Cart's "buddy" names a child listed
    // further down, so references can be resolved only once the objects exist.
    ASSERT_TRUE(LoadMain(R"({"objects": [
      {"name": "Shelf", "tag": "cartpoint", "position": [1, 2, 3], "rotation": [0, 90, 0]},
      {"name": "Cart", "active": false, "components": [
        {"type": "Mover", "speed": 2.5, "lane": -3, "loud": true, "label": "go", "gait": "run", "ratio": 2.5, "offset": [0, 1, 0],
         "target": "/Shelf", "buddy": "Child", "prices": [5, 7],
         "products": [{"name": "Milk", "price": 3, "shelf": "/Shelf"}],
         "onArrive": {"target": ".", "component": "Mover", "handler": "ArriveAt", "arg": 4}}],
       "children": [{"name": "Child", "components": [{"type": "Mover", "enabled": false}]}]}
    ]})"));
    SceneObject* cart = world.Find("Cart");
    // Cart is inactive, so this also holds Find to returning inactive objects.
    ASSERT_NE(cart, nullptr);
    EXPECT_FALSE(cart->activeSelf());
    auto* m = cart->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->lane, -3);
    EXPECT_TRUE(m->loud);
    EXPECT_EQ(m->label, "go");
    EXPECT_EQ(m->gait, Gait::Run);
    // "ratio" sits beside Mover's own fields in the file yet lands in the nested gear.
    EXPECT_FLOAT_EQ(m->gear.ratio, 2.5f);
    EXPECT_EQ(m->gear.teeth, 12);  // not in the file: its default stays
    EXPECT_EQ(m->target.get(), world.Find("Shelf"));
    EXPECT_EQ(m->buddy.get(), world.Find("Cart/Child")->GetComponent<Mover>());
    EXPECT_FALSE(m->buddy->enabled());
    EXPECT_EQ(m->prices[1], 7);
    EXPECT_EQ(m->products[0].name, "Milk");
    EXPECT_EQ(m->products[0].shelf.get(), world.Find("Shelf"));
    EXPECT_EQ(world.Find("Shelf")->tag(), "cartpoint");
    // Rotation is in degrees: a quarter turn about y brings forward onto +x. The tolerance absorbs
    // float rounding in the trigonometry.
    EXPECT_NEAR(world.Find("Shelf")->transform().forward().x, 1.0f, 1e-5f);
    // The argument 4 comes from the binding in the file, not from the caller, and the handler runs
    // although Cart is inactive.
    m->onArrive.Invoke();
    EXPECT_EQ(m->lastArg, 4);
}

TEST_F(SceneLoaderTest, PrefabsAreExpandedWithOverrides) {
    Write("prefabs/Car.json", R"({"name": "Car", "tag": "RCC", "components": [{"type": "Mover", "speed": 9}],
      "children": [{"name": "GetOutPoint", "position": [-2, 0, 0]}, {"name": "Body"}]})");
    // Overrides are matched by type for components and by name for children; whatever finds no
    // match is added.
    ASSERT_TRUE(LoadMain(R"({"objects": [
      {"prefab": "Car", "name": "Car1", "position": [10, 0, 0],
       "components": [{"type": "Mover", "lane": 2}],
       "children": [{"name": "GetOutPoint", "position": [-3, 0, 0]}, {"name": "Extra"}]}]})"));
    SceneObject* car = world.Find("Car1");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "RCC");
    auto* m = car->GetComponent<Mover>();
    // Speed 9 comes from the prefab and lane 2 from the scene, both in one Mover: the override
    // merges field by field instead of replacing the component.
    EXPECT_FLOAT_EQ(m->speed, 9.0f);
    EXPECT_EQ(m->lane, 2);
    // GetOutPoint and Body from the prefab plus Extra from the scene. A count of 4 would mean the
    // GetOutPoint override was added as a second child.
    EXPECT_EQ(car->childCount(), 3u);
    // World x is the car's 10 plus the overriding -3. The prefab's own -2 would give 8.
    EXPECT_NEAR(car->FindChild("GetOutPoint")->transform().position().x, 7.0f, 1e-5f);

    // Spawned straight from the prefab after the load, so none of Car1's overrides apply and the
    // name stays the prefab's.
    Result<SceneObject*> made = world.scenes().Instantiate("Car", nullptr, glm::vec3(0, 0, 5));
    ASSERT_TRUE(made) << made.error();
    SceneObject* spawned = *made;
    EXPECT_EQ(spawned->name(), "Car");
    EXPECT_FLOAT_EQ(spawned->transform().position().z, 5.0f);
}

TEST_F(SceneLoaderTest, AllCreationsRunBeforeAnyStart) {
    // The log is static and outlives each world, so entries from earlier tests in the same process
    // must go first.
    Order::Log().clear();
    ASSERT_TRUE(LoadMain(R"({"objects": [
      {"name": "A", "components": [{"type": "Order"}], "children": [{"name": "B", "components": [{"type": "Order"}]}]},
      {"name": "C", "components": [{"type": "Order"}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Order"}]}]})"));
    world.Frame(0.016f);
    // Both passes go parent, then child, then next root. Hidden is absent from both, as an
    // inactive object's component gets neither call.
    EXPECT_EQ(Order::Log(), (std::vector<std::string>{"create A", "create B", "create C", "start A",
                                                      "start B", "start C"}));
}

struct BadCase {
    const char* label;
    const char* text;
    const char* expected;  // part of the one message
    // GoogleTest finds this by argument-dependent lookup and prints the label for a failing case
    // instead of the struct's raw bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }
};

// Deriving from the fixture as well gives each table row its own world and folder.
class BadSceneFile : public SceneLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneFile, FailsWithOneMessageNamingFilePathAndProblem) {
    const BadCase c = GetParam();
    ASSERT_TRUE(LoadMain(R"({"objects": [{"name": "Old"}]})"));
    QuietLog quiet;
    // Clearing after the good load leaves only the refused load's lines to count. QuietLog does
    // not stop lines from being recorded, or the count of one below would fail.
    Log::Clear();
    const Result<> r = LoadMain(c.text);
    ASSERT_FALSE(r) << c.label;
    EXPECT_NE(r.error().find("Main.json"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
    EXPECT_EQ(Log::Lines().size(), 1u);
    // The scene that was there stays, and nothing of the bad one ran.
    EXPECT_NE(world.Find("Old"), nullptr);
    // Catches half-built scenes: in the "wrong component at path" case the root A is valid by
    // itself, and leaving it behind would make this 2.
    EXPECT_EQ(world.rootCount(), 1u);
}

// Numbers in a path are zero-based indices. The range cases sit at different limits: 1e400
// overflows a double, so it is reported as written and with its line, while -1e300 fits a double
// and fails only as a float, so it is printed back as -1e+300. Likewise 18446744073709551615 is
// 2^64 - 1, too big for a signed 64-bit integer, and 2147483648 is 2^31, one past the largest
// 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneFile,
    ::testing::Values(
        BadCase{"syntax", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "line 2, column"},
        BadCase{"unknown type", R"({"objects": [{"components": [{"type": "Rocket"}]}]})",
                "/objects/0/components/0/type: unknown component type 'Rocket'"},
        BadCase{"unknown field", R"({"objects": [{"components": [{"type": "Mover", "sped": 1}]}]})",
                "/objects/0/components/0/sped: unknown field 'sped' of Mover"},
        BadCase{"wrong type", R"({"objects": [{"components": [{"type": "Mover", "speed": "fast"}]}]})",
                "/objects/0/components/0/speed: expected a number, found a string"},
        BadCase{
            "enumeration as a number", R"({"objects": [{"components": [{"type": "Mover", "gait": 42}]}]})",
            "/objects/0/components/0/gait: expected the name of a value (one of walk, trot, run), found 42"},
        BadCase{"unknown enumeration name",
                R"({"objects": [{"components": [{"type": "Mover", "gait": "gallop"}]}]})",
                "/objects/0/components/0/gait: unknown value 'gallop' (one of walk, trot, run)"},
        BadCase{"wrong type of a settings field",
                R"({"objects": [{"components": [{"type": "Mover", "teeth": 1.5}]}]})",
                "/objects/0/components/0/teeth: expected an integer"},
        BadCase{"wrong element type",
                R"({"objects": [{"components": [{"type": "Mover", "prices": [1, 2.5]}]}]})",
                "/objects/0/components/0/prices/1: expected an integer"},
        BadCase{
            "dangling reference",
            R"({"objects": [{"name": "A", "children": [{"components": [{"type": "Mover", "target": "/Nope/X"}]}]}]})",
            "/objects/0/children/0/components/0/target: dangling reference: no object at '/Nope/X'"},
        BadCase{"wrong component at path",
                R"({"objects": [{"name": "A"}, {"components": [{"type": "Mover", "buddy": "/A"}]}]})",
                "/objects/1/components/0/buddy: dangling reference"},
        BadCase{
            "unknown handler",
            R"({"objects": [{"components": [{"type": "Mover", "onArrive": {"target": ".", "component": "Mover", "handler": "Fly"}}]}]})",
            "/objects/0/components/0/onArrive/handler: unknown handler 'Fly' of Mover"},
        BadCase{
            "handler argument type",
            R"({"objects": [{"components": [{"type": "Mover", "onArrive": {"target": ".", "component": "Mover", "handler": "ArriveAt", "arg": "x"}}]}]})",
            "/objects/0/components/0/onArrive/arg: expected an integer"},
        BadCase{
            "argument to a handler that takes none",
            R"({"objects": [{"components": [{"type": "Mover", "onArrive": {"target": ".", "component": "Mover", "handler": "Arrive", "arg": 1}}]}]})",
            "/objects/0/components/0/onArrive/arg: handler Arrive takes no argument"},
        BadCase{"missing prefab", R"({"objects": [{"prefab": "Ghost"}]})",
                "/objects/0/prefab: prefab 'Ghost'"},
        BadCase{"unknown object key", R"({"objects": [{"nmae": "A"}]})", "/objects/0/nmae: unknown key"},
        BadCase{"not an object", R"([1, 2])", "a scene file holds an object"},
        BadCase{"number beyond a double", R"({"objects": [{"position": [0, 1e400, 0]}]})",
                "/objects/0/position/1: number 1e400 is out of range (line 1, column"},
        BadCase{"number beyond a float", R"({"objects": [{"position": [0, -1e300, 0]}]})",
                "/objects/0/position/1: number -1e+300 is out of range"},
        BadCase{"integer beyond 64 bits signed",
                R"({"objects": [{"components": [{"type": "Mover", "teeth": 18446744073709551615}]}]})",
                "/objects/0/components/0/teeth: integer 18446744073709551615 is out of range"},
        BadCase{"integer just past 32 bits",
                R"({"objects": [{"components": [{"type": "Mover", "prices": [1, 2147483648]}]}]})",
                "/objects/0/components/0/prices/1: integer 2147483648 is out of range"},
        BadCase{"type a number", R"({"objects": [{"components": [{"type": 7}]}]})",
                "/objects/0/components/0/type: a component needs a \"type\" string"}),
    [](const auto& param) {
        std::string n = param.param.label;
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique, so labels must still differ after this: "wrong type" becomes "wrong_type". The
        // cast matters because isalnum is undefined for negative char values.
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// Each refused with one message before anything of it is built; the scene that was there stays.
TEST_F(SceneLoaderTest, NestingBeyondTheLimitsIsOneMessageNotACrash) {
    // Wraps an empty object in the given number of parents. Each level costs two JSON nestings, an
    // object and an array, so children(120) is 243 deep: under the 256 limit for JSON but over the
    // 100 limit for objects. That lets one helper reach either limit.
    auto children = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
        text += "{}";
        for (int i = 0; i < levels; ++i) text += "]}";
        return R"({"objects": [)" + text + "]}";
    };
    // The first text nests bare arrays, and its reported path is cut off with "...". The last two
    // rows load the same text, once to match the path and once to match the reason.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"objects": [{"name": "A", "tag": )" + std::string(200000, '[') + std::string(200000, ']') +
             "}]}",
         "/objects/0/tag/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/...: arrays and objects "
         "nest "
         "deeper than 256 levels"},
        {children(100000), "arrays and objects nest deeper than 256 levels"},
        {children(120),
         "/objects/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
         "children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
         "children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"},
        {children(120), "objects nest deeper than 100 levels"},
    };
    ASSERT_TRUE(LoadMain(R"({"objects": [{"name": "Old"}]})"));
    QuietLog quiet;
    for (const auto& [text, expected] : cases) {
        Log::Clear();
        const Result<> r = LoadMain(text);
        ASSERT_FALSE(r) << expected;
        EXPECT_NE(r.error().find("Main.json"), std::string::npos) << r.error();
        // The path in these messages can be very long, so only its start is printed on failure.
        EXPECT_NE(r.error().find(expected), std::string::npos) << r.error().substr(0, 300);
        EXPECT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(world.Find("Old"), nullptr);
    }
    // Within the limits a deep tree builds.
    ASSERT_TRUE(LoadMain(children(90)));
}

TEST_F(SceneLoaderTest, APrefabComponentWhoseTypeIsNotAStringIsNamedWhenTheSceneOverridesIt) {
    // Merging the scene's Mover has to compare it with this component's type, which is a number
    // here. The error must come out as a message, at the position the component has in the
    // expanded object.
    Write("prefabs/Odd.json", R"({"name": "Odd", "components": [{"type": 5}]})");
    QuietLog quiet;
    const Result<> r =
        LoadMain(R"({"objects": [{"prefab": "Odd", "components": [{"type": "Mover", "speed": 2}]}]})");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("/objects/0/components/0/type: a component needs a \"type\" string"),
              std::string::npos)
        << r.error();
}

TEST_F(SceneLoaderTest, ANumberOutOfRangeInAPrefabOrTheBuildListIsOneMessage) {
    Write("prefabs/Far.json", R"({"name": "Far", "position": [0, 0, 1e999]})");
    QuietLog quiet;
    const Result<> prefab = LoadMain(R"({"objects": [{"prefab": "Far"}]})");
    ASSERT_FALSE(prefab);
    // The path starts at the prefab's own root and the file named is the prefab's, not the scene
    // that uses it.
    EXPECT_NE(prefab.error().find("Far.json': /position/2: number 1e999 is out of range"), std::string::npos)
        << prefab.error();

    // The number sits under a key the other build lists here do not have, and is still refused.
    // SetAssetsDir reports it, before any scene is loaded.
    Write("scenes/build.json", R"({"scenes": [{"name": "Main", "file": "Main.json", "x": 1e400}]})");
    const Result<> list = world.scenes().SetAssetsDir(dir);
    ASSERT_FALSE(list);
    EXPECT_NE(list.error().find("build.json': /scenes/0/x: number 1e400 is out of range"), std::string::npos)
        << list.error();
}

TEST_F(SceneLoaderTest, ABuildListFileNameThatIsNoFileIsNamed) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("Main.json\u0000.txt")", "/scenes/0/file: the file name holds a NUL character"},
        {R"("")", "/scenes/0/file: the file name is empty"},
        {R"(".")", "/scenes/0/file: '.' names a folder, not a scene file"},
        {R"("sub/")", "/scenes/0/file: 'sub/' names a folder, not a scene file"},
        {R"("../x.json")", "/scenes/0/file: a scene file lies inside assets/scenes"},
    };
    QuietLog quiet;
    for (const auto& [file, expected] : cases) {
        Write("scenes/build.json", R"({"scenes": [{"name": "Main", "file": )" + file + "}]}");
        const Result<> r = world.scenes().SetAssetsDir(dir);
        ASSERT_FALSE(r) << file;
        EXPECT_NE(r.error().find("build.json': " + expected), std::string::npos) << r.error();
    }
}

TEST_F(SceneLoaderTest, SelfNestingPrefabFailsCleanly) {
    // The file itself is shallow. Only expanding it grows without end, since each Loop brings
    // another, so the depth limit has to apply during expansion.
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    QuietLog quiet;
    const Result<> r = LoadMain(R"({"objects": [{"prefab": "Loop"}]})");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("nest deeper"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace engine::test
