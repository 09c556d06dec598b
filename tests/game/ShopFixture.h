/*
 * Builds a small playable shop in code and offers helpers that act in it one step at a time, from
 * taking the cart to collecting products and reaching the counter. SetUp installs the engine
 * modules, hangs the parts on an inactive registry object, then activates it and runs a frame. The
 * build steps share the member pointers, so they must keep their order: later ones read or fill
 * what earlier ones stored. The helpers place objects relative to the cart or tap the screen, then
 * run frames so that physics and scripts can respond.
 */
#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/kit/KitModule.h"
#include "engine/kit/joystick/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/tap/TapModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/foundation/Tags.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PlayerScript.h"
#include "game/navigation/IntelligentDistanceCalculator.h"
#include "game/shopping/CartController.h"
#include "game/shopping/ProductScript.h"

namespace game::test {

/// A small shop built in code: the cart on a floor, five products each in its item object with its
/// shelf zone, the cash counter, the cash machine, the dialogs and HUD texts they reach, and the
/// registry. Day 1's list costs 10 + 15 + 20 + 25 + 30 = 100. The cart stands at the origin facing +z, so
/// Race pushes it towards -z; each product waits 2.5 m to its right, and the zones and the counter lie far
/// off until a test puts them round the cart.
class ShopFixture : public GameFixture {
protected:
    static constexpr int kPrices[5] = {10, 15, 20, 25, 30};
    // Written out, not summed from kPrices, so a changed price has to be carried over here by
    // hand.
    static constexpr int kTotal = 100;

    void SetUp() override {
        GameFixture::SetUp();
        engine::InstallPhysics(world);
        engine::InstallRender(world);
        engine::InstallTap(world);
        engine::InstallAnim(world);
        engine::InstallKit(world);
        // The store gets its first-run values before any game script is added, so the scripts
        // start from the same saved state in each test.
        ApplyFirstRunDefaults(*store);
        // The box is 1 m thick and centred at y = -0.5, so its top is at -0.5 + 0.5 = 0, the
        // height of the cart's underside. It reaches 20 m from the origin along x and z.
        Box(Make("Floor"), {40.0f, 1.0f, 40.0f}, {0.0f, -0.5f, 0.0f});

        engine::SceneObject& registryObject = Make("GameManager");
        registryObject.SetActive(false);  // everything is in place before its creation runs
        registry = &registryObject.AddComponent<GameManager>();
        play = &registryObject.AddComponent<GamePlayScript>();
        registry->_GamePlayScript = play;
        // The order counts: BuildItems and BuildDialogs write into the cart that BuildCart makes,
        // and BuildResult reads the sound manager from BuildSounds and the HUD from BuildDialogs.
        BuildSounds();
        BuildPlayerAndVehicle();
        BuildCart();
        BuildItems();
        BuildDialogs();
        BuildGuidance();
        BuildResult();
        registryObject.SetActive(true);
        world.Frame(0.02f);  // starts: the day is set up
        // Drops what set-up logged, so a test that counts log lines sees just its own.
        engine::Log::Clear();
    }
    // The instance pointer is static and outlives one test. Without the reset the next test would
    // begin with this test's registry still in it.
    void TearDown() override {
        GameManager::_instence = nullptr;
        GameFixture::TearDown();
    }

    // Places the object in world space, even when it has a parent, and adds a collider there. The
    // returned reference lets the caller adjust the collider further, as BuildCart does with its
    // centre.
    engine::BoxCollider& Box(engine::SceneObject& o, glm::vec3 size, glm::vec3 at, bool trigger = false) {
        o.transform().SetPosition(at);
        engine::BoxCollider& b = o.AddComponent<engine::BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    engine::Text& TextAt(const char* name, engine::SceneObject* parent = nullptr) {
        return Make(name, parent).AddComponent<engine::Text>();
    }
    /// Physics steps of 0.02 s for `seconds` of game time.
    void Steps(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole step. If 0.06 / 0.02 came out as
        // 2.9999998, plain truncation would give 2 steps; with the 0.5 it gives 3.
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02f);
    }
    /// The walking player walks into the cart, which takes over.
    void TakeCart() {
        // The walker's centre goes 0.9 m up, half its 1.8 m height, so its feet are level with the
        // cart's origin. Along z the half depths add up to 0.6 + 0.3 = 0.9 m while the centres are
        // 0.8 m apart, so the boxes overlap by 0.1 m. This holds while the cart is not turned.
        registry->player[0]->transform().SetPosition(cartObject->transform().position() +
                                                     glm::vec3(0.0f, 0.9f, 0.8f));
        Steps(0.06f);
    }
    /// The cart drives into item k's shelf zone: the zone is put round it.
    void ArriveAtShelf(int k) {
        // Child 1 is the zone, by the order in which BuildItems makes the children. The zone is
        // moved to the cart and not the other way round, so the cart keeps its position and speed.
        items[static_cast<size_t>(k)]->ChildAt(1).transform().SetPosition(cartObject->transform().position());
        Steps(0.04f);
    }
    /// A touch down and up where the active camera shows the object, run through one frame.
    void TapOnScreen(const engine::SceneObject& o) {
        // The tap goes through whichever camera is active at this moment, so the object has to be
        // in that camera's view.
        const engine::Camera* camera = engine::Camera::Active(world);
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_NE(camera, nullptr);
        const glm::vec3 at = camera->WorldToScreenPoint(o.transform().position());
        engine::Input& input = *world.Get<engine::Input>();
        // Both events are queued before the frame runs, so the touch begins and ends within a
        // single frame.
        input.QueuePointer(engine::PointerEvent::Type::Down, 0, {at.x, at.y});
        input.QueuePointer(engine::PointerEvent::Type::Up, 0, {at.x, at.y});
        world.Frame(0.02f);
    }
    /// At product k's shelf, a tap, and both flights to the end: the product is in the cart.
    void Collect(int k) {
        ArriveAtShelf(k);
        TapOnScreen(products[static_cast<size_t>(k)]->object());
        // Waits until the cart's itemCollected moves on from k. The limit of 500 frames, 10 s of
        // game time, keeps a stuck flight from hanging the run; nothing is asserted here, so the
        // test has to check the outcome. Products go in order: if itemCollected is not k on entry,
        // the loop ends at once.
        for (int i = 0; i < 500 && cart->itemCollected == k; ++i) world.Frame(0.02f);
    }
    /// The cart drives into the cash counter's zone.
    void ArriveAtCounter() {
        // The 2 m box is centred on the cart's origin, so it spans 1 m to each side and above,
        // which covers the cart's full 1 m height.
        registry->cashCounter->transform().SetPosition(cartObject->transform().position());
        Steps(0.04f);
    }

    // These pointers own nothing: SetUp fills them with objects and components made in the world,
    // and the fixture deletes none of them.
    GameManager* registry = nullptr;
    GamePlayScript* play = nullptr;
    CartController* cart = nullptr;
    engine::SceneObject* cartObject = nullptr;
    engine::RigidBody* body = nullptr;
    // The two vectors share an index: products[k] sits on a child of items[k]. Indices start at 0
    // and object names at 1, so items[0] is Item1.
    std::vector<engine::SceneObject*> items;
    std::vector<ProductScript*> products;
    PlayerScript* walker = nullptr;
    engine::Joystick* joystick = nullptr;
    IntelligentDistanceCalculator* guidance = nullptr;
    GameOverScript* result = nullptr;
    // There is no arrival helper for this one; a test has to move it round the cart itself.
    engine::SceneObject* atm = nullptr;
    engine::RectTransform* knob = nullptr;

private:
    void BuildSounds() {
        engine::SceneObject& sound = Make("Sound");
        // The source goes on before the script, because the script picks up the source on its own
        // object when it is created.
        sound.AddComponent<engine::AudioSource>();
        SoundManagerScript& sounds = sound.AddComponent<SoundManagerScript>();
        sounds.hornAudioSource_Component = &Make("Horn").AddComponent<engine::AudioSource>();
        sounds.GameoverAudioSource_Component = &Make("ResultSound").AddComponent<engine::AudioSource>();
        play->soundManager_Script = &sounds;
    }

    void BuildPlayerAndVehicle() {
        engine::SceneObject& player = Make("Player");
        player.transform().SetPosition({20.0f, 0.0f, 20.0f});  // well away from the shop
        engine::RigidBody& rb = player.AddComponent<engine::RigidBody>();
        // Kinematic and without gravity, the walker stays where it is put and neither falls nor
        // gets pushed by contacts.
        rb.isKinematic = true;
        rb.useGravity = false;
        // Box sets the position again, now with y = 0.9, half the height, so the feet are at y =
        // 0.
        Box(player, {0.6f, 1.8f, 0.6f}, {20.0f, 0.9f, 20.0f});
        walker = &player.AddComponent<PlayerScript>();
        registry->player.items().push_back(&player);
        engine::SceneObject& playerCamera = Make("PlayerCamera");
        playerCamera.AddComponent<engine::Camera>();
        registry->player_Camers = &playerCamera;
        engine::SceneObject& controls = Make("PlayerControls");
        controls.AddComponent<engine::RectTransform>().sizeDelta = {200.0f, 200.0f};
        joystick = &controls.AddComponent<engine::Joystick>();
        knob = &Make("Knob", &controls).AddComponent<engine::RectTransform>();
        joystick->handle = knob;
        registry->player_UI = &controls;
        play->joystick = joystick;
        registry->Vehicles.items().push_back(&Make("Car"));
        registry->vehicles_UI = &Make("VehicleControls");
        // The shop has a single day: one level object here and one Items list in BuildItems. A
        // test for a second day needs an entry in both.
        engine::SceneObject& day = Make("Day1");
        day.SetActive(false);
        play->LevelsObject.items().push_back(&day);
    }

    void BuildCart() {
        cartObject = &Make("Cart");
        cartObject->SetTag(std::string(tag::cart));
        body = &cartObject->AddComponent<engine::RigidBody>();
        body->mass = 25.0f;
        // Contacts cannot tip or turn the cart, so the cameras and slots fixed to it keep their
        // directions in the world.
        body->freezeRotation = true;
        engine::BoxCollider& shape = Box(*cartObject, {0.8f, 1.0f, 1.2f}, {0.0f, 0.0f, 0.0f});
        // Raising the centre by half the height makes the box span y = 0 to 1 above the object's
        // origin, so the origin lies at floor level.
        shape.center = {0.0f, 0.5f, 0.0f};
        cart = &cartObject->AddComponent<CartController>();
        cart->startPostion = &Make("FlyTo", cartObject);
        cart->startPostion->transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& slot = Make(("Slot" + std::to_string(i + 1)).c_str(), cartObject);
            // The slots run along the cart at z = -0.4, -0.2, 0, 0.2 and 0.4, inside its half
            // length of 0.6. There is one for each product, in the same order.
            slot.transform().SetLocalPosition({0.0f, 0.5f, -0.4f + 0.2f * static_cast<float>(i)});
            cart->endPostion.items().push_back(&slot);
        }
        engine::SceneObject& cartCamera = Make("CartCamera", cartObject);
        // The two cameras on the cart get different depths, 2 here and 3 for the product camera,
        // so they do not tie when both are active.
        cartCamera.AddComponent<engine::Camera>().depth = 2.0f;
        cartCamera.transform().SetLocalPosition({0.0f, 2.0f, 3.0f});
        // Both cart cameras start inactive. Of the cameras built here that leaves PlayerCamera,
        // and TapOnScreen works through whichever is active.
        cartCamera.SetActive(false);
        cart->cartCamera = &cartCamera;
        registry->carCamera = cartCamera.GetComponent<engine::Camera>();
        engine::SceneObject& productCamera = Make("ProductCamera", cartObject);
        productCamera.AddComponent<engine::Camera>().depth = 3.0f;
        productCamera.transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
        productCamera.SetActive(false);
        cart->ProductCamera = &productCamera;
        registry->_CartController = cart;
        registry->cart = cartObject;
        engine::SceneObject& controls = Make("CartControls");
        controls.SetActive(false);
        registry->cartController_UI = &controls;
    }

    void BuildItems() {
        // Collects the whole day first and is handed to the cart as one entry after the loop.
        Items list;
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k + 1);
            engine::SceneObject& item = Make(("Item" + n).c_str());
            // All five items share this one spot and start inactive; only their zones are set
            // apart.
            item.transform().SetPosition({2.5f, 1.5f, 0.0f});
            // The order of the children matters: AimPoint is 0, Zone 1 and Product 2, and
            // ArriveAtShelf fetches the zone by its index.
            Make("AimPoint", &item);
            engine::SceneObject& zone = Make("Zone", &item);
            zone.SetTag(std::string(tag::cartpoint));
            // These are world coordinates, whatever the item's own position. The zones stand at x
            // = 10, 20, 30, 40 and 50, so boxes 2 m wide do not touch each other, and z = 30 is
            // past the floor's edge at 20.
            Box(zone, {2.0f, 2.0f, 2.0f}, {10.0f * static_cast<float>(k + 1), 1.0f, 30.0f}, true);
            Make("Marker", &zone);
            engine::SceneObject& product = Make(("Product" + n).c_str(), &item);
            product.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            // Added directly and not through Box, which would move the product to a world position
            // and away from its item.
            engine::BoxCollider& trigger = product.AddComponent<engine::BoxCollider>();
            trigger.size = {0.3f, 0.3f, 0.3f};
            trigger.isTrigger = true;
            product.AddComponent<engine::Animation>();
            products.push_back(&product.AddComponent<ProductScript>());
            item.SetActive(false);
            items.push_back(&item);
            list.itemObjects.items().push_back(&item);
            list.itemPrice.items().push_back(kPrices[k]);
            list.itemName.items().push_back("Thing" + n);
        }
        cart->itemForDay.items().push_back(list);
        engine::SceneObject& counter = Make("Counter");
        counter.SetTag(std::string(tag::cashCounter));
        // At z = 40 the counter is clear of the shelf zones at z = 30 as well as of the cart.
        Box(counter, {2.0f, 2.0f, 2.0f}, {0.0f, 1.0f, 40.0f}, true);
        counter.SetActive(false);
        registry->cashCounter = &counter;
        atm = &Make("Atm");
        atm->SetTag(std::string(tag::atm));
        Box(*atm, {2.0f, 2.0f, 2.0f}, {-20.0f, 1.0f, -20.0f}, true);
    }

    void BuildDialogs() {
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i + 1);
            engine::Toggle& tick = Make(("Tick" + n).c_str()).AddComponent<engine::Toggle>();
            // Entry i of the ticks, labels, names and prices belongs to product i, so all four
            // lists need as many entries as there are items.
            play->checkList.items().push_back(&tick);
            play->checkListLable.items().push_back(&TextAt(("Label" + n).c_str()));
            cart->CheckListName.items().push_back(&TextAt(("Name" + n).c_str()));
            cart->CheckListPrice.items().push_back(&TextAt(("Price" + n).c_str()));
        }
        cart->totalItemPrice_text = &TextAt("Total");
        // Makes a dialog that starts hidden, so a test finding it active knows that game code
        // opened it. The object belongs to the world, so the returned pointer outlives the call.
        auto dialog = [&](const char* name) {
            engine::SceneObject& d = Make(name);
            d.SetActive(false);
            return &d;
        };
        play->checkList_Dialog_UI = dialog("CheckListDialog");
        play->checkListCounter_Dialog_UI = dialog("CheckoutDialog");
        play->cashWarningDailog_UI = dialog("CashWarningDialog");
        play->atmDialog_UI = dialog("AtmDialog");
        play->objective_Dialog_UI = dialog("ObjectiveDialog");
        play->gamePlay_UI = dialog("HUD");
        play->pause_Dialog_UI = dialog("PauseDialog");
        play->objectiveTitle_Text = &TextAt("Title");
        play->TotalMissionReward_Text = &TextAt("Cash");
    }

    void BuildGuidance() {
        engine::SceneObject& hud = Make("Guidance");
        guidance = &hud.AddComponent<IntelligentDistanceCalculator>();
        guidance->arrow2D_Object = &Make("Arrow", &hud);
        guidance->arrowImage =
            &Make("ArrowImage", guidance->arrow2D_Object.get()).AddComponent<engine::Image>();
        engine::SceneObject& marker = Make("Marker", &hud);
        marker.AddComponent<engine::RectTransform>();
        guidance->destinatonImage = &marker.AddComponent<engine::Image>();
        guidance->distanceWithArrow_Text = &TextAt("ArrowDistance", &hud);
        guidance->distanceOnDestination_Text = &TextAt("MarkerDistance", &marker);
        registry->intelligentDistanceCalculator = guidance;
    }

    void BuildResult() {
        engine::SceneObject& loadingObject = Make("Loading");
        Make("Overlay", &loadingObject).SetActive(false);
        LoadingScript& loading = loadingObject.AddComponent<LoadingScript>();
        loading.loading_Text = &TextAt("Caption");
        loading.loadingPercentage_Text = &TextAt("Percent");
        loading.loadindInner_Image = &Make("Bar").AddComponent<engine::Image>();
        play->_LoadingScript = &loading;
        result = &Make("Result").AddComponent<GameOverScript>();
        // The result screen shares its sound manager, loading script and HUD with the gameplay
        // script, so both act on the same objects.
        result->soundManager_Script = play->soundManager_Script.get();
        result->_LoadingScript = &loading;
        result->gamePlay_UI = play->gamePlay_UI.get();
        result->gameOver_Dialog = &Make("GameOverDialog");
        // Only the dialog is hidden here. RateUs, Revive and Next are left active, so a test that
        // finds one of them hidden sees the work of game code.
        result->gameOver_Dialog->SetActive(false);
        result->rateUs_Dialog = &Make("RateUs");
        result->revive_Dialog = &Make("Revive");
        result->next_Button = &Make("Next");
        result->manager_Image = &Make("Manager").AddComponent<engine::Image>();
        result->gameOverTitle_Text = &TextAt("ResultTitle");
        result->missionReward_Text = &TextAt("Reward");
        result->TotalMissionReward_Text = &TextAt("ResultCash");
        result->bottom_Text = &TextAt("Bottom");
        registry->_GameOverScript = result;
    }
};

}  // namespace game::test
