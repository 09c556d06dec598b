/*
 * Keeps what a game asks of the program around it and passes links to an installed opener. A link
 * is checked, recorded, then opened, so the record also holds links the opener turned down.
 * Quitting only raises a flag, and the quality level is clamped before it is stored.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Application& Application::Of(World& world) {
    if (Application* app = world.Get<Application>()) return *app;
    return world.AddSubsystem<Application>();
}

bool Application::IsOpenableUrl(std::string_view url) {
    // Sixteen characters hold the longest scheme, so a long link is not copied whole just to
    // ignore case.
    std::string lower(url.substr(0, std::min<size_t>(url.size(), 16)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool scheme =
        lower.starts_with("https://") || lower.starts_with("http://") || lower.starts_with("market://");
    if (!scheme) return false;
    const size_t rest = url.find("://") + 3;
    if (rest >= url.size()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool Application::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Refusing to open a link that is not an http, https or market address");
        return false;
    }
    openedUrls_.emplace_back(url);
    if (!opener_) return true;
    const bool opened = opener_(openedUrls_.back());
    if (!opened) Log::Warning("The platform could not open a link");
    return opened;
}

void Application::Quit() {
    if (!quitRequested_) Log::Info("Quit requested");
    quitRequested_ = true;
}

void Application::SetQualityLevel(int level) {
    const int clamped = std::clamp(level, 0, kQualityLevels - 1);
    // Compared after clamping: asking for 7 while at 2 changes and logs nothing.
    if (clamped == qualityLevel_) return;
    qualityLevel_ = clamped;
    Log::Info(std::string("Graphics quality: ") + qualityName());
}

const std::array<const char*, Application::kQualityLevels>& Application::QualityNames() {
    static const std::array<const char*, kQualityLevels> names{"low", "medium", "high"};
    return names;
}

}  // namespace engine
