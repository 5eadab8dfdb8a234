#pragma once

#include <cstdint>
#include <string>

#include "core/TimeSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

class UITextField;

// The label that pops up when the run earns coins, score or time: it grows from a tenth of its
// size, waits, glides to its goal (the coins counter) and there credits what it carries to the run
// and destroys itself. It may fade while gliding and flash once. It runs on the master clock, so a
// paused run freezes it. Configured by one of four initialisation messages.
class UICoinsFlyer : public engine::Component {
public:
    struct CoinsFlyerData {
        std::string text;
        engine::Vec3 initPosition;  // world units, or screen fractions for the percentage variants
        engine::Vec3 goalPosition;
        float scaleSpeed = 0;
        float timeInIdle = 0;
        float timeToExit = 1;
        int coinsGained = 0;
        int scoreGained = 0;  // credited only when no coins are carried
        float flyerWidth = 0;
        float fadeAfter = -1;
        float fadeSpeed = -1;  // alpha per second; 0 or less: no fading
        engine::render::Color flashColor = engine::render::Color::white();
        float flashAfter = -1;  // below 0: no flash
        float flashTime = -1;
    };
    enum class FlyerState : std::int32_t { SCALING = 0, IDLE = 1, MOVING = 2 };

    static void describe(auto& c) {
        c.message("Initialize", &UICoinsFlyer::Initialize);
        c.message("InitializeWithPercentage", &UICoinsFlyer::InitializeWithPercentage);
        c.message("InitializeWithPercentageY", &UICoinsFlyer::InitializeWithPercentageY);
        c.message("InitializeWithPercentageY2", &UICoinsFlyer::InitializeWithPercentageY2);
    }

    void Initialize(CoinsFlyerData data);
    void InitializeWithPercentage(CoinsFlyerData data);
    void InitializeWithPercentageY(CoinsFlyerData data);
    void InitializeWithPercentageY2(CoinsFlyerData data);
    // Keeps the field's colour with a new alpha, re-applied.
    static void setTextAlpha(UITextField* field, float newAlpha);

    FlyerState State() const { return state_; }
    engine::Vec3 GoalPosition() const { return goalPosition_; }
    float CurrentAlpha() const { return currentAlpha_; }

    static constexpr float move_speed = 4;

    // Set by an owner that launches the same copy again: at its goal the flyer goes inactive
    // instead of destroying itself, and the next initialisation starts it afresh.
    bool reusable = false;

    void awake() override;
    void update() override;

private:
    void setUp(const CoinsFlyerData& data, engine::Vec3 start, engine::Vec3 goal);
    void restoreLabelColors();
    void flash(float dt);
    void arrive();

    engine::Vec3 goalPosition_;
    float scale_speed_ = 2.5f;
    float timeInIdle_ = 0.5f;
    float timeToExit_ = 1;
    FlyerState state_ = FlyerState::SCALING;
    float timeToMove_ = 0;
    int coinsgained_ = 0, scoreGained_ = 0;
    float currentAlpha_ = 1, currentAlphaTimer_ = -1, currentAlphaSpeed_ = -1;
    engine::Ref<UITextField> flyierTextfield_, flyierStroke_;
    engine::render::Color labelColor_, strokeColor_;  // as they woke, before any fade or flash
    bool flashing_ = false;
    engine::render::Color baseColor_, flashColor_;
    float timeToFlash_ = -1, currentFlashTimer_ = -1, flashLerp_ = 0;
    bool initialized_ = false;  // waits for its data
    bool arrived_ = false;
};
