#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace game {

class HelicopterController;

/// One on-screen button of the volocopter and the identifier it passes.
struct HeliButton {
    engine::Ref<engine::Button> button;
    std::string id;

    template <class B>
    static void Describe(B& b) {
        b.Field("button", &HeliButton::button).Field("id", &HeliButton::id);
    }
};

/// The volocopter's on-screen buttons (and keys): every physics step while the panel is shown, the
/// control pressed last among those held makes one call, to EgineControll for the engine and to
/// Controll for the rest; with none held an empty call lets the axes ease back to the centre.
/// Keys: W / Space engine up, S / Shift engine down, Up forward, Down back, Left / Right sideways,
/// A / Q turn left, D / E turn right.
class VolocopterPanel : public engine::Component {
    EC_COMPONENT(VolocopterPanel)
public:
    engine::Ref<HelicopterController> helicopter;
    engine::SceneArray<HeliButton> buttons;
    bool useKeys = true;

    /// The identifier the next step passes; empty when nothing is held.
    const std::string& currentId() const { return current_; }

    void OnPhysicsStep() override;
    void OnDisable() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("helicopter", &VolocopterPanel::helicopter)
            .Field("buttons", &VolocopterPanel::buttons)
            .Field("useKeys", &VolocopterPanel::useKeys);
    }

private:
    /// Brings the press order up to date: a control newly held goes last, a let-go one leaves.
    void Track(int source, bool held);
    void Refresh();

    std::vector<int> pressOrder_;  // buttons by index, then keys after them
    std::string current_;
};

}  // namespace game
