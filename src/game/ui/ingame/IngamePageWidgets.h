#pragma once

#include <array>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

namespace engine {
class GameObject;
class Transform;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

class UIIngamePage;
class UINineSlice;
class UITextField;

// The in-run page's pictures: found once below the page by the names the scene gives them, then
// each frame set from what the page shows: the countdown bar and its red warning, the checkpoint
// fill and pointer, the turbo bolts and bar, the combo bar, the arrows, the tutorial cues, the
// wrong-way banner and the hints. A piece the scene lacks is left out.
class IngamePageWidgets {
public:
    static constexpr int kBolts = 3;
    static constexpr float kComboShare = 0.96f;  // of the grey background's width
    static constexpr float kBoltPopSeconds = 0.3f;
    static constexpr float kWarningPulseRate = 2;  // pulses of the clock per second

    void Find(engine::Transform& page);
    // `time` is the master clock's total time, for the pulses.
    void Show(const UIIngamePage& page, float time);

    float TurboBarWidth() const;  // the turbo bar background's width, 1 without one
    float ComboBarWidth() const;  // the fill's full width, 0 without a grey background

private:
    struct Bolt {
        engine::Ref<engine::GameObject> ghost, lit;
        bool wasLit = false;
        float litSince = -1;  // master time of an animated lighting
    };
    struct Arrow {
        engine::Ref<engine::GameObject> button;
        engine::Ref<engine::render::SpriteRenderer> down, up;
    };

    void ShowTime(const UIIngamePage& page, float time);
    void ShowCheckpoint(const UIIngamePage& page);
    void ShowTurbo(const UIIngamePage& page, float time);
    void ShowCombo(const UIIngamePage& page);
    void ShowControls(const UIIngamePage& page);
    static void ShowArrow(Arrow& arrow, bool shown, float alpha, float scale);
    static void SetAlpha(UINineSlice* slice, float alpha);
    static void SetAlpha(UITextField* field, float alpha);
    static void SetText(UITextField* field, const std::string& text);

    engine::Ref<engine::GameObject> timeBar_, clockIcon_;
    engine::Ref<engine::GameObject> redTimeBar_;
    engine::Ref<UITextField> timeText_;
    engine::Ref<engine::GameObject> progressBar_, progressBarFx_;
    engine::Ref<engine::GameObject> cpProgressBar_, progressPointer_;
    std::array<Bolt, kBolts> bolts_;
    engine::Ref<UINineSlice> turboBarBg_, turboBarFill_;
    engine::Ref<engine::GameObject> turboBarSpark_;
    engine::Ref<engine::GameObject> comboBar_;
    engine::Ref<UINineSlice> comboBarBg_, comboBarGrayBg_, comboBarFill_;
    engine::Ref<UITextField> scoreMultiplier_, scoreMultiplierStroke_;
    engine::Ref<engine::GameObject> reverseMultiplier_;
    Arrow arrowLeft_, arrowRight_;
    engine::Ref<engine::GameObject> allScreenButton_, tapToContinue_, tutorialTitle_;
    engine::Ref<engine::GameObject> specialCarText_;
    engine::Ref<UITextField> specialCarTextField_;
};
