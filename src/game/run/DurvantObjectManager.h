#pragma once

#include <vector>

#include "game/run/DurvantObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// The small caches of animated copies that stand in for hit obstacles, one per obstacle type.
// It sits on the object named "Track" of the environment scene; the copies live under it.
class DurvantObjectManager : public engine::Component {
public:
    class AnimatedObstacle {
    public:
        DurvantObject::ObjectType type = DurvantObject::ObjectType::Void;
        engine::Ref<engine::GameObject> prefab;
        int cacheSize = 3;

        void InitCache(engine::Transform& holder);
        // The most recently freed copy, activated; none (after a debug assertion) when all are in use.
        engine::GameObject* GetInstance();
        // Deactivates the copy and makes it available again.
        void FreeInstance(engine::GameObject& go);
        int FreeCount() const { return static_cast<int>(freeIndices_.size()); }
        const std::vector<engine::Ref<engine::GameObject>>& Cache() const { return cache_; }

    private:
        std::vector<engine::Ref<engine::GameObject>> cache_;
        std::vector<int> freeIndices_;  // a stack: the back is the next copy handed out
    };

    std::vector<AnimatedObstacle> animatedObstacles;  // scene data

    void PlaceAnimatedObstacle(DurvantObject& obj);
    void FreeAnimatedObstacle(DurvantObject::ObjectType type, engine::GameObject& instance);

    void start() override;

private:
    AnimatedObstacle* Entry(DurvantObject::ObjectType type);
};
