#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine::render {
struct Sprite;
}

class UIButton;
class UILevelBar;
class UIScroller;

// The rank ladder: a horizontal scroller of the levels ahead of the player, one cell per level
// with the diamonds reaching it pays, the level bonuses and the locked items at their levels,
// the player's marker with its bar, and the social-network friends at their own ranks once the
// social back end reports their levels and pictures. Built on the reward page in reward mode (the marker follows the level bar as the run's experience fills
// it) and in the rank bar popup "RankBarPopup" in popup mode (the marker at the stored rank). On
// the reward page it is also the first step's tap target and holds the page's auto-advance timer.
//
// A rank r stands at x(r) = (r - start) x deltaXPosition in the scroller's content, start being
// the player's rank rounded down.
class UIRankScroller : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("InitRankScroller", &UIRankScroller::InitRankScroller);
        c.message("GoToSecondStep", &UIRankScroller::GoToSecondStep);
        c.message("Signal_OnTapPress", &UIRankScroller::Signal_OnTapPress);
        c.message("Signal_OnTapScrollBar", &UIRankScroller::Signal_OnTapScrollBar);
    }

    static constexpr int defaultLevelWindow = 35;
    static constexpr float kRewardBarScale = 9.35f, kPopupBarScale = 12;
    static constexpr float kStillContent = 5;       // x speed under which a release outside closes the popup
    static constexpr float kWindowSlack = 0.05f;    // how far a cell may reach past the window
    static constexpr float kFriendY = 0.06f;        // friends' markers stand this much above the ladder
    static constexpr float kStackedFriends = 0.3f;  // a friend this close to the one before is drawn above it

    // Scene data.
    engine::Ref<engine::GameObject> scrollerObject;  // "Scroller/RankingScroller", which carries the UIScroller
    engine::Ref<engine::GameObject> baseElementRef, unlockableElementRef, friendElementRef, playerElementRef,
        bonusConsumableRef;
    float initXPosition = 0;

    float tapTimer = -1;  // the reward page's auto-advance timer: its start in master time, -1 off

    void InitRankScroller(bool isPopup);
    void ResetRankScroller();
    bool IsAnimationPlaying() const;
    void Signal_OnTapPress(UIButton* button);
    void Signal_OnTapScrollBar(UIButton* button);
    void GoToSecondStep();
    void HideRank() { Signal_OnTapScrollBar(nullptr); }

    UIScroller* Scroller() const;
    float DeltaXPosition() const { return deltaXPosition; }
    int StartLevel() const { return static_cast<int>(startLevel); }
    int EndLevel() const { return static_cast<int>(endLevel); }
    engine::GameObject* PlayerElement() const { return playerElement.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& FriendElements() const { return friendElements; }
    const std::vector<engine::Ref<engine::GameObject>>& Items() const { return scrollerItems; }

    void onDisable() override;
    void lateUpdate() override;

private:
    float XOf(float rank) const { return initXPosition + (rank - 1) * deltaXPosition - offsetXPosition; }
    void Clear();
    void MeasureCell();
    engine::GameObject& Place(const engine::GameObject& original, engine::Vec2 at);
    void AddLockedItems();
    void AddLevelBonuses();
    void AddPlayer();
    void AddLevelCells(int start, int count);
    void HideOutsideTheWindow();
    // ---- Friends (UIRankScrollerFriends.cpp)
    engine::Routine AddFriendsWhenReady();
    void AddFriends();
    void AddFriend(float rank, const engine::render::Sprite& picture, bool stacked);
    engine::Vec2 PointerInCameraSpace() const;

    std::vector<engine::Ref<engine::GameObject>> scrollerItems;
    std::vector<int> alreadyUsedIndex;
    float deltaXPosition = 1;
    float offsetXPosition = 0;
    int maxLevel = 35;
    float startLevel = 0, endLevel = 0;
    bool updatePlayerFlag = false;
    engine::Ref<engine::GameObject> playerElement, playerBar;
    engine::Ref<UILevelBar> levelBar;  // whose fill the marker follows in reward mode
    float lastXPos = -99;
    engine::Vec2 tapMousePos;
    int sortingOffset = 1;  // the draw-order step of the next stacked friend
    std::vector<engine::Ref<engine::GameObject>> friendElements;
    engine::RoutineId friendsRoutine{};
};
