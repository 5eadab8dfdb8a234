#include "AutoplayOnline.h"

#include <cstdio>
#include <thread>

#include "AutoplayFinger.h"
#include "AutoplaySupport.h"
#include "game/online/QxSocialApiManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "game/ui/popups/UIFBFriendsPopup.h"
#include "game/ui/popups/UIFBGiftPopup.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

using namespace autoplay;

namespace {

constexpr int kRiseFrames = 50;        // a popup or page has risen into view
constexpr int kAnswerEveryFrames = 15;
constexpr int kTapPatience = 60 * 10;  // steps a button waits for a tap to reach it
constexpr int kTapLandsFrames = 10;    // after a tap, before what it asked for is looked at
// Real time for the friends list or a board to come: past the game's own 20 s time-out.
constexpr auto kListLimit = std::chrono::seconds(22);
constexpr int kPauseSeconds = 31;      // between rounds: past the game's 30 s mailbox check
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kFriendsButton = "UIManager/UI/StartPage/AnchorBottomRight/btFBFriends";
constexpr const char* kRankingsButton = "UIManager/UI/StartPage/AnchorBottomRight/btRankings";

constexpr const char* kHomeButton = "UIManager/UI/TopLeftObjects/btHome";
constexpr const char* kGiftPopup = "UIManager/UI/FBGiftReceivedPopup";

std::string RowText(const engine::GameObject& row, std::string_view path) {
    const auto* field = SharedUI::ChildComponent<UITextField>(row, path);
    return field ? field->text : std::string();
}

template <typename Component>
Component* Find(std::string_view path) {
    engine::GameObject* object = engine::findObject(path);
    return object ? object->getComponent<Component>() : nullptr;
}

int Fuel() {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    return fuel ? fuel->Fuel() : -1;
}

}  // namespace

AutoplayOnline::AutoplayOnline(double seconds)
    : deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds))) {}

void AutoplayOnline::EnterPhase(Phase phase) {
    phase_ = phase;
    phaseFrames_ = 0;
    waitStarted_ = std::chrono::steady_clock::now();
}

bool AutoplayOnline::WaitedTooLong() const { return std::chrono::steady_clock::now() - waitStarted_ > kListLimit; }

// A frame of game time takes as long in real time: what the back end does runs on its clock.
void AutoplayOnline::KeepToRealTime() {
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrame));
    std::this_thread::sleep_until(lastFrame_ + frame);
    lastFrame_ = std::chrono::steady_clock::now();
}

double AutoplayOnline::FrameSeconds() const { return phase_ == Phase::Pause ? 1.0 : kFrame; }

void AutoplayOnline::Step() {
    TheFinger().Lift();
    ReportTakenGift();
    if (phase_ == Phase::Done) return;
    if (releaseBack_) {
        engine::input().releaseKey(engine::Key::Escape);
        releaseBack_ = false;
    }
    if (std::chrono::steady_clock::now() > deadline_) {
        EnterPhase(Phase::Done);
        return;
    }
    ++phaseFrames_;
    if (phase_ == Phase::Friends || phase_ == Phase::Rankings) KeepToRealTime();
    if (AnswerPopups()) return;
    switch (phase_) {
        case Phase::Waiting: WaitForTheStartPage(); break;
        case Phase::OpenFriends:
            if (Press(kFriendsButton)) EnterPhase(Phase::Friends);
            else if (phaseFrames_ > kTapPatience) EnterPhase(Phase::OpenRankings);
            break;
        case Phase::Friends: FriendsStep(); break;
        case Phase::Closing:  // the friends popup, by the back key (its panel covers the home button)
            if (!FrontPopup().empty()) {
                if (phaseFrames_ % kAnswerEveryFrames == 1) TapBack();
            } else if (ActivePage() == "StartPage") {
                EnterPhase(Phase::OpenRankings);
            }
            break;
        case Phase::OpenRankings:
            board_ = 0;
            boardsRead_ = 0;
            // A gift comes once its sender has raced: boards read after it show the sender's scores.
            boardsAfterGift_ = giftsTaken_ > 0;
            if (Press(kRankingsButton)) EnterPhase(Phase::Rankings);
            else if (phaseFrames_ > kTapPatience) EnterPhase(Phase::Done);
            break;
        case Phase::Rankings: RankingsStep(); break;
        case Phase::Back:
            if (!FrontPopup().empty()) {
                if (phaseFrames_ % kAnswerEveryFrames == 0) TapBack();
            } else if (ActivePage() != "StartPage") {
                if (phaseFrames_ % kAnswerEveryFrames == 0) Press(kHomeButton);
            } else {
                EnterPhase(Met() ? Phase::Done : Phase::Pause);
            }
            break;
        case Phase::Pause:
            if (phaseFrames_ > kPauseSeconds) EnterPhase(Phase::OpenFriends);
            break;
        case Phase::Done: break;
    }
}

// The back key, pressed now and let go next frame: it closes the popup in front.
void AutoplayOnline::TapBack() {
    engine::input().pressKey(engine::Key::Escape);
    releaseBack_ = true;
}

// A received gift is accepted once risen; any other popup but ours is answered by the rule, or
// by the back key when it has none of the rule's buttons.
bool AutoplayOnline::AnswerPopups() {
    const std::string front = FrontPopup();
    if (front != popup_) {
        popup_ = front;
        popupFrames_ = 0;
        giftPressed_ = false;
    }
    ++popupFrames_;
    if (front.empty() || front == "FBFriendsPopup" || front == "LoadingPopup") return false;
    if (phase_ == Phase::Closing && front != "FBGiftReceivedPopup") return false;
    if (popupFrames_ >= kRiseFrames && popupFrames_ % kAnswerEveryFrames == 0) {
        if (front == "FBGiftReceivedPopup") TakeGift();
        else if (UIPopup* popup = UIManager::Instance()->FrontPopup(); popup && AnswerByRule(*popup).empty())
            TapBack();  // an advice that a tap anywhere closes
    }
    return true;
}

// One press for each gift popup shown; its send-back counts as a gift sent.
void AutoplayOnline::TakeGift() {
    if (giftPressed_) return;
    const auto* gift = Find<UIFBGiftPopup>(kGiftPopup);
    const bool sendsBack = gift && gift->SendsFuelBack();
    const int before = Fuel();
    std::string accept = kGiftPopup;
    accept += "/content/AcceptButton";
    if (!Press(accept)) return;
    giftPressed_ = true;
    ++giftsTaken_;
    giftsSent_ += sendsBack;
    giftFuelBefore_ = before;
    giftSentBack_ = sendsBack;
    giftReportIn_ = 2;  // lifted at the next step, released in its frame
}

void AutoplayOnline::ReportTakenGift() {
    if (giftReportIn_ == 0 || --giftReportIn_ > 0) return;
    std::printf("gift: taken fuel_before=%d fuel=%d sent_back=%d\n", giftFuelBefore_, Fuel(), giftSentBack_ ? 1 : 0);
    std::fflush(stdout);
}

// The start page, once the back end's login has come.
void AutoplayOnline::WaitForTheStartPage() {
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    if (ActivePage() != "StartPage" || !social || !social->IsLoggedIn() || phaseFrames_ < kRiseFrames) return;
    if (!introduced_) {
        introduced_ = true;
        const auto& login = social->SessionLoginData();
        std::printf("online: id=%s name=\"%s\" login=%s\n", login.Id().c_str(), login.Name().c_str(),
                    QxSocialApiUtils::LoginTypeName(login.Type()));
        std::fflush(stdout);
    }
    EnterPhase(Phase::OpenFriends);
}

// Each friend's row not yet gifted gets its gift, once the list is in.
void AutoplayOnline::FriendsStep() {
    const auto* popup = Find<UIFBFriendsPopup>("UIManager/UI/FBFriendsPopup");
    const bool shown = popup && FrontPopup() == "FBFriendsPopup";
    if (!shown || phaseFrames_ < kRiseFrames || popup->StillLoading()) {
        if (WaitedTooLong()) EnterPhase(Phase::Closing);
        return;
    }
    // One tap a while: each release lands, and its row turns off, before the next.
    if (phaseFrames_ % kAnswerEveryFrames != 0) return;
    for (const auto& row : popup->FriendRows()) {
        auto* button = row ? SharedUI::ChildComponent<UIButton>(*row, "InviteButton") : nullptr;
        if (!button || !button->gameObject().activeInHierarchy() || button->State() == UIButton::StateType::Disabled)
            continue;
        if (!TheFinger().Tap(*button, "FBFriendsPopup/" + RowText(*row, "player_name") + "/InviteButton")) continue;
        ++giftsSent_;
        std::printf("gift: sent to=\"%s\"\n", RowText(*row, "player_name").c_str());
        std::fflush(stdout);
        return;
    }
    EnterPhase(Phase::Closing);
}

// Each location's board in turn, from the page's location buttons, read once the back end has
// served its rows; then back to the start page.
void AutoplayOnline::RankingsStep() {
    if (ActivePage() != "RankingsPage" || board_ >= kLocationNames.size()) {
        if (board_ >= kLocationNames.size()) {
            allBoardsAfterGift_ = allBoardsAfterGift_ || (boardsAfterGift_ && boardsRead_ == kLocationNames.size());
            EnterPhase(Phase::Back);
        } else if (WaitedTooLong()) {
            EnterPhase(Phase::Back);
        }
        return;
    }
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    const auto* page = Find<UIRankingsPage>("UIManager/UI/RankingsPage");
    if (phaseFrames_ == kRiseFrames) {
        std::string button = "UIManager/UI/RankingsPage/Locations/location";
        button += std::to_string(board_ + 1);
        if (!Press(button)) phaseFrames_ = kRiseFrames - 1;  // again at the next step
        return;
    }
    // The tap's release lands at the next step and asks for the board: the rows shown until
    // then are the last board's.
    if (phaseFrames_ < kRiseFrames + kTapLandsFrames) return;
    const auto* served = social ? social->RankingPageRows() : nullptr;
    const bool shown = page && served && page->RankElements().size() == served->size() &&
                       !UIManager::Instance()->IsPopupInStack("LoadingPopup");
    if (shown) {
        ReadBoard();
        ++boardsRead_;
    }
    if (shown || WaitedTooLong()) {
        ++board_;
        phaseFrames_ = kRiseFrames - 1;
        waitStarted_ = std::chrono::steady_clock::now();
    }
}

void AutoplayOnline::ReadBoard() {
    const auto* page = Find<UIRankingsPage>("UIManager/UI/RankingsPage");
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    const std::string ownName = social ? social->SessionLoginData().Name() : std::string();
    std::string rows;
    for (const auto& row : page->RankElements()) {
        if (!row) continue;
        const std::string player = RowText(*row, "player_name");
        if (!rows.empty()) rows += '|';
        rows += player + ':' + RowText(*row, "best_meters");
        // Another player's row: a name that is not the start of ours (the page shortens names).
        if (!player.empty() && !ownName.starts_with(player)) rivals_[board_] = true;
    }
    if (rows_[board_] == rows) return;
    rows_[board_] = rows;
    std::printf("rankings: location=%s rows=\"%s\"\n", kLocationNames[board_], rows.c_str());
    std::fflush(stdout);
}

bool AutoplayOnline::Met() const {
    bool rival = false;
    for (bool seen : rivals_) rival = rival || seen;
    return rival && giftsSent_ > 0 && giftsTaken_ > 0 && allBoardsAfterGift_;
}

std::string AutoplayOnline::Summary() const {
    int rivals = 0;
    for (bool seen : rivals_) rivals += seen;
    char line[256];
    std::snprintf(line, sizeof line, "online: rivals=%d gifts_sent=%d gifts_taken=%d fuel=%d met=%d\n", rivals,
                  giftsSent_, giftsTaken_, Fuel(), Met() ? 1 : 0);
    return line;
}
