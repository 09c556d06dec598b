/*
 * Walks a route by keeping one checkpoint active and subscribed to at a time; its callback
 * advances CheckpointId and either moves on or ends the route.
 */
#include "game/navigation/CheckpointController.h"

#include "engine/core/SceneObject.h"
#include "game/navigation/Checkpoint.h"
#include "game/navigation/LookAtTargetController.h"

namespace game {

void CheckpointController::OnStart() {
    if (CheckpointsList.empty()) return;
    for (engine::Ref<Checkpoint>& checkpoint : CheckpointsList) checkpoint->object().SetActive(false);
    CheckpointId = 0;
    SetCurrentCheckpoint(*CheckpointsList[0]);
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint& checkpoint) {
    if (Checkpoint* current = CurrentCheckpoint.get()) {
        current->object().SetActive(false);
        // Removed by owner, so callbacks that others added to the same checkpoint stay.
        current->RemoveCallbacks(this);
    }
    CurrentCheckpoint = &checkpoint;
    checkpoint.AddCallback(this, [this] { CheckpointActivated(); });
    Arrow->Target = &checkpoint.object();
    checkpoint.object().SetActive(true);
}

void CheckpointController::CheckpointActivated() {
    CheckpointId += 1;
    // With three checkpoints the id runs 0, 1, 2; the third activation makes it 3, which ends the
    // route.
    if (CheckpointId < CheckpointsList.Length()) {
        SetCurrentCheckpoint(*CheckpointsList[CheckpointId]);
        return;
    }
    // The route is done: the last checkpoint stays the current one, with nothing shown.
    Checkpoint& last = *CurrentCheckpoint;
    last.object().SetActive(false);
    last.RemoveCallbacks(this);
    Arrow->object().SetActive(false);
}

}  // namespace game
