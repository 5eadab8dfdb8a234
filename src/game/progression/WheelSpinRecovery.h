#pragma once

#include "platform/engine/Component.h"

// Pays, at start, the prize of a wheel spin that a killed process left unpaid.
class WheelSpinRecovery : public engine::Component {
public:
    void start() override;
};
