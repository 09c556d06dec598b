#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

/// Services of the application around the game: opening links, quitting, the graphics quality level.
/// The platform installs the real URL opener and watches quitRequested(); headless runs and tests keep
/// the record of what was asked. (The device's back key is Input::BackPressed.)
class Application : public Subsystem {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    /// The world's Application, added on first use.
    static Application& Of(World& world);

    /// Hands the link to the platform's opener, unchanged. Only http, https and market links with no
    /// control characters or spaces are passed on; anything else is refused with a log line, so scene
    /// data cannot launch arbitrary programs. Returns whether the link was handed on and accepted.
    bool OpenUrl(std::string_view url);
    /// Links handed on so far, oldest first.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    static bool IsOpenableUrl(std::string_view url);

    void Quit();
    bool quitRequested() const { return quitRequested_; }

    static constexpr int kQualityLevels = 3;
    /// 0 low, 1 medium, 2 high.
    int qualityLevel() const { return qualityLevel_; }
    /// Clamped to 0..2.
    void SetQualityLevel(int level);
    static const std::array<const char*, kQualityLevels>& QualityNames();
    const char* qualityName() const { return QualityNames()[static_cast<size_t>(qualityLevel_)]; }

private:
    std::vector<std::string> openedUrls_;
    UrlOpener opener_;
    bool quitRequested_ = false;
    int qualityLevel_ = 0;
};

}  // namespace engine
