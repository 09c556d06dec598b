#pragma once

namespace game {

/// Whether a zone that ends the day may act now: the day is in play, not over, and no outcome is on its
/// way already (a zone that fired, then a pause and resume inside its second, must not fire again).
bool ZoneGateOpen();

}  // namespace game
