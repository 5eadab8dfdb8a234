/*
 * Drives the pause popup and the options popup of the booted game through their buttons and checks
 * what they show and what they change. The pause tests start from a running race and follow its
 * three ways out: resume, restart and quit. The options tests open their popup through the
 * transition manager, then compare each switch with its owner's flag and with the stored setting,
 * and measure the scrolling credits. Page and popup changes take frames, so the tests step until
 * the change shows before they go on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BootedRun.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/popups/UIOptionsPopup.h"
#include "game/ui/popups/UIPausePopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace {

// A full path, as Press takes it; Shown and LocalY take paths that start below "UIManager/UI/".
constexpr const char* kPauseButton = "UIManager/UI/IngamePage/ButtonsBar/PauseButton";

class PauseAndOptions : public booted_run::BootedRun {
protected:
    // Needs a run in play with no popup in front, since it presses the in-game page's button. A
    // failed ASSERT returns from this helper only, and the calling test goes on.
    void Pause() {
        Press(kPauseButton);
        frames(2);
        ASSERT_EQ(FrontPopup(), "PausePopup");
        ASSERT_EQ(Gameplay().GameState(), GameplayStates::Paused);
    }
    // The path must name an existing object, as the result of the search is used directly.
    static float LocalY(std::string_view path) {
        return UIRoot::Instance()->transform().find(path)->localPosition().y;
    }
};

// The normal layout shows the mission under "PAUSED" and the buttons' row low; the tutorial's
// layout lifts the row. The help button never shows.
TEST_F(PauseAndOptions, ThePauseShowsTheMissionOrTheTutorialLayoutWithItsButtonsRow) {
    Pause();
    const UIPausePopup& popup = *engine.find<UIPausePopup>(true);
    EXPECT_TRUE(Shown("PausePopup/content/Layout1/MissionPanelPopup"));
    EXPECT_FALSE(Shown("PausePopup/content/Layout2"));
    for (const char* button : {"CloseButton", "ReplayButton", "ResumeButton"}) {
        EXPECT_TRUE(Shown(std::string("PausePopup/content/") + button)) << button;
        // The expected height is read from the popup itself, so the check follows a change of the
        // layout's value.
        EXPECT_FLOAT_EQ(LocalY(std::string("PausePopup/content/") + button), popup.buttonsHeight) << button;
    }
    EXPECT_FALSE(Shown("PausePopup/content/HelpButton"));
    Tap(engine::Key::Escape);
    ASSERT_EQ(FrontPopup(), "");

    // The flag is set between the two pauses, while no popup is open, so the second one opens with
    // the tutorial already on.
    DurvantTutorialManager::Instance()->SetTutorialActive(true);
    Pause();
    EXPECT_FALSE(Shown("PausePopup/content/Layout1"));
    EXPECT_TRUE(Shown("PausePopup/content/Layout2"));
    EXPECT_FLOAT_EQ(LocalY("PausePopup/content/ResumeButton"), popup.tutorialButtonsHeight);
    EXPECT_FALSE(Shown("PausePopup/content/HelpButton"));
    DurvantTutorialManager::Instance()->SetTutorialActive(false);
}

// The mission's counter reads "[ n / goal ]" in order, each piece clear of the next, with a goal of
// four digits too; "SPECIAL" stands clear of it.
TEST_F(PauseAndOptions, TheMissionsCounterKeepsItsPiecesApartWhateverTheGoal) {
    // Taken by reference: the changes below land in the mission that the popup is going to show.
    Missions::DriverMission& mission = *DurvantSingleRunMissions::Instance()->CurrentTierMission();
    mission.checkCounter = 3000;
    bool lastWasSpecial = false;
    mission.CheckForDiamondReward(lastWasSpecial, 100, 0);  // a special mission, paying a diamond
    Pause();
    frames(2);
    // Measures the text as it is laid out at the moment of the call, so it may run only after the
    // popup is open and has had its frames.
    const auto bounds = [](const char* piece) {
        const std::string path = std::string("PausePopup/content/Layout1/MissionPanelPopup/") + piece;
        return UIRoot::Instance()->transform().find(path)->gameObject().getComponent<UITextField>()->GetRendererBounds();
    };
    const auto prefix = bounds("ProgressLine/Progress/tfPrefix"), goal = bounds("ProgressLine/Progress/tfGoal"),
               postfix = bounds("ProgressLine/Progress/tfPostfix"), special = bounds("tfSpecial");
    EXPECT_EQ(TextAt("PausePopup/content/Layout1/MissionPanelPopup/ProgressLine/Progress/tfGoal"), "3000");
    // A goal that drew nothing would have no width, and the comparisons below would then say
    // little.
    ASSERT_GT(goal.max.x, goal.min.x);
    // The prefix may touch the goal within a thousandth: one ending at 0.5 still passes against a
    // goal starting at 0.4995. The other two gaps must be real ones.
    EXPECT_LE(prefix.max.x, goal.min.x + 1e-3f);
    EXPECT_LT(goal.max.x, postfix.min.x);
    EXPECT_LT(postfix.max.x, special.min.x) << "SPECIAL beside the counter";
}

// Restart starts the run again from the booster shop; its first save-me is a coin offer even
// after the restarted run had paid one.
TEST_F(PauseAndOptions, RestartGoesBackToTheBoosterShopAndTheNextSaveMeCostsCoins) {
    Profile().SetCoins(5000);  // the offer costs the average coins of a run
    RunOutOfTime();
    ASSERT_TRUE(Item().DoSaveMe(false));
    // The flag is false once a save-me has been taken and must be true again after the restart,
    // where the next offer counts as the first.
    ASSERT_FALSE(Gameplay().FirstTimeSaveMeShown());
    frames(30);
    Pause();
    Press("UIManager/UI/PausePopup/content/ReplayButton");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "InAppPage"; }, 120));
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_TRUE(Gameplay().FirstTimeSaveMeShown());
    Press(kShopPlay);
    ASSERT_TRUE(StepUntil([this] { return Gameplay().Gameplaystarted(); }, 600));
    RunOutOfTime();
    EXPECT_EQ(Item().Currency(), CurrencyType::FirstCurrency);
}

// Quit leaves the run for the garage.
TEST_F(PauseAndOptions, QuitLeavesTheRunForTheGarage) {
    Pause();
    Press("UIManager/UI/PausePopup/content/CloseButton");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 120));
    EXPECT_EQ(FrontPopup(), "");
    // The garage page alone does not prove that the run is over, so the state and the started flag
    // are checked as well.
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Offgame);
    EXPECT_FALSE(Gameplay().Gameplaystarted());
}

class Options : public content_testing::BootedRace {
protected:
    // After the popup has come to the front it gets 30 more frames before a test presses or
    // measures anything in it.
    void Open() {
        DurvantUITransitionManager::Instance()->OpenPopup("OptionsPopup");
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "OptionsPopup"; }, 120));
        frames(30);
    }
    // Waits until no popup is in front, so that Open can follow directly.
    void Close() {
        Press("UIManager/UI/OptionsPopup/content/CloseButton");
        ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
    }
    // A missing object counts as not shown. In the switch test each icon is expected to show
    // before or after a press, so a misspelt name still fails there.
    static bool Shown(std::string_view path) {
        engine::Transform* found = UIRoot::Instance()->transform().find(path);
        return found && found->gameObject().activeInHierarchy();
    }
};

// Each switch flips its owner's flag, shows the matching icon and is stored at once, so the next
// start reads it back.
TEST_F(Options, EachSwitchFlipsItsFlagShowsItsIconAndIsStored) {
    DurvantSoundsManager& sounds = *DurvantSoundsManager::Instance();
    DurvantTutorialManager& tutorial = *DurvantTutorialManager::Instance();
    Open();
    // One switch: its button's path, the child icons for on and off, the owner's live flag, and
    // the same flag as read from storage.
    struct Case {
        const char* button;
        const char* on;
        const char* off;
        std::function<bool()> flag;
        std::function<bool()> stored;
    };
    const std::string options = "UIManager/UI/OptionsPopup/content/OptionsObjects/";
    // The sound flags are kept in the plain settings and the tutorial's in the encrypted ones.
    // Each read falls back to 1, so a key that was never written counts as on.
    const Case cases[] = {
        {"btSounds", "icon_sound_on", "icon_sound_off", [&] { return sounds.SoundsActive(); },
         [] { return engine::settings().getInt("sm_sf", 1) == 1; }},
        {"btMusics", "icon_music_on", "icon_music_off", [&] { return sounds.MusicActive(); },
         [] { return engine::settings().getInt("sm_mu", 1) == 1; }},
        {"TutorialObjects/btTutorial", "icon_check_yes", "icon_check_no", [&] { return tutorial.TutorialActive(); },
         [] { return EncryptedPlayerPrefs::GetInt(DurvantTutorialManager::kStoredKey, 1) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string button = options + c.button;
        // Press needs the full path and Shown the one below the root:
        // "UIManager/UI/OptionsPopup/content/..." becomes "OptionsPopup/content/...".
        const std::string local = button.substr(std::string("UIManager/UI/").size());
        // Two presses cover both directions whatever the starting value, and leave the flag as it
        // was found.
        for (int press = 0; press < 2; ++press) {
            const bool before = c.flag();
            EXPECT_EQ(Shown(local + "/" + c.on), before);
            EXPECT_EQ(Shown(local + "/" + c.off), !before);
            Press(button);
            EXPECT_EQ(c.flag(), !before);
            EXPECT_EQ(c.stored(), !before);
            EXPECT_EQ(Shown(local + "/" + c.on), !before);
            EXPECT_EQ(Shown(local + "/" + c.off), before);
        }
    }
    // A flag flipped here is what its owner loads at the next start.
    Press(options + "TutorialObjects/btTutorial");
    const bool flipped = tutorial.TutorialActive();
    // Changes the flag in memory only, so that Load has something to undo. If the press switched
    // the tutorial off, "off" is stored, this line turns it on, and Load must bring "off" back.
    tutorial.SetTutorialActive(!flipped);
    engine::send(tutorial.gameObject(), "Load");
    EXPECT_EQ(tutorial.TutorialActive(), flipped);
}

// The version and the credits are filled, and the credits start from the top at every opening.
TEST_F(Options, TheCreditsStartFromTheTopEachTimeAndTheVersionShows) {
    Open();
    UIOptionsPopup& popup = *engine.find<UIOptionsPopup>(true);
    EXPECT_EQ(popup.tfProduction->text, "Production");
    EXPECT_EQ(popup.tfLast->text, "Thank you for playing!");
    engine::Transform* version = popup.transform().find("content/tfVersionNum");
    ASSERT_NE(version, nullptr);
    // A search backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with the translated word.
    EXPECT_EQ(version->gameObject().getComponent<UITextField>()->text.rfind(SharedUI::Translate("version"), 0), 0u);
    // The first pass checks a fresh popup and then leaves the list scrolled and moving; the second
    // pass finds out whether reopening resets it.
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_FLOAT_EQ(popup.creditsScroller->Offset().y, popup.creditsTopOffset);
        popup.creditsScroller->SetOffset({0, 0.6f});
        // A speed that survived the closing would move the list during the 30 frames of Open, and
        // the offset check would fail.
        popup.creditsScroller->SetOffsetVelocity({0, 3});
        Close();
        Open();
    }
}

// The credits list is longer than the panel: only the lines inside the scroller's area are drawn,
// and dragging it up brings the last line in.
TEST_F(Options, TheCreditsAreDrawnOnlyInsideThePanel) {
    Open();
    UIOptionsPopup& popup = *engine.find<UIOptionsPopup>(true);
    const engine::Aabb panel =
        popup.transform().find("content/Panel")->gameObject().getComponent<engine::render::Renderer>()->worldBounds();
    // A line counts as drawn when its text's alpha is above zero, which is how lines outside the
    // panel are told from those inside.
    const auto drawn = [&] {
        std::vector<const UITextField*> lines;
        for (const UITextField* field : {popup.tfProduction.get(), popup.tfDesign.get(), popup.tfProgramming.get(),
                                         popup.tf3DArt.get(), popup.tf2DArt.get(), popup.tfSound.get(), popup.tfQa.get(),
                                         popup.tfSpecial.get(), popup.tfLast.get(), popup.tfDevelopedBy.get()})
            if (field->TextMesh()->color().a > 0) lines.push_back(field);
        return lines;
    };
    const auto lines = drawn();
    EXPECT_FALSE(lines.empty());
    // Ten fields are looked at, so fewer than ten means that at least one is hidden.
    EXPECT_LT(lines.size(), 10u);
    for (const UITextField* field : lines) {
        const engine::Aabb box = field->TextMesh()->worldBounds();
        EXPECT_GE(box.min.y, panel.min.y) << field->text;
        EXPECT_LE(box.max.y, panel.max.y) << field->text;
    }
    EXPECT_EQ(popup.tfLast->TextMesh()->color().a, 0) << "the last line waits below the panel";
    // A larger y offset moves the list up; the frames after it let the scroller update which lines
    // are drawn.
    popup.creditsScroller->SetOffset({0, 0.8f});
    frames(2);
    EXPECT_GT(popup.tfLast->TextMesh()->color().a, 0) << "dragged up, the last line shows";
}

}  // namespace
