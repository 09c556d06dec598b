#pragma once

#include "engine/core/Component.h"
#include "engine/core/ConfigFault.h"
#include "engine/core/Ref.h"

namespace game {

class Checkpoint;
class LookAtTargetController;

/// A route of checkpoints shown one at a time, in order: passing through the shown one hides it and
/// shows the next, with the guide arrow turned towards it. After the last one the arrow goes too.
class CheckpointController : public engine::Component {
    EC_COMPONENT(CheckpointController)
public:
    engine::SceneArray<engine::Ref<Checkpoint>> CheckpointsList;
    engine::Ref<LookAtTargetController> Arrow;

    void OnStart() override;
    void SetCurrentCheckpoint(Checkpoint& checkpoint);
    /// Run by the current checkpoint when a body enters it.
    void CheckpointActivated();

    Checkpoint* currentCheckpoint() const { return CurrentCheckpoint.get(); }
    int checkpointId() const { return CheckpointId; }

    template <class B>
    static void Describe(B& b) {
        b.Field("CheckpointsList", &CheckpointController::CheckpointsList)
            .Field("Arrow", &CheckpointController::Arrow);
    }

private:
    engine::Ref<Checkpoint> CurrentCheckpoint;
    int CheckpointId = 0;
};

}  // namespace game
