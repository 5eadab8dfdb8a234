/*
 * Walks a sorted copy of the leaderboard rows with one index during the run and tries to put up a
 * marker as each score comes near. Initialize has to run first: until then, and again after the
 * last row, the index is -1 and fixedUpdate places nothing. Each physics step handles at most one
 * row, through PlaceFriendMarker and then NextRow. The markers are kept as references for
 * DestroyAll.
 */
#include "game/traffic/DurvantFBFriendsSpawner.h"

#include <algorithm>

#include "core/DurvantUtils.h"
#include "game/online/QxSocialApiManager.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/UISharedData.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void DurvantFBFriendsSpawner::start() {
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    gameplayManager_ = managers ? managers->getComponent<DurvantGameplay>() : nullptr;
    FindPlayer();
}

void DurvantFBFriendsSpawner::FindPlayer() {
    engine::GameObject* car = engine::findWithTag("Player");
    player_ = car ? car->getComponent<PlayerKinematics>() : nullptr;
}

// The social layer's rows stay as they are: others read them in their own order.
void DurvantFBFriendsSpawner::Initialize() {
    // Clearing drops the references without destroying a marker, so DestroyAll has to come first
    // when markers of an earlier run still stand.
    usedMarkers_.clear();
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    reverseOrderedScores_ = social ? social->LastRequestedScores() : std::vector<QxSocialApiUtils::ScoreData>{};
    // The highest rank number goes first, which is the shortest distance as long as ranks follow
    // scores; fixedUpdate looks at one row at a time and relies on that order. Rows of equal rank
    // keep the order they came in.
    std::stable_sort(reverseOrderedScores_.begin(), reverseOrderedScores_.end(),
                     [](const auto& a, const auto& b) { return a.Rank > b.Rank; });
    nextFriendDistanceIdx_ = reverseOrderedScores_.empty() ? -1 : 0;
    nextFriendDistance_ = reverseOrderedScores_.empty() ? -1 : static_cast<float>(reverseOrderedScores_.front().Score);
}

void DurvantFBFriendsSpawner::DestroyAll() {
    for (const auto& marker : usedMarkers_)
        if (engine::GameObject* object = marker.get()) engine::destroy(*object);
    usedMarkers_.clear();
}

void DurvantFBFriendsSpawner::fixedUpdate() {
    if (!player_) FindPlayer();
    if (!gameplayManager_ || !gameplayManager_->Gameplaystarted() || nextFriendDistanceIdx_ < 0) return;
    if (const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance(); tutorial && tutorial->TutorialActive())
        return;
    if (!uiSharedData_) uiSharedData_ = engine::find<UISharedData>();  // on the UI root
    const int shownDistance = uiSharedData_ ? uiSharedData_->InterfaceDistance() : 0;
    // For a score of 1000 the marker waits until the shown distance passes 800: at 800 the test
    // 1000 - 200 >= 800 still holds, at 801 it no longer does.
    if (nextFriendDistance_ - kShownMetresAhead >= static_cast<float>(shownDistance)) return;
    PlaceFriendMarker(reverseOrderedScores_[static_cast<std::size_t>(nextFriendDistanceIdx_)].Id);
    // The row is used up even when no marker could be placed; otherwise it would be tried again at
    // each step and hold back the rows behind it.
    NextRow();
}

void DurvantFBFriendsSpawner::NextRow() {
    ++nextFriendDistanceIdx_;
    if (nextFriendDistanceIdx_ < static_cast<int>(reverseOrderedScores_.size())) {
        nextFriendDistance_ = static_cast<float>(reverseOrderedScores_[static_cast<std::size_t>(nextFriendDistanceIdx_)].Score);
    } else {
        nextFriendDistanceIdx_ = -1;
    }
}

// The in-run chase's current opponent's picture when it has one, else the default one; the id
// does not choose it.
void DurvantFBFriendsSpawner::PlaceFriendMarker(const std::string&) {
    const engine::GameObject* original = friendMarkerRef.get();
    const engine::Rigidbody* body = player_ ? player_->PlayerRigidbody() : nullptr;
    if (!original || !body) return;
    engine::GameObject& marker = engine::instantiate(*original);
    // The rigidbody works in world units and the lead is in shown metres, hence the division.
    marker.transform().setPosition({0, 0, body->position().z + kShownMetresAhead / DurvantUtils::ToDurvantMeters});
    marker.transform().setRotation(engine::Quat::identity());
    if (engine::Transform* sign = marker.transform().find(kPicturePath))
        if (auto* picture = sign->gameObject().getComponent<engine::render::SpriteRenderer>()) {
            const DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance();
            engine::render::Sprite opponent = chase ? chase->GetCurrentOpponentsPicture() : engine::render::Sprite{};
            picture->sprite = opponent.texture ? std::move(opponent) : defaultUserPicture;
        }
    marker.setActive(true);
    usedMarkers_.emplace_back(marker);
}
