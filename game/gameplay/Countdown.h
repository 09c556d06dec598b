#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class SoundManagerScript;

/// The day timer: counts the day's seconds down while the day is in play and shows minutes and seconds.
/// In its last eleven seconds the text turns orange and beeps once a second of game time; at zero it
/// stops and the day's result offers a revive. It reads the run flags every frame, so pausing, the end of
/// the day and the start of play reach it without calls.
class Countdown : public engine::Component {
    EC_COMPONENT(Countdown)
public:
    /// The text's colours, 8-bit red, green, blue, alpha.
    static constexpr glm::vec4 kWarningColor{255 / 255.0f, 111 / 255.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kNormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Below this many seconds left (in the last minute) the warning is on.
    static constexpr float kWarningSeconds = 11.0f;
    static constexpr float kRefreshSeconds = 0.2f;
    static constexpr float kBeepSeconds = 1.0f;

    engine::Ref<SoundManagerScript> soundManager_Script;
    float timeLeft = 300.0f;
    bool stop = true;
    engine::Ref<engine::Text> text;
    /// The timer may count at all; set in the scene only.
    bool stratCountDown = false;

    /// Counts down from `from` seconds: one counting step at once, and a display refresh whose first
    /// pass runs at once.
    void startTimer(float from);

    void OnFrame() override;

    /// "{0:0}:{1:00}": whole minutes, a colon, the seconds rounded half away from zero in two digits.
    static std::string Format(float minutes, float seconds);

    bool warning() const { return timerWarning; }

    template <class B>
    static void Describe(B& b) {
        b.Field("soundManager_Script", &Countdown::soundManager_Script)
            .Field("timeLeft", &Countdown::timeLeft)
            .Field("stop", &Countdown::stop)
            .Field("text", &Countdown::text)
            .Field("stratCountDown", &Countdown::stratCountDown);
    }

private:
    void Count();
    engine::Sequence Refresh();
    engine::Sequence TimerWarningSound();

    float minutes = 0.0f;
    float seconds = 0.0f;
    bool timerWarning = false;
};

}  // namespace game
