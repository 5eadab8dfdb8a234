#pragma once

#include <string>
#include <vector>

#include "game/online/QxSocialApiUtils.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

class DurvantGameplay;
class PlayerKinematics;
class UISharedData;

// Roadside markers at the leaderboard scores the run approaches: from the rows the social layer
// fetched last, shortest distance first, a marker is copied 200 shown metres (300 m) ahead of the
// car as the run's shown distance comes within 200 of the next score.
class DurvantFBFriendsSpawner : public engine::Component {
public:
    static constexpr float kShownMetresAhead = 200;
    static constexpr const char* kPicturePath = "player_sign/fb_user";

    static void describe(auto& c) { c.reference(&DurvantFBFriendsSpawner::friendMarkerRef); }

    engine::Ref<engine::GameObject> friendMarkerRef;  // the marker copied for each score
    engine::render::Sprite defaultUserPicture;        // for players without a cached picture

    // Takes the rows for the run: a sorted copy, so the social layer's list keeps its order.
    void Initialize();
    // Destroys the markers still standing.
    void DestroyAll();
    // One marker 300 m ahead of the car, with the chase's opponent's picture.
    void PlaceFriendMarker(const std::string& facebookId);

    const std::vector<QxSocialApiUtils::ScoreData>& ReverseOrderedScores() const { return reverseOrderedScores_; }
    int NextFriendDistanceIdx() const { return nextFriendDistanceIdx_; }
    const std::vector<engine::Ref<engine::GameObject>>& UsedMarkers() const { return usedMarkers_; }

    void start() override;
    void fixedUpdate() override;

private:
    void FindPlayer();
    void NextRow();

    engine::Ref<DurvantGameplay> gameplayManager_;
    engine::Ref<PlayerKinematics> player_;
    engine::Ref<UISharedData> uiSharedData_;
    std::vector<QxSocialApiUtils::ScoreData> reverseOrderedScores_;
    float nextFriendDistance_ = -1;
    int nextFriendDistanceIdx_ = -1;
    std::vector<engine::Ref<engine::GameObject>> usedMarkers_;
};
