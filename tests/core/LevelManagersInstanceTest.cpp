/*
 * Runs the same registration tests against two manager types, TimeManager and LevelRoot. Waking a
 * component registers it as Instance(), and destroying a woken one clears that registration,
 * whichever object held it. The fixture replaces the assertion handler with a counter, so a test
 * can check how many assertions failed without stopping on them.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "EngineFixture.h"
#include "core/Asserts.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"

namespace Asserts = QRT::Core::Asserts;

namespace {

#ifdef NDEBUG
// Failures expected from one broken assertion: none under NDEBUG, so the same expectations hold in
// both kinds of build.
constexpr int kFailedAssertion = 0;
#else
constexpr int kFailedAssertion = 1;
#endif

// The time manager and the level root register when they wake, are never searched for, and read
// as none once the registered object is destroyed.
template <class T>
class RegisteredInstance : public testing_support::EngineTest {
protected:
    RegisteredInstance() {
        previous_ = Asserts::SetFailureHandler([this](std::string_view) { ++failedAssertions; });
    }
    // The installed handler captures `this`, so it must be gone before the fixture is.
    ~RegisteredInstance() override { Asserts::SetFailureHandler(std::move(previous_)); }

    T& wakeNew(const char* name) { return engine.createObject(name).addComponent<T>(); }

    int failedAssertions = 0;

private:
    Asserts::FailureHandler previous_;
};

using Managers = testing::Types<TimeManager, LevelRoot>;
TYPED_TEST_SUITE(RegisteredInstance, Managers);

TYPED_TEST(RegisteredInstance, NoneBeforeItWakesAndNoneOnceItsObjectIsDestroyed) {
    auto& object = this->engine.createObject("asleep");
    // Deactivating comes before adding the component; on an active object it would wake and
    // register at once.
    object.setActive(false);
    object.template addComponent<TypeParam>();
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    object.setActive(true);
    EXPECT_EQ(TypeParam::Instance(), object.template getComponent<TypeParam>());

    engine::destroy(object);  // at the end of the frame
    this->frames(1);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    EXPECT_EQ(this->failedAssertions, 0);
}

TYPED_TEST(RegisteredInstance, AComponentThatNeverWokeLeavesTheRegistrationAlone) {
    TypeParam& registered = this->wakeNew("registered");
    auto& asleep = this->engine.createObject("asleep");
    asleep.setActive(false);
    asleep.template addComponent<TypeParam>();
    // Destroying a component that never woke must not clear a registration it never made.
    this->engine.destroyImmediate(asleep);
    EXPECT_EQ(TypeParam::Instance(), &registered);
    EXPECT_EQ(this->failedAssertions, 0);
}

TYPED_TEST(RegisteredInstance, ASecondOneFailsTheAssertionTakesOverAndDestroyingEitherClearsIt) {
    TypeParam& first = this->wakeNew("first");
    TypeParam& second = this->wakeNew("second");
    EXPECT_EQ(this->failedAssertions, kFailedAssertion);
    EXPECT_EQ(TypeParam::Instance(), &second);

    // In contrast to DurvantLogger, where the second instance stays in place, destroying the first
    // here leaves Instance() null while `second` is still alive and enabled. The count goes from 1
    // to 2 where assertions are on.
    this->engine.destroyImmediate(first.gameObject());  // not the registered one: asserts and clears
    EXPECT_EQ(this->failedAssertions, 2 * kFailedAssertion);
    EXPECT_TRUE(second.isActiveAndEnabled());
    EXPECT_EQ(TypeParam::Instance(), nullptr);  // the survivor is not searched for
}

}  // namespace
