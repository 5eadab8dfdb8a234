#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIWheelPopup;

// The wheel's pointer: learns from the rim dots passing under it which slice it points at. The
// boundary dot 3k + 2 (and dot 0) makes slice k current; the others change nothing.
class UIWheelArrow : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnActiveDotChanged", &UIWheelArrow::OnActiveDotChanged);
        c.reference(&UIWheelArrow::lastDotCollided);
        c.reference(&UIWheelArrow::actualDotCollided);
    }

    engine::GameObject* CurrentSliceActive() const { return currSliceActive.get(); }
    // The slice number of the current slice, -1 while there is none.
    int CurrentSliceNumber() const;
    engine::GameObject* ActualDot() const { return actualDotCollided.get(); }
    void DotCame(engine::GameObject& dot);

    void OnActiveDotChanged(std::string dotName);

    void awake() override;
    void fixedUpdate() override;

private:
    engine::Ref<UIWheelPopup> wheelPopup;
    engine::Ref<engine::GameObject> currSliceActive, sliceNext, slicePrev;
    engine::Ref<engine::GameObject> lastDotCollided, actualDotCollided;
    bool enableTickSound = false;
};
