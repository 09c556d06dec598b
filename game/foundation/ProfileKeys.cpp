/*
 * Gives a fresh profile its starting values, with initialvalue as the mark that this is done.
 */
#include "game/foundation/ProfileKeys.h"

#include "engine/store/ProfileStore.h"

namespace game {

void ApplyFirstRunDefaults(engine::ProfileStore& store) {
    // Any non-zero mark counts, so later starts do not overwrite the player's cash or choices.
    if (store.GetInt(key::initialvalue, 0) != 0) return;
    store.SetInt(key::cash, 1000);
    store.SetInt(key::gold, 5);
    store.SetInt(key::unlocklevel, 1);
    store.SetInt(key::showProfilefirsttime, 0);
    store.SetString(key::quality, "low");
    store.SetInt(key::music, 1);
    store.SetInt(key::sound, 1);
    store.SetInt(key::initialvalue, 1);  // last, so a half-done first run starts again
}

}  // namespace game
