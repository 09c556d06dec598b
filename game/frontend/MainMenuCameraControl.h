#pragma once

#include "engine/core/AssetId.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

/// The menu camera: eases towards the pose of the current view every physics step and switches the
/// title picture and the back button with the view.
class MainMenuCameraControl : public engine::Component {
    EC_COMPONENT(MainMenuCameraControl)
public:
    engine::SceneArray<engine::ObjectRef> views;  ///< camera poses by view number
    engine::SceneArray<engine::TextureId> titleSprites;
    float transitionSpeed = 2.0f;
    engine::ObjectRef currentView;
    engine::Ref<engine::Image> sceneTitle_Image;
    engine::ObjectRef backButton;

    void OnStart() override;
    void OnPhysicsStep() override;
    void MoveToTarget(int i);

    template <class B>
    static void Describe(B& b) {
        b.Field("views", &MainMenuCameraControl::views)
            .Field("titleSprites", &MainMenuCameraControl::titleSprites)
            .Field("transitionSpeed", &MainMenuCameraControl::transitionSpeed)
            .Field("currentView", &MainMenuCameraControl::currentView)
            .Field("sceneTitle_Image", &MainMenuCameraControl::sceneTitle_Image)
            .Field("backButton", &MainMenuCameraControl::backButton)
            .Handler("MoveToTarget", &MainMenuCameraControl::MoveToTarget);
    }
};

/// lerp along the shorter arc: the difference is wrapped into -180..180 degrees, t clamped to 0..1.
float LerpAngle(float from, float to, float t);

}  // namespace game
