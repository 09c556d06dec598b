#pragma once

#include "engine/core/JsonFwd.h"

namespace engine {

class LoadContext;

/// How a field type is read from scene data (engine/core/FieldTraits.h holds the reading itself).
/// A header that only declares a specialisation for its own type needs no more than this.
template <class T, class Enable = void>
struct FieldTraits;

}  // namespace engine
