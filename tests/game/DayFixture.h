#pragma once

#include <string>

#include "ShopFixture.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/kit/vehicles/CarController.h"
#include "engine/kit/vehicles/DriveInput.h"
#include "engine/kit/vehicles/MotorbikeController.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/DeliveryDestination.h"
#include "game/gameplay/WaterCollider.h"

namespace game::test {

/// The shop's day with what a delivery day adds: the kit's vehicle prefabs on the floor as the day's
/// vehicle, destination and water zones, and the day's timer in its level object over a HUD text.
class DayFixture : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        const engine::Result<> assets = world.scenes().SetAssetsDir(EC_SOURCE_DIR "/assets");
        ASSERT_TRUE(assets) << assets.error();
        play->soundManager_Script->timerWarning_Clip.name = "beep";
        play->timer_UI = &Make("TimerPanel");
        play->timer_UI->SetActive(false);
        timeText = &TextAt("Time", play->timer_UI.get());
        result->revive_Dialog->SetActive(false);
        registry->player[0]->SetTag("Player");
        audio->Clear();
    }

    /// The day's vehicle: a prefab of the kit standing at `at`, facing +z.
    engine::SceneObject& Vehicle(const char* prefab, glm::vec3 at) {
        engine::Result<engine::SceneObject*> v = world.scenes().Instantiate(prefab, nullptr, at);
        EXPECT_TRUE(v) << prefab;
        registry->currentVehicle = *v;
        return **v;
    }
    /// A zone of the given kind: a trigger box whose centre is `at`.
    template <class Zone>
    engine::SceneObject& ZoneAt(const char* name, glm::vec3 at, glm::vec3 size) {
        engine::SceneObject& z = Make(name);
        Box(z, size, at, true);
        z.AddComponent<Zone>();
        return z;
    }
    /// The day's timer, in the day's level object, writing the HUD's time text.
    Countdown& DayTimer(bool timed = true) {
        Countdown& c = Make("DayTimer", play->LevelsObject[0].get()).AddComponent<Countdown>();
        c.soundManager_Script = play->soundManager_Script.get();
        c.text = timeText;
        c.stratCountDown = timed;
        return c;
    }
    /// The objective's OK: the day is in play.
    void Ok() { play->OkButton_OnClick(); }
    size_t Beeps() const {
        size_t n = 0;
        for (const engine::AudioEvent& e : audio->Of(engine::AudioEvent::Kind::OneShot))
            n += e.clip == "beep";
        return n;
    }
    const std::string& Title() const { return result->gameOverTitle_Text->text; }

    engine::Text* timeText = nullptr;
};

}  // namespace game::test
