/*
 * Reports the car's passage through the gate to the achievements and the interface root, using
 * entered as a latch: it is set on the first contact and cleared on exit or enabling, so repeated
 * contacts in between count once.
 */
#include "game/run/CheckpointTrigger.h"

#include "data/ProgressionLink.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

void CheckpointTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || entered) return;
    entered = true;
    if (ProgressionLink* progression = ProgressionLink::Installed()) {
        progression->AchievementEvent(AchievementType::CHECKPOINT_EASY, 1);
        progression->AchievementEvent(AchievementType::CHECKPOINT_HARD, 1);
    }
    if (UIRoot* root = UIRoot::Instance()) root->OnCheckpointEnter();
}

void CheckpointTrigger::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) entered = false;
}
