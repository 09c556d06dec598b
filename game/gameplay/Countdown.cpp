/*
 * Splits the day timer into a count and its display. Count runs every frame and turns timeLeft
 * into minutes and seconds, which the Refresh coroutine writes to the text every 0.2 seconds.
 * Count also raises timerWarning, which starts the beeping coroutine and, once cleared, ends it.
 */
#include "game/gameplay/Countdown.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"

namespace game {
namespace {

constexpr float kSecondsPerMinute = 60.0f;
constexpr float kLastSecond = 59.0f;

}  // namespace

std::string Countdown::Format(float minutes, float seconds) {
    const long wholeMinutes = std::lround(minutes);
    const long wholeSeconds = std::lround(seconds);
    std::string s = std::to_string(wholeMinutes) + ":";
    if (wholeSeconds >= 0 && wholeSeconds < 10) s += "0";
    return s + std::to_string(wholeSeconds);
}

void Countdown::startTimer(float from) {
    // Cleared first, because Count returns early and Refresh ends at once while stop is set.
    // Counting before Refresh gives its first pass the new time if play is under way.
    stop = false;
    timeLeft = from;
    Count();
    StartSequence(Refresh());
}

void Countdown::OnFrame() {
    Count();
}

void Countdown::Count() {
    if (GameConstants::isGameOver || !GameConstants::isGameStarted || !stratCountDown || stop) return;
    timeLeft -= world().time().deltaTime;
    minutes = std::floor(timeLeft / kSecondsPerMinute);
    // The cap keeps rounding from showing a sixtieth second: 119.7 seconds left is minute 1 and
    // 59.7, which would print as "1:60" but becomes "1:59".
    seconds = std::min(std::fmod(timeLeft, kSecondsPerMinute), kLastSecond);
    // Exactly 0 still floors to minute 0; the first step below it, such as -0.01, floors to -1 and
    // ends the count.
    const bool ranOut = minutes < 0.0f;
    if (ranOut) {
        stop = true;
        minutes = 0.0f;
        seconds = 0.0f;
    }
    // The flag makes this run once per warning; without it each frame would start another beeping
    // coroutine.
    if (minutes == 0.0f && seconds < kWarningSeconds && !timerWarning) {
        text->color = kWarningColor;
        timerWarning = true;
        StartSequence(TimerWarningSound());
    } else if (seconds > kWarningSeconds) {
        text->color = kNormalColor;
        timerWarning = false;
    }
    // Time is up while the day is in play: the player is late unless a revive buys more time.
    if (ranOut) GameManager::_instence->_GameOverScript->OfferRevive(*this);
}

engine::Sequence Countdown::Refresh() {
    while (!stop) {
        text->text = Format(minutes, seconds);
        co_await engine::Wait{kRefreshSeconds};
    }
}

engine::Sequence Countdown::TimerWarningSound() {
    while (!GameConstants::isGameOver && timerWarning) {
        soundManager_Script->PlayAudioClip(cue::timerWarning);
        co_await engine::Wait{kBeepSeconds};
    }
}

}  // namespace game
