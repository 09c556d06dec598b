// The character colour preview: the texture on the shared material, the equipped mark of owned colours,
// the coming-soon dialog of the others, the marker and the feedback button.
#include "GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/CharacterSelectionScript.h"

namespace game::test {
namespace {

// Colours are numbered from 1, as in the profile keys, while the texture and button lists start at
// 0: colour c is found at c - 1.
constexpr int kColours = 4;

class CharacterSelection : public GameFixture {
protected:
    // Builds the screen by hand, with the dialog closed and the marker under the first button. The
    // textures are named outfit_1 to outfit_4, so a test can tell from the name which one is on
    // the material.
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& soundObject = Make("Sound");
        soundObject.AddComponent<engine::AudioSource>();
        sounds = &soundObject.AddComponent<SoundManagerScript>();
        sounds->buttonClick_Clip.name = "click";
        material = &Make("Outfit").AddComponent<engine::Material>();
        engine::SceneObject& screen = Make("Colours");
        colours = &screen.AddComponent<CharacterSelectionScript>();
        colours->_soundManagerScripts = sounds;
        colours->equipImage = &Make("Equipped", &screen);
        colours->comingSoon_Button = &Make("ComingSoon", &screen);
        colours->comingSoon_Dailog = &Make("Dialog", &screen);
        colours->comingSoon_Dailog->SetActive(false);
        colours->characterMaterial = material;
        for (int c = 1; c <= kColours; ++c) {
            colours->charaterTextures.items().push_back({"outfit_" + std::to_string(c)});
            buttons.push_back(&Make(("Colour" + std::to_string(c)).c_str(), &screen));
        }
        colours->hoveImage = &Make("Marker", buttons[0]);
        // One frame lets the new components start. The recorded sounds are cleared after it, so
        // that tests count only their own.
        world.Frame(0.02f);
        audio->Clear();
    }
    // A press is two calls, one for the colour and one that moves the marker to the button. c must
    // be from 1 to kColours, as the button is looked up without a check.
    void Press(int c) {
        colours->PressedColorButton_OnClick(c);
        colours->ChangeHove(buttons[c - 1]);
    }
    bool Shown(engine::ObjectRef& o) { return o->activeSelf(); }
    // Counts the one-shot sounds since the record was last cleared.
    size_t Clicks() { return audio->Of(engine::AudioEvent::Kind::OneShot).size(); }

    SoundManagerScript* sounds = nullptr;
    engine::Material* material = nullptr;
    CharacterSelectionScript* colours = nullptr;
    std::vector<engine::SceneObject*> buttons;
};

TEST_F(CharacterSelection, WithAnEmptyProfileEveryColourChangesThePreviewAndOpensComingSoon) {
    for (int c = 1; c <= kColours; ++c) {
        // Closed before each press, so that every colour has to open the dialog itself and not
        // just find it left open.
        colours->comingSoon_Dailog->SetActive(false);
        Press(c);
        EXPECT_EQ(material->mainTexture().name, "outfit_" + std::to_string(c));
        EXPECT_TRUE(Shown(colours->comingSoon_Dailog)) << c;
        EXPECT_TRUE(Shown(colours->comingSoon_Button)) << c;
        EXPECT_FALSE(Shown(colours->equipImage)) << c;
        // The marker follows every press.
        EXPECT_EQ(colours->hoveImage->parent(), buttons[c - 1]);
        // Moving under a new button must also reset the offset, or the marker would sit beside the
        // button instead of on it.
        EXPECT_EQ(colours->hoveImage->transform().localPosition(), glm::vec3(0.0f));
    }
    // Four presses give four sounds, so moving the marker adds none of its own.
    EXPECT_EQ(Clicks(), static_cast<size_t>(kColours));
    EXPECT_FALSE(store->HasKey(key::color(1)));  // nothing is stored
}

TEST_F(CharacterSelection, AnOwnedColourShowsTheEquippedMarkAndOpensNoDialog) {
    store->SetInt(key::color(3), 1);
    // Colour 2 is not owned, so it brings up the coming-soon button and the dialog. With the
    // dialog cancelled, one seen after colour 3 could only come from that press, and the button
    // must be taken away by it.
    Press(2);
    colours->CancelComingSoon_Dialog();
    Press(3);
    EXPECT_EQ(material->mainTexture().name, "outfit_3");
    EXPECT_TRUE(Shown(colours->equipImage));
    EXPECT_FALSE(Shown(colours->comingSoon_Button));
    EXPECT_FALSE(Shown(colours->comingSoon_Dailog));
}

TEST_F(CharacterSelection, TheFirstStatePutsColourOneOnWithoutTheComingSoonButton) {
    // Leaves outfit_4 and the coming-soon button showing. InitialValue has to undo both, although
    // the profile does not own colour 1, and without a sound.
    Press(4);
    audio->Clear();
    colours->InitialValue();
    EXPECT_EQ(material->mainTexture().name, "outfit_1");
    EXPECT_FALSE(Shown(colours->comingSoon_Button));
    EXPECT_EQ(Clicks(), 0u);
}

TEST_F(CharacterSelection, FeedbackPlaysTheCueAndChangesNothing) {
    Press(2);
    const std::string texture = material->mainTexture().name;
    // After a colour that is not owned the dialog is open and the mark is off, so a change to
    // either would be noticed.
    const bool dialog = Shown(colours->comingSoon_Dailog), mark = Shown(colours->equipImage);
    audio->Clear();
    colours->FeedbackButton_OnClick();
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(material->mainTexture().name, texture);
    EXPECT_EQ(Shown(colours->comingSoon_Dailog), dialog);
    EXPECT_EQ(Shown(colours->equipImage), mark);
    // The feedback button opens no web page.
    EXPECT_TRUE(engine::Application::Of(world).openedUrls().empty());
    colours->ComingSoonButton_OnClick();
    EXPECT_TRUE(Shown(colours->comingSoon_Dailog));
    colours->CancelComingSoon_Dialog();
    EXPECT_FALSE(Shown(colours->comingSoon_Dailog));
}

}  // namespace
}  // namespace game::test
