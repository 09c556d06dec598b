/*
 * Copies the component's light and fog values into the view's LightSettings, taking the direction
 * from the object's transform at each call.
 */
#include "engine/render/Lighting.h"

#include "engine/core/Transform.h"
#include "engine/render/SceneView.h"

namespace engine {

void Lighting::Apply(LightSettings& out) const {
    out.direction = transform().forward();
    out.color = color;
    out.intensity = intensity;
    out.ambient = ambient;
    out.groundAmbient = groundAmbient;
    out.fog = fog;
    out.fogColor = fogColor;
    out.fogStart = fogStart;
    out.fogEnd = fogEnd;
}

}  // namespace engine
