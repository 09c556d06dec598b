#pragma once

namespace engine {

/// What the renderer does at each of the engine's graphics quality levels (Application::qualityLevel):
/// 0 low, 1 medium, 2 high, the renderer's best.
struct QualityPreset {
    /// Share of the screen's pixels the 3D view is drawn at before it is scaled up to the screen; the
    /// widgets are always drawn at the full size.
    float renderScale = 1.0f;
    /// Multisampling of the 3D view; 0 draws it without.
    int msaaSamples = 0;
    /// The sun casts shadows. The renderer draws none yet; the level says whether it may.
    bool shadows = false;
};

/// The preset of a quality level; levels outside 0..2 are clamped.
const QualityPreset& QualityPresetFor(int level);

}  // namespace engine
