#pragma once

#include "platform/engine/GameObject.h"

// A shooter's muzzle flash: shown for 0.1 s, growing from its start scale while it shows.
class MuzzleFlash {
public:
    static constexpr float kShowTime = 0.1f;

    MuzzleFlash(float startScale, float growthPerSecond) : startScale_(startScale), growth_(growthPerSecond) {}

    // Shows or hides the flash object; nothing without one.
    void Activate(engine::GameObject* muzzle, bool active);
    // Counts a showing flash down and grows it; hides it when its time is up.
    void Step(engine::GameObject* muzzle, float dt);

    float Timer() const { return timer_; }  // time left; below 0 none shows
    float Scale() const { return scale_; }

private:
    float startScale_;
    float growth_;
    float timer_ = -1;
    float scale_ = 0;
};
