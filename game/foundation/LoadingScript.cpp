/*
 * Runs the loading overlay as a chain of short sequences, then loads a scene or uncovers the menu.
 * An entry method calls Begin, which resets the progress or refuses while a chain runs, and then
 * starts the first link. Each link waits, calls Step and, until the bar is full, starts another
 * link of its own kind through Chain.
 */
#include "game/foundation/LoadingScript.h"

#include "engine/core/ConfigFault.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/Scenes.h"

namespace game {
namespace {

constexpr float kStepMin = 0.5f;
constexpr float kStepMax = 1.0f;
constexpr float kFinishWait = 1.0f;

}  // namespace

bool LoadingScript::loading() const {
    return world().sequences().IsRunning(chain_);
}

void LoadingScript::Chain(engine::Sequence next) {
    // Moves the remembered id from the ending link to the new one; without this loading() would
    // turn false after the first step and let a second chain in.
    chain_ = StartSequence(std::move(next));
}

bool LoadingScript::Begin() {
    // A second start while one runs would run a second chain of steps and push the caption index past
    // the last caption; the running loading goes on instead.
    if (loading()) {
        engine::Log::Info("Loading already under way; ignored");
        return false;
    }
    // The three values belong together: from 0.1, caption 0 and 10 percent, nine steps lead to a
    // full bar, caption 9 (the last of ten) and 100 percent.
    loadingValue = 0.1f;
    loadingIndex = 0;
    loadingPercentage = 10;
    object().ChildAt(0).SetActive(true);
    ShowProgress();
    return true;
}

void LoadingScript::ShowProgress() {
    loadindInner_Image->fillAmount = loadingValue;
    loading_Text->text = engine::CheckedAt(loadingText_Array, loadingIndex, "loadingText_Array");
    loadingPercentage_Text->text = engine::DecimalText(loadingPercentage) + "%";
}

bool LoadingScript::Step() {
    loadingValue += 0.1f;  // single precision on purpose: nine steps reach 1.0000001
    ++loadingIndex;
    loadingPercentage += 10;
    ShowProgress();
    // After eight steps the value is about 0.9 and the chain goes on; the ninth takes it past 1.
    return !(loadingValue < 1.0f);
}

void LoadingScript::StartLoadingFor_GamePlay() {
    if (Begin()) Chain(LoadingDelayToGamePlay());
}

void LoadingScript::StartLoadingFor_MainMenu() {
    if (Begin()) Chain(LoadingDelayToMainMenu());
}

void LoadingScript::SimpleLoading(int index) {
    if (Begin()) Chain(SimpleDelayLoading(index));
}

engine::Sequence LoadingScript::LoadingDelayToGamePlay() {
    co_await engine::Wait{engine::Random::Range(kStepMin, kStepMax)};
    if (!Step()) {
        Chain(LoadingDelayToGamePlay());
        co_return;
    }
    engine::Log::Info("GamePlay is Called");
    world().scenes().LoadScene(scene::kGamePlay);
}

engine::Sequence LoadingScript::SimpleDelayLoading(int index) {
    co_await engine::Wait{engine::Random::Range(kStepMin, kStepMax)};
    if (!Step()) {
        Chain(SimpleDelayLoading(index));
        co_return;
    }
    engine::Log::Info("MainMenu Scene is Open");
    // Keeps the full bar up for another second; the link is still running, so loading() stays true
    // and new entries are refused.
    co_await engine::Wait{kFinishWait};
    world().scenes().LoadScene(index);
}

engine::Sequence LoadingScript::LoadingDelayToMainMenu() {
    co_await engine::Wait{engine::Random::Range(kStepMin, kStepMax)};
    if (!Step()) {
        Chain(LoadingDelayToMainMenu());
        co_return;
    }
    engine::Log::Info("MainMenu is Open");
    co_await engine::Wait{kFinishWait};
    // This variant ends without a scene load, so it has to hide the overlay itself.
    object().ChildAt(0).SetActive(false);
    mainMenu_Track->Play();
    engine::ProfileStore& store = Profile(world());
    // The key is set even when firstRunStep is empty, so the first-run step gets one chance per
    // profile.
    if (store.GetInt(key::showProfilefirsttime, 0) == 0) {
        if (firstRunStep) StartSequence(firstRunStep());
        store.SetInt(key::showProfilefirsttime, 1);
    }
}

}  // namespace game
