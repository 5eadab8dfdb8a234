/*
 * Checks how three singleton bases find, register, keep and clear an instance, by building small
 * scenes and comparing what the accessors return. The empty subclasses give each base a type to
 * work on, so the tests exercise the base code alone. Scenes are built through loadScene, whose
 * builder runs before the new objects wake, which lets a test read an accessor ahead of any wake.
 * Duplicates are watched through engine::Ref, because their destruction takes effect only when a
 * frame ends.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "core/Manager.h"
#include "core/PersistentSingleton.h"
#include "core/SingletonParent.h"

namespace {

class PageManager : public Manager<PageManager> {};

// Has a wake step of its own that skips the base one, so it never registers.
class UnregisteredManager : public Manager<UnregisteredManager> {
public:
    void awake() override {}
};

class StoreControl : public SingletonParent<StoreControl> {};

class AdService : public _CustomUtilities::PersistentSingleton<AdService> {};

class Singletons : public testing_support::EngineTest {
protected:
    // Loads a scene of its own, replacing the loaded ones (kept objects stay).
    template <class Builder>
    void loadScene(const char* name, Builder build) {
        // The builders capture the test's locals by reference, so the registered scene may only be
        // loaded while those locals are alive.
        engine::registerScene(name, [build](engine::Scene&) { build(); });
        engine.loadSceneNow(name);
    }
    bool kept(const engine::Component& c) { return c.gameObject().scene()->isKeptAcrossLoads(); }
};

TEST_F(Singletons, ManagerGetFindsAManagerBeforeItWakesAndTheSameOneAfter) {
    PageManager* early = nullptr;
    PageManager* built = nullptr;
    loadScene("manager_scene", [&] {
        built = &engine::createObject("ui").addComponent<PageManager>();
        early = PageManager::Get();  // the build wakes nobody until it is over
    });
    EXPECT_EQ(early, built);
    EXPECT_EQ(PageManager::Get(), built);
    EXPECT_FALSE(kept(*built));  // a manager's object belongs to its scene
}

// Both objects wake as they are created here, outside a scene build, so the second registration
// replaces the first.
TEST_F(Singletons, TheLastManagerToWakeIsRegisteredAndDestroyingEitherClearsIt) {
    auto& first = engine.createObject("first").addComponent<PageManager>();
    auto& second = engine.createObject("second").addComponent<PageManager>();
    EXPECT_EQ(PageManager::Get(), &second);

    // The object destroyed is not the registered one, yet its destruction clears the registration
    // too.
    engine.destroyImmediate(first.gameObject());
    // No registration is left: the search finds the survivor while it is active, and only then.
    EXPECT_EQ(PageManager::Get(), &second);
    // Had the search above stored its result, the inactive object would still be returned here;
    // null shows that it did not.
    second.gameObject().setActive(false);
    EXPECT_EQ(PageManager::Get(), nullptr);
}

TEST_F(Singletons, AManagerThatNeverRegistersIsSearchedAgainOnEveryCall) {
    auto& first = engine.createObject("first").addComponent<UnregisteredManager>();
    EXPECT_EQ(UnregisteredManager::Get(), &first);
    first.gameObject().setActive(false);  // the search takes active objects only
    auto& second = engine.createObject("second").addComponent<UnregisteredManager>();
    EXPECT_EQ(UnregisteredManager::Get(), &second);
}

TEST_F(Singletons, ASecondSingletonParentDestroysItsOwnObjectAndTheFirstStaysKept) {
    StoreControl* first = nullptr;
    loadScene("store_first", [&] { first = &engine::createObject("store").addComponent<StoreControl>(); });
    EXPECT_TRUE(kept(*first));
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<StoreControl> second;
    // The first object survives this load because it is kept, so the new one finds it in place
    // when it wakes.
    loadScene("store_second", [&] { second = &engine::createObject("store").addComponent<StoreControl>(); });
    EXPECT_TRUE(second);  // destroyed at the end of the frame
    frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(StoreControl::s_Instance(), first);
}

TEST_F(Singletons, SingletonParentReadBeforeAnyWakeFindsKeepsAndIsThenConfirmedByTheWake) {
    StoreControl* found = nullptr;
    engine::Ref<StoreControl> built;
    loadScene("store_early", [&] {
        built = &engine::createObject("store").addComponent<StoreControl>();
        // This read makes the component the instance before its own wake, which must then
        // recognise itself and not destroy itself as a duplicate.
        found = StoreControl::s_Instance();
    });
    EXPECT_EQ(found, built.get());
    EXPECT_TRUE(kept(*found));
    frames(1);
    EXPECT_TRUE(built);
    EXPECT_EQ(StoreControl::s_Instance(), found);
}

TEST_F(Singletons, SingletonParentWithNoneLoadedLogsAnErrorAndReturnsNone) {
    testing_support::LogCapture log;
    EXPECT_EQ(StoreControl::s_Instance(), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "StoreControl"));
}

TEST_F(Singletons, PersistentSingletonCreatesItsInstanceWhenNoneExistsAndKeepsIt) {
    AdService* created = AdService::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(kept(*created));
    EXPECT_EQ(AdService::Instance(), created);
    // Two calls to Instance() have left one object, so the second call reused the first one's
    // result.
    EXPECT_EQ(engine.objectCount(), 1u);

    engine::Ref<AdService> later;
    loadScene("ads_second", [&] { later = &engine::createObject("ads").addComponent<AdService>(); });
    frames(1);
    EXPECT_FALSE(later);
    EXPECT_EQ(AdService::Instance(), created);
}

TEST_F(Singletons, PersistentSingletonPrefersTheOneInTheScene) {
    AdService* inScene = nullptr;
    loadScene("ads_scene", [&] { inScene = &engine::createObject("ads").addComponent<AdService>(); });
    EXPECT_EQ(AdService::Instance(), inScene);
    // A count of one shows that nothing was created beside the scene's own object.
    EXPECT_EQ(engine.objectCount(), 1u);
}

}  // namespace
