#pragma once

#include "platform/engine/Component.h"

// Lets an animation event switch its own object off.
class UIAnims : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnDeactivateMe", &UIAnims::OnDeactivateMe); }
    void OnDeactivateMe();
};
