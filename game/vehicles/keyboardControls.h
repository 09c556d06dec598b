#pragma once

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace engine {
class RiderInput;
}

namespace game {

/// The bicycle's on-screen panel: steer right and left, race and reverse write the rider's commands
/// into the bicycle's RiderInput; reverse pressed at a standstill switches its button's picture.
class keyboardControls : public engine::Component {
    EC_COMPONENT(keyboardControls)
public:
    static constexpr float kPedalDivisor = 1.112f;

    engine::ObjectRef ctrlHub;  ///< carries the bicycle's RiderInput
    engine::Ref<engine::Image> reveseImage;
    engine::TextureId redReverse;
    engine::TextureId greenReverse;

    void OnStart() override;

    void RightButton_OnClcik(float i);
    void LeftButton_OnClcik(float i);
    /// Reverse off, then the pedal command i / 1.112.
    void RaceButton_OnClick(float i);
    /// Reverse on or off; at a standstill the button's picture switches, green first.
    void ReverseButton_OnClick(bool i);

    engine::RiderInput* rider() const { return outsideControls; }

    template <class B>
    static void Describe(B& b) {
        b.Field("ctrlHub", &keyboardControls::ctrlHub)
            .Field("reveseImage", &keyboardControls::reveseImage)
            .Field("redReverse", &keyboardControls::redReverse)
            .Field("greenReverse", &keyboardControls::greenReverse)
            .Handler("RightButton_OnClcik", &keyboardControls::RightButton_OnClcik)
            .Handler("LeftButton_OnClcik", &keyboardControls::LeftButton_OnClcik)
            .Handler("RaceButton_OnClick", &keyboardControls::RaceButton_OnClick)
            .Handler("ReverseButton_OnClick", &keyboardControls::ReverseButton_OnClick);
    }

private:
    engine::RiderInput& Rider();

    engine::RiderInput* outsideControls = nullptr;
    bool change = false;  ///< false: the next switch shows greenReverse; true: redReverse
};

}  // namespace game
