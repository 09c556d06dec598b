/*
 * Checks toggles alone and in a group: who is switched off when another is chosen, which handlers
 * are called and in what order, and when a change stays silent. The group tests share one scene
 * with three quality toggles, of which Low starts on. Taps need a frame to take effect, while
 * changes made directly through a component or SetActive are checked at once.
 */
#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTap.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

// The group is given by absolute path, so the toggle only fits a scene with a ToggleGroup at
// /UI/Quality. The bound word is a fixed argument, so it is logged on switching off as well as on.
std::string QualityToggle(const std::string& name, float x, const std::string& word, bool on) {
    return Widget(name, {x, 0}, {100, 50},
                  R"({"type": "Toggle", "group": "/UI/Quality", "isOn": )" +
                      std::string(on ? "true" : "false") + R"(, "onValueChanged": [)" +
                      Bind("Word", "\"" + word + "\"") + "]}");
}

class ToggleTest : public UiTest {
protected:
    // The toggles sit at x = 0, 100 and 200 and are 100 wide, so a tap on one cannot hit its
    // neighbour.
    void LoadQuality(bool allowSwitchOff = false) {
        Load(Canvas("UI", Widget("Quality", {0, 0}, {300, 50},
                                 R"({"type": "ToggleGroup", "allowSwitchOff": )" +
                                     std::string(allowSwitchOff ? "true" : "false") + "}",
                                 QualityToggle("Low", 0, "low", true) + ", " +
                                     QualityToggle("Medium", 100, "medium", false) + ", " +
                                     QualityToggle("High", 200, "high", false))));
    }
    bool On(const std::string& name) { return Obj("UI/Quality/" + name).GetComponent<Toggle>()->isOn(); }
    void Tap(const std::string& name) {
        ui::Tap(world, Obj("UI/Quality/" + name));
        Step();
    }
};

TEST_F(ToggleTest, ChoosingOneToggleOfAGroupSwitchesTheOthersOff) {
    LoadQuality();
    Tap("Medium");
    EXPECT_FALSE(On("Low"));
    EXPECT_TRUE(On("Medium"));
    EXPECT_FALSE(On("High"));
    // The toggle switched off hears of it before the chosen one, so the chosen word comes last.
    EXPECT_EQ(log->calls, (Calls{"Word:low", "Word:medium"}));
    log->calls.clear();

    Tap("Medium");  // the chosen toggle cannot be switched off in this group
    EXPECT_TRUE(On("Medium"));
    EXPECT_EQ(log->calls, Calls{});

    // Without notify silences the handlers but not the group rule: Medium still goes off at once.
    Obj("UI/Quality/High").GetComponent<Toggle>()->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(On("Medium"));
    EXPECT_EQ(log->calls, Calls{});
}

TEST_F(ToggleTest, AGroupThatAllowsSwitchingOffCanEndWithNoneOn) {
    LoadQuality(true);
    Tap("Low");
    EXPECT_FALSE(On("Low"));
    EXPECT_FALSE(Obj("UI/Quality").GetComponent<ToggleGroup>()->AnyTogglesOn());
    // Switching off calls the handler too, with the toggle's own word.
    EXPECT_EQ(log->calls, Calls{"Word:low"});
}

TEST_F(ToggleTest, AHiddenToggleLeavesItsGroup) {
    LoadQuality();
    Obj("UI/Quality/Low").SetActive(false);
    Tap("High");
    EXPECT_TRUE(On("Low"));  // not a member while hidden
    // Medium and High remain; the hidden Low has left the list but kept its own state.
    EXPECT_EQ(Obj("UI/Quality").GetComponent<ToggleGroup>()->toggles().size(), 2u);
    // Shown again while on, it settles the group without calling anyone.
    log->calls.clear();
    // Low comes back still on and wins over High, so the group again has a single toggle on.
    Obj("UI/Quality/Low").SetActive(true);
    EXPECT_FALSE(On("High"));
    EXPECT_EQ(log->calls, Calls{});
}

TEST_F(ToggleTest, HandlersSeeTheNewStateOrTheirOwnArgument) {
    // Flag is bound twice: without an argument it receives the new state, with one it receives
    // that fixed value.
    Load(Canvas(
        "UI", Widget("Music", {0, 0}, {100, 50},
                     R"({"type": "Toggle", "isOn": true, "graphic": "/UI/Music/Tick", "onValueChanged": [)" +
                         Bind("Check") + ", " + Bind("Flag") + ", " + Bind("Flag", "true") + "]}",
                     Widget("Tick", {0, 0}, {20, 20}, R"({"type": "Image"})"))));
    Toggle& music = *Obj("UI/Music").GetComponent<Toggle>();
    // Check reads the watched toggle without testing it, so this must be set before the first
    // change.
    log->watched = &music;
    Image& tick = *Obj("UI/Music/Tick").GetComponent<Image>();
    // The graphic already matches the starting state after loading, before any change.
    EXPECT_TRUE(tick.enabled());
    std::vector<bool> heard;
    music.AddValueChangedListener([&](bool on) { heard.push_back(on); });

    ui::Tap(world, Obj("UI/Music"));
    Step();
    EXPECT_FALSE(music.isOn());
    EXPECT_FALSE(tick.enabled());
    // The state is updated before the handlers run, so Check reads off. The last Flag still says
    // true, as its argument is fixed.
    EXPECT_EQ(log->calls, (Calls{"Check:off", "Flag:false", "Flag:true"}));

    log->calls.clear();
    // A direct call notifies at once, so no Step is needed here.
    music.SetIsOn(true);
    EXPECT_TRUE(tick.enabled());
    EXPECT_EQ(log->calls, (Calls{"Check:on", "Flag:true", "Flag:true"}));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine::test
