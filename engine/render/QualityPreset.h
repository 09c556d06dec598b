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
    /// Texels along each side of the sun's shadow map; 0 casts no shadows.
    int shadowMapSize = 0;
    /// Shadow edges filtered over four texels rather than one.
    bool softShadows = false;
    /// How far ahead of the camera, along the view, shadows are cast, metres; they fade out before it.
    float shadowDistance = 0.0f;
    /// Meshes farther ahead of the camera than this, along the view, are not drawn, metres; the fog ends
    /// there at the latest, so they fade into the sky rather than vanish. 0: as far as the camera sees.
    float drawDistance = 0.0f;
    /// A model that covers less than this share of the view's height is drawn with its far meshes,
    /// where it has them (the shadow map draws those always). 0: always its own meshes.
    float farDetailBelow = 0.0f;
    /// A model is drawn with its far meshes, too, once the largest detail they leave out (a bevel, a
    /// kerb's rounded edge) covers less than this share of the view's height. 0: not for that.
    float dropDetailBelow = 0.0f;
};

/// The preset of a quality level; levels outside 0..2 are clamped.
const QualityPreset& QualityPresetFor(int level);

}  // namespace engine
