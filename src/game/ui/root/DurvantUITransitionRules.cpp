// The rule tables of the page changes: what each page or popup plays when it is left and when
// it is entered.

#include <algorithm>
#include <initializer_list>

#include "game/ads/DurvantInterstitialsManager.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/pages/UITrucksPage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

using Type = UIEnterExitAnimations::AnimationType;

namespace {

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Without a daily bonus manager the answer is false, so the rules carry on as if no update were
// forced.
bool ForceActiveMissionsUpdate() {
    const DurvantDailyBonusManager* dailyBonus = DurvantDailyBonusManager::Instance();
    return dailyBonus && dailyBonus->ForceActiveMissionsUpdate;
}

bool ShowFirstTimeMissionPopup() {
    const DurvantDailyBonusManager* dailyBonus = DurvantDailyBonusManager::Instance();
    return dailyBonus && dailyBonus->ShowFirstTimeMissionPopup;
}

// Looks the page up by its registered name and then takes the concrete component from its game
// object. The result is null when no such page is registered or when its object has no component
// of that type, so callers test it before use.
template <class Page>
Page* RegisteredPage(const UIManager& ui, std::string_view name) {
    UIPage* page = ui.GetPage(name);
    return page ? page->gameObject().getComponent<Page>() : nullptr;
}

}  // namespace

// A page without a row, such as "InGamePage", still gets the shared steps of OnPageExiting. The
// size is fixed in the header: with fewer rows than that the code still compiles, but the last row
// has an empty name and a null rule, which an empty page name would match and call.
const std::array<DurvantUITransitionManager::ExitRow, 10> DurvantUITransitionManager::kExitRules = {{
    {"InAppPage", &DurvantUITransitionManager::ExitInAppPage},
    {"OptionsPopup", &DurvantUITransitionManager::ExitOptionsPopup},
    {"RankingsPage", &DurvantUITransitionManager::ExitRankingsPage},
    {"RewardPage", &DurvantUITransitionManager::ExitRewardPage},
    {"WheelPopup", &DurvantUITransitionManager::ExitWheelPopup},
    {"CurrencyPopup", &DurvantUITransitionManager::ExitCurrencyPopup},
    {"GaragePage", &DurvantUITransitionManager::ExitGaragePage},
    {"TrucksPage", &DurvantUITransitionManager::ExitTrucksPage},
    {"StartPage", &DurvantUITransitionManager::ExitStartPage},
    {"FBFriendsPopup", &DurvantUITransitionManager::ExitFBFriendsPopup},
}};

// Holds the ten names of the exit table plus "InGamePage" and "SaveMePopup". "InGamePageDirectly"
// has no row, so a change reported under that name plays no enter rule.
const std::array<DurvantUITransitionManager::EnterRow, 12> DurvantUITransitionManager::kEnterRules = {{
    {"InAppPage", &DurvantUITransitionManager::EnterInAppPage},
    {"OptionsPopup", &DurvantUITransitionManager::EnterOptionsPopup},
    {"RankingsPage", &DurvantUITransitionManager::EnterRankingsPage},
    {"RewardPage", &DurvantUITransitionManager::EnterRewardPage},
    {"WheelPopup", &DurvantUITransitionManager::EnterWheelPopup},
    {"CurrencyPopup", &DurvantUITransitionManager::EnterCurrencyPopup},
    {"GaragePage", &DurvantUITransitionManager::EnterGaragePage},
    {"TrucksPage", &DurvantUITransitionManager::EnterTrucksPage},
    {"InGamePage", &DurvantUITransitionManager::EnterInGamePage},
    {"StartPage", &DurvantUITransitionManager::EnterStartPage},
    {"FBFriendsPopup", &DurvantUITransitionManager::EnterFBFriendsPopup},
    {"SaveMePopup", &DurvantUITransitionManager::EnterSaveMePopup},
}};

// Must run while the page being left is still the active one, because the exit rules send their
// messages to the active page. The caller then waits for the counter before it makes the change.
void DurvantUITransitionManager::OnPageExiting(std::string_view currentPageName, std::string_view nextPageName) {
    if (!FindReferences()) return;
    if (!uiRoot->IsMissionAnimationPlaying()) SetInputsDisabled(true);
    PlayExitPanelSound();
    // Has to come before the rules: the exits they start are then counted from zero, and a tween
    // left over from an earlier change can't hold up this one.
    UIEnterExitAnimations::ResetAnimationsCounter();
    if (SHOW_LOGS) engine::logInfo("************** OnPageExiting: ", currentPageName, " ", nextPageName);
    for (const ExitRow& row : kExitRules)
        if (row.current == currentPageName) (this->*row.rule)(nextPageName);
    // Covers every page that opens the currency popup. The in-app and garage rules leave their
    // bottom bar alone for that destination, since it is sent out here.
    if (nextPageName == "CurrencyPopup") BottomBar(Type::ExitNavBar);
    // Stays set until OnPageChanged has run the enter rule, so ButtonsCantWork also holds during
    // the wait between the two calls.
    isInTransition = true;
}

// Expects the UI manager to have made the change already: the enter rules look up the active page
// and the front popup and mean the new ones.
void DurvantUITransitionManager::OnPageChanged(std::string_view currentPageName, std::string_view pastPageName) {
    if (!FindReferences()) return;
    if (!uiRoot->IsMissionAnimationPlaying()) SetInputsDisabled(false);
    PlayEnterPanelSound();
    if (SHOW_LOGS)
        engine::logInfo("************** OnPageChanged: ", currentPageName, " ", pastPageName, " ",
                        ForceActiveMissionsUpdate() ? "True" : "False");
    for (const EnterRow& row : kEnterRules)
        if (row.current == currentPageName) (this->*row.rule)(pastPageName);
    if (pastPageName == "CurrencyPopup" && currentPageName == "GaragePage") BottomBar(Type::EnterNavBar);
    isInTransition = false;
}

// ---- Leaving

void DurvantUITransitionManager::ExitInAppPage(std::string_view next) {
    if (next != "CurrencyPopup") BottomBar(Type::ExitNavBar);
    if (next == "InGamePage") TopBar(Type::ExitNavBar);
    else if (next == "GaragePage") startRoutine("FadeDelayed", 0.3f);
    Page(Type::ExitPage);
}

void DurvantUITransitionManager::ExitOptionsPopup(std::string_view next) {
    // The top bar stays for these four because their enter rules don't play it in when the past
    // name is "OptionsPopup". A destination added here needs the same check on its enter side, or
    // the bar is missing or plays in twice.
    if (!IsOneOf(next, {"StartPage", "CurrencyPopup", "GaragePage", "TrucksPage"})) TopBar(Type::ExitNavBar);
    if (next == "StartPage") Home(Type::ExitNavBar);
    // The popup's move and its fade are separate types and both are counted, so the change waits
    // for whichever ends last.
    FrontPopup(Type::ExitPage);
    FrontPopup(Type::FadeOutPopup);
}

void DurvantUITransitionManager::ExitRankingsPage(std::string_view next) {
    TopBar(Type::ExitNavBar);
    Page(Type::ExitPage);
    // No fade for these three. EnterStartPage matches this: coming from the rankings it resets the
    // fade instead of playing it.
    if (!IsOneOf(next, {"StartPage", "CurrencyPopup", "FBFriendsPopup"})) Page(Type::FadeOut);
}

void DurvantUITransitionManager::ExitRewardPage(std::string_view next) {
    if (next != "WheelPopup") Home(Type::ExitNavBar);
    if (next == "TrucksPage") All(Type::FadeOut);
    Page(Type::ExitPage);
    // ExitRewardNavBar is not a counted type, so the page change waits for the ExitPage tweens
    // above but not for this one.
    All(Type::ExitRewardNavBar);
}

void DurvantUITransitionManager::ExitWheelPopup(std::string_view next) {
    if (!IsOneOf(next, {"StartPage", "CurrencyPopup", "RewardPage", "GaragePage"})) TopBar(Type::ExitNavBar);
    if (IsOneOf(next, {"RewardPage", "StartPage"})) Home(Type::ExitNavBar);
    FrontPopup(Type::ExitPage);
    FrontPopup(Type::FadeOutPopup);
}

void DurvantUITransitionManager::ExitCurrencyPopup(std::string_view next) {
    // Mirrors EnterCurrencyPopup, which brings the home part in after the same two pages.
    if (IsOneOf(next, {"StartPage", "RewardPage"})) Home(Type::ExitNavBar);
    if (IsOneOf(next, {"SaveMePopup", "DailyBonusSequencePopup"})) {
        // The reset has to stay ahead of TopBar. After it, the top bar's exit would lose its count
        // and the page could change while the bar is still moving.
        UIEnterExitAnimations::ResetAnimationsCounter();
        // EnterCurrencyPopup brought the top bar in for these same two popups, so it is taken away
        // again on the way back to them.
        TopBar(Type::ExitNavBar);
    }
    FrontPopup(Type::ExitPage);
    FrontPopup(Type::FadeOutPopup);
}

void DurvantUITransitionManager::ExitGaragePage(std::string_view next) {
    if (auto* garage = RegisteredPage<UIGaragePage>(*uiManager, "GaragePage")) {
        garage->SkipMissionPanelAnimation();
        garage->ClearSteppers();
    }
    // Each test names a different destination, so at most one of these blocks runs. For
    // "RankingsPage" the top bar leaves, everything fades, and then the bottom bar and the page
    // leave. For "CurrencyPopup" none of them applies and the top bar stays.
    if (next == "StartPage") {
        Home(Type::ExitNavBar);
        All(Type::FadeOut);
    }
    if (next == "RankingsPage") {
        TopBar(Type::ExitNavBar);
        All(Type::FadeOut);
    }
    if (next == "InGamePage") All(Type::FadeOut);
    if (next == "InGamePageDirectly") {
        TopBar(Type::ExitNavBar);
        All(Type::FadeOut);
    }
    if (next == "TrucksPage") All(Type::FadeOut);
    if (next != "CurrencyPopup") BottomBar(Type::ExitNavBar);
    // The change has not been made yet, so the active page is still the garage.
    ToActivePage("DeactivateWebArrows");
    Page(Type::ExitPage);
}

void DurvantUITransitionManager::ExitTrucksPage(std::string_view next) {
    if (auto* trucks = RegisteredPage<UITrucksPage>(*uiManager, "TrucksPage")) trucks->ClearSteppers();
    if (next == "RankingsPage") BottomBar(Type::ExitNavBar);
    // Between them the two branches fade the page for every destination except "CurrencyPopup" and
    // "OptionsPopup". EnterTrucksPage skips its general fade-in for the same two.
    if (next == "StartPage") {
        TopBar(Type::ExitNavBar);
        BottomBar(Type::ExitNavBar);
        Page(Type::FadeOut);
    } else if (!IsOneOf(next, {"CurrencyPopup", "OptionsPopup"})) {
        Page(Type::FadeOut);
    }
    if (next == "OptionsPopup") BottomBar(Type::ExitNavBar);
    if (next == "WheelPopup") BottomBar(Type::ExitNavBar);
    // A forced missions update sends the bottom bar out whatever comes next. Otherwise it stays
    // for destinations not named above, such as "GaragePage".
    if (ForceActiveMissionsUpdate()) BottomBar(Type::ExitNavBar);
    ToActivePage("DeactivateWebArrows");
    Page(Type::ExitPage);
}

void DurvantUITransitionManager::ExitStartPage(std::string_view next) {
    StartBar(Type::ExitNavBar);
    // "CurrencyPopup" is not in the list, so the page fades out for it, and EnterStartPage fades
    // it back in after that popup. After the five listed names it only resets the fade.
    if (!IsOneOf(next, {"GaragePage", "RankingsPage", "WheelPopup", "OptionsPopup", "FBFriendsPopup"}))
        Page(Type::FadeOut);
    if (next == "InGamePageDirectly") {
        TopBar(Type::ExitNavBar);
        All(Type::FadeOut);
    }
}

void DurvantUITransitionManager::ExitFBFriendsPopup(std::string_view next) {
    // EnterFBFriendsPopup leaves the top bar alone for the same three names; keep the two lists in
    // step.
    if (!IsOneOf(next, {"GaragePage", "CurrencyPopup", "StartPage"})) TopBar(Type::ExitNavBar);
    if (next == "StartPage") Home(Type::ExitNavBar);
    FrontPopup(Type::ExitPage);
    FrontPopup(Type::FadeOutPopup);
}

// ---- Entering

void DurvantUITransitionManager::EnterInAppPage(std::string_view past) {
    TopLeft(true, true);
    // The top bar is played in only where it was away: the home part after the reward page, the
    // whole bar after a run. After other pages it is left as it stands.
    if (past == "RewardPage") Home(Type::EnterNavBar);
    if (past == "InGamePage") TopBar(Type::EnterNavBar);
    Page(Type::FadeOut);
    BottomBar(Type::EnterNavBar);
    Page(Type::EnterPage);
}

void DurvantUITransitionManager::EnterOptionsPopup(std::string_view past) {
    // These three already show the bars, so only the popup itself plays. From the start page the
    // top bar is in place too and just the home part comes in; from anywhere else the borders and
    // the whole bar are needed.
    if (!IsOneOf(past, {"CurrencyPopup", "GaragePage", "TrucksPage"})) {
        if (past != "StartPage") {
            uiRoot->ShowUpperPageBorders(true);
            Common(true, true, true, false, false);
            TopBar(Type::EnterNavBar);
        } else {
            Common(true, true, true, false, false);
            Home(Type::EnterNavBar);
        }
    }
    FrontPopup(Type::EnterPage);
    FrontPopup(Type::FadeInPopup);
}

void DurvantUITransitionManager::EnterRankingsPage(std::string_view past) {
    Common(false, true, false, false, false);
    TopBar(Type::EnterNavBar);
    ToActivePage("ResetPageBeforeFriendsPopup");
    // ExitStartPage doesn't fade for "RankingsPage", so coming from there the fade is reset, not
    // played.
    if (!IsOneOf(past, {"StartPage", "CurrencyPopup"})) Page(Type::FadeIn);
    else PageReset(Type::FadeIn);
    Page(Type::EnterPage);
}

void DurvantUITransitionManager::EnterWheelPopup(std::string_view past) {
    if (!IsOneOf(past, {"StartPage", "CurrencyPopup", "RewardPage", "GaragePage", "TrucksPage"}))
        TopBar(Type::EnterNavBar);
    if (IsOneOf(past, {"RewardPage", "StartPage"})) {
        TopLeft(true, true);
        Home(Type::EnterNavBar);
    }
    FrontPopup(Type::EnterPage);
    FrontPopup(Type::FadeInPopup);
    // The popup change is done, so the front popup is the wheel again. With no popup open nothing
    // is sent.
    if (past == "CurrencyPopup")
        if (UIPopup* popup = uiManager->FrontPopup()) engine::broadcast(popup->gameObject(), "ShowNoMoreSpinPopup", false);
}

void DurvantUITransitionManager::EnterCurrencyPopup(std::string_view past) {
    // The home part comes in here and is sent out by ExitCurrencyPopup when the same page is next.
    if (IsOneOf(past, {"RewardPage", "StartPage"})) {
        TopLeft(true, true);
        Home(Type::EnterNavBar);
    }
    if (IsOneOf(past, {"SaveMePopup", "DailyBonusSequencePopup"})) {
        // The shared elements are set before the bar that carries them starts to move in.
        Common(true, true, true, false, false);
        TopBar(Type::EnterNavBar);
    }
    FrontPopup(Type::EnterPage);
    FrontPopup(Type::FadeInPopup);
}

void DurvantUITransitionManager::EnterGaragePage(std::string_view past) {
    if (past == "StartPage") {
        Home(Type::EnterNavBar);
        RefreshButtonsBar();
    }
    if (past == "InGamePage") {
        TopBar(Type::EnterNavBar);
        RefreshButtonsBar();
    }
    if (past == "RankingsPage") TopBar(Type::EnterNavBar);
    // "TrucksPage" is on this list only because it has its own fade-in further down; it must not
    // get both. Only the four popups return to the garage without a fade.
    if (!IsOneOf(past, {"OptionsPopup", "WheelPopup", "FBFriendsPopup", "TrucksPage", "CurrencyPopup"}))
        All(Type::FadeIn);
    if (past == "RewardPage") {
        TopLeft(true, true);
        Home(Type::EnterNavBar);
    }
    if (past == "OptionsPopup") Common(true, true, true, true, false);
    if (past == "InAppPage") TopLeft(true, true);
    // Coming back from these popups also restores the page borders and the background, which a
    // return from "OptionsPopup" leaves as they are.
    if (IsOneOf(past, {"WheelPopup", "FBFriendsPopup"})) {
        uiRoot->ShowPageBorders(true);
        Common(true, true, true, true, false);
        uiRoot->ShowOffgameBG(true);
    }
    if (past == "TrucksPage") All(Type::FadeIn);
    BottomBar(Type::EnterNavBar);
    Page(Type::EnterPage);
}

void DurvantUITransitionManager::RefreshButtonsBar() {
    // Held back while the daily bonus forces a missions update or shows its first mission popup.
    // With no daily bonus manager both checks are false and the message goes out.
    if (!ForceActiveMissionsUpdate() && !ShowFirstTimeMissionPopup()) ToActivePage("InitializeButtonsBarStatus");
}

void DurvantUITransitionManager::EnterTrucksPage(std::string_view past) {
    if (past == "RankingsPage") TopBar(Type::EnterNavBar);
    // Must match the destinations for which ExitTrucksPage skips the fade-out.
    if (!IsOneOf(past, {"CurrencyPopup", "OptionsPopup"})) Page(Type::FadeIn);
    if (past == "OptionsPopup") Common(true, true, true, true, false);
    if (past == "RewardPage") {
        TopLeft(true, true);
        Common(true, true, true, false, false);
        Home(Type::EnterNavBar);
        Page(Type::FadeIn);
    }
    if (past == "GaragePage") BottomBar(Type::EnterNavBar);  // the garage's exit sent it out
    Page(Type::EnterPage);
}

void DurvantUITransitionManager::EnterInGamePage(std::string_view) { Page(Type::EnterPage); }

void DurvantUITransitionManager::EnterFBFriendsPopup(std::string_view past) {
    // From "RankingsPage" the borders, the shared elements and the top bar all come in. From
    // "CurrencyPopup" the bar is left out, as that popup's exit kept it. From "GaragePage" neither
    // branch runs and only the popup plays.
    if (!IsOneOf(past, {"GaragePage", "StartPage"})) {
        uiRoot->ShowUpperPageBorders(true);
        Common(true, true, true, false, false);
        if (past != "CurrencyPopup") TopBar(Type::EnterNavBar);
    } else if (past == "StartPage") {
        TopLeft(true, true);
        Home(Type::EnterNavBar);
    }
    FrontPopup(Type::EnterPage);
    FrontPopup(Type::FadeInPopup);
}

void DurvantUITransitionManager::EnterSaveMePopup(std::string_view past) {
    // Undoes what EnterCurrencyPopup showed over this popup; its bar was sent out by
    // ExitCurrencyPopup. After any other page nothing was added, so nothing is hidden.
    if (past != "CurrencyPopup") return;
    TopLeft(false, false);
    Common(false, false, false, false, false);
}

// The reward page comes in first from the run, and again from its popups and its second step.
void DurvantUITransitionManager::EnterRewardPage(std::string_view past) {
    // The full entry in the else branch needs both the first step and a page not yet entered. A
    // return from the wheel during the first step therefore lands here, because alreadyEntered was
    // set the first time.
    if (!UIRewardPage::firstStep || UIRewardPage::alreadyEntered) {
        RewardPageCommonEntry(past);
        RewardPageWheelReturn(past);
        if (UIPage* page = uiManager->ActivePage()) {
            engine::Transform& pageTransform = page->transform();
            for (const char* path : {"CenterScreenAnchor/AnimAnchor", "CenterScreenAnchor/MissionRewardPanel"})
                if (engine::Transform* part = pageTransform.find(path))
                    engine::send(part->gameObject(), "StartEnterExitAnimation", Type::EnterPage);
        }
        Page(Type::NextPageStepEnter);
        // The name must match the object under the UI root letter for letter; if it isn't found,
        // the bar is skipped without a message.
        if (engine::Transform* bar = uiRoot->transform().find("RewarBottomBar"))
            engine::broadcast(bar->gameObject(), "StartEnterExitAnimation", Type::NextPageStepEnter);
    } else {
        UIRewardPage::alreadyEntered = true;
        uiRoot->ShowRewardBarLeftButtons(true);
        RewardPageCommonEntry(past);
        AllReset(Type::EnterRewardNavBar);
        All(Type::EnterRewardNavBar);
        RewardPageWheelReturn(past);
        Page(Type::EnterPage);
    }
    ToActivePage("RefreshSpinWheelButton");
}

void DurvantUITransitionManager::RewardPageCommonEntry(std::string_view past) {
    // Three cases: after the currency popup only the home part moves, after the wheel nothing does
    // because the bar never left, and after anything else the whole bar and the fade play.
    if (past == "CurrencyPopup") {
        TopLeft(false, true);
        Home(Type::EnterNavBar);
    } else if (past != "WheelPopup") {
        TopBar(Type::EnterNavBar);
        All(Type::FadeIn);
    }
}

void DurvantUITransitionManager::RewardPageWheelReturn(std::string_view past) {
    if (past == "WheelPopup") {
        Common(true, false, true, false, false);
        uiRoot->ShowUpperPageBorders(true);
        uiRoot->ShowOffgameBG(true);
    }
    // Runs for every past page, not just the wheel, so the reward page never keeps the bottom
    // borders of the page before it.
    uiRoot->ShowBottomPageBorders(false);
}

// The start page after loading ("init") and when coming back to it. Its animations all start 0.7 s
// earlier than their records say.
void DurvantUITransitionManager::EnterStartPage(std::string_view past) {
    // StartEnterExitAnimation adds this shared value to every delay it works out, so it must be 0
    // again at the end. An early return in between would shift all later animations too.
    delayFactor = -0.7f;
    if (past == "init") {
        uiRoot->ShowRewardBar(false, true);
        StartBar(Type::EnterPage);
        StartBar(Type::EnterNavBar);
        // The flag only matters on the "init" entry, but it is cleared below on either path.
        if (!missionsFromStartPage) Page(Type::FadeIn);
        uiRoot->ShowPageBorders(false);
        uiRoot->ShowMainLogo(true);
        TopLeft(false, false);
        Common(true, false, true, false, false);
        uiRoot->ShowUpperPageBorders(true);
        OnMoveTopNavBar(Type::EnterNavBar, 1.5f);
        // The sum is 0.8 s, the same shift the top bar gets above on top of its record's delay. It
        // is worked out now, because delayFactor is 0 again by the time the routine wakes.
        startRoutine("PlayEnterPanelSoundDelayed", delayFactor + 1.5f);
    } else {
        Common(true, false, true, false, false);
        uiRoot->ShowUpperPageBorders(true);
        uiRoot->ShowMainLogo(false);
        OnMoveStartPageNavBar(Type::EnterNavBar, -1.5f);
        // Only the currency popup's entry follows a fade-out that has to be played back; after
        // other pages the fade is put straight to its end.
        if (past == "CurrencyPopup") Page(Type::FadeIn);
        else PageReset(Type::FadeIn);
        // Sits in the return branch, so loading the game never triggers it. Without an
        // interstitials manager the step is skipped.
        if (DurvantInterstitialsManager* interstitials = DurvantInterstitialsManager::Instance())
            interstitials->TriggerInterstitial(DurvantInterstitialsManager::TriggerPoint::BackToMainScreen);
        ToActivePage("RefreshVideoButton", true);
    }
    ToActivePage("RefreshSpinWheelButton");
    missionsFromStartPage = false;
    delayFactor = 0;
}
