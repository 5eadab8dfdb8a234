/*
 * Declares the request methods, the reply entry point and one event per method name for the page's
 * social service. Results do not come back from the request methods: subscribe to the matching
 * event first, then send, and the answer arrives when ProcessData is given the reply.
 */
#pragma once

#include <string>
#include <vector>

#include "game/publisher/TavrixEvent.h"

namespace com::tavrix {

struct SocialEventArgs {
    std::string data;
    // Empty in the events that ProcessData raises.
    std::string methodCalled;
};

// The page's social service ("socialAPI"): friends, awards, challenges, scores, invitations,
// messages and user look-ups on the publisher's network. Each reply raises the event of its method.
class QXSocial {
public:
    void saveFriend(const std::string& uid0);
    void listUsersFriended(const std::string& uid0);
    void listUsersFriending(const std::string& uid0);
    void getFriendship(const std::string& uid0, const std::string& uid1);
    void deleteFriend(const std::string& userID);
    void submitAward(const std::vector<std::string>& awards, const std::string& platform);
    void chellengeFriend(const std::string& platform);
    void submitScore(const std::string& score, const std::string& level, const std::string& platform);
    // Shares the SubmitScore event with the overload above, as both send the same method name.
    void submitScore(const std::string& score, const std::string& platform);
    void inviteFriend(const std::string& platform);
    void postMessage(const std::string& msg, const std::string& platform);
    void getUser(const std::string& uid0);

    // Takes the whole reply text and raises at most one event.
    void ProcessData(const std::string& json);
    bool HasMadeRequests() const { return requestsMade_; }

    TavrixEvent<SocialEventArgs> SaveFriend, ListUsersFriended, ListUsersFriending, GetFriendship, DeleteFriend,
        SubmitAward, ChellengeFriend, SubmitScore, InviteFriend, PostMessage, GetUser;

private:
    void Send(const char* method, const std::string& data);

    bool requestsMade_ = false;
};

}  // namespace com::tavrix
