#pragma once

namespace engine {

/// Something whose colour alpha an animation can drive (UI widgets implement it alongside Component).
/// Animation tracks of the Alpha property find these on their target object with dynamic_cast, so the
/// animation module needs no knowledge of the widget classes.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
