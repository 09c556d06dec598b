/*
 * Reduces all held buttons and keys to one identifier and passes it to the helicopter each physics
 * step. Refresh polls every source through Track, which keeps pressOrder_ in the order of
 * pressing, and the last entry becomes current_. When that control is let go, the one pressed
 * before it and still held takes over.
 */
#include "game/vehicles/VolocopterPanel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/vehicles/HeliControlIds.h"
#include "game/vehicles/HelicopterController.h"

namespace game {
namespace {

using engine::Key;

constexpr std::array<std::pair<Key, std::string_view>, 12> kKeys{{
    {Key::W, heli::SpeedUpPressed},
    {Key::Space, heli::SpeedUpPressed},
    {Key::S, heli::SpeedDownPressed},
    {Key::LeftShift, heli::SpeedDownPressed},
    {Key::Up, heli::ForwardPressed},
    {Key::Down, heli::BackPressed},
    {Key::Left, heli::LeftPressed},
    {Key::Right, heli::RightPressed},
    {Key::A, heli::TurnLeftPressed},
    {Key::Q, heli::TurnLeftPressed},
    {Key::D, heli::TurnRightPressed},
    {Key::E, heli::TurnRightPressed},
}};

}  // namespace

void VolocopterPanel::Track(int source, bool held) {
    auto at = std::find(pressOrder_.begin(), pressOrder_.end(), source);
    // A source already listed keeps its place, so holding it on does not move it to the end.
    if (held && at == pressOrder_.end()) pressOrder_.push_back(source);
    if (!held && at != pressOrder_.end()) pressOrder_.erase(at);
}

void VolocopterPanel::Refresh() {
    const int count = buttons.Length();
    for (int i = 0; i < count; ++i) {
        const engine::Button* b = buttons[i].button.get();
        Track(i, b && b->isHeld());
    }
    const engine::Input* input = useKeys ? world().Get<engine::Input>() : nullptr;
    for (size_t k = 0; k < kKeys.size(); ++k) {
        // Keys are numbered after the buttons: with 8 buttons, Key::W is source 8. Without input
        // every key counts as let go.
        Track(count + static_cast<int>(k), input && input->KeyHeld(kKeys[k].first));
    }
    current_.clear();
    if (pressOrder_.empty()) return;
    const int last = pressOrder_.back();
    current_ = last < count ? buttons[last].id : std::string(kKeys[last - count].second);
}

void VolocopterPanel::OnPhysicsStep() {
    Refresh();
    // One call a step: two would ease back what the other pushed.
    if (heli::IsEngineId(current_)) {
        helicopter->EgineControll(current_);
    } else {
        helicopter->Controll(current_);
    }
}

void VolocopterPanel::OnDisable() {
    // Otherwise a control still held when the panel returns would keep its old rank.
    pressOrder_.clear();
    current_.clear();
}

}  // namespace game
