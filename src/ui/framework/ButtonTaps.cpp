/*
 * Works out, without sending any touch, whether and where one would press a button. The button's
 * hit box is projected to pixels through the UI camera, and UIManager::GetButton then tells which
 * button takes that pixel. WhatStopsATap makes these checks for the middle, Tappable is true when
 * its answer is empty, and TapPointOf goes on to try the corners. SteadyTaps puts a test for
 * movement in front of TapPointOf.
 */
#include "ui/framework/ButtonTaps.h"

#include "platform/engine/GameObject.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"

namespace button_taps {

namespace {

bool OnScreen(const UIManager& ui, engine::Vec2 pixel) {
    const engine::render::Camera* camera = ui.UICamera();
    return camera && pixel.x >= 0 && pixel.y >= 0 && pixel.x < static_cast<float>(camera->pixelWidth()) &&
           pixel.y < static_cast<float>(camera->pixelHeight());
}

}  // namespace

engine::Vec2 ScreenPointOf(const UIButton& button) {
    const UIManager* ui = UIManager::Instance();
    const engine::render::Camera* camera = ui ? ui->UICamera() : nullptr;
    // No real pixel is negative, so OnScreen refuses this point.
    if (!camera) return {-1, -1};
    const auto* box = button.gameObject().getComponent<engine::HitBox2D>();
    const engine::Vec2 offset = box ? box->offset() : engine::Vec2{};
    const engine::Vec3 pixel = camera->worldToScreenPoint(button.transform().transformPoint({offset.x, offset.y, 0}));
    return {pixel.x, pixel.y};
}

bool Tappable(const UIButton& button) { return WhatStopsATap(button).empty(); }

std::optional<engine::Vec2> TapPointOf(const UIButton& button) {
    if (Tappable(button)) return ScreenPointOf(button);
    UIManager* ui = UIManager::Instance();
    const engine::render::Camera* camera = ui ? ui->UICamera() : nullptr;
    const auto* box = button.gameObject().getComponent<engine::HitBox2D>();
    // These obstacles hold for the whole button, so no corner could get round them; only a middle
    // that is off screen or not taken by this button is worth a second try.
    if (!camera || !box || ui->disableInputs || !button.gameObject().activeInHierarchy() ||
        button.State() == UIButton::StateType::Disabled)
        return std::nullopt;
    constexpr float kInset = 0.45f;  // of the box's size from its middle
    for (const engine::Vec2 corner : {engine::Vec2{-1, 1}, engine::Vec2{1, 1}, engine::Vec2{-1, -1}, engine::Vec2{1, -1}}) {
        // For a box of 100 by 40 with no offset, the first corner gives (-45, 18), just inside the
        // edges at -50 and 20.
        const engine::Vec2 local = box->offset() + engine::Vec2{corner.x * box->size().x, corner.y * box->size().y} * kInset;
        const engine::Vec3 pixel = camera->worldToScreenPoint(button.transform().transformPoint({local.x, local.y, 0}));
        const engine::Vec2 point{pixel.x, pixel.y};
        if (OnScreen(*ui, point) && ui->GetButton(point) == &button) return point;
    }
    return std::nullopt;
}

std::string WhatStopsATap(const UIButton& button) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return "there is no UI";
    if (ui->disableInputs) return "inputs are off";
    if (!button.gameObject().activeInHierarchy()) return "it is hidden";
    if (button.State() == UIButton::StateType::Disabled) return "it is disabled";
    // GetButton is asked last, with a pixel known to be on screen; the first obstacle found is the
    // one reported.
    const engine::Vec2 pixel = ScreenPointOf(button);
    if (!OnScreen(*ui, pixel)) return "it is off screen";
    const UIButton* taker = ui->GetButton(pixel);
    if (taker == &button) return {};
    if (!taker) {
        const UIPopup* front = ui->FrontPopup();
        return "no button takes the point (front popup \"" + (front ? front->gameObject().name() : std::string()) + "\")";
    }
    const UIPopup* holder = taker->gameObject().getComponentInParent<UIPopup>();
    return "\"" + taker->gameObject().name() + "\"" + (holder ? " of " + holder->gameObject().name() : "") +
           " takes the point";
}

std::optional<engine::Vec2> SteadyTaps::TapPoint(const UIButton& button) {
    constexpr float kStillPixels = 0.5f;  // an ease's last frames move less; a tap then lands
    constexpr std::size_t kMostSeen = 512;  // buttons of lists come and go: forget them all now and then
    const engine::Vec2 now = ScreenPointOf(button);
    // Cleared before the lookup, since clearing afterwards would invalidate last.
    if (seen_.size() > kMostSeen) seen_.clear();
    // try_emplace leaves an existing entry as it is, so last->second still holds the previous
    // look. A shift from x 100 to 101 counts as movement, one to 100.4 does not.
    const auto [last, first] = seen_.try_emplace(&button, now);
    moving_ = !first && (now - last->second).length() > kStillPixels;
    last->second = now;
    if (moving_) return std::nullopt;
    return TapPointOf(button);
}

}  // namespace button_taps
