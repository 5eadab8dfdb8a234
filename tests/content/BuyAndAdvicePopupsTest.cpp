/*
 * Drives the purchase, reward and advice popups of a booted game through their real widgets.
 * Popups are opened by name or by the transition manager's buy-popup call, given their data by
 * messages or setters, and then checked by their texts, icon states and positions. Opening and
 * closing take several frames, so the tests step until the front popup is the expected one, or
 * until none is left, before going on. The sharing test also swaps in a local social network,
 * which it removes at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BootedRace.h"
#include "game/ui/popups/UIBuyConfirmPopup.h"
#include "game/ui/popups/UIBuyFeedbackPopup.h"
#include "game/ui/popups/UIReachRankPopup.h"
#include "game/ui/popups/UITrucksAdvisePopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/services/LocalSocialNetwork.h"
#include "ui/framework/UITextField.h"

namespace {

class BuyAndAdvicePopups : public content_testing::BootedRace {
protected:
    // The popup has to reach the front within 60 steps; the 30 frames after that let it settle
    // before a test reads or presses anything. A failed assertion here leaves only this helper,
    // since gtest's fatal assertions return from the function they stand in.
    void Open(std::string_view popup) {
        DurvantUITransitionManager::Instance()->OpenPopup(popup);
        ASSERT_TRUE(StepUntil([popup] { return FrontPopup() == popup; }, 60));
        frames(30);
    }
    static float LocalX(const engine::GameObject* object) { return object->transform().localPosition().x; }
};

// The cost is grouped and centred on its length, beside its currency's icon only; the back key
// cancels.
TEST_F(BuyAndAdvicePopups, TheBuyConfirmationShowsTheCarsCostAndTheBackKeyCancels) {
    struct Case {
        CarId car;
        const char* cost;
        bool coins;
        float x;
    };
    // Five characters, "6,000", put the cost at x 0.3, while the two of "60" leave it at 0. The
    // coin icon is expected 0.4 further right, so at 0.7 and 0.4.
    for (const Case c : {Case{CarId::Car_2_europe, "6,000", true, 0.3f}, Case{CarId::Car_5_europe, "60", false, 0}}) {
        SCOPED_TRACE(c.cost);
        Open("BuyConfirmPopup");
        UIBuyConfirmPopup& popup = *engine.find<UIBuyConfirmPopup>(true);
        engine::send(popup.gameObject(), "Initialize", c.car);
        EXPECT_EQ(popup.tfText->text, SharedUI::Translate("confirm_buy_car"));
        EXPECT_EQ(popup.tfOk->text, SharedUI::Translate("yes"));
        EXPECT_EQ(popup.tfNo->text, SharedUI::Translate("no"));
        EXPECT_EQ(popup.tfCost->text, c.cost);
        EXPECT_EQ(popup.coinIcon->activeSelf(), c.coins);
        EXPECT_EQ(popup.diamondIcon->activeSelf(), !c.coins);
        EXPECT_NEAR(LocalX(&popup.tfCost->gameObject()), c.x, 1e-5f);
        // The coin icon's place is checked in the diamond case too, where the icon itself is
        // hidden.
        EXPECT_NEAR(LocalX(popup.coinIcon.get()), c.x + 0.4f, 1e-5f);
        PressBackKey();
        // The popup must be gone before the next case opens the same one; otherwise Open would
        // find the old one still in front and return without waiting for the new.
        EXPECT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
    }
}

// The story names the item; share pressed while logged out with a failed login posts nothing and
// leaves the button usable; logged in it posts once and greys the button.
TEST_F(BuyAndAdvicePopups, TheBoughtItemIsSharedOnceAfterALogin) {
    auto network = std::make_unique<engine::services::LocalSocialNetwork>();
    // The reference is taken before the pointer is moved away. Moving a unique_ptr does not move
    // the object, so it stays valid for as long as the installed network lives.
    engine::services::LocalSocialNetwork& social = *network;
    engine::services::installSocialNetwork(std::move(network));
    DurvantUITransitionManager::Instance()->OpenBuyPopup("title", "text");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SingleButtonFeedbackPopup"; }, 60));
    UIBuyFeedbackPopup& popup = *engine.find<UIBuyFeedbackPopup>(true);
    // The item kind picks the sentence: a parking lot's message ends with the item name and an
    // exclamation mark. The car message below leaves the name out, although "New York" is still
    // set.
    popup.SetBoughtItem(UIBuyFeedbackPopup::ItemBought::ParkingLot);
    popup.SetFeedItemName("New York");
    EXPECT_EQ(popup.FeedMessage(), SharedUI::Translate("facebook_feed_buy_tier") + "New York!");
    popup.SetBoughtItem(UIBuyFeedbackPopup::ItemBought::Car);
    EXPECT_EQ(popup.FeedMessage(), SharedUI::Translate("facebook_feed_buy_car"));
    EXPECT_EQ(popup.titleText->text, "title");
    auto& share = *popup.transform().find("content/ShareButton")->gameObject().getComponent<UIButton>();

    share.onReleaseEvent.Invoke(&share);  // logged out: the login sequence, which fails at once
    frames(30);
    EXPECT_NE(share.State(), UIButton::StateType::Disabled);

    // Empties the whole stack, since PopPopup returns false once there is nothing to pop. The
    // popup is then opened afresh, and the same popup and share references are used on it.
    while (UIManager::Instance()->PopPopup()) {
    }
    DurvantUITransitionManager::Instance()->OpenBuyPopup("title", "text");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SingleButtonFeedbackPopup"; }, 60));
    engine::services::LocalSocialNetwork::User user;
    user.id = "1";
    // The user has to be set before the login is asked for. The login and the later share are each
    // followed by a poll before the result is looked at.
    social.setUser(user);
    social.loginWithReadPermissions({}, {});
    social.poll();
    share.onReleaseEvent.Invoke(&share);
    social.poll();
    EXPECT_EQ(share.State(), UIButton::StateType::Disabled);
    EXPECT_FALSE(popup.FBIcon->activeSelf());
    EXPECT_TRUE(popup.FBIconGhost->activeSelf());
    // With the share button hidden, the resume button is left alone and moves to the centre, x 0.
    popup.SetShareButtonVisibility(false);
    EXPECT_FALSE(share.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(popup.transform().find("content/ResumeButton")->localPosition().x, 0);
    // The network was owned by the service, so social must not be used from here on.
    engine::services::installSocialNetwork(nullptr);
}

// The advice popups fill their texts inside their panels; the first line moves by its length with
// the star after it; a tap anywhere cancels, once, and so does the back key.
TEST_F(BuyAndAdvicePopups, TheAdvicePopupsShowTheirTextsAndCancelOnce) {
    Open("ReachRankPopup");
    UIReachRankPopup& reach = *engine.find<UIReachRankPopup>(true);
    EXPECT_EQ(reach.tfText1->text, SharedUI::Translate("unlock_tier_prefix"));
    EXPECT_EQ(reach.tfTap->text, SharedUI::Translate("popup_tutorial_tap"));
    // Filled as the garage fills it, the sentence and its star lie inside the panel, in that order.
    const engine::Transform& content = *reach.transform().find("content");
    for (const auto& [field, text] : {std::pair{"tfLevelText", "5"}, std::pair{"tfText2", "to unlock New York"}}) {
        // Setting the text alone is not enough for the measurement below: the parameters are
        // applied to each field and two frames pass before any bounds are read.
        content.find(field)->gameObject().getComponent<UITextField>()->text = text;
        content.find(field)->gameObject().getComponent<UITextField>()->ApplyParameters();
    }
    frames(2);
    const engine::Aabb panel = content.find("Panel")->gameObject().getComponent<engine::render::Renderer>()->worldBounds();
    // Compares x and y only, and a box that touches the panel's edge still counts as inside.
    const auto inside = [&](const engine::Aabb& box) {
        return box.min.x >= panel.min.x && box.max.x <= panel.max.x && box.min.y >= panel.min.y && box.max.y <= panel.max.y;
    };
    for (UITextField* field : {reach.tfText1.get(), reach.tfLevelText.get(), reach.tfText2.get(), reach.tfTap.get()})
        EXPECT_TRUE(inside(field->TextMesh()->worldBounds())) << field->text;
    const engine::Aabb star = reach.starsGo->getComponent<engine::render::Renderer>()->worldBounds();
    EXPECT_TRUE(inside(star));
    // Together with the next check this holds the gap between the sentence and the star above 0
    // and below 0.1, so they neither overlap nor drift apart.
    EXPECT_GT(star.min.x, reach.tfText1->TextMesh()->worldBounds().max.x);
    EXPECT_LT(star.min.x - reach.tfText1->TextMesh()->worldBounds().max.x, 0.1f) << "the star reads with the sentence";
    // Ten characters give a known length: the line goes to x 0.8 and the star to 1.2, which is 0.4
    // after it. The resize callback is called by hand, so no frame has to pass.
    reach.tfText1->text = "0123456789";
    reach.OnResizeDone(reach.tfText1.get());
    EXPECT_NEAR(LocalX(&reach.tfText1->gameObject()), 0.8f, 1e-5f);
    EXPECT_NEAR(LocalX(reach.starsGo.get()), 1.2f, 1e-5f);
    Press("UIManager/UI/ReachRankPopup/BlockButton");
    // Closed is already true right after the press, while the popup itself may need up to 120
    // steps to leave the front.
    EXPECT_TRUE(reach.Closed());
    EXPECT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));

    Open("TrucksAdvisePopup");
    UITrucksAdvisePopup& trucks = *engine.find<UITrucksAdvisePopup>(true);
    EXPECT_FALSE(trucks.Closed());
    EXPECT_EQ(trucks.tfTextBig->text, SharedUI::Translate("you_know"));
    EXPECT_EQ(trucks.tfTextSmall->text, SharedUI::Translate("trucks_advise"));
    PressBackKey();
    EXPECT_TRUE(trucks.Closed());
    EXPECT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
}

}  // namespace
