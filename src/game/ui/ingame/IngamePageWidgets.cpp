/*
 * Draws the in-run page by copying the page's state onto scene objects. Find has to run first: it
 * looks up each piece by its path and keeps a reference, which stays empty when the scene lacks
 * the piece. Show then reads the page and passes the values to one method per group of widgets,
 * and the helpers ignore empty references. Most setters compare with the current value first, so a
 * frame in which nothing changed costs little. The bolts alone carry state from frame to frame, to
 * time their pop.
 */
#include "game/ui/ingame/IngamePageWidgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "game/ui/root/UIIngamePage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::render::Color;

constexpr float kPointerY = 0.15f;
constexpr float kWarningPulse = 0.18f;  // the clock grows by up to this share
constexpr float kBoltPop = 0.6f;        // a bolt lit with its animation starts this much larger
const Color kWarningText{1, 0.25f, 0.2f, 1};

// Null when the path leads nowhere; Part and the setters accept that, so Find needs no checks of
// its own.
engine::GameObject* Object(engine::Transform& page, std::string_view path) {
    engine::Transform* found = page.find(path);
    return found ? &found->gameObject() : nullptr;
}

template <class T>
T* Part(engine::Transform& page, std::string_view path) {
    engine::GameObject* object = Object(page, path);
    return object ? object->getComponent<T>() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    // Called each frame for many objects, so setActive is reached only when the state really
    // changes.
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

// The rounded ends of a nine-slice need its height in width: a shorter share hides it.
void SetSliceWidth(UINineSlice* slice, float width) {
    if (!slice) return;
    // With a height of 20, a width of 15 hides the slice and leaves its stored width alone, while
    // 20 or more shows it at that width.
    const bool shown = width >= slice->height;
    SetShown(&slice->gameObject(), shown);
    if (shown) slice->width = width;
}

void SetScale(engine::GameObject* object, engine::Vec3 scale) {
    if (object && object->transform().localScale() != scale) object->transform().setLocalScale(scale);
}

}  // namespace

void IngamePageWidgets::Find(engine::Transform& page) {
    timeBar_ = Object(page, "Time/Bar/bar_orange_bg");
    // The red bar is taken as the first child of the orange one, by position and not by name, so
    // the order of children in the scene matters.
    if (timeBar_ && timeBar_->transform().childCount() > 0) redTimeBar_ = &timeBar_->transform().child(0)->gameObject();
    clockIcon_ = Object(page, "Time/icon_clock_hud");
    timeText_ = Part<UITextField>(page, "Time/TextField");
    progressBar_ = Object(page, "TopLeft/ProgressBarHorizontal");
    progressBarFx_ = Object(page, "TopLeft/ProgressBarHorizontal/FxProgressBar");
    cpProgressBar_ = Object(page, "TopLeft/ProgressBarHorizontal/bar_progress");
    progressPointer_ = Object(page, "TopLeft/ProgressBarHorizontal/pointer");
    for (int i = 0; i < kBolts; ++i) {
        // The scene counts the bolts from 1 and the array from 0: bolts_[0] is BonusTurbo1.
        const std::string name = "Turbo/BonusTurbo" + std::to_string(i + 1);
        bolts_[i].ghost = Object(page, name + "/Ghost");
        bolts_[i].lit = Object(page, name + "/Normal");
    }
    turboBarBg_ = Part<UINineSlice>(page, "Turbo/TurboBar/barBG");
    turboBarFill_ = Part<UINineSlice>(page, "Turbo/TurboBar/bar");
    turboBarSpark_ = Object(page, "Turbo/TurboBar/spark");
    comboBar_ = Object(page, "Status/ComboBar");
    comboBarBg_ = Part<UINineSlice>(page, "Status/ComboBar/bar_bg");
    comboBarGrayBg_ = Part<UINineSlice>(page, "Status/ComboBar/bar_gray_bg");
    comboBarFill_ = Part<UINineSlice>(page, "Status/ComboBar/bar_yellow_bg");
    scoreMultiplier_ = Part<UITextField>(page, "Status/Multiplier");
    scoreMultiplierStroke_ = Part<UITextField>(page, "Status/MultiplierStroke");
    reverseMultiplier_ = Object(page, "Status/ReverseMultiplier");
    // The order follows the fields of Arrow: the button, then the "dn" picture as down and the
    // "up" picture as up.
    arrowLeft_ = {Object(page, "ArrowLeftButton"), Part<engine::render::SpriteRenderer>(page, "ArrowLeftButton/arrow_big_dn_left"),
                  Part<engine::render::SpriteRenderer>(page, "ArrowLeftButton/arrow_big_up_left")};
    arrowRight_ = {Object(page, "ArrowRightButton"),
                   Part<engine::render::SpriteRenderer>(page, "ArrowRightButton/arrow_big_dn_right"),
                   Part<engine::render::SpriteRenderer>(page, "ArrowRightButton/arrow_big_up_right")};
    allScreenButton_ = Object(page, "AllScreenButton");
    tapToContinue_ = Object(page, "TapToContinueText");
    tutorialTitle_ = Object(page, "TutorialHorizontal");
    // The same node is kept twice, as an object to show or hide and as a text field to fill.
    specialCarText_ = Object(page, "SpecialCarText");
    specialCarTextField_ = Part<UITextField>(page, "SpecialCarText");
}

float IngamePageWidgets::TurboBarWidth() const { return turboBarBg_ ? turboBarBg_->width : 1.0f; }

// A grey background 200 wide gives a full fill of 192.
float IngamePageWidgets::ComboBarWidth() const { return comboBarGrayBg_ ? kComboShare * comboBarGrayBg_->width : 0.0f; }

void IngamePageWidgets::Show(const UIIngamePage& page, float time) {
    ShowTime(page, time);
    ShowCheckpoint(page);
    ShowTurbo(page, time);
    ShowCombo(page);
    ShowControls(page);
    SetShown(reverseMultiplier_.get(), page.WrongWayShown());
    SetShown(specialCarText_.get(), page.SpecialCarTextShown());
    SetText(specialCarTextField_.get(), page.SpecialCarText());
}

// The bar empties toward the left; in the last seconds it turns red, the text too, and the
// clock beats.
void IngamePageWidgets::ShowTime(const UIIngamePage& page, float time) {
    const bool warning = page.TimeWarningShown();
    // Only the x scale changes. The red bar is a child of this one, so it shrinks along with it
    // and needs no scale of its own.
    SetScale(timeBar_.get(), {page.TimeBarScale(), 1, 1});
    SetShown(redTimeBar_.get(), warning);
    if (UITextField* text = timeText_.get()) {
        const Color colour = warning ? kWarningText : Color::white();
        // ApplyParameters runs only when the colour switches, at the start and the end of the
        // warning, not on each frame of it.
        if (!(text->color == colour)) {
            text->color = colour;
            text->ApplyParameters();
        }
    }
    // The absolute value turns each half wave into a beat, so a rate of 2 gives two per second: at
    // 0.25 s the clock is at 1.18, at 0.5 s back at 1, at 0.75 s at 1.18 again. Without a warning
    // the beat is 0, which also resets the size.
    const float beat = warning ? kWarningPulse * std::abs(std::sin(std::numbers::pi_v<float> * kWarningPulseRate * time)) : 0;
    SetScale(clockIcon_.get(), engine::Vec3{1, 1, 1} * (1 + beat));
}

void IngamePageWidgets::ShowCheckpoint(const UIIngamePage& page) {
    SetShown(progressBar_.get(), page.ProgressBarVisible());
    SetScale(cpProgressBar_.get(), {page.CpFill(), 1, 1});
    // The pointer is moved by position, not scaled with the fill, and it follows even while the
    // bar is hidden.
    if (engine::GameObject* pointer = progressPointer_.get()) pointer->transform().setLocalPosition({page.PointerX(), kPointerY, 0});
    SetShown(progressBarFx_.get(), page.ProgressBarFxPlaying());
}

// A bolt lit with its animation pops in from larger than its size.
void IngamePageWidgets::ShowTurbo(const UIIngamePage& page, float time) {
    for (int i = 0; i < kBolts; ++i) {
        Bolt& bolt = bolts_[i];
        const bool lit = page.BoltLit(i);
        // The time is taken only on the frame a bolt goes from unlit to lit; taking it on each lit
        // frame would hold the bolt at its largest. A bolt lit without animation gets -1, which
        // means full size at once.
        if (lit && !bolt.wasLit) bolt.litSince = page.BoltAnimated(i) ? time : -1;
        bolt.wasLit = lit;
        SetShown(bolt.ghost.get(), !lit);
        SetShown(bolt.lit.get(), lit);
        // Share of the pop already done. A bolt lit at 10.0 s starts at scale 1.6, is at 1.3 at
        // 10.15 s and reaches 1 at 10.3 s; the clamp keeps it there afterwards.
        const float share = bolt.litSince >= 0 ? std::clamp((time - bolt.litSince) / kBoltPopSeconds, 0.0f, 1.0f) : 1.0f;
        SetScale(bolt.lit.get(), engine::Vec3{1, 1, 1} * (1 + kBoltPop * (1 - share)));
    }
    const bool running = page.TurboBarVisible();
    // SetSliceWidth settles visibility as well, so a running turbo with too little left to draw
    // still hides the fill. When the turbo is not running the fill is hidden directly.
    if (running) SetSliceWidth(turboBarFill_.get(), page.TurboFillWidth());
    else SetShown(turboBarFill_ ? &turboBarFill_->gameObject() : nullptr, false);
    SetShown(turboBarSpark_.get(), running);
    if (engine::GameObject* spark = turboBarSpark_.get()) spark->transform().setLocalPosition({page.TurboSparkX(), UIIngamePage::kSparkY, 0});
}

void IngamePageWidgets::ShowCombo(const UIIngamePage& page) {
    const bool shown = page.IsComboBarActive();
    SetShown(comboBar_.get(), shown);
    // The multiplier has a flag of its own, apart from the bar's, so its visibility and text are
    // set before the early return below.
    SetShown(scoreMultiplier_ ? &scoreMultiplier_->gameObject() : nullptr, page.MultiplierShown());
    SetShown(scoreMultiplierStroke_ ? &scoreMultiplierStroke_->gameObject() : nullptr, page.MultiplierShown());
    SetText(scoreMultiplier_.get(), page.MultiplierText());
    SetText(scoreMultiplierStroke_.get(), page.MultiplierText());
    // While the bar is hidden, the fill width and the alphas keep their last values.
    if (!shown) return;
    SetSliceWidth(comboBarFill_.get(), page.ComboFillWidth());
    const float alpha = page.ComboAlpha();
    // The three slices and both multiplier texts share one alpha, so the whole group fades
    // together.
    for (UINineSlice* slice : {comboBarBg_.get(), comboBarGrayBg_.get(), comboBarFill_.get()}) SetAlpha(slice, alpha);
    for (UITextField* field : {scoreMultiplier_.get(), scoreMultiplierStroke_.get()}) SetAlpha(field, alpha);
}

void IngamePageWidgets::ShowControls(const UIIngamePage& page) {
    // Both arrows take the same alpha, but each has its own visibility and scale.
    ShowArrow(arrowLeft_, page.LeftArrowShown(), page.ArrowsAlpha(), page.LeftArrowScale());
    ShowArrow(arrowRight_, page.RightArrowShown(), page.ArrowsAlpha(), page.RightArrowScale());
    SetShown(allScreenButton_.get(), page.WholeScreenButtonShown());
    SetShown(tapToContinue_.get(), page.TapToContinueShown());
    SetShown(tutorialTitle_.get(), page.TutorialTitleShown());
}

// Both pictures take the alpha; the upper one the pulse (a mirrored arrow is drawn flipped).
void IngamePageWidgets::ShowArrow(Arrow& arrow, bool shown, float alpha, float scale) {
    SetShown(arrow.button.get(), shown);
    // Only the alpha is replaced; the picture keeps its own colour.
    for (engine::render::SpriteRenderer* picture : {arrow.down.get(), arrow.up.get()})
        if (picture) picture->setColor(picture->color().withAlpha(alpha));
    if (engine::render::SpriteRenderer* up = arrow.up.get()) SetScale(&up->gameObject(), {scale, scale, 1});
}

void IngamePageWidgets::SetAlpha(UINineSlice* slice, float alpha) {
    // An exact comparison is enough: the stored alpha is the one passed in earlier, so an
    // unchanged value matches and ApplyParameters is skipped.
    if (!slice || slice->color.a == alpha) return;
    slice->color.a = alpha;
    slice->ApplyParameters();
}

void IngamePageWidgets::SetAlpha(UITextField* field, float alpha) {
    if (!field || field->color.a == alpha) return;
    field->color.a = alpha;
    field->ApplyParameters();
}

void IngamePageWidgets::SetText(UITextField* field, const std::string& text) {
    // Comparing the strings first means ApplyParameters runs only when the wording changes, though
    // this is called every frame.
    if (!field || field->text == text) return;
    field->text = text;
    field->ApplyParameters();
}
