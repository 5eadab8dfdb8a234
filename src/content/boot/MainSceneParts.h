#pragma once

namespace engine {
class GameObject;
}

// The main scene's objects that other parts of the scene hang their own below.
struct MainSceneParts {
    engine::GameObject* managersRoot = nullptr;
    engine::GameObject* level = nullptr;             // the level root's object
    engine::GameObject* gameplayManagers = nullptr;  // tagged "GameplayManagers"
    engine::GameObject* defaultCar = nullptr;        // the run controller's first car template
    engine::GameObject* ui = nullptr;                // the UI root's object "UI"
    engine::GameObject* startPage = nullptr;
};

// The objects of the subsystems that grow beside the start-up (the player car's templates, the
// traffic, the UI root's pages and popups): the one place where the main scene adds them.
void AddSubsystemObjects(MainSceneParts& parts);
