/*
 * Works out which wheel slice the pointer is over and plays its tick while the wheel is idle.
 * DotCame shifts the history of passing dots, and OnActiveDotChanged climbs from the previous dot
 * to the wheel, finds the slice and swaps the lit one. DotCame must therefore have run for two
 * dots before a slice can become current.
 */
#include "game/ui/popups/UIWheelArrow.h"

#include <charconv>

#include "game/audio/DurvantInterfaceSounds.h"
#include "game/ui/popups/UIWheelActiveElement.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

constexpr float kIdleTickDegrees = 30;

}  // namespace

void UIWheelArrow::awake() {
    engine::Transform* parent = transform().parent();
    engine::Transform* popup = parent && parent->parent() ? parent->parent()->parent() : nullptr;
    if (popup) wheelPopup = popup->gameObject().getComponent<UIWheelPopup>();
}

// The number is the last character of the object's name, so "slice7" gives 7; this holds for
// single-digit slices only.
int UIWheelArrow::CurrentSliceNumber() const {
    const engine::GameObject* slice = currSliceActive.get();
    if (!slice || slice->name().empty()) return -1;
    return slice->name().back() - '0';
}

void UIWheelArrow::DotCame(engine::GameObject& dot) {
    lastDotCollided = actualDotCollided.get();
    actualDotCollided = &dot;
}

void UIWheelArrow::OnActiveDotChanged(std::string dotName) {
    engine::GameObject* previous = lastDotCollided.get();
    if (!previous || dotName.size() <= 3) return;
    // Stays -1 when no number follows the three-character prefix, and the range check then drops
    // the call.
    int n = -1;
    std::from_chars(dotName.data() + 3, dotName.data() + dotName.size(), n);
    if (n < 0 || n > UIWheelPopup::kDots - 1 || (n != 0 && n % 3 != 2)) return;
    // Dot 5 gives next 6 / 3 - 1 = 1 and prev 2; dot 23 gives next 7 and prev 8 % 8 = 0; dot 0
    // would give -1 and is held at 0.
    const int next = (n + 1) / 3 - 1 < 0 ? 0 : ((n + 1) / 3 - 1) % UIWheelPopup::kSlices;
    const int prev = ((n + 1) / 3) % UIWheelPopup::kSlices;
    engine::Transform* group = previous->transform().parent();
    engine::Transform* wheel = group ? group->parent() : nullptr;
    if (!wheel) return;
    engine::Transform* nextSlice = wheel->find("slices/slice" + std::to_string(next));
    engine::Transform* prevSlice = wheel->find("slices/slice" + std::to_string(prev));
    sliceNext = nextSlice ? &nextSlice->gameObject() : nullptr;
    slicePrev = prevSlice ? &prevSlice->gameObject() : nullptr;
    if (sliceNext && sliceNext.get() != currSliceActive.get()) {
        currSliceActive = sliceNext.get();
        if (UIWheelPopup* popup = wheelPopup.get()) popup->ResetSlices();
        if (auto* element = currSliceActive->getComponent<UIWheelActiveElement>()) element->ShowLit(true);
    }
}

// While idle the pointer ticks each time a pin has pushed it past 30 degrees and let it go.
void UIWheelArrow::fixedUpdate() {
    if (UIWheelPopup::ACTIVATE_LIGHTS) return;
    const float e = transform().rotation().eulerAngles().z;
    // The flag starts false, so a pointer resting at 22 degrees makes no tick until it has first
    // gone past 30.
    if (enableTickSound && e < kIdleTickDegrees) {
        enableTickSound = false;
        if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance()) sounds->WheelTick();
    } else if (!enableTickSound && e > kIdleTickDegrees) enableTickSound = true;
}
