/*
 * Drives the rank box through a run from three pieces of state: the row to beat, the queue of rows
 * after it, and a queue of swaps still to be shown. WaitForScores fills the first two once the
 * fetched scores are ready, and only then does update begin to compare the shown distance with the
 * row to beat. A passed row moves the target on at once and queues an old/new pair, while
 * SwapAnimation shows the pairs one at a time, so the pictures may lag behind the chase.
 * OnSwapAnimationFinished must be called at the end of each transition, as it starts the next pair
 * or settles the box on the current target. Starting and finishing a run both stop the routines
 * and empty the queues.
 */
#include "game/progression/DurvantIngameHiScoreCheck.h"

#include <algorithm>
#include <memory>

#include "core/Asserts.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/PlayFabManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/UISharedData.h"
#include "game/traffic/DurvantFBFriendsSpawner.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/SocialUILink.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

using QxSocialApiUtils::LoginType;

void DurvantIngameHiScoreCheck::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantIngameHiScoreCheck woke");
    instance_ = this;
    ranksVisibilityByPosition = {{Position::Focus, false}, {Position::Enter, false}};
}

// Clears the pointer only when it names this object, so destroying another instance leaves the
// registered one reachable.
void DurvantIngameHiScoreCheck::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DurvantIngameHiScoreCheck::SetUIReferences(UIIngamePage* page, UIIngameRanks* ranks) {
    ingamePage = page;
    // The shared data supplies the distance; until it is found, ShownDistance answers 0.
    if (UIRoot* root = UIRoot::Instance()) uiSharedData = root->getComponent<UISharedData>();
    if (!ingameRanks) ingameRanks = ranks;
}

// ---- Getters

std::string DurvantIngameHiScoreCheck::NextOpponentsName() const {
    return currentScoreToBeat ? currentScoreToBeat->Name : std::string();
}

std::int64_t DurvantIngameHiScoreCheck::NextOpponentsScore() const {
    return currentScoreToBeat ? currentScoreToBeat->Score : 0;
}

// With a score of 1500 and a shown distance of 1200 this gives 300. Without a row to beat the
// score counts as 0, so the result is the distance negated.
std::int64_t DurvantIngameHiScoreCheck::MetersToBeatNextOpponent() const {
    return NextOpponentsScore() - static_cast<std::int64_t>(ShownDistance());
}

bool DurvantIngameHiScoreCheck::IsNextOpponentFacebookFriend() const {
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    return currentScoreToBeat && social && social->IsLoggedIn() && facebook && facebook->IsLoggedIn() &&
           currentScoreToBeat->LoginType == LoginType::Facebook && facebook->UserIsFriend(currentScoreToBeat->LoginTypeId);
}

// Compares the record ids, not the login type or name, so it works for whichever service the
// player used.
bool DurvantIngameHiScoreCheck::IsNextOpponentMe() const {
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    return currentScoreToBeat && social && social->IsLoggedIn() && currentScoreToBeat->Id == social->UserLoginData().Id();
}

int DurvantIngameHiScoreCheck::ShownDistance() const {
    const UISharedData* shared = uiSharedData.get();
    return shared ? shared->InterfaceDistance() : 0;
}

// ---- Run start and end

void DurvantIngameHiScoreCheck::OnGameplayStarted() {
    if (!ingameRanks)
        if (UIIngamePage* page = UIIngamePage::Instance())
            SetUIReferences(page, SharedUI::ChildComponent<UIIngameRanks>(page->gameObject(), "Ranks"));
    // A WaitForScores still polling from an earlier start would otherwise run beside the new one
    // and fill the queue a second time.
    stopAllRoutines();
    // isInGameplay stays false until WaitForScores has a row to beat, which keeps update idle
    // while the scores are awaited.
    isInGameplay = hasReachedTopOfTheLeaderboard = isPlayingSwapAnimation = false;
    better_hiScoresQueue.clear();
    swapDataQueue.clear();
    currentScoreToBeat.reset();
    if (UIIngameRanks* ranks = ingameRanks.get()) ranks->ResetPositions();
    HideBothRanks();
    startRoutine("WaitForScores");
}

// The row to beat is not reset here, so the getters can still report the last unbeaten opponent
// after the run; the next start clears it.
void DurvantIngameHiScoreCheck::OnGameplayFinished() {
    stopAllRoutines();
    better_hiScoresQueue.clear();
    swapDataQueue.clear();
    hasReachedTopOfTheLeaderboard = isPlayingSwapAnimation = false;
    HideBothRanks();
    isInGameplay = false;
}

engine::Routine DurvantIngameHiScoreCheck::WaitForScores() {
    for (;;) {
        const QxSocialApiManager* social = QxSocialApiManager::Instance();
        const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
        // Polls once per frame until the scores are ready and no tutorial is active. A missing
        // tutorial manager counts as no tutorial, but a missing social manager keeps the routine
        // waiting.
        if (social && social->ScoresForIngameAreReady() && !(tutorial && tutorial->TutorialActive())) break;
        co_await engine::endOfFrame();
    }
    // Not null here: the loop ended on a non-null instance and the routine has not been suspended
    // since.
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    reverseOrderedScores = social->LastRequestedScores();
    // Descending rank numbers put the easiest rival first: ranks 3, 12, 7 become 12, 7, 3. Rows of
    // equal rank keep their fetched order.
    std::ranges::stable_sort(reverseOrderedScores, [](const ScoreData& a, const ScoreData& b) { return a.Rank > b.Rank; });
    better_hiScoresQueue.assign(reverseOrderedScores.begin(), reverseOrderedScores.end());
    if (!better_hiScoresQueue.empty()) {
        // The target leaves the queue, so an empty queue later means that the row to beat is the
        // last one.
        currentScoreToBeat = better_hiScoresQueue.front();
        better_hiScoresQueue.pop_front();
    }
    ShowRank(Position::Focus, true);
    if (UIIngameRanks* ranks = ingameRanks.get()) ranks->ShowMeters(Position::Focus);
    if (currentScoreToBeat) {
        SetOpponentToBeatRank(*currentScoreToBeat);
        isInGameplay = bothRanksAreVisible = true;
        const UIManager* ui = UIManager::Instance();
        if (ui && ui->ActivePageName() == "IngamePage")
            if (UIIngamePage* page = ingamePage.get()) {
                const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
                page->ShowFBAdvise(facebook && facebook->IsLoggedIn());
            }
    } else {
        // With no rows fetched, the Focus box shown above is hidden again and update stays idle
        // for the whole run.
        HideBothRanks();
        bothRanksAreVisible = isInGameplay = false;
    }
    // Reached only after the wait above and also without rows, so the friends spawner is
    // initialized when the scores are ready, even if the list is empty.
    if (!gameplayManager)
        if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
            gameplayManager = managers->getComponent<DurvantGameplay>();
    if (DurvantGameplay* gameplay = gameplayManager.get())
        if (auto* friends = gameplay->getComponent<DurvantFBFriendsSpawner>()) friends->Initialize();
}

// ---- The chase

void DurvantIngameHiScoreCheck::update() {
    if (!isInGameplay) return;
    if (currentScoreToBeat && !hasReachedTopOfTheLeaderboard) {
        // The test is strict: a score of 1500 shows 0 meters at 1500 and is passed at 1501. One
        // row is handled per frame, so a jump past three rows takes three frames. The meters are
        // not refreshed during a swap, because SwapAnimation has hidden them.
        if (currentScoreToBeat->Score < static_cast<std::int64_t>(ShownDistance())) TriggerSwap();
        else if (!isPlayingSwapAnimation)
            if (UIIngameRanks* ranks = ingameRanks.get())
                ranks->UpdateMeters(Position::Focus, static_cast<int>(MetersToBeatNextOpponent()));
    }
    if (!bothRanksAreVisible)
        if (UIIngameRanks* ranks = ingameRanks.get()) {
            ranks->HideRank(Position::Focus);
            ranks->HideRank(Position::Enter);
        }
}

// Needs a row to beat, which update has checked. With 12 as target and 7, 3 queued, passing 12
// makes 7 the target and queues the pair 12/7; passing 3 finds the queue empty and ends the chase.
void DurvantIngameHiScoreCheck::TriggerSwap() {
    // A copy, since both paths below overwrite or reset currentScoreToBeat before the passed row
    // is stored in a swap.
    const ScoreData passed = *currentScoreToBeat;
    if (better_hiScoresQueue.empty()) {
        OnReachedLeaderboardTop(passed);
        return;
    }
    currentScoreToBeat = better_hiScoresQueue.front();
    better_hiScoresQueue.pop_front();
    swapDataQueue.push_back({passed, *currentScoreToBeat});
    StartSwapAnimation();
}

void DurvantIngameHiScoreCheck::OnReachedLeaderboardTop(const ScoreData& lastPassed) {
    hasReachedTopOfTheLeaderboard = true;
    currentScoreToBeat.reset();
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    // A made-up row stands for the player in the last swap. Its login type and id let
    // GetOpponentsPicture recognize the player's own record and choose the matching picture.
    ScoreData player;
    if (social) {
        player.Id = social->UserLoginData().Id();
        player.LoginType = social->UserLoginData().Type();
    }
    player.Name = PlayerName();
    player.Rank = 1;
    if (player.LoginType == LoginType::Facebook && facebook) player.LoginTypeId = facebook->UserId();
    swapDataQueue.push_back({lastPassed, player});
    StartSwapAnimation();
}

// While a swap plays, a new pair just waits in swapDataQueue; OnSwapAnimationFinished calls this
// again after clearing the flag.
void DurvantIngameHiScoreCheck::StartSwapAnimation() {
    if (!isPlayingSwapAnimation) startRoutine("SwapAnimation");
}

engine::Routine DurvantIngameHiScoreCheck::SwapAnimation() {
    isPlayingSwapAnimation = true;
    QRT::Core::Asserts::Assert(!swapDataQueue.empty(), "a rank swap started without a swap queued");
    while (!bothRanksAreVisible) co_await engine::endOfFrame();
    if (swapDataQueue.empty()) co_return;
    const SwapData swap = swapDataQueue.front();
    swapDataQueue.pop_front();
    UIIngameRanks* ranks = ingameRanks.get();
    // Without a box no transition would report its end, so the end is reported here. Otherwise the
    // playing flag would stay set and the remaining pairs would never be taken.
    if (!ranks) {
        OnSwapAnimationFinished();
        co_return;
    }
    // The passed row starts in Focus and its successor in Enter; the transition exchanges them.
    // The 0 meters are placeholders, hidden below.
    ranks->SetRank(Position::Focus, swap.old_better.Rank, swap.old_better.Name, 0, GetOpponentsPicture(swap.old_better));
    ranks->SetRank(Position::Enter, swap.new_better.Rank, swap.new_better.Name, 0, GetOpponentsPicture(swap.new_better));
    ShowRank(Position::Focus, true);
    ShowRank(Position::Enter, true);
    ranks->HideMeters(Position::Focus);
    ranks->HideMeters(Position::Enter);
    ranks->PlayTransitionAnimation();
}

// An animation end after the run's end finds no chase and changes nothing.
void DurvantIngameHiScoreCheck::OnSwapAnimationFinished() {
    if (!isPlayingSwapAnimation) return;
    isPlayingSwapAnimation = false;
    // Pending pairs go first, even when the top is already reached, so every passed row gets its
    // transition before the box settles.
    if (!swapDataQueue.empty()) {
        StartSwapAnimation();
        return;
    }
    UIIngameRanks* ranks = ingameRanks.get();
    if (!ranks) return;
    // Nobody is left to chase, so the player takes the Focus box with rank 1 and no meters.
    if (hasReachedTopOfTheLeaderboard) {
        ShowRank(Position::Enter, false);
        const SocialUILink* social = SocialUILink::Installed();
        ranks->SetRank(Position::Focus, 1, PlayerName(), 0, social ? social->GetPicture() : defaultUserPicture);
        ranks->HideMeters(Position::Focus);
        return;
    }
    ShowRank(Position::Focus, true);
    ShowRank(Position::Enter, false);
    ranks->ShowMeters(Position::Focus);
    ranks->ShowMeters(Position::Enter);
    // The swap queue is empty here, so the live target is the row that the last transition brought
    // in.
    if (currentScoreToBeat) SetOpponentToBeatRank(*currentScoreToBeat);
}

void DurvantIngameHiScoreCheck::ShowRanksBackAgain() {
    if (!isInGameplay) return;
    bothRanksAreVisible = true;
    // Shows just the positions that ShowRank last recorded as shown, so a hidden Enter box stays
    // hidden.
    for (const auto& [position, shown] : ranksVisibilityByPosition)
        if (shown)
            if (UIIngameRanks* ranks = ingameRanks.get()) ranks->ShowRank(position);
}

// The row must be the current target: rank and name come from it, but meters and picture are read
// from currentScoreToBeat.
void DurvantIngameHiScoreCheck::SetOpponentToBeatRank(const ScoreData& row) {
    UIIngameRanks* ranks = ingameRanks.get();
    if (!ranks) return;
    ranks->ShowRank(Position::Focus);
    ranks->SetRank(Position::Focus, row.Rank, row.Name, static_cast<int>(MetersToBeatNextOpponent()),
                   GetCurrentOpponentsPicture());
}

void DurvantIngameHiScoreCheck::ShowRank(Position position, bool shown) {
    // Recorded even without a rank box, so ShowRanksBackAgain can apply it once there is one.
    ranksVisibilityByPosition[position] = shown;
    if (UIIngameRanks* ranks = ingameRanks.get()) shown ? ranks->ShowRank(position) : ranks->HideRank(position);
}

void DurvantIngameHiScoreCheck::HideBothRanks() {
    ShowRank(Position::Focus, false);
    ShowRank(Position::Enter, false);
}

// The social network's own user name is not read yet: a social login's record carries the name.
std::string DurvantIngameHiScoreCheck::PlayerName() const {
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    return social ? social->UserLoginData().Name() : std::string();
}

// ---- Pictures

engine::render::Sprite DurvantIngameHiScoreCheck::GetCurrentOpponentsPicture() const {
    // Unlike GetOpponentsPicture, this does not replace the player's own Facebook row with the
    // picture of the social link.
    if (!currentScoreToBeat) return defaultUserPicture;
    switch (currentScoreToBeat->LoginType) {
        case LoginType::Facebook: return FacebookAvatar(currentScoreToBeat->LoginTypeId);
        case LoginType::Guest: return GuestPicture(*currentScoreToBeat);
        case LoginType::Google: break;
    }
    return defaultUserPicture;
}

engine::render::Sprite DurvantIngameHiScoreCheck::GetOpponentsPicture(const std::optional<ScoreData>& row) const {
    if (!row) return defaultUserPicture;
    switch (row->LoginType) {
        case LoginType::Facebook: {
            const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
            // The player's own row prefers the picture of the installed social link and falls back
            // to the avatar lookup used for other rows.
            if (facebook && facebook->IsLoggedIn() && row->LoginTypeId == facebook->UserId())
                if (const SocialUILink* social = SocialUILink::Installed()) return social->GetPicture();
            return FacebookAvatar(row->LoginTypeId);
        }
        case LoginType::Guest: return GuestPicture(*row);
        case LoginType::Google: break;
    }
    return defaultUserPicture;
}

// Three fixed ids have a picture of their own; any other guest gets the default one.
engine::render::Sprite DurvantIngameHiScoreCheck::GuestPicture(const ScoreData& row) const {
    if (row.Id == "fake_id_00") return blueUserPicture;
    if (row.Id == "fake_id_01") return pinkUserPicture;
    if (row.Id == "fake_id_02") return greenUserPicture;
    return defaultUserPicture;
}

// The leaderboard wrapper's avatar of the row when it has it already, else the default one; a
// picture still to come is kept by the wrapper for a later call.
engine::render::Sprite DurvantIngameHiScoreCheck::FacebookAvatar(const std::string& loginTypeId) const {
    // Shared with the callback because that may run after this method has returned, when a plain
    // local would be gone. Only an icon delivered during the call is seen by the return below.
    auto picture = std::make_shared<engine::render::Sprite>();
    if (PlayFabManager* wrapper = PlayFabManager::Instance())
        wrapper->GetFbIcon(loginTypeId, [picture](const engine::render::Sprite& icon) { *picture = icon; });
    return picture->texture ? *picture : defaultUserPicture;
}
