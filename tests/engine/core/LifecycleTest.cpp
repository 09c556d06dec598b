/*
 * Follows objects and components from creation to destruction. Recorder components write their
 * hooks to the shared journal, and Take() empties it between steps, so each comparison covers what
 * happened since the last one. Creation and enabling run at once, whereas start waits for a frame
 * and destruction for the end of one. The later tests cover references, parents, searches by path
 * and tag, and a lookup that is kept between calls.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/ComponentLookup.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

// Swapping with an empty vector returns the entries and clears the journal in one go, so calling
// this for its effect alone discards what came before.
std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(Journal());
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is static and outlives a test, so entries from the one before have to go.
    void SetUp() override { Journal().clear(); }
    World world;
};

TEST_F(LifecycleTest, CreationRunsAtOnceAndStartWaitsForTheFirstFrame) {
    SceneObject& a = world.CreateObject("A");
    a.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:create", "A:enable"}));
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:start", "A:physics", "A:frame", "A:late"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    SceneObject& parent = world.CreateObject("P");
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("C", &parent);
    // The child itself is active but its parent is not, so not even OnCreate runs here.
    child.AddComponent<Recorder>();
    world.Frame(0.016f);
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C:create", "C:enable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // Created once; enabled again.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C:disable", "C:enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStarted) {
    SceneObject& a = world.CreateObject("A");
    auto& r = a.AddComponent<Recorder>();
    r.SetEnabled(false);
    // Drops the create, enable and disable entries written so far.
    Take();
    world.Frame(0.016f);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    world.Frame(0.016f);
    // The first frame of 0.016 s owes no physics step, but the two together make 0.032 s, so the
    // step falls in this frame, after start.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:enable", "A:start", "A:physics", "A:frame", "A:late"}));
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrame) {
    SceneObject& a = world.CreateObject("A");
    a.AddComponent<Recorder>();
    SceneObject& b = world.CreateObject("B", &a);
    b.AddComponent<Recorder>();
    world.Frame(0.016f);
    Take();

    struct Killer : Component {
        SceneObject* victim = nullptr;
        void OnFrame() override {
            if (victim) world().Destroy(*victim);
            // Cleared after the request, so that later frames do not touch an object that is gone.
            victim = nullptr;
        }
    };
    // Created after A and B, so both have had their frame hook by the time this one asks for the
    // destruction.
    SceneObject& k = world.CreateObject("K");
    k.AddComponent<Killer>().victim = &a;
    world.Frame(0.016f);
    const auto log = Take();
    // Both still got their frame and late hooks in the frame of the request, then went.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
              (std::vector<std::string>{"A:disable", "B:disable", "A:destroy", "B:destroy"}));
    EXPECT_EQ(world.Find("A"), nullptr);
    // K is the one root left: B was a child of A and went with it.
    EXPECT_EQ(world.rootCount(), 1u);
}

TEST_F(LifecycleTest, ReferencesToDestroyedObjectsReadAsMissing) {
    SceneObject& a = world.CreateObject("A");
    ObjectRef ref(&a);
    Ref<Recorder> comp(&a.AddComponent<Recorder>());
    EXPECT_TRUE(ref);
    world.Destroy(a);
    world.Frame(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // Using a dead reference raises a fault the engine can report, instead of reaching into freed
    // memory.
    EXPECT_THROW(ref->name(), ConfigFault);
}

TEST_F(LifecycleTest, ReparentingKeepsOrDropsWorldPlacement) {
    SceneObject& p = world.CreateObject("P");
    p.transform().SetLocalPosition({10, 0, 0});
    p.transform().SetLocalEulerAngles({0, 90, 0});
    SceneObject& c = world.CreateObject("C");
    c.transform().SetLocalPosition({1, 2, 3});

    // With true the local values are worked out anew, so C stays at (1, 2, 3) in the world
    // although P stands at x = 10 and is turned.
    c.SetParent(&p, true);
    EXPECT_NEAR(c.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(c.transform().position().z, 3.0f, 1e-5f);
    EXPECT_EQ(c.parent(), &p);
    EXPECT_EQ(p.FindChild("C"), &c);

    c.SetParent(nullptr, true);
    c.transform().SetLocalPosition({0, 0, 1});
    // With false the local values stay as they are and the place in the world follows the parent,
    // which gives x = 10 + 1 = 11.
    c.SetParent(&p, false);
    // Local (0,0,1) under a parent turned 90 degrees about y lies at parent + (1,0,0).
    EXPECT_NEAR(c.transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(c.transform().position().z, 0.0f, 1e-5f);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject& hidden = world.CreateObject("H");
    hidden.SetActive(false);
    SceneObject& a = world.CreateObject("A");
    a.AddComponent<Recorder>();
    Take();
    a.SetParent(&hidden);
    // A's own active flag is untouched. It is the inactive parent that switches it off in the
    // hierarchy.
    EXPECT_FALSE(a.activeInHierarchy());
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:disable"}));
}

TEST_F(LifecycleTest, FindsComponentsAmongChildrenAndObjectsByPathAndTag) {
    SceneObject& root = world.CreateObject("Root");
    SceneObject& mid = world.CreateObject("Mid", &root);
    SceneObject& leaf = world.CreateObject("Leaf", &mid);
    leaf.SetTag("cart");
    auto& r = leaf.AddComponent<Recorder>();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(world.Find("Root/Mid/Leaf"), &leaf);
    EXPECT_EQ(root.Find("Mid/Leaf"), &leaf);
    // Each pair of dots climbs one parent, from Leaf to Mid and on to Root.
    EXPECT_EQ(leaf.Find("../.."), &root);
    EXPECT_EQ(world.FindWithTag("cart"), &leaf);
    EXPECT_EQ(leaf.Path(), "Root/Mid/Leaf");
    // Leaf stays active itself but is now inactive through Mid, so the searches pass over it
    // unless inactive objects are asked for with true.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r);
    EXPECT_EQ(world.FindWithTag("cart"), nullptr);
}

struct Marker : Component {};

TEST_F(LifecycleTest, AKeptLookupFindsWhatIsOnTheObjectNowAndNeverWhatWasTakenOff) {
    SceneObject& a = world.CreateObject("A");
    // The same lookup serves the whole test, so an answer it remembered wrongly, found or not
    // found, would show in a later step.
    ComponentLookup<Marker> lookup;
    EXPECT_EQ(lookup.Find(a), nullptr);
    Marker& first = a.AddComponent<Marker>();
    EXPECT_EQ(lookup.Find(a), &first);  // added since
    world.Destroy(first);
    EXPECT_EQ(lookup.Find(a), nullptr);  // asked to go: passed over at once
    // Added while the first one is still waiting for the end of the frame, so for a moment the
    // object holds two of the type and the lookup has to settle on the live one.
    Marker& second = a.AddComponent<Marker>();
    world.Frame(0.02f);  // the first one goes
    EXPECT_EQ(lookup.Find(a), &second);
    SceneObject& b = world.CreateObject("B");
    EXPECT_EQ(lookup.Find(b), nullptr);  // another object is looked at anew
    EXPECT_EQ(lookup.Find(a), &second);
}

}  // namespace
}  // namespace engine::test
