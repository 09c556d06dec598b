// The garage's ride selection on a screen built in code: ownership from the profile, Equip, the models
// of a kind, the kind tabs, the marker, the coming-soon dialog and the lock images of all 13 rides.
#include "GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/RideKinds.h"
#include "game/frontend/RideSelectionScript.h"
#include "game/frontend/UIControl.h"

namespace game::test {
namespace {

using engine::Log;
constexpr int kRides = ride::kRides;

// SetUp makes only what surrounds the garage: sound, camera and menu root. The garage itself waits
// for Build and Open, so that a test can write owned and selected rides to the profile before the
// screen reads them.
class RideSelection : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The first-run values contain no ride keys and no selected ride, so each test starts with
        // nothing owned.
        ApplyFirstRunDefaults(*store);
        engine::SceneObject& soundObject = Make("Sound");
        soundObject.AddComponent<engine::AudioSource>();
        sounds = &soundObject.AddComponent<SoundManagerScript>();
        sounds->buttonClick_Clip.name = "click";

        camera = &Make("Camera").AddComponent<MainMenuCameraControl>();
        // A kind tab uses its number as the view number, so the camera needs views for tabs 1 to 5
        // and also for the out-of-range tabs 0, 6 and 9. With views 0 to 10, number 11 is the
        // first without one.
        for (int v = 0; v <= 10; ++v) {
            camera->views.items().push_back(&Make(("View" + std::to_string(v)).c_str()));
            camera->titleSprites.items().push_back({"title_" + std::to_string(v)});
        }
        camera->sceneTitle_Image = &Make("Title").AddComponent<engine::Image>();
        camera->backButton = &Make("Back");
        engine::SceneObject& menu = Make("Menu");
        // The object is inactive while the component is added, so its references are in place
        // before activation wakes it.
        menu.SetActive(false);
        UIControl& root = menu.AddComponent<UIControl>();
        root._CameraControl = camera;
        root._SoundManagerScript = sounds;
        root.cash_Text = &Make("Cash").AddComponent<engine::Text>();
        root.gold_Text = &Make("Gold").AddComponent<engine::Text>();
        menu.SetActive(true);
    }
    void TearDown() override {
        // The static pointer outlives the test; left set, it would still name this test's menu
        // when the next one builds its own.
        UIControl::instence = nullptr;
        GameFixture::TearDown();
    }

    /// The garage with its 13 models, lock images and ride buttons; the first model of each kind shown.
    void Build() {
        engine::SceneObject& screen = Make("Garage");
        // The screen stays inactive until Open, which keeps the garage from starting with half its
        // lists filled.
        screen.SetActive(false);
        garage = &screen.AddComponent<RideSelectionScript>();
        garage->soundManager_Script = sounds;
        garage->equipButton = &Make("Equip", &screen);
        garage->equipImage = &Make("Equipped", &screen);
        garage->equipImage->SetActive(false);
        garage->comingSoon_Button = &Make("ComingSoon", &screen);
        garage->comingSoon_Dailog = &Make("ComingSoonDialog", &screen);
        garage->comingSoon_Dailog->SetActive(false);
        garage->vehicleName = &Make("Name", &screen).AddComponent<engine::Text>();
        garage->power_Text = &Make("Power", &screen).AddComponent<engine::Text>();
        garage->speed_Text = &Make("Speed", &screen).AddComponent<engine::Text>();
        garage->weight_Text = &Make("Weight", &screen).AddComponent<engine::Text>();
        for (engine::ObjectRef* list : {&garage->cycleScroller, &garage->bikeScroller, &garage->carScroller,
                                        &garage->vanScroller, &garage->droneScroller}) {
            *list = &Make("List", &screen);
        }
        // Rides count from 1 but the lists from 0, so ride n sits at index n - 1. Ride 4 gets "4
        // kW", "40 km/h" and "400 kg", which lets a test tell from the text whose sheet is shown.
        for (int n = 1; n <= kRides; ++n) {
            const std::string id = std::to_string(n);
            garage->carSpecification.items().push_back(
                {"Ride " + id, id + " kW", id + "0 km/h", id + "00 kg"});
            engine::SceneObject& model = Make(("Model" + id).c_str());
            // These are the first rides of the five kinds, which cover rides 1-2, 3-5, 6-9, 10-11
            // and 12-13. The models have no parent, so they do not depend on the screen being
            // active.
            model.SetActive(n == 1 || n == 3 || n == 6 || n == 10 || n == 12);
            garage->Cars.items().push_back(&model);
            engine::SceneObject& button = Make(("Button" + id).c_str(), &screen);
            buttons.push_back(&button);
            garage->lockedImage.items().push_back(&Make("Lock", &button));
        }
        // The marker begins below the button of ride 1, so a marker that has not moved can be
        // recognised by its parent.
        garage->hoveImage = &Make("Marker", buttons[0]);
    }
    /// Opens the garage: the component starts in the next frame.
    void Open() {
        garage->object().SetActive(true);
        world.Frame(0.02f);
        // What starting the screen played or logged is dropped, so that tests count only the
        // effects of their own presses.
        audio->Clear();
        Log::Clear();
    }
    // The ride press has to come before the marker call, because the marker moves only after a
    // ride or kind press.
    void Press(int n) {
        garage->PressedCarButton_OnClick(n);
        garage->ChangeHove(buttons[n - 1]);
    }
    bool Shown(engine::ObjectRef& o) { return o->activeSelf(); }
    bool ModelShown(int n) { return garage->Cars[n - 1]->activeSelf(); }
    bool Locked(int n) { return garage->lockedImage[n - 1]->activeSelf(); }
    size_t Clicks() { return audio->Of(engine::AudioEvent::Kind::OneShot).size(); }
    /// Which of Equip, the equipped mark and coming soon show: "E", "M" or "C" (or a mix when wrong).
    std::string Offer() {
        std::string s;
        if (Shown(garage->equipButton)) s += "E";
        if (Shown(garage->equipImage)) s += "M";
        if (Shown(garage->comingSoon_Button)) s += "C";
        return s;
    }

    SoundManagerScript* sounds = nullptr;
    MainMenuCameraControl* camera = nullptr;
    RideSelectionScript* garage = nullptr;
    std::vector<engine::SceneObject*> buttons;
};

TEST_F(RideSelection, StartShowsRideOneAndTheStoredRideAndLeavesTheLocksOfRidesNotOwned) {
    store->SetInt(key::selectedcar, 4);
    store->SetInt(key::car(4), 1);
    Build();
    Open();
    // The stored ride becomes the current one, while the sheet still shows ride 1, the first model
    // of the first kind.
    EXPECT_EQ(garage->currentCar, 4);
    // carlen is the last index, 12 for 13 rides, whereas lockedImage_Lenght is the full count.
    EXPECT_EQ(garage->carlen, kRides - 1);
    EXPECT_EQ(garage->lockedImage_Lenght, kRides);
    EXPECT_EQ(garage->vehicleName->text, "Ride 1");
    EXPECT_EQ(garage->power_Text->text, "1 kW");
    EXPECT_EQ(garage->speed_Text->text, "10 km/h");
    EXPECT_EQ(garage->weight_Text->text, "100 kg");
    for (int n = 1; n <= kRides; ++n) EXPECT_EQ(Locked(n), n != 4) << n;
}

// An empty profile owns nothing: every ride and every tab offers only the coming-soon button.
TEST_F(RideSelection, WithAnEmptyProfileEveryRideAndEveryTabOffersComingSoonAndNoLockGoes) {
    Build();
    Open();
    for (int n = 1; n <= kRides; ++n) {
        Press(n);
        EXPECT_EQ(Offer(), "C") << "ride " << n;
        EXPECT_EQ(garage->vehicleName->text, "Ride " + std::to_string(n));
        EXPECT_EQ(garage->currentCar, 0) << "a ride not owned is never the one Equip would store";
    }
    for (int k = 1; k <= ride::kKinds; ++k) {
        garage->ChangeVehicle_Type(k);
        EXPECT_EQ(Offer(), "C") << "kind " << k;
    }
    for (int n = 1; n <= kRides; ++n) EXPECT_TRUE(Locked(n)) << n;
    // Each ride press and each tab plays one cue, and the marker call inside Press adds none. The
    // count is taken before the dialog buttons are used, so they do not enter it.
    EXPECT_EQ(Clicks(), static_cast<size_t>(kRides + ride::kKinds));
    garage->ComingSoonButton_OnClick();
    EXPECT_TRUE(Shown(garage->comingSoon_Dailog));
    garage->CancelComingSoon_Dialog();
    EXPECT_FALSE(Shown(garage->comingSoon_Dailog));
}

TEST_F(RideSelection, AnOwnedRideOffersEquipAndEquipStoresItAndShowsTheMark) {
    store->SetInt(key::car(7), 1);
    Build();
    Open();
    Press(7);
    EXPECT_EQ(Offer(), "E");
    EXPECT_EQ(garage->currentCar, 7);
    garage->EquipButton_OnClick();
    // Equip stores currentCar, which pressing the owned ride 7 has just set.
    EXPECT_EQ(store->GetInt(key::selectedcar), 7);
    EXPECT_EQ(Offer(), "M");
    EXPECT_TRUE(Log::Contains("Ëquip Car Number is: 7"));
    Press(8);  // not owned: the choice stays on 7
    EXPECT_EQ(Offer(), "C");
    EXPECT_EQ(garage->currentCar, 7);
    // Coming back to ride 7 finds it owned and equal to the stored selection, so the mark shows
    // instead of Equip.
    Press(7);
    EXPECT_EQ(Offer(), "M");
}

TEST_F(RideSelection, ARidePressShowsOnlyThatModelOfItsKindAndLeavesTheOtherKindsAlone) {
    Build();
    Open();
    // Ride 7 is at index 6. With two cars shown, a motorbike press that touched other kinds would
    // hide at least one of them and fail the check below.
    garage->Cars[6]->SetActive(true);  // a car shown beside the first one
    Press(3);
    Press(4);
    EXPECT_FALSE(ModelShown(3));
    EXPECT_TRUE(ModelShown(4));
    EXPECT_FALSE(ModelShown(5));
    for (int n : {1, 6, 7, 10, 12}) EXPECT_TRUE(ModelShown(n)) << n;
    Press(13);
    EXPECT_FALSE(ModelShown(12));
    EXPECT_TRUE(ModelShown(13));
}

TEST_F(RideSelection, TheMotorbikeTabShowsRideThreeAsPressingRideThreeWould) {
    store->SetInt(key::car(3), 1);
    Build();
    Open();
    // Tab 2 does three things at once: it moves the camera to view 2, opens the second list and
    // selects ride 3, the first of its kind. As ride 3 is owned, it also becomes the current ride.
    garage->ChangeVehicle_Type(2);
    EXPECT_EQ(camera->currentView.get(), camera->views[2].get());
    EXPECT_EQ(garage->vehicleName->text, "Ride 3");
    EXPECT_EQ(garage->currentCar, 3);
    EXPECT_EQ(Offer(), "E");
    for (int k = 0; k < ride::kKinds; ++k) {
        engine::ObjectRef* lists[] = {&garage->cycleScroller, &garage->bikeScroller, &garage->carScroller,
                                      &garage->vanScroller, &garage->droneScroller};
        EXPECT_EQ(Shown(*lists[k]), k == 1) << k;
    }
    Press(3);
    EXPECT_EQ(Offer(), "E");
    // The selection is written straight to the profile, without Equip, so the mark can appear only
    // if the tab reads the stored value again.
    store->SetInt(key::selectedcar, 3);
    garage->ChangeVehicle_Type(2);
    EXPECT_EQ(Offer(), "M");
}

// A kind change hides every model, the last volocopter too, and shows the first of each kind.
TEST_F(RideSelection, AKindChangeResetsEveryModelIncludingTheLastToTheFirstOfEachKind) {
    Build();
    Open();
    // These presses leave three kinds on a model other than their first: 13 instead of 12, 5
    // instead of 3 and 9 instead of 6. Opening one tab must put all of them back.
    Press(13);
    Press(5);
    Press(9);
    garage->ChangeVehicle_Type(5);
    for (int n = 1; n <= kRides; ++n) {
        EXPECT_EQ(ModelShown(n), n == 1 || n == 3 || n == 6 || n == 10 || n == 12) << n;
    }
}

TEST_F(RideSelection, AKindTabOutsideOneToFiveOnlyMovesTheCameraAndResetsTheModels) {
    store->SetInt(key::car(6), 1);
    Build();
    Open();
    // Tab 3 selects the owned ride 6 as current. Pressing ride 7, which is not owned, then changes
    // the sheet to "Ride 7" and the offer to "C" but leaves the current ride at 6, so each value
    // kept below is distinct.
    garage->ChangeVehicle_Type(3);
    Press(7);
    const std::string sheet = garage->vehicleName->text;
    const std::string offer = Offer();
    const int current = garage->currentCar;
    for (int k : {0, 6, 9}) {
        garage->ChangeVehicle_Type(k);
        EXPECT_EQ(camera->currentView.get(), camera->views[k].get()) << k;
        EXPECT_EQ(garage->vehicleName->text, sheet) << k;
        EXPECT_EQ(Offer(), offer) << k;
        EXPECT_EQ(garage->currentCar, current) << k;
        EXPECT_TRUE(Shown(garage->carScroller)) << k;
        // Sheet and models part ways here: the text still describes ride 7 while the reset shows
        // model 6 again.
        EXPECT_FALSE(ModelShown(7)) << k;
        EXPECT_TRUE(ModelShown(6)) << k;
    }
    EXPECT_THROW(garage->ChangeVehicle_Type(11), engine::ConfigFault);  // no such view: the scene's fault
}

TEST_F(RideSelection, TheMarkerMovesOnlyAfterARideOrKindPress) {
    Build();
    Open();
    // No ride or kind was pressed since the screen opened, so this call leaves the marker where it
    // is.
    garage->ChangeHove(buttons[4]);
    EXPECT_EQ(garage->hoveImage->parent(), buttons[0]);
    Press(5);
    EXPECT_EQ(garage->hoveImage->parent(), buttons[4]);
    // Besides its parent the marker's offset is reset, so it sits at the origin of the new button.
    EXPECT_EQ(garage->hoveImage->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(Clicks(), 1u);  // the marker plays no cue of its own
}

// Owning ride 13 lifts its lock, at start and when the screen is set up again.
TEST_F(RideSelection, TheLastRidesLockGoesWhenItIsOwned) {
    Build();
    Open();
    EXPECT_TRUE(Locked(kRides));
    store->SetInt(key::car(kRides), 1);
    store->SetInt(key::car(1), 1);
    // Running the setup again on an open screen reads ownership afresh: locks 1 and 13 go, and
    // lock 2 stays.
    garage->InitialValue();
    EXPECT_FALSE(Locked(kRides));
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Locked(2));
    EXPECT_EQ(garage->vehicleName->text, "Ride 1");
}

// The profile changes while the menu runs (a ride gained, another lost): the next time a kind is shown,
// every lock and the first ride's offer follow what the profile holds now.
TEST_F(RideSelection, AKindShownAfterTheProfileChangedSetsTheLocksAndTheOfferAfresh) {
    store->SetInt(key::car(7), 1);
    Build();
    Open();
    garage->ChangeVehicle_Type(3);
    // The tab's offer is about ride 6, the first of the kind; owning ride 7 does not change it.
    EXPECT_EQ(Offer(), "C");
    store->SetInt(key::car(6), 1);
    store->SetInt(key::car(7), 0);
    garage->ChangeVehicle_Type(3);
    EXPECT_FALSE(Locked(6));
    // A lock has to come back as well as go, so showing a kind must set each lock both ways
    // instead of only hiding those of owned rides.
    EXPECT_TRUE(Locked(7));
    EXPECT_EQ(Offer(), "E");
    for (int n = 1; n <= kRides; ++n) EXPECT_EQ(Locked(n), n != 6) << n;
}

TEST_F(RideSelection, FeedbackOpensTheStoresPageOfTheGame) {
    // The address is put together from these two static values, so they are set before the button
    // is pressed.
    GameUtilities::PACKAGE_NAME = "com.example.errands";
    GameUtilities::APP_DETAILS_URL = "https://store.example.com/details";
    Build();
    Open();
    garage->FeedbackButton_OnClick();
    EXPECT_EQ(engine::Application::Of(world).openedUrls().back(), GameUtilities::RateUsAddress());
    EXPECT_EQ(Clicks(), 1u);
}

}  // namespace
}  // namespace game::test
