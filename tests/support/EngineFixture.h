#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace testing_support {

// A fresh engine per test, stepped with a fixed frame time.
class EngineTest : public ::testing::Test {
protected:
    void frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine.step(seconds);
    }

    engine::Engine engine;
};

}  // namespace testing_support
