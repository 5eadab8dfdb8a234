/*
 * Checks the pooling of UI flyers: a template is registered under its object's name, copies of it
 * are played by that name, and a copy returns to its pool when its clip ends or it is stopped. The
 * tests build templates with makeTemplate and count the playing copies through active(). Time is
 * advanced by calls to frames, so the number of frames run decides whether the half-second clip is
 * still rising or has ended.
 */
#include <gtest/gtest.h>

#include <set>

#include "LogCapture.h"
#include "UITestScene.h"
#include "platform/render/Animation.h"
#include "ui/framework/UIFlyer.h"

namespace {

class FlyersTest : public ui_test::UITest {
protected:
    // An inactive template whose half-second clip raises it by one unit.
    UIFlyer& makeTemplate(const char* name) {
        auto& object = engine.createObject(name);
        object.setActive(false);
        auto clip = std::make_shared<engine::render::AnimationClip>("rise");
        clip->track(engine::render::AnimatedProperty::LocalPosition).key(0, engine::Vec3{0, 0, 0}).key(0.5f, engine::Vec3{0, 1, 0});
        object.addComponent<engine::render::Animation>().addClip(clip);
        object.addComponent<ui_test::SignalRecorder>();
        auto& flyer = object.addComponent<UIFlyer>();
        // The target is the template's own object, yet a later test hears the signal from
        // "ScoreFlyer(Clone)": a copy has to address itself, not the template it was made from.
        flyer.onEnd.AddTarget(&object, "OnExit");
        return flyer;
    }
    // Gives -1 when the manager has no list for the name, so an expected 0 also proves that the
    // template is registered.
    int active(const char* name) const {
        const auto* list = manager->GetActiveFlyers(name);
        return list ? list->Count() : -1;
    }
};

TEST_F(FlyersTest, ARegisteredTemplateGetsInactiveCopiesNumberedFromZero) {
    UIFlyer& bonus = makeTemplate("ScoreFlyer");
    const std::uint32_t id = manager->RegisterFlyerPrefab(bonus, 3);
    EXPECT_EQ(manager->GetFlyerID("ScoreFlyer"), id);
    EXPECT_EQ(manager->GetFlyerID("Nothing"), 0xFFFFFFFFu);
    const auto& pool = bonus.GetPool();  // the template is told nothing; its copies are
    EXPECT_TRUE(pool.IsNull());
    // The true argument matters: the template and its waiting copies are inactive and must still
    // be found.
    auto copies = engine.findAll<UIFlyer>(true);
    std::set<std::uint32_t> ids;
    for (UIFlyer* copy : copies)
        if (copy != &bonus) {
            EXPECT_FALSE(copy->gameObject().activeSelf());
            ids.insert(copy->InstanceID());
        }
    EXPECT_EQ(ids, (std::set<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(active("ScoreFlyer"), 0);
    EXPECT_EQ(manager->PlayFlyer("Nothing", {}), nullptr);
}

TEST_F(FlyersTest, AskingMoreThanThePoolHoldsGrowsItAndNeverHandsACopyOutTwice) {
    manager->RegisterFlyerPrefab(makeTemplate("ScoreFlyer"), 3);
    std::set<UIFlyer*> playing;
    for (int i = 0; i < 4; ++i) playing.insert(manager->PlayFlyer("ScoreFlyer", {0.5f, 0, 0}));
    // A copy handed out twice would collapse into one entry of the set and leave fewer than four.
    // A single null would still count as an entry, hence the separate check for it.
    EXPECT_EQ(playing.size(), 4u);
    EXPECT_FALSE(playing.contains(nullptr));
    UIFlyer* any = *playing.begin();
    EXPECT_EQ(any->GetPool().Capacity(), 8 + 2 * 3);
    EXPECT_EQ(active("ScoreFlyer"), 4);
    for (UIFlyer* flyer : playing) {
        EXPECT_TRUE(flyer->IsPlaying());
        EXPECT_TRUE(flyer->gameObject().activeSelf());
    }
}

TEST_F(FlyersTest, AFlyerGoesBackToItsPoolOnceItsClipEndsOrItIsStopped) {
    manager->RegisterFlyerPrefab(makeTemplate("ScoreFlyer"), 2);
    UIFlyer* first = manager->PlayFlyer("ScoreFlyer", {0.25f, 0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->transform().position().x, 0.25f, 1e-5f);
    frames(20);
    EXPECT_EQ(active("ScoreFlyer"), 1);
    EXPECT_GT(first->transform().localPosition().y, 0.3f);  // on its way up
    // Together with the 20 frames above this passes the clip's end, so the flyer frees itself
    // without a call to Stop.
    frames(15);
    EXPECT_EQ(active("ScoreFlyer"), 0);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(ui_test::heard, std::vector<std::string>{"ScoreFlyer(Clone).OnExit"});

    UIFlyer* second = manager->PlayFlyer("ScoreFlyer", {});
    EXPECT_EQ(second, first);  // the one freed last comes out first
    EXPECT_NEAR(second->transform().localPosition().y, 0, 1e-5f);  // rewound
    second->Stop();
    second->Stop();  // a second stop frees nothing twice
    EXPECT_EQ(active("ScoreFlyer"), 0);
    // Both copies of the pool of two are free again; a second release of the same copy would make
    // the list longer than that.
    EXPECT_EQ(second->GetPool().FreeList()->Count(), 2);
}

TEST_F(FlyersTest, APausedFlyerStaysOnScreenUntilResumed) {
    manager->RegisterFlyerPrefab(makeTemplate("ScoreFlyer"), 1);
    UIFlyer* flyer = manager->PlayFlyer("ScoreFlyer", {});
    frames(5);
    flyer->Pause();
    const float y = flyer->transform().localPosition().y;
    // Far longer than the 35 frames that finish a clip in the test above, so a clip still running
    // behind the pause would have ended.
    frames(60);
    EXPECT_EQ(active("ScoreFlyer"), 1);
    EXPECT_FLOAT_EQ(flyer->transform().localPosition().y, y);
    flyer->Play();
    frames(40);
    EXPECT_EQ(active("ScoreFlyer"), 0);
}

TEST_F(FlyersTest, ATemplateNameRegisteredTwiceIsRefusedAndAGoneTemplateGivesNoFlyer) {
    testing_support::LogCapture log;
    UIFlyer& bonus = makeTemplate("ScoreFlyer");
    // Registered with no ready copies, so that after the template is destroyed there is no spare
    // one left to play.
    manager->RegisterFlyerPrefab(bonus, 0);
    EXPECT_EQ(manager->RegisterFlyerPrefab(makeTemplate("ScoreFlyer"), 1), 0xFFFFFFFFu);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "a template named ScoreFlyer is already registered"));
    engine.destroyImmediate(bonus.gameObject());
    EXPECT_EQ(manager->PlayFlyer("ScoreFlyer", {}), nullptr);
}

}  // namespace
