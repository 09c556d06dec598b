#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"

namespace engine::test {

/// Writes down every handler call as "Name:arg", in order.
class Recorder : public Component {
    EC_COMPONENT(Recorder)
public:
    std::vector<std::string> calls;
    Ref<Toggle> watched;

    void Plain() { calls.push_back("Plain"); }
    void Int(int v) { calls.push_back("Int:" + std::to_string(v)); }
    void Float(float v) { calls.push_back("Float:" + std::to_string(v)); }
    void Flag(bool v) { calls.push_back(std::string("Flag:") + (v ? "true" : "false")); }
    void Word(std::string v) { calls.push_back("Word:" + v); }
    void Obj(SceneObject* v) { calls.push_back("Obj:" + (v ? v->name() : std::string("null"))); }
    /// Reads the watched toggle, to see which state a handler meets.
    void Check() { calls.push_back(std::string("Check:") + (watched->isOn() ? "on" : "off")); }

    template <class B>
    static void Describe(B& b) {
        b.Field("watched", &Recorder::watched)
            .Handler("Plain", &Recorder::Plain)
            .Handler("Int", &Recorder::Int)
            .Handler("Float", &Recorder::Float)
            .Handler("Flag", &Recorder::Flag)
            .Handler("Word", &Recorder::Word)
            .Handler("Obj", &Recorder::Obj)
            .Handler("Check", &Recorder::Check);
    }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        InstallUi(world);
        world.registry().Register<Recorder>();
        world.screen() = {1280, 720};
    }

    /// Loads objects given as the JSON array body; a "Log" root with a Recorder is always there.
    void Load(const std::string& objects) {
        const std::string text =
            R"({"objects": [{"name": "Log", "components": [{"type": "Recorder"}]}, )" + objects + "]}";
        const Result<> r = world.scenes().LoadSceneText(text, "ui-test");
        ASSERT_TRUE(r) << r.error();
        world.Frame(1.0f / 60.0f);
        log = world.Find("Log")->GetComponent<Recorder>();
    }
    SceneObject& Obj(std::string_view path) {
        SceneObject* o = world.Find(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    Rect RectOf(std::string_view path) { return Obj(path).GetComponent<RectTransform>()->ScreenRect(); }
    Input& input() { return *world.Get<Input>(); }
    /// Queues one pointer event and runs a frame; returns the event as the router left it.
    PointerEvent Pointer(PointerEvent::Type type, glm::vec2 at, int id = 0) {
        input().QueuePointer(type, id, at);
        world.Frame(1.0f / 60.0f);
        return input().pointerEvents().at(0);
    }
    void Step() { world.Frame(1.0f / 60.0f); }

    World world;
    Recorder* log = nullptr;
};

/// A widget object in scene JSON: a RectTransform at the canvas's bottom-left, plus extra components.
inline std::string Widget(const std::string& name, glm::vec2 pos, glm::vec2 size,
                          const std::string& extra = "", const std::string& children = "") {
    std::string s = R"({"name": ")" + name +
                    R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0],)" +
                    R"( "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
                    std::to_string(pos.x) + ", " + std::to_string(pos.y) + R"(], "sizeDelta": [)" +
                    std::to_string(size.x) + ", " + std::to_string(size.y) + "]}";
    if (!extra.empty()) s += ", " + extra;
    s += "]";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

inline std::string Canvas(const std::string& name, const std::string& children, int sortOrder = 0) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortOrder": )" +
           std::to_string(sortOrder) + R"(}], "children": [)" + children + "]}";
}

/// A binding of one Recorder handler, with an optional argument given as JSON text.
inline std::string Bind(const std::string& handler, const std::string& arg = "") {
    std::string s = R"({"target": "/Log", "component": "Recorder", "handler": ")" + handler + "\"";
    if (!arg.empty()) s += R"(, "arg": )" + arg;
    return s + "}";
}

}  // namespace engine::test
