/*
 * Turns two animation events into effects: one sends a camera shake and an unlock sound to tagged
 * objects, the other plays a sound through the DurvantSounds instance; an absent target is
 * skipped.
 */
#include "game/ui/widgets/UIGenericEvents.h"

#include "game/audio/DurvantSounds.h"
#include "game/vehicle/FollowCharacter.h"
#include "platform/engine/Engine.h"

void UIGenericEvents::UnlockAndShakeCam() {
    if (engine::GameObject* camera = engine::findWithTag("MainCamera"))
        engine::send(*camera, "StartShakeCamera", FollowCharacter::ShakeData(0.2f, 0.4f, 0.5f));
    if (engine::GameObject* sounds = engine::findWithTag("Sounds")) engine::send(*sounds, "PlayUnlockSound");
}

void UIGenericEvents::PlayNewMissionSound() {
    if (DurvantSounds* sounds = DurvantSounds::Instance())
        sounds->PlayGeneralGameSound(DurvantSounds::GeneralGameSounds::MissionCompleted);
}
