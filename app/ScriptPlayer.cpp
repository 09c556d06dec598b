/*
 * Runs a parsed script from the per-frame OnInput call, turning its steps into queued touches and
 * keys or into checks on the world. OnInput keeps the position and start time of the current step
 * and calls Advance until a step needs more time or a frame of its own. Advance sends conditions
 * to Check, pads to Hold and Drive, and the stick to StickStep. Failures end in Fail, which sets
 * finished_ and exitCode_, so a step that returns true is only over, not necessarily passed. The
 * log observer ends the run through the same path.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/ScriptDrive.h"
#include "app/ScriptStick.h"
#include "app/ScriptTap.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTap.h"

namespace app {
namespace {

// Taps use finger 0 and the stick a finger of its own; held widgets count up from here.
constexpr int kFirstHeldFinger = 10;

using Kind = ScriptStep::Kind;

// These words are what a script's "advert" condition is compared with, so changing one changes
// what scripts must say. A kind without a case of its own also reads as "none".
const char* AdvertName(engine::ads::FullScreenAd::Kind kind) {
    switch (kind) {
        case engine::ads::FullScreenAd::Kind::Interstitial:
            return "interstitial";
        case engine::ads::FullScreenAd::Kind::RewardedVideo:
            return "video";
        case engine::ads::FullScreenAd::Kind::ConsentDialog:
            return "consent";
        case engine::ads::FullScreenAd::Kind::None:
            break;
    }
    return "none";
}

// Text that does not start with a number leaves v at 0, and anything after the number is ignored:
// "1.5m" gives 1.5 and "abc" gives 0.
float Number(const std::string& s) {
    float v = 0.0f;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Script script, std::string label)
    : script_(std::move(script)), label_(std::move(label)) {
    // Gathered before the observer is set, so the first line it sees can already be judged against
    // the declared ones.
    NoteExpectedLines();
    engine::Log::SetObserver(
        [this](engine::LogLevel level, std::string_view line) { OnLogLine(level, line); }, this);
}

// Called again by Restart, hence the clear: lines the previous script declared must not excuse
// errors in the next one. For an `until log` step the line is the second word, since the first
// names the condition.
void ScriptPlayer::NoteExpectedLines() {
    expectedLines_.clear();
    for (const ScriptStep& step : script_.steps) {
        if (step.kind == Kind::ExpectLog) expectedLines_.insert(step.words[0]);
        if (step.kind == Kind::Until && step.words[0] == "log") expectedLines_.insert(step.words[1]);
    }
}

ScriptPlayer::~ScriptPlayer() {
    // The observer's lambda holds this object's address, so it has to go before the object does.
    engine::Log::ClearObserver(this);
}

void ScriptPlayer::OnLogLine(engine::LogLevel level, std::string_view line) {
    // Once the run has failed, later errors are ignored, so failure_ keeps the first cause. A
    // declared line must equal the logged one in full; a part of it does not excuse it.
    if (level != engine::LogLevel::Error || exitCode_ != 0 || expectedLines_.contains(line)) return;
    const std::string what = "error logged: \"" + std::string(line) + "\"";
    // A script that has passed can still fail here: the exit code is 0 until an error line
    // arrives, and Fail turns it to 1.
    if (finished_) {
        Fail(label_ + ": after the last step: " + what);
    } else if (next_ < script_.steps.size()) {
        // The step at next_ gets the blame, even if its first frame is still to come.
        Fail(script_.steps[next_], what);
    } else {
        // The steps are used up but finished_ is not yet set, as when the last step queued input
        // and the closing OnInput call comes a frame later.
        Fail(label_ + ": " + what);
    }
}

// Builds "label:line: step text: found", so a message leads straight to the line in the script.
void ScriptPlayer::Fail(const ScriptStep& step, const std::string& found) {
    Fail(label_ + ":" + std::to_string(step.line) + ": " + step.text + ": " + found);
}

// Printed to stderr and not through the log, so a failure does not come back through OnLogLine.
// Setting finished_ is what stops OnInput from running further steps.
void ScriptPlayer::Fail(const std::string& failure) {
    failure_ = failure;
    std::fprintf(stderr, "script failed: %s\n", failure_.c_str());
    finished_ = true;
    exitCode_ = 1;
}

// The first word names the condition and the others are its operands, which must all be present
// because they are indexed directly: "near" reads a path, three coordinates and a distance. The
// error carries only what was found; the caller adds the step.
engine::Result<> ScriptPlayer::Check(engine::World& world, const std::vector<std::string>& c) const {
    auto holds = [](bool condition, std::string found) -> engine::Result<> {
        if (condition) return {};
        return engine::Fail(std::move(found));
    };
    const std::string& what = c[0];
    if (what == "active" || what == "inactive") {
        engine::SceneObject* o = world.Find(c[1]);
        // A missing object counts as not active, so "inactive" holds for a path that leads nowhere
        // and "active" fails with the reason.
        const bool active = o && o->activeInHierarchy();
        return holds(active == (what == "active"),
                     !o ? "no object at that path" : (active ? "active" : "inactive"));
    }
    if (what == "text") {
        engine::SceneObject* o = world.Find(c[1]);
        engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return holds(text && text->text == c[2], !o      ? "no object at that path"
                                                 : !text ? "no text widget there"
                                                         : "\"" + text->text + "\"");
    }
    if (what == "near") {
        engine::SceneObject* o = world.Find(c[1]);
        if (!o) return engine::Fail("no object at that path");
        const glm::vec3 at = o->transform().position();
        // A coordinate written "*" is not compared.
        glm::vec3 offset{0.0f};
        for (int i = 0; i < 3; ++i) {
            // A skipped axis keeps an offset of 0 and adds nothing to the distance. An object at
            // (3, 1, 4) checked against 0 * 0 has the offset (3, 0, 4), which is 5 away and passes
            // with a limit of 5.
            if (c[2 + i] != "*") offset[i] = at[i] - Number(c[2 + i]);
        }
        char found[96];
        std::snprintf(found, sizeof found, "at %.2f %.2f %.2f, %.2f away", at.x, at.y, at.z,
                      glm::length(offset));
        return holds(glm::length(offset) <= Number(c[5]), found);
    }
    if (what == "still" || what == "slower") {
        engine::SceneObject* o = world.Find(c[1]);
        engine::RigidBody* body = o ? o->GetComponent<engine::RigidBody>() : nullptr;
        if (!body) return engine::Fail(!o ? "no object at that path" : "no rigid body there");
        // Across the ground: a vehicle's springs keep its vertical speed from ever reading quite 0.
        const glm::vec2 across{body->velocity().x, body->velocity().z};
        char found[64];
        std::snprintf(found, sizeof found, "moving at %.2f m/s", glm::length(across));
        // "still" has a fixed limit of 0.1 m/s and reads no further word; "slower" takes its limit
        // from the script. Both are strict, so a speed equal to the limit fails.
        return holds(glm::length(across) < (what == "still" ? 0.1f : Number(c[2])), found);
    }
    if (what == "facing") {
        engine::SceneObject* o = world.Find(c[1]);
        if (!o) return engine::Fail("no object at that path");
        // The heading seen from above, clockwise from +z, and how far it is from the one asked for.
        const glm::vec3 f = o->transform().forward();
        const float heading = glm::degrees(std::atan2(f.x, f.z));
        // The remainder folds the difference into -180..180, so the way round through north counts
        // as short. A heading of -170 against 170 differs by -340, which folds to 20 degrees off.
        const float off = std::abs(std::remainder(heading - Number(c[2]), 360.0f));
        char found[64];
        // atan2 gives -180..180, while the message shows 0..360: -170 is printed as 190.
        std::snprintf(found, sizeof found, "heading %.1f degrees, %.1f off",
                      heading < 0 ? heading + 360 : heading, off);
        return holds(off <= Number(c[3]), found);
    }
    if (what == "log") return holds(engine::Log::Contains(c[1]), "no such log line");
    if (what == "scene") {
        // A pending load fails the check even when the name matches, so `until scene` waits until
        // no load is outstanding.
        return holds(world.scenes().activeSceneName() == c[1] && !world.scenes().loadPending(),
                     "scene \"" + world.scenes().activeSceneName() + "\"");
    }
    if (what == "profile") {
        engine::ProfileStore* store = world.Get<engine::ProfileStore>();
        if (!store) return engine::Fail("no profile store");
        if (!store->HasKey(c[1])) return engine::Fail("the key is absent");
        // The type held in the store decides the comparison: a string is compared as text,
        // anything else as a whole number.
        if (store->HoldsString(c[1])) {
            return holds(store->GetString(c[1]) == c[2], "\"" + store->GetString(c[1]) + "\"");
        }
        int expected = 0;
        // The parse has to reach the end of the word, so "12a" is not taken for 12 and the check
        // fails.
        const bool numeric = std::from_chars(c[2].data(), c[2].data() + c[2].size(), expected).ptr ==
                             c[2].data() + c[2].size();
        return holds(numeric && store->GetInt(c[1]) == expected, std::to_string(store->GetInt(c[1])));
    }
    if (what == "toggle") {
        engine::SceneObject* o = world.Find(c[1]);
        engine::Toggle* toggle = o ? o->GetComponent<engine::Toggle>() : nullptr;
        return holds(toggle && toggle->isOn() == (c[2] == "on"), !o        ? "no object at that path"
                                                                 : !toggle ? "no toggle there"
                                                                           : (toggle->isOn() ? "on" : "off"));
    }
    if (what == "advert") {
        const engine::ads::AdSdk* sdk = world.Get<engine::ads::AdSdk>();
        // Without an ad SDK in the world the answer is "none", so "advert none" holds there too.
        const std::string shown = sdk ? AdvertName(sdk->fullScreen().kind) : "none";
        return holds(shown == c[1], "advert " + shown);
    }
    return engine::Fail("unknown condition");
}

// Presses or releases one widget and keeps held_ in step with it. It reports its own failures, so
// a caller that gets false only has to stop.
bool ScriptPlayer::Hold(engine::World& world, const ScriptStep& step, const std::string& path, bool down) {
    engine::SceneObject* o = world.Find(path);
    if (!o || !o->activeInHierarchy()) {
        Fail(step, path + ": " + (!o ? "no object at that path" : "the widget is not shown"));
        return false;
    }
    const auto h = held_.find(path);
    if (down) {
        // A finger of its own for each held widget: Go and a steering pad are held together.
        int finger = kFirstHeldFinger;
        // Takes the lowest number not in use: with 10 and 12 held, the next widget gets 11.
        while (std::any_of(held_.begin(), held_.end(), [&](const auto& e) { return e.second == finger; }))
            ++finger;
        if (!engine::ui::Press(world, *o, finger)) {
            Fail(step, path + ": not a widget");
            return false;
        }
        // Recorded only after the press succeeded, since Drive reads held_ to know which pads are
        // down.
        held_[path] = finger;
        return true;
    }
    // A widget that held_ does not know is released with finger 0, the one taps use. The number is
    // copied out before the erase, which invalidates the iterator.
    const int finger = h != held_.end() ? h->second : 0;
    if (h != held_.end()) held_.erase(h);
    if (!engine::ui::Release(world, *o, finger)) {
        Fail(step, path + ": not a widget");
        return false;
    }
    return true;
}

// The words are the vehicle's path, the four pads, the start x and z, the end x and z, and the
// speed. A failure also returns true, so that Advance ends the step; finished_ tells it apart from
// an arrival.
bool ScriptPlayer::Drive(engine::World& world, const ScriptStep& step) {
    const std::vector<std::string>& w = step.words;
    engine::SceneObject* vehicle = world.Find(w[0]);
    engine::RigidBody* body = vehicle ? vehicle->GetComponent<engine::RigidBody>() : nullptr;
    if (!body) {
        Fail(step, !vehicle ? "no object at that path" : "no rigid body there");
        return true;
    }
    const DriveLeg leg{{Number(w[5]), Number(w[6])}, {Number(w[7]), Number(w[8])}, Number(w[9])};
    const glm::vec3 at = vehicle->transform().position();
    const glm::vec3 f = vehicle->transform().forward();
    const glm::vec2 across{body->velocity().x, body->velocity().z};
    // The heading is formed as in the "facing" check: degrees clockwise from +z, which is what
    // DriveDecision expects.
    const DrivePads pads = DriveDecision(leg, {at.x, at.z}, glm::degrees(std::atan2(f.x, f.z)),
                                         glm::degrees(body->angularVelocity().y), glm::length(across));
    // Go, Stop, Left, Right: pressed or let go only when that changes, as a thumb stays on a pad.
    const bool want[4] = {pads.go && !pads.arrived, pads.stop && !pads.arrived, pads.left && !pads.arrived,
                          pads.right && !pads.arrived};
    for (int i = 0; i < 4; ++i) {
        const std::string& path = w[1 + i];
        // A dash in the script stands for a pad this drive does without.
        if (path == "-") continue;
        // Arrival makes every want false, so this same loop lets go of the pads still held before
        // the step reports that it is done.
        if (want[i] != held_.contains(path) && !Hold(world, step, path, want[i])) return true;
    }
    return pads.arrived;
}

// On a step's first call elapsed is exactly 0, because OnInput takes the start time from the same
// clock in the same frame.
bool ScriptPlayer::Advance(engine::World& world, const ScriptStep& step) {
    engine::Input* input = world.Get<engine::Input>();
    const double now = world.time().unscaledTime;
    const double elapsed = now - stepStart_;
    auto widget = [&](const std::string& path) -> engine::SceneObject* {
        engine::SceneObject* o = world.Find(path);
        if (!o)
            Fail(step, "no object at that path");
        else if (!o->activeInHierarchy())
            Fail(step, "the widget is not shown");
        return o && o->activeInHierarchy() ? o : nullptr;
    };
    switch (step.kind) {
        case Kind::Tap: {
            engine::SceneObject* o = widget(step.words[0]);
            if (!o) return true;
            // A widget at its centre; anything else in the world where the active camera shows it.
            if (o->GetComponent<engine::RectTransform>()) {
                if (!engine::ui::Tap(world, *o)) Fail(step, "not a widget");
            } else if (const engine::Result<> tapped = TapObject(world, *o); !tapped) {
                Fail(step, tapped.error());
            }
            return true;
        }
        case Kind::Press:
            if (widget(step.words[0])) Hold(world, step, step.words[0], true);
            return true;
        case Kind::Release:
            if (widget(step.words[0])) Hold(world, step, step.words[0], false);
            return true;
        case Kind::Drive:
            if (Drive(world, step)) return true;
            // The pads are worked before the clock is read, so arriving on the very frame the time
            // runs out still passes. A run already ended by a logged error keeps that message.
            if (!finished_ && elapsed >= step.seconds) {
                engine::SceneObject* o = world.Find(step.words[0]);
                const glm::vec3 at = o ? o->transform().position() : glm::vec3(0.0f);
                char found[64];
                std::snprintf(found, sizeof found, "timed out at %.2f %.2f %.2f", at.x, at.y, at.z);
                Fail(step, found);
            }
            return finished_;
        case Kind::Stick: {
            // On the first frame past the time this call has hold = false, so it queues the
            // finger's release and reports Held.
            const engine::Result<StickHold> held = StickStep(
                world, Number(step.words[0]), Number(step.words[1]), elapsed < step.seconds, stick_);
            if (!held) {
                Fail(step, held.error());
                return true;
            }
            if (*held == StickHold::Gone) return true;  // ends early: the stick is no longer there
            if (elapsed < step.seconds) return false;
            (void)StickStep(world, 0, 0, false, stick_);  // letting go cannot fail
            return true;
        }
        case Kind::Keys: {
            const bool done = elapsed >= step.seconds;
            for (size_t i = 0; i < step.words.size(); ++i) {
                const engine::Key key = engine::KeyFromName(step.words[i]);
                if (key == engine::Key::Unknown) {
                    Fail(step, "unknown key '" + step.words[i] + "'");
                    return true;
                }
                // Down is queued again on each frame until the time is up, then Up. A step of 0
                // seconds is done at once, and the test for elapsed 0 makes it queue both in that
                // one frame.
                if (input && (!done || elapsed == 0.0)) input->QueueKey(key, true);
                if (input && done) input->QueueKey(key, false);
            }
            return done;
        }
        case Kind::Wait:
            return elapsed >= step.seconds;
        case Kind::Until: {
            // Checked before the clock, so a condition that comes true on the last frame still
            // passes, and a limit of 0 seconds means one check.
            const engine::Result<> met = Check(world, step.words);
            if (met) return true;
            if (elapsed >= step.seconds) Fail(step, "timed out; " + met.error());
            return elapsed >= step.seconds;
        }
        case Kind::Place: {
            engine::SceneObject* o = world.Find(step.words[0]);
            if (!o) {
                Fail(step, "no object at that path");
                return true;
            }
            o->transform().SetPosition({Number(step.words[1]), Number(step.words[2]), Number(step.words[3])});
            return true;
        }
        case Kind::ExpectText: {
            const engine::Result<> met = Check(world, {"text", step.words[0], step.words[1]});
            if (!met) Fail(step, "found " + met.error());
            return true;
        }
        case Kind::ExpectActive: {
            // Any word other than "true" asks for the object to be inactive.
            const bool want = step.words[1] == "true";
            const engine::Result<> met = Check(world, {want ? "active" : "inactive", step.words[0]});
            if (!met) Fail(step, "found " + met.error());
            return true;
        }
        case Kind::ExpectProfile: {
            const engine::Result<> met = Check(world, {"profile", step.words[0], step.words[1]});
            if (!met) Fail(step, "found " + met.error());
            return true;
        }
        case Kind::ExpectToggle: {
            const engine::Result<> met = Check(world, {"toggle", step.words[0], step.words[1]});
            if (!met) Fail(step, "found " + met.error());
            return true;
        }
        case Kind::ExpectLog: {
            const engine::Result<> met = Check(world, {"log", step.words[0]});
            if (!met) Fail(step, met.error());
            return true;
        }
        case Kind::CloseAdvert: {
            const engine::ads::AdSdk* sdk = world.Get<engine::ads::AdSdk>();
            if (!sdk || !sdk->fullScreen().shown() || !input) {
                Fail(step, "no advert is shown");
                return true;
            }
            // The player's tap on the advert's close button.
            const glm::vec2 at =
                (sdk->fullScreen().closeButton.min + sdk->fullScreen().closeButton.max) * 0.5f;
            // Both events go to the middle of the button: corners (10, 20) and (30, 40) give (20,
            // 30).
            input->QueuePointer(engine::PointerEvent::Type::Down, 0, at);
            input->QueuePointer(engine::PointerEvent::Type::Up, 0, at);
            return true;
        }
        case Kind::SetProfile: {
            engine::ProfileStore* store = world.Get<engine::ProfileStore>();
            if (!store) {
                Fail(step, "no profile store");
                return true;
            }
            // Quotes choose the stored type: "5" in quotes is kept as a string, a bare 5 as an
            // integer. A later profile check compares according to that type.
            if (step.quoted[1]) {
                store->SetString(step.words[0], step.words[1]);
            } else {
                int value = 0;
                std::from_chars(step.words[1].data(), step.words[1].data() + step.words[1].size(), value);
                store->SetInt(step.words[0], value);
            }
            return true;
        }
        case Kind::Screenshot:
            if (!drawing) {
                Fail(step, "nothing is drawn; run with --offscreen or in a window");
            } else {
                // Only the request is stored here; it waits until TakeScreenshotRequest hands it
                // over and empties it.
                pendingShot_ = step.words[0];
            }
            return true;
    }
    return true;
}

void ScriptPlayer::OnInput(engine::World& world) {
    // At most one instant step a frame after a timed one, so input queued by a step meets a frame.
    while (!finished_ && next_ < script_.steps.size()) {
        const ScriptStep& step = script_.steps[next_];
        // A step's clock starts when it first runs, so time spent on earlier steps does not count
        // against its limit.
        if (!stepStarted_) {
            stepStarted_ = true;
            stepStart_ = world.time().unscaledTime;
        }
        const bool done = Advance(world, step);
        // After a failure next_ stays on the failing step. The quit below is then reached on the
        // next call, when the loop is skipped.
        if (finished_ || !done) return;
        ++next_;
        stepStarted_ = false;
        // Other kinds, such as the checks, run on in the same frame: after a tap, the next frame
        // can work through several expectations in a row.
        const bool queuesInput = step.kind == Kind::Tap || step.kind == Kind::Press ||
                                 step.kind == Kind::Drive || step.kind == Kind::Release ||
                                 step.kind == Kind::Keys || step.kind == Kind::Stick ||
                                 step.kind == Kind::CloseAdvert;
        if (queuesInput || step.kind == Kind::Place || step.kind == Kind::Screenshot)
            return;  // a frame first
    }
    // An empty script gets here on its first call and passes with 0 steps. The message is logged
    // at info level, which OnLogLine ignores.
    if (!finished_ && next_ >= script_.steps.size()) {
        finished_ = true;
        engine::Log::Info("Script finished: " + std::to_string(script_.steps.size()) + " steps passed");
    }
    if (finished_ && quitWhenDone) engine::Application::Of(world).Quit();
}

// The log observer stays in place, and drawing and quitWhenDone keep their values; only the state
// of the run is reset. The expected lines must be gathered after script_ is replaced, as they are
// read from it.
void ScriptPlayer::Restart(Script script, std::string label) {
    script_ = std::move(script);
    label_ = std::move(label);
    NoteExpectedLines();
    next_ = 0;
    stepStarted_ = false;
    stepStart_ = 0.0;
    finished_ = false;
    exitCode_ = 0;
    failure_.clear();
    pendingShot_.clear();
    // Only the flag is reset and no release is queued, so the next stick step begins with a fresh
    // touch.
    stick_.down = false;
    held_.clear();  // fingers on the widgets of a scene that has gone
}

}  // namespace app
