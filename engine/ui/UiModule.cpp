/*
 * Makes the widget component types known to a world's registry and gives the world the subsystems
 * they work with. A subsystem the world already has is kept.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSet.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRouter.h"

namespace engine {

void InstallUi(World& world) {
    ComponentRegistry& r = world.registry();
    r.Register<Canvas>();
    r.Register<RectTransform>();
    r.Register<Text>();
    r.Register<Image>();
    r.Register<Button>();
    r.Register<Toggle>();
    r.Register<ToggleGroup>();
    if (!world.Get<Input>()) world.AddSubsystem<Input>();
    if (!world.Get<UiRouter>()) world.AddSubsystem<UiRouter>();
    // ActiveCanvases reads its canvases from this set; without it no canvas is drawn or hit by a
    // pointer.
    if (!world.Get<CanvasSet>()) world.AddSubsystem<CanvasSet>();
}

}  // namespace engine
