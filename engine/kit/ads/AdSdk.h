#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/kit/ads/AdEvents.h"
#include "engine/kit/ads/AdOverlay.h"
#include "engine/kit/ads/AdSettings.h"
#include "engine/kit/ads/AdTypes.h"
#include "engine/ui/UiOverlay.h"

namespace engine {
class World;
}

namespace engine::ads {

/// Parameters of a rewarded-video request besides its unit.
struct RewardedVideoOptions {
    std::vector<std::string> mediationSettings;
    std::string keywords;
    std::string userDataKeywords;
    std::optional<GeoLocation> location;
    std::string customerId;
};

/// The advertising SDK on a simulated network. Requests are accepted after Initialize() and only for
/// registered units; outcomes arrive later as events, delivered in the frame loop on the main thread
/// (never from inside the call that caused them). Clocks are real time, so adverts run during a pause.
class AdSdk : public Subsystem, public UiOverlay {
public:
    explicit AdSdk(AdSettings settings = {});

    Phase phase() const override { return Phase::Adverts; }
    void OnInput(World& world) override;
    /// In a window: the banner strips, and a shown advert as a full-screen overlay with its close button
    /// (and the video's countdown).
    void AppendOverlay(const World& world, std::vector<UiDrawItem>& items) const override;

    /// Replaces the settings and reseeds the generator.
    void Configure(AdSettings settings);
    const AdSettings& settings() const { return settings_; }
    AdEvents& events() { return events_; }

    /// Starts the SDK once; the initialised event follows after the settings' delay. False (and a log
    /// line) when already started or no unit is given.
    bool Initialize(const SdkConfiguration& config);
    bool initializeCalled() const { return config_.has_value(); }
    bool ready() const { return ready_; }
    const std::optional<SdkConfiguration>& configuration() const { return config_; }

    void RegisterBannerUnits(const std::vector<std::string>& units);
    void RegisterInterstitialUnits(const std::vector<std::string>& units);
    void RegisterRewardedVideoUnits(const std::vector<std::string>& units);
    bool IsRegistered(AdKind kind, std::string_view unit) const;

    // Banners.
    void CreateBanner(const std::string& unit, BannerPosition position);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);

    // Interstitials.
    void RequestInterstitial(const std::string& unit, const std::string& keywords,
                             const std::string& userDataKeywords);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit);

    // Rewarded videos.
    void RequestRewardedVideo(const std::string& unit, const RewardedVideoOptions& options);
    bool HasRewardedVideo(const std::string& unit) const;
    void ShowRewardedVideo(const std::string& unit, const std::string& customData = {});

    // Consent.
    bool CanCollectPersonalInfo() const;
    ConsentStatus CurrentConsentStatus() const { return consentStatus_; }
    bool ShouldShowConsentDialog() const;
    Applicability IsGdprApplicable() const { return settings_.gdprApplicable; }
    void LoadConsentDialog();
    bool IsConsentDialogReady() const { return consentDialog_ == DialogStage::Ready; }
    void ShowConsentDialog();
    /// The player's answer on a shown consent dialog (the accept or close button).
    void AnswerConsentDialog(bool accept);

    /// Closes the full-screen advert as the player's close button does.
    void CloseFullScreen();
    /// Told whenever a full-screen advert opens, at once, inside the call that opened it (a game pauses
    /// its own sound there, a test reads the moment).
    void SetFullScreenObserver(std::function<void(const FullScreenAd&)> observer) {
        fullScreenObserver_ = std::move(observer);
    }

    // Plain state for the renderer and for tests.
    const FullScreenAd& fullScreen() const { return overlay_; }
    std::vector<BannerView> banners() const;
    const std::vector<AdRequest>& requests() const { return requests_; }
    /// Real seconds the SDK has run (its clock).
    double clock() const { return clock_; }
    /// Events waiting for the next delivery in the frame loop.
    size_t pendingCount() const { return timers_.size(); }

private:
    enum class Stage { Idle, Loading, Ready };
    enum class DialogStage { Idle, Loading, Ready };
    struct Banner {
        BannerPosition position = BannerPosition::TopLeft;
        bool loaded = false;
        bool hidden = false;
        uint64_t serial = 0;
    };
    struct Slot {
        Stage stage = Stage::Idle;
        uint64_t serial = 0;
    };
    struct Timer {
        double due;
        uint64_t seq;
        std::function<void()> fire;
    };

    bool Accepts(AdKind kind, const std::string& unit, const char* what) const;
    void Register(AdKind kind, const std::vector<std::string>& units);
    void Schedule(double delay, std::function<void()> fire);
    double Draw(const DelayRange& range);
    bool Roll(float chance);
    void Debug(const std::string& line) const;
    void Send(AdRequest request);
    void RunDueTimers();
    void HandleTouches(World& world);
    ScreenRect BannerRect(BannerPosition position) const;
    void LayOut();
    void OpenFullScreen(FullScreenAd::Kind kind, const std::string& unit);
    void EndFullScreen();

    AdSettings settings_;
    AdEvents events_;
    std::mt19937 rng_;
    std::optional<SdkConfiguration> config_;
    bool ready_ = false;
    std::map<AdKind, std::set<std::string, std::less<>>> registered_;
    std::map<std::string, Banner, std::less<>> banners_;
    std::map<std::string, Slot, std::less<>> interstitials_;
    std::map<std::string, Slot, std::less<>> videos_;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    DialogStage consentDialog_ = DialogStage::Idle;
    FullScreenAd overlay_;
    uint64_t overlaySerial_ = 0;
    double videoEnds_ = 0.0;
    std::vector<AdRequest> requests_;
    std::vector<Timer> timers_;
    uint64_t nextSeq_ = 0;
    uint64_t nextSerial_ = 0;
    double clock_ = 0.0;
    glm::vec2 screen_{1280.0f, 720.0f};
    std::function<void(const FullScreenAd&)> fullScreenObserver_;
};

}  // namespace engine::ads
