#pragma once

#include <string>

#include "game/publisher/TavrixEvent.h"

namespace com::tavrix {

struct LeaderboardsEventArgs {
    std::string data;
};

// The page's leaderboards service ("leaderboardsAPI"): score events, their listing, a board the
// page shows and score submission. Each reply raises the event of its method.
class QXLeaderboards {
public:
    void registerUser(const std::string& event_id);
    void listActiveEvents();
    void getEvent(const std::string& event_id);
    void showLeaderboard(const std::string& level);
    void submitScore(const std::string& score, const std::string& level);

    void ProcessData(const std::string& json);
    bool HasMadeRequests() const { return requestsMade_; }

    TavrixEvent<LeaderboardsEventArgs> RegisterUser, ListActiveEvents, GetEvent, ShowLeaderboard, SubmitScore;

private:
    void Send(const char* method, const std::string& data);

    bool requestsMade_ = false;
};

}  // namespace com::tavrix
