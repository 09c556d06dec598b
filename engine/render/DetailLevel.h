#pragma once

namespace engine {

/// A model drawn far stays far until it covers this much more of the view than where it went far, so
/// that one standing at the edge does not flip between its two versions from frame to frame.
inline constexpr float kNearAgainFactor = 1.25f;

/// The share of the view's height that a sphere of `radius` covers at `distance` from the eye, for a
/// projection whose [1][1] element is `focal` (1 / tan of half the vertical field of view).
float ViewShare(float radius, float distance, float focal);

/// Whether a model is drawn with its far meshes this frame, by the share of the view that something
/// of it covers (the whole model, or the largest detail its far version leaves out): once the share
/// falls below `farBelow`, and again near only when it rises above `farBelow` * kNearAgainFactor.
/// A `farBelow` of 0 never draws far, nor does a share of 0 (a size not known).
bool DrawnFar(bool wasFar, float share, float farBelow);

}  // namespace engine
