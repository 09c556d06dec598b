#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace game {

struct GameSettings;

/// The game's advertising calls, each bound to one of four ad units. One AdManager component is in
/// charge for the whole run: it starts the SDK and lives across scene loads; one created while another
/// is in charge removes itself. Calls that find none in charge make one on a new object.
class AdManager : public engine::Component {
    EC_COMPONENT(AdManager)
public:
    // The ad units and the targeting keywords, from the settings file (Apply) before the first scene.
    static inline std::string bannerAd_Id;
    static inline std::string interstitial_MM;  ///< the menu scene and the way back to it
    static inline std::string interstitial_GO;  ///< inside the gameplay scene (pause, result)
    static inline std::string RewardedVideo_ID;
    static inline std::string rewardedVideoKeywords;

    static void Apply(const GameSettings& settings);
    /// The instance in charge, or null.
    static AdManager* instance();
    /// The instance in charge, made on a new object kept across loads when there is none.
    static AdManager& InCharge(engine::World& world);

    // Units registered with the SDK when the instance in charge starts.
    std::vector<std::string> _bannerAdUnits{bannerAd_Id};
    std::vector<std::string> _interstitialAdUnits{interstitial_MM, interstitial_GO};
    std::vector<std::string> _rewardedVideoAdUnits{RewardedVideo_ID};

    void OnCreate() override;
    void OnStart() override;

    static void CreateBanner(engine::World& world);
    static void ShowBanner(engine::World& world);
    /// Hides the banner; it stays created.
    static void HideBanner(engine::World& world);
    static void DestroyBanner(engine::World& world);
    static void Load_Interstitial(engine::World& world, const std::string& adUnit);
    /// Shows the interstitial of the unit; nothing happens when none is loaded.
    static void Show_Interstitial(engine::World& world, const std::string& adUnit);
    /// Requests a rewarded video unless one is ready.
    static void Load_RewardedVideo(engine::World& world);
    /// Shows the rewarded video; nothing happens when none is loaded.
    static void Show_RewardedVideo(engine::World& world);
    static bool IsLoaded_RewardedVideo(engine::World& world);
    /// Logs the consent state and loads the consent dialog when the SDK asks for it.
    static void SdkInitialized(engine::World& world);
    static void LoadGDPR_Dialog(engine::World& world);
    static void ShowGDPR_Dialog(engine::World& world);

    template <class B>
    static void Describe(B& b) {
        b.Field("_bannerAdUnits", &AdManager::_bannerAdUnits)
            .Field("_interstitialAdUnits", &AdManager::_interstitialAdUnits)
            .Field("_rewardedVideoAdUnits", &AdManager::_rewardedVideoAdUnits);
    }

private:
    /// Initialises the SDK with the banner unit and registers every unit, once per run.
    void StartNetwork();

    static inline engine::Ref<AdManager> inCharge_;
    bool offLogged_ = false;
    /// A hide asked for before the SDK was ready (a day started straight away): the banner made later
    /// starts hidden, or it would cover the day's cash panel until the player leaves the day.
    bool bannerHidden_ = false;
};

}  // namespace game
