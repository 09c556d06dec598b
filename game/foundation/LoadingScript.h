#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// The full-screen loading overlay (child 0 of this object): nine steps of a random 0.5 to 1 s, then
/// the scene load. In the menu's first arrival it loads nothing and starts the menu music instead.
class LoadingScript : public engine::Component {
    EC_COMPONENT(LoadingScript)
public:
    engine::Ref<engine::Text> loading_Text;
    engine::Ref<engine::Text> loadingPercentage_Text;
    engine::Ref<engine::Image> loadindInner_Image;
    float loadingValue = 0.1f;
    int loadingIndex = 0;
    int loadingPercentage = 10;
    engine::Ref<engine::AudioSource> mainMenu_Track;

    /// The menu's first-run step, filled by the main menu; run as a sequence hosted here.
    std::function<engine::Sequence()> firstRunStep;

    void StartLoadingFor_GamePlay();
    void StartLoadingFor_MainMenu();
    void SimpleLoading(int index);

    /// True from an entry operation until its chain of steps ends, at its finish or with the object
    /// (disabling only the component does not end it). A second entry meanwhile is ignored.
    bool loading() const;
    const std::array<std::string, 10>& captions() const { return loadingText_Array; }

    template <class B>
    static void Describe(B& b) {
        b.Field("loading_Text", &LoadingScript::loading_Text)
            .Field("loadingPercentage_Text", &LoadingScript::loadingPercentage_Text)
            .Field("loadindInner_Image", &LoadingScript::loadindInner_Image)
            .Field("loadingValue", &LoadingScript::loadingValue)
            .Field("loadingIndex", &LoadingScript::loadingIndex)
            .Field("loadingPercentage", &LoadingScript::loadingPercentage)
            .Field("mainMenu_Track", &LoadingScript::mainMenu_Track)
            .Handler("StartLoadingFor_GamePlay", &LoadingScript::StartLoadingFor_GamePlay)
            .Handler("StartLoadingFor_MainMenu", &LoadingScript::StartLoadingFor_MainMenu)
            .Handler("SimpleLoading", &LoadingScript::SimpleLoading);
    }

private:
    bool Begin();
    /// Starts the next link of the running chain (the first one too) and remembers it.
    void Chain(engine::Sequence next);
    void ShowProgress();
    /// One step; returns true when the bar is full.
    bool Step();
    engine::Sequence LoadingDelayToGamePlay();
    engine::Sequence LoadingDelayToMainMenu();
    engine::Sequence SimpleDelayLoading(int index);

    std::array<std::string, 10> loadingText_Array = {
        "Pizza Order is coming", "Order in progress",    "Checking Baking Stuff",  "Order is Ready",
        "Getting Delivery Boy",  "pumping up the Tires", "Fixing Nitro and Brake", "Checking Pizza Boxes",
        "Getting Fuel",          "Going for Delivery"};
    engine::SequenceId chain_ = 0;  ///< the running link of the loading's chain of steps
};

}  // namespace game
