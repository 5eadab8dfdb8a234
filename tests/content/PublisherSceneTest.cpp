/*
 * Plays a publisher's web page around the booted game and checks both directions of their talk:
 * the calls that the game makes to the page, and the notices that the page sends back. HostedPage
 * records the calls by function name, so a test can look up the last one or clear the list before
 * a step. A second fixture gives the page an empty address and checks that the same steps then
 * call nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BootedGame.h"
#include "HostedPage.h"
#include "game/publisher/TavrixAPI.h"
#include "game/publisher/TavrixAPIManager.h"
#include "game/ui/popups/UIPlatformsPopup.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace {

using publisher_testing::HostedPage;

// The booted game inside a publisher's page: the page's calls are played into the game.
class HostedGame : public content_testing::BootedGame {
protected:
    void SetUp() override { Boot(); }

    static TavrixAPIManager* Manager() {
        engine::GameObject* object = engine::findWithTag("TavrixAPI");
        return object ? object->getComponent<TavrixAPIManager>() : nullptr;
    }
    static std::string TextAt(std::string_view path) {
        engine::GameObject* object = engine::findObject(path);
        auto* field = object ? object->getComponentInChildren<UITextField>(true) : nullptr;
        return field ? field->text : std::string("<none>");
    }

    // Constructed with the fixture, before SetUp boots the game, so the page is already there for
    // the calls made at the start.
    HostedPage page;
};

TEST_F(HostedGame, AtStartTheGameAsksForItsEmbedVariablesAndTakesItsStoreLinks) {
    // Compares the whole list: exactly one call, and no other.
    EXPECT_EQ(page.Functions(), std::vector<std::string>{"getEmbedVariables"});
    TavrixAPIManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    // The key starts with the manager's own id: for an id of "abc" it would be "abc_google_url".
    std::string json = "{\"";
    json += manager->gameId;
    json += "_google_url\":\"https://google.example/durvant\"}";
    page.Notice("parameters", json);
    EXPECT_EQ(manager->Url_store_Google(), "https://google.example/durvant");
}

TEST_F(HostedGame, ALocationButtonOfTheHighscoresPopupAsksThePageForThatBoard) {
    SharedUI::OpenPopup("HighscoresPopup");
    frames(2);
    EXPECT_EQ(FrontPopup(), "HighscoresPopup");
    EXPECT_EQ(TextAt("UIManager/UI/HighscoresPopup/content/title"), "HIGHSCORES");
    EXPECT_EQ(TextAt("UIManager/UI/HighscoresPopup/content/location2/tfTextField"), "ASIA");
    for (int i = 1; i <= 4; ++i) {
        std::string path = "UIManager/UI/HighscoresPopup/content/location";
        path += std::to_string(i);
        EXPECT_EQ(engine.findObject(path)->getComponent<UIButton>()->State(), UIButton::StateType::Normal) << path;
    }
    // Forgets the calls made so far, so that those found below come from the press.
    page.Clear();
    Press("UIManager/UI/HighscoresPopup/content/location2");
    frames(1);
    const HostedPage::Call* board = page.Last("saveHighscore");
    ASSERT_NE(board, nullptr);
    // The second argument is compared as text, spaces included. The button location2 gives level 2
    // and the name on its label, with a score of 0.
    EXPECT_EQ(board->arguments.at(1), "{\"score\": 0, \"level\": 2, \"levelName\": \"ASIA\" }");
    StepUntil([&] { return page.Last("renderScreenGrab") != nullptr; }, 60);
    EXPECT_NE(page.Last("receiveScreenGrabData"), nullptr);
    Press("UIManager/UI/HighscoresPopup/content/OkButton");
    EXPECT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
}

TEST_F(HostedGame, ThePhonesPromotionShowsOnTheFirstPlayThenEveryThirdUpToTwice) {
    UIPlatformsPopup* promotion = UIPlatformsPopup::Instance();
    ASSERT_NE(promotion, nullptr);
    std::vector<int> shownOnPlay;
    // Ten plays reach past the limit: 1 and 4 show the popup, and 7, next in the rhythm of three,
    // must not.
    for (int play = 1; play <= 10; ++play) {
        promotion->ShowPopupCheck();
        frames(1);
        if (FrontPopup() != "PlatformsPopup") continue;
        shownOnPlay.push_back(play);
        EXPECT_EQ(TextAt("UIManager/UI/PlatformsPopup/content/popupTextField"), SharedUI::Translate("web_mobilepromo_tag"));
        EXPECT_EQ(TextAt("UIManager/UI/PlatformsPopup/content/OkButton"), SharedUI::Translate("ok"));
        Press("UIManager/UI/PlatformsPopup/content/OkButton");
        // The popup has to be gone before the next play, or it would still be in front and be
        // counted again.
        ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
    }
    EXPECT_EQ(shownOnPlay, (std::vector<int>{1, 4}));
}

// A build outside any page (an empty page address, as on a phone) is not hosted: it asks nothing
// and never locks the interface waiting for a board that no page will close.
class UnhostedGame : public content_testing::BootedGame {
protected:
    void SetUp() override { Boot(); }

    // Still records calls, so the test can prove that none was made.
    HostedPage page{""};
};

TEST_F(UnhostedGame, WithoutAPageAddressThePublisherLayerStaysDormant) {
    // The publisher's object and both its components exist here too; only the manager's answer to
    // IsOnTavrix differs.
    engine::GameObject* object = engine::findWithTag("TavrixAPI");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->getComponent<TavrixAPI>(), nullptr);
    TavrixAPIManager* manager = object->getComponent<TavrixAPIManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->IsOnTavrix());
    SharedUI::OpenPopup("HighscoresPopup");
    frames(2);
    Press("UIManager/UI/HighscoresPopup/content/location1");
    // Gives a call or a lock of the inputs some frames to appear before their absence is checked.
    frames(5);
    EXPECT_TRUE(page.Functions().empty());
    EXPECT_FALSE(UIManager::Instance()->disableInputs);
}

}  // namespace
