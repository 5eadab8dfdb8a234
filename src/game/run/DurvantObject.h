#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DurvantObjectManager;
namespace engine {
class GameObject;
}

// A static obstacle of a track block that an animated copy can stand in for once it is hit.
class DurvantObject : public engine::Component {
public:
    enum class ObjectType : int { Trash = 0, ToDo = 1, Void = 2 };

    static void describe(auto& c) { c.message("OnPopFromTrack", &DurvantObject::OnPopFromTrack); }

    ObjectType type = ObjectType::Trash;  // set to Trash on the first frame, whatever the scene held
    engine::Ref<engine::GameObject> animatedInstance;
    bool animationStarted = false;

    // Hides the obstacle and puts an animated copy in its place (bound by the obstacle's scene data).
    void ObstacleHit();

    void start() override;

private:
    void OnPopFromTrack();

    engine::Ref<DurvantObjectManager> objectManager_;
};
