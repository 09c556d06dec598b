#include "engine/ui/UiModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRouter.h"

namespace engine {

void InstallUi(World& world) {
    ComponentRegistry& r = world.registry();
    if (!r.Find("Canvas")) r.Register<Canvas>("Canvas");
    if (!r.Find("RectTransform")) r.Register<RectTransform>("RectTransform");
    if (!r.Find("Text")) r.Register<Text>("Text");
    if (!r.Find("Image")) r.Register<Image>("Image");
    if (!r.Find("Button")) r.Register<Button>("Button");
    if (!r.Find("Toggle")) r.Register<Toggle>("Toggle");
    if (!r.Find("ToggleGroup")) r.Register<ToggleGroup>("ToggleGroup");
    if (!world.Get<Input>()) world.AddSubsystem<Input>();
    if (!world.Get<UiRouter>()) world.AddSubsystem<UiRouter>();
}

}  // namespace engine
