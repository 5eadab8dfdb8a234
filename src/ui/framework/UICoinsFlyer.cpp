/*
 * Runs a label through three states, SCALING, IDLE and MOVING, and credits its coins or score on
 * arrival. One of the initialisation messages places it through setUp, which resets everything
 * left from an earlier flight; until then update does nothing. Each update takes one step of the
 * master clock, advances the flash and then the current state. Both the flash and the fade write
 * the label's colour, so awake remembers the original colours for the next flight to restore.
 */
#include "ui/framework/UICoinsFlyer.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "data/ProgressionLink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIGameLink.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

using engine::Vec3;

namespace {

// DurvantAchievements.AchievementType values of the coin achievements.
constexpr auto COINS_MEDIUM = static_cast<AchievementType>(21);
constexpr auto COINS_HARD = static_cast<AchievementType>(22);
// The glide covers a fraction of the remaining gap in each step and so only nears its goal; this
// distance is what ends it.
constexpr float kArrivalDistance = 0.2f;
constexpr float kStartScale = 0.1f;
constexpr float kFlashRamp = 16;  // the flash ramps in and out in 1/16 s
constexpr float kFlashGrowth = 0.25f;

// Without a TimeManager the step is 0 and the flyer stands still.
float masterStep() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->MasterSource()->DeltaTime() : 0.f;
}

// The UI camera's half height and half width, in units.
engine::Vec2 halfScreen() {
    const UIManager* manager = UIManager::Get();
    if (!manager) return {1.5f, 1};
    // For example, a base height of 640 at 100 pixels per unit gives a half height of 3.2; with an
    // aspect of 1.5 the half width is 4.8.
    const float halfHeight = static_cast<float>(manager->baseScreenHeight) * 0.5f / manager->pixelsPerUnit;
    const float aspect = manager->UICamera() ? manager->UICamera()->aspect() : 1.5f;
    return {halfHeight * aspect, halfHeight};
}

}  // namespace

void UICoinsFlyer::awake() {
    // Both fields are optional, and the stroke is looked up as a child of the label; without them
    // the flyer still flies and credits.
    if (engine::Transform* label = transform().find("Text")) {
        flyierTextfield_ = label->gameObject().getComponent<UITextField>();
        if (engine::Transform* stroke = label->find("stroke")) flyierStroke_ = stroke->gameObject().getComponent<UITextField>();
    }
    if (const UITextField* label = flyierTextfield_.get()) labelColor_ = label->color;
    if (const UITextField* stroke = flyierStroke_.get()) strokeColor_ = stroke->color;
}

void UICoinsFlyer::setTextAlpha(UITextField* field, float newAlpha) {
    if (!field) return;
    field->color = field->color.withAlpha(newAlpha);
    field->ApplyParameters();
}

void UICoinsFlyer::setUp(const CoinsFlyerData& data, Vec3 start, Vec3 goal) {
    transform().setPosition(start);
    goalPosition_ = goal;
    coinsgained_ = data.coinsGained;
    scoreGained_ = data.scoreGained;
    // This must come before the text is set: the label gets its colour back here without being
    // applied and relies on the ApplyParameters below, while the stroke applies its own.
    if (initialized_) restoreLabelColors();  // a flyer flying again drops its last fade and flash
    if (UITextField* label = flyierTextfield_.get()) {
        label->text = data.text;
        label->ApplyParameters();
    }
    state_ = FlyerState::SCALING;
    transform().setLocalScale({kStartScale, kStartScale, kStartScale});
    scale_speed_ = data.scaleSpeed;
    timeInIdle_ = data.timeInIdle;
    timeToExit_ = data.timeToExit;
    currentAlpha_ = 1;
    currentAlphaTimer_ = data.fadeAfter;
    currentAlphaSpeed_ = data.fadeSpeed;
    flashing_ = false;
    flashLerp_ = 0;
    // The flash is off by default; Initialize arms it after this call, so the percentage variants
    // never flash.
    timeToFlash_ = -1;
    currentFlashTimer_ = -1;
    initialized_ = true;
    arrived_ = false;
}

void UICoinsFlyer::restoreLabelColors() {
    if (UITextField* label = flyierTextfield_.get()) label->color = labelColor_;
    if (UITextField* stroke = flyierStroke_.get(); stroke && stroke->color != strokeColor_) {
        stroke->color = strokeColor_;
        stroke->ApplyParameters();
    }
}

void UICoinsFlyer::Initialize(CoinsFlyerData data) {
    setUp(data, data.initPosition, data.goalPosition);
    flashColor_ = data.flashColor;
    timeToFlash_ = data.flashAfter;
    currentFlashTimer_ = data.flashTime;
}

void UICoinsFlyer::InitializeWithPercentage(CoinsFlyerData data) {
    const engine::Vec2 half = halfScreen();
    // Fractions count from the screen centre, with 1 at the edge: for a half screen of 4.8 by 3.2,
    // a start of (0.5, -1) becomes (2.4, -3.2).
    setUp(data, {half.x * data.initPosition.x, half.y * data.initPosition.y, 0},
          {half.x * data.goalPosition.x, half.y * data.goalPosition.y, 0});
}

// Enters at the left edge.
void UICoinsFlyer::InitializeWithPercentageY(CoinsFlyerData data) {
    const engine::Vec2 half = halfScreen();
    // The start's x comes from flyerWidth alone: with a half width of 4.8 and a width of 1 it is
    // -3.8. The goal's x is multiplied by the aspect ratio, not by the half width, so 2 becomes 3
    // at an aspect of 1.5.
    setUp(data, {-(half.x - data.flyerWidth), half.y * data.initPosition.y, 0},
          {(half.x / half.y) * data.goalPosition.x, half.y * data.goalPosition.y, 0});
}

// Enters at the right edge.
void UICoinsFlyer::InitializeWithPercentageY2(CoinsFlyerData data) {
    const engine::Vec2 half = halfScreen();
    // The goal's x is negated, so the same data leads to the mirrored side.
    setUp(data, {half.x - data.flyerWidth + 0.9f, half.y * data.initPosition.y, 0},
          {-(half.x / half.y) * data.goalPosition.x, half.y * data.goalPosition.y, 0});
}

void UICoinsFlyer::update() {
    // After arrival nothing runs until setUp clears arrived_, which keeps the cargo from being
    // credited twice.
    if (!initialized_ || arrived_) return;
    const float dt = masterStep();
    flash(dt);
    switch (state_) {
        case FlyerState::SCALING: {
            // From 0.1 at a scaleSpeed of 2.5, full size takes 0.9 / 2.5 = 0.36 s. Growth needs a
            // positive speed; at 0 it never reaches 1 by itself.
            const Vec3 s = transform().localScale() + Vec3::one() * (scale_speed_ * dt);
            transform().setLocalScale(s);
            if (s.x >= 1) {
                // Drops the overshoot of the last step so that the label rests at exactly its full
                // size.
                transform().setLocalScale(Vec3::one());
                timeToMove_ = timeInIdle_;
                state_ = FlyerState::IDLE;
            }
            break;
        }
        case FlyerState::IDLE:
            timeToMove_ -= dt;
            if (timeToMove_ < 0) state_ = FlyerState::MOVING;
            break;
        case FlyerState::MOVING: {
            const Vec3 p = transform().position();
            if (engine::distance(p, goalPosition_) <= kArrivalDistance) return arrive();
            // timeToExit_ scales the speed and is not the duration. With timeToExit_ 1 and a step
            // of 0.02 s the rate is 0.02 * 4 / 1 = 0.08, so a gap of 10 shrinks to 9.2, then
            // 8.464, fast at first and slower near the goal. It must not be 0, as it divides.
            const float rate = dt * move_speed / timeToExit_;
            transform().setPosition({p.x + rate * (goalPosition_.x - p.x), p.y + rate * (goalPosition_.y - p.y), p.z});
            if (currentAlphaSpeed_ > 0) {
                // The delay counts only while moving. The default of -1 starts the fade with the
                // first moving step; at a fadeSpeed of 2 the label is gone half a second later.
                currentAlphaTimer_ -= dt;
                if (currentAlphaTimer_ < 0) {
                    currentAlpha_ -= dt * currentAlphaSpeed_;
                    setTextAlpha(flyierTextfield_.get(), currentAlpha_);
                    setTextAlpha(flyierStroke_.get(), currentAlpha_);
                }
            }
            break;
        }
    }
}

// One flash that ramps in, holds for its time and ramps out, tinting the label and swelling the flyer.
void UICoinsFlyer::flash(float dt) {
    UITextField* label = flyierTextfield_.get();
    if (timeToFlash_ >= 0 && !flashing_) {
        timeToFlash_ -= dt;
        if (timeToFlash_ <= 0) {
            flashing_ = true;
            // The colour is taken as the flash begins, so the ramp out returns to what was shown
            // then, including any fade so far.
            baseColor_ = label ? label->color : engine::render::Color::white();
            flashLerp_ = 0;
        }
    }
    if (!flashing_) return;
    currentFlashTimer_ -= dt;
    // The flash time includes the ramp in but not the ramp out: with 0.5 s, the tint is full after
    // about 0.06 s, holds until 0.5 s and is gone about 0.06 s later.
    if (currentFlashTimer_ > 0) {
        flashLerp_ = std::min(1.f, flashLerp_ + kFlashRamp * dt);
    } else {
        flashLerp_ = std::max(0.f, flashLerp_ - kFlashRamp * dt);
        // The step that ends the flash still runs the lines below with a lerp of 0, which puts
        // back the base colour and a scale of 1.
        if (flashLerp_ <= 0) flashing_ = false;
    }
    if (label) {
        label->color = engine::render::lerp(baseColor_, flashColor_, flashLerp_);
        label->ApplyParameters();
    }
    const float s = 1 + kFlashGrowth * flashLerp_;
    transform().setLocalScale({s, s, s});
}

// Credits exactly once per flight: coins when it carries any, else score; then it goes.
void UICoinsFlyer::arrive() {
    arrived_ = true;
    UIGameLink* game = UIGameLink::Installed();
    if (coinsgained_ >= 1) {
        if (game) game->AddCoinsCollected(coinsgained_);
        else engine::logWarning("UICoinsFlyer: no game installed, ", coinsgained_, " coins are not credited");
        // Achievement progress is reported even when no game is installed to take the coins.
        if (ProgressionLink* progression = ProgressionLink::Installed()) {
            progression->AchievementEvent(COINS_MEDIUM, static_cast<float>(coinsgained_));
            progression->AchievementEvent(COINS_HARD, static_cast<float>(coinsgained_));
        }
    } else if (scoreGained_ >= 1) {
        if (game) game->AddScore(scoreGained_);
        else engine::logWarning("UICoinsFlyer: no game installed, a score of ", scoreGained_, " is not credited");
    }
    // setUp does not switch the object on again, so that is left to the owner.
    if (reusable) gameObject().setActive(false);
    else engine::destroy(gameObject());
}
