#pragma once

#include <utility>
#include <vector>

#include "game/online/QxSocialApiUtils.h"
#include "platform/engine/Component.h"

// The social back end's manager, kept across scene loads. The back-end client that logs in and
// stores values comes with the online services; until then nobody is logged in.
class QxSocialApiManager : public engine::Component {
public:
    static QxSocialApiManager* Instance() { return instance_; }

    // Whether the back-end login and the player data fetch have succeeded.
    bool IsLoggedIn() const { return false; }

    // The leaderboard rows fetched last, as the back end ranked them.
    const std::vector<QxSocialApiUtils::ScoreData>& LastRequestedScores() const { return lastRequestedScores_; }
    void SetLastRequestedScores(std::vector<QxSocialApiUtils::ScoreData> rows) { lastRequestedScores_ = std::move(rows); }

    int lastStoredLevel = 0;  // the last values handed to the back end
    int lastStoredExperience = 0;

    void awake() override;
    void onDestroy() override;

private:
    std::vector<QxSocialApiUtils::ScoreData> lastRequestedScores_;
    static inline QxSocialApiManager* instance_ = nullptr;
};
