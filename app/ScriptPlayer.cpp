#include "app/ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/ScriptStick.h"
#include "app/ScriptTap.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTap.h"

namespace app {
namespace {

using Kind = ScriptStep::Kind;

float Number(const std::string& s) {
    float v = 0.0f;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

int ScriptPlayer::PressPointer(const std::string& path) {
    // One finger per held widget, as on a phone: a pedal stays held while another button is tapped.
    auto it = std::find(pressed_.begin(), pressed_.end(), path);
    if (it == pressed_.end()) it = pressed_.insert(pressed_.end(), path);
    return kFirstPressPointer + static_cast<int>(it - pressed_.begin());
}

void ScriptPlayer::Fail(const ScriptStep& step, const std::string& found) {
    failure_ = label_ + ":" + std::to_string(step.line) + ": " + step.text + ": " + found;
    std::fprintf(stderr, "script failed: %s\n", failure_.c_str());
    finished_ = true;
    exitCode_ = 1;
}

bool ScriptPlayer::Check(engine::World& world, const std::vector<std::string>& c, std::string& found) const {
    const std::string& what = c[0];
    if (what == "active" || what == "inactive") {
        engine::SceneObject* o = world.Find(c[1]);
        const bool active = o && o->activeInHierarchy();
        found = !o ? "no object at that path" : (active ? "active" : "inactive");
        return active == (what == "active");
    }
    if (what == "text") {
        engine::SceneObject* o = world.Find(c[1]);
        engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
        found = !o ? "no object at that path" : !text ? "no text widget there" : "\"" + text->text + "\"";
        return text && text->text == c[2];
    }
    if (what == "log") {
        found = "no such log line";
        return engine::Log::Contains(c[1]);
    }
    if (what == "scene") {
        found = "scene \"" + world.scenes().activeSceneName() + "\"";
        return world.scenes().activeSceneName() == c[1] && !world.scenes().loadPending();
    }
    if (what == "profile") {
        engine::ProfileStore* store = world.Get<engine::ProfileStore>();
        if (!store) {
            found = "no profile store";
            return false;
        }
        if (!store->HasKey(c[1])) {
            found = "the key is absent";
            return false;
        }
        int expected = 0;
        const bool numeric = std::from_chars(c[2].data(), c[2].data() + c[2].size(), expected).ptr ==
                             c[2].data() + c[2].size();
        if (store->HoldsString(c[1])) {
            found = "\"" + store->GetString(c[1]) + "\"";
            return store->GetString(c[1]) == c[2];
        }
        found = std::to_string(store->GetInt(c[1]));
        return numeric && store->GetInt(c[1]) == expected;
    }
    found = "unknown condition";
    return false;
}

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
            std::string problem;
            // A widget at its centre; anything else in the world where the active camera shows it.
            const bool tapped = o->GetComponent<engine::RectTransform>() ? engine::ui::Tap(world, *o)
                                                                         : TapObject(world, *o, problem);
            if (!tapped) Fail(step, problem.empty() ? "not a widget" : problem);
            return true;
        }
        case Kind::Press:
            if (engine::SceneObject* o = widget(step.words[0]);
                o && !engine::ui::Press(world, *o, PressPointer(step.words[0]))) {
                Fail(step, "not a widget");
            }
            return true;
        case Kind::Release:
            if (engine::SceneObject* o = widget(step.words[0]);
                o && !engine::ui::Release(world, *o, PressPointer(step.words[0]))) {
                Fail(step, "not a widget");
            }
            return true;
        case Kind::Stick: {
            std::string problem;
            const StickResult held = StickStep(world, Number(step.words[0]), Number(step.words[1]),
                                               elapsed < step.seconds, stickDown_, problem);
            if (held == StickResult::Missing) {
                Fail(step, problem);
                return true;
            }
            if (held == StickResult::Gone) return true;  // ends early: the stick is no longer there
            if (elapsed < step.seconds) return false;
            StickStep(world, 0, 0, false, stickDown_, problem);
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
                if (input && (!done || elapsed == 0.0)) input->QueueKey(key, true);
                if (input && done) input->QueueKey(key, false);
            }
            return done;
        }
        case Kind::Wait:
            return elapsed >= step.seconds;
        case Kind::Until: {
            std::string found;
            if (Check(world, step.words, found)) return true;
            if (elapsed >= step.seconds) Fail(step, "timed out; " + found);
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
            std::string found;
            if (!Check(world, {"text", step.words[0], step.words[1]}, found)) Fail(step, "found " + found);
            return true;
        }
        case Kind::ExpectActive: {
            std::string found;
            const bool want = step.words[1] == "true";
            if (!Check(world, {want ? "active" : "inactive", step.words[0]}, found))
                Fail(step, "found " + found);
            return true;
        }
        case Kind::ExpectProfile: {
            std::string found;
            if (!Check(world, {"profile", step.words[0], step.words[1]}, found)) Fail(step, "found " + found);
            return true;
        }
        case Kind::ExpectLog: {
            std::string found;
            if (!Check(world, {"log", step.words[0]}, found)) Fail(step, found);
            return true;
        }
        case Kind::SetProfile: {
            engine::ProfileStore* store = world.Get<engine::ProfileStore>();
            if (!store) {
                Fail(step, "no profile store");
                return true;
            }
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
        if (!stepStarted_) {
            stepStarted_ = true;
            stepStart_ = world.time().unscaledTime;
        }
        const bool done = Advance(world, step);
        if (finished_ || !done) return;
        ++next_;
        stepStarted_ = false;
        const bool queuesInput = step.kind == Kind::Tap || step.kind == Kind::Press ||
                                 step.kind == Kind::Release || step.kind == Kind::Keys ||
                                 step.kind == Kind::Stick;
        if (queuesInput || step.kind == Kind::Place || step.kind == Kind::Screenshot)
            return;  // a frame first
    }
    if (!finished_ && next_ >= script_.steps.size()) {
        finished_ = true;
        engine::Log::Info("Script finished: " + std::to_string(script_.steps.size()) + " steps passed");
    }
    if (finished_) engine::Application::Of(world).Quit();
}

}  // namespace app
