/*
 * Runs a simulated ad network inside the frame loop: a clock, a list of timers and one seeded
 * generator take the network's place. Calls that request, show or close something change state at
 * once and queue their event with Schedule(); OnInput() later advances the clock, handles touches
 * and fires the timers that are due. Calls for a unit pass Accepts() only after Initialize() has
 * succeeded and the unit has been registered for that kind. Touch handling, banners and
 * full-screen adverts share one screen size, refreshed at the start of OnInput().
 */
#include "engine/kit/ads/AdSdk.h"

#include <algorithm>
#include <random>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::ads {

AdSdk::AdSdk(AdSettings settings) {
    Configure(std::move(settings));
}

// Also resets the consent status to the one in the settings, replacing an answer the player gave
// earlier. Timers already queued keep their due time, but callbacks that read settings_ when they
// fire see the new values.
void AdSdk::Configure(AdSettings settings) {
    settings_ = std::move(settings);
    settings_.fillRate = std::clamp(settings_.fillRate, 0.0f, 1.0f);
    settings_.playFailureRate = std::clamp(settings_.playFailureRate, 0.0f, 1.0f);
    // Not from the shared generator: installing the SDK must not shift the game's random sequence.
    const uint32_t seed = settings_.seed ? *settings_.seed : std::random_device{}();
    rng_.seed(seed);
    consentStatus_ = settings_.consentStatus;
}

// Requests are accepted as soon as config_ is set; ready_ and the initialised event follow later.
// A rejected configuration leaves config_ empty, so a further attempt can still succeed.
bool AdSdk::Initialize(const SdkConfiguration& config) {
    if (config_) {
        Log::Warning("Ad SDK: already initialised; the second initialisation is ignored");
        return false;
    }
    if (config.adUnitId.empty()) {
        Log::Error("Ad SDK: cannot initialise without an ad unit");
        return false;
    }
    // Stored before the log line below, because Debug() reads the log level from config_.
    config_ = config;
    Debug("Ad SDK: initialising with ad unit " + config.adUnitId + ", " +
          std::to_string(config.mediatedNetworks.size()) + " mediated networks, legitimate interest " +
          (config.allowLegitimateInterest ? "allowed" : "not allowed"));
    Schedule(Draw(settings_.initDelay), [this] {
        ready_ = true;
        Debug("Ad SDK: initialised");
        events_.OnSdkInitializedEvent.Emit(config_->adUnitId);
    });
    return true;
}

void AdSdk::RegisterBannerUnits(const std::vector<std::string>& units) {
    Register(AdKind::Banner, units);
}
void AdSdk::RegisterInterstitialUnits(const std::vector<std::string>& units) {
    Register(AdKind::Interstitial, units);
}
void AdSdk::RegisterRewardedVideoUnits(const std::vector<std::string>& units) {
    Register(AdKind::RewardedVideo, units);
}

// Works before Initialize() too, though Debug() is silent until then. An empty name is skipped
// without stopping the rest, and repeating a name changes nothing because the units are kept in a
// set.
void AdSdk::Register(AdKind kind, const std::vector<std::string>& units) {
    for (const std::string& unit : units) {
        if (unit.empty()) {
            Log::Warning(std::string("Ad SDK: an empty ad unit cannot be registered as ") + ToString(kind));
            continue;
        }
        registered_[kind].insert(unit);
        Debug(std::string("Ad SDK: registered ") + ToString(kind) + " unit " + unit);
    }
}

bool AdSdk::IsRegistered(AdKind kind, std::string_view unit) const {
    // find() instead of operator[], so that a query adds no empty entry for the kind.
    auto it = registered_.find(kind);
    return it != registered_.end() && it->second.contains(unit);
}

// The gate at the head of the calls that act on a unit. The text in what serves only the warning,
// which is logged at any log level.
bool AdSdk::Accepts(AdKind kind, const std::string& unit, const char* what) const {
    if (!config_) {
        Log::Warning(std::string("Ad SDK: not initialised; ") + what + " for ad unit " + unit + " not sent");
        return false;
    }
    if (!IsRegistered(kind, unit)) {
        Log::Warning(std::string("Ad SDK: ad unit ") + unit + " is not registered as a " + ToString(kind) +
                     " unit; " + what + " not sent");
        return false;
    }
    return true;
}

void AdSdk::Send(AdRequest request) {
    request.sentAt = clock_;
    Debug(std::string("Ad SDK: requesting ") + ToString(request.kind) + " for ad unit " + request.adUnitId);
    requests_.push_back(std::move(request));
}

// A negative delay counts as zero. Nothing cancels a queued timer, so a callback whose subject may
// have gone must check that itself, by serial or by stage.
void AdSdk::Schedule(double delay, std::function<void()> fire) {
    timers_.push_back({clock_ + std::max(0.0, delay), nextSeq_++, std::move(fire)});
}

// Accepts reversed and negative bounds: {3, 1} draws from 1 to 3 and {-1, 2} from 0 to 2. A number
// is drawn even when both bounds are equal, so the sequence moves on by one in every case.
double AdSdk::Draw(const DelayRange& range) {
    const double lo = std::max(0.0f, std::min(range.min, range.max));
    const double hi = std::max(0.0f, std::max(range.min, range.max));
    const double u = static_cast<double>(rng_()) / static_cast<double>(std::mt19937::max());
    return lo + (hi - lo) * u;
}

// A chance of 0 or 1 is decided without drawing a number. Changing a rate from 1 to 0.5 therefore
// adds a draw per roll and shifts the later outcomes of a fixed seed.
bool AdSdk::Roll(float chance) {
    if (chance >= 1.0f) return true;
    if (chance <= 0.0f) return false;
    // The added 1 keeps u below 1, so a chance of 0.25 holds for a quarter of the generator's
    // values.
    const double u = static_cast<double>(rng_()) / (static_cast<double>(std::mt19937::max()) + 1.0);
    return u < chance;
}

void AdSdk::Debug(const std::string& line) const {
    if (config_ && config_->logLevel == SdkLogLevel::Debug) Log::Info(line);
}

// The order matters: the clock and layout come first, so touches are tested against buttons placed
// for the current screen size. The second layout picks up what touches and timers changed, before
// anything is drawn from it.
void AdSdk::OnInput(World& world) {
    screen_ = {static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
    clock_ += world.time().unscaledDeltaTime;
    LayOut();
    HandleTouches(world);
    RunDueTimers();
    LayOut();
}

void AdSdk::RunDueTimers() {
    // Only timers that exist now: whatever a handler schedules waits for the next frame, so no
    // event is ever delivered inside the call that caused it.
    const uint64_t cutoff = nextSeq_;
    // Each round searches afresh for the earliest due timer, ties going to the lower seq, since a
    // handler may have changed the list. With nextSeq_ at 7 on entry, timers 0 to 6 may fire and
    // one queued by a handler gets 7 and waits.
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->seq >= cutoff || it->due > clock_) continue;
            if (next == timers_.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq))
                next = it;
        }
        if (next == timers_.end()) return;
        // Moved out and erased before the call: the handler may push to timers_, which can
        // reallocate the vector and invalidate the iterator.
        std::function<void()> fire = std::move(next->fire);
        timers_.erase(next);
        fire();
    }
}

void AdSdk::LayOut() {
    if (!overlay_.shown()) return;
    overlay_.area = {{0.0f, 0.0f}, screen_};
    if (overlay_.kind == FullScreenAd::Kind::RewardedVideo)
        overlay_.secondsLeft =
            overlay_.rewardEarned ? 0.0f : static_cast<float>(std::max(0.0, videoEnds_ - clock_));
    // On 1280 x 720 the side is 57.6 and the margin 14.4, which puts the close button at (1208,
    // 648) to (1265.6, 705.6). Y grows upwards, so this is the top right corner.
    const float side = std::max(24.0f, std::min(screen_.x, screen_.y) * 0.08f);
    const float margin = side * 0.25f;
    overlay_.closeButton = {{screen_.x - margin - side, screen_.y - margin - side},
                            {screen_.x - margin, screen_.y - margin}};
    if (overlay_.kind == FullScreenAd::Kind::ConsentDialog) {
        const glm::vec2 size{std::min(screen_.x * 0.5f, 400.0f), side};
        const glm::vec2 lo{(screen_.x - size.x) * 0.5f, screen_.y * 0.2f};
        overlay_.acceptButton = {lo, lo + size};
    } else {
        overlay_.acceptButton = {};
    }
}

void AdSdk::HandleTouches(World& world) {
    Input* input = world.Get<Input>();
    if (!input) return;
    // shown() is asked again for each event, so once a release has closed the advert, later events
    // of the same frame are tested against the banners instead.
    for (PointerEvent& e : input->pointerEvents()) {
        if (e.consumed) continue;
        if (overlay_.shown()) {
            e.consumed = true;  // the advert covers the game
            if (e.type != PointerEvent::Type::Up) continue;
            if (overlay_.kind == FullScreenAd::Kind::ConsentDialog) {
                if (overlay_.acceptButton.Contains(e.position))
                    AnswerConsentDialog(true);
                else if (overlay_.closeButton.Contains(e.position))
                    AnswerConsentDialog(false);
            } else if (overlay_.closeButton.Contains(e.position)) {
                CloseFullScreen();
            }
            continue;
        }
        // Every frame: straight from the banners, with no list of views made for it.
        for (const auto& [unit, b] : banners_)
            if (b.loaded && !b.hidden && BannerRect(b.position).Contains(e.position)) e.consumed = true;
    }
}

// The size is capped to the screen and lo is the bottom left corner. A 320 x 50 banner at
// BottomCenter on 1280 x 720 covers (480, 0) to (800, 50).
ScreenRect AdSdk::BannerRect(BannerPosition position) const {
    const glm::vec2 size = glm::min(settings_.bannerSize, screen_);
    glm::vec2 lo{0.0f};
    switch (position) {
        case BannerPosition::TopLeft:
            lo = {0.0f, screen_.y - size.y};
            break;
        case BannerPosition::TopCenter:
            lo = {(screen_.x - size.x) * 0.5f, screen_.y - size.y};
            break;
        case BannerPosition::TopRight:
            lo = screen_ - size;
            break;
        case BannerPosition::Centered:
            lo = (screen_ - size) * 0.5f;
            break;
        case BannerPosition::BottomLeft:
            lo = {0.0f, 0.0f};
            break;
        case BannerPosition::BottomCenter:
            lo = {(screen_.x - size.x) * 0.5f, 0.0f};
            break;
        case BannerPosition::BottomRight:
            lo = {screen_.x - size.x, 0.0f};
            break;
    }
    return {lo, lo + size};
}

// Includes banners that are hidden or not loaded, with the place they would take; the order is
// that of the unit names.
std::vector<BannerView> AdSdk::banners() const {
    std::vector<BannerView> out;
    for (const auto& [unit, b] : banners_)
        out.push_back({unit, b.position, b.loaded, b.hidden, BannerRect(b.position)});
    return out;
}

}  // namespace engine::ads
