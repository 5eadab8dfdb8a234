#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "game/online/QxSocialApiUtils.h"
#include "game/ui/shared/UIIngameRanks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"

class DurvantGameplay;
class UIIngamePage;
class UISharedData;

// The in-run chase of better leaderboard scores: the rows the leaderboard wrapper fetched last,
// from the largest rank number to the best, each shown in the in-run rank box until the shown
// distance passes it; a swap animation brings in the next one, and after the best row the box
// shows the player as rank 1. Kept across scene loads; the pages that start and end runs drive it.
class DurvantIngameHiScoreCheck : public engine::Component {
public:
    using ScoreData = QxSocialApiUtils::ScoreData;
    using Position = UIIngameRanks::Position;

    struct SwapData {
        ScoreData old_better;  // the row just passed
        ScoreData new_better;  // the row now to beat
    };

    static void describe(auto& c) {
        c.routine("WaitForScores", &DurvantIngameHiScoreCheck::WaitForScores);
        c.routine("SwapAnimation", &DurvantIngameHiScoreCheck::SwapAnimation);
    }

    static DurvantIngameHiScoreCheck* Instance() { return instance_; }

    // Scene data: the pictures of rows without one of their own and of the three guest rivals.
    engine::render::Sprite defaultUserPicture, blueUserPicture, pinkUserPicture, greenUserPicture;

    bool IsInGameplay() const { return isInGameplay; }
    bool HasReachedTopOfTheLeaderboard() const { return hasReachedTopOfTheLeaderboard; }
    // The row to beat; callers test IsInGameplay and HasReachedTopOfTheLeaderboard first, and get
    // an empty name and 0 when there is none.
    std::string NextOpponentsName() const;
    std::int64_t NextOpponentsScore() const;
    std::int64_t MetersToBeatNextOpponent() const;
    engine::render::Sprite NextOpponentsPicture() const { return GetCurrentOpponentsPicture(); }
    // The row to beat is a friend of the player on the social network (both services logged in).
    bool IsNextOpponentFacebookFriend() const;
    bool IsNextOpponentMe() const;

    // The in-run page and its rank box; the first rank box stays. A run's start finds them when
    // none was given.
    void SetUIReferences(UIIngamePage* page, UIIngameRanks* ranks);
    void OnGameplayStarted();
    void OnGameplayFinished();
    void OnGameplayRestart() { OnGameplayFinished(); }
    void OnSwapAnimationFinished();
    void ShowRanksBackAgain();

    engine::render::Sprite GetCurrentOpponentsPicture() const;
    engine::render::Sprite GetOpponentsPicture(const std::optional<ScoreData>& row) const;

    // This run's rows, largest rank number first.
    const std::vector<ScoreData>& ReverseOrderedScores() const { return reverseOrderedScores; }
    const std::optional<ScoreData>& CurrentScoreToBeat() const { return currentScoreToBeat; }
    std::size_t PendingSwaps() const { return swapDataQueue.size(); }
    bool IsPlayingSwapAnimation() const { return isPlayingSwapAnimation; }

    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    engine::Routine WaitForScores();
    engine::Routine SwapAnimation();
    void StartSwapAnimation();
    void TriggerSwap();
    void OnReachedLeaderboardTop(const ScoreData& lastPassed);
    void SetOpponentToBeatRank(const ScoreData& row);
    void ShowRank(Position position, bool shown);
    void HideBothRanks();
    std::string PlayerName() const;
    engine::render::Sprite GuestPicture(const ScoreData& row) const;
    engine::render::Sprite FacebookAvatar(const std::string& loginTypeId) const;
    int ShownDistance() const;

    bool isInGameplay = false;
    bool hasReachedTopOfTheLeaderboard = false;
    bool bothRanksAreVisible = false;
    bool isPlayingSwapAnimation = false;
    std::map<Position, bool> ranksVisibilityByPosition{{Position::Focus, false}, {Position::Enter, false}};
    std::deque<ScoreData> better_hiScoresQueue;
    std::optional<ScoreData> currentScoreToBeat;
    std::deque<SwapData> swapDataQueue;
    std::vector<ScoreData> reverseOrderedScores;
    engine::Ref<UIIngamePage> ingamePage;
    engine::Ref<UIIngameRanks> ingameRanks;
    engine::Ref<UISharedData> uiSharedData;
    engine::Ref<DurvantGameplay> gameplayManager;

    static inline DurvantIngameHiScoreCheck* instance_ = nullptr;
};
