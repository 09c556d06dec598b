/*
 * Copies the component's sky fields into a view's settings, marking the sky shown.
 */
#include "engine/render/Sky.h"

namespace engine {

void Sky::Apply(SkySettings& out) const {
    out.shown = true;
    out.zenith = zenith;
    out.horizon = horizon;
    out.sunColor = sunColor;
    out.sunSize = sunSize;
}

}  // namespace engine
