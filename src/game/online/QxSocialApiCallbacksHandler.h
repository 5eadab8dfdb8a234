#pragma once

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "game/online/QxSocialApiUtils.h"

// A callback slot with any number of targets, called in the order they were added; an empty
// slot does nothing.
template <class... Args>
class SocialCallback {
public:
    using Target = std::function<void(const Args&...)>;

    void Set(Target target) {
        targets_.clear();
        Add(std::move(target));
    }
    void Add(Target target) {
        if (target) targets_.push_back(std::move(target));
    }
    void Clear() { targets_.clear(); }
    bool Empty() const { return targets_.empty(); }

    // A copy is called, so a target may reset the slot.
    void Invoke(const Args&... args) const {
        const std::vector<Target> targets = targets_;
        for (const auto& target : targets) target(args...);
    }

private:
    std::vector<Target> targets_;
};

// The table through which a transport answers: a success and a failure slot per operation. The
// manager fills the slots before each request; the transport keeps the one table it is given.
struct QxSocialApiCallbacksHandler {
    using UtcTime = std::chrono::system_clock::time_point;

    SocialCallback<QxSocialApiUtils::LoginData> loginSuccessCallback;
    SocialCallback<> loginFailCallback;
    SocialCallback<std::vector<QxSocialApiUtils::FriendData>> getFriendsSuccessCallback;
    SocialCallback<> getFriendsFailCallback;
    SocialCallback<std::vector<QxSocialApiUtils::ScoreData>> getScoresSuccessCallback;
    SocialCallback<> getScoresFailCallback;
    SocialCallback<> postScoreSuccessCallback;
    SocialCallback<> postScoreFailCallback;
    SocialCallback<> storeDataSuccessCallback;
    SocialCallback<> storeDataFailCallback;
    SocialCallback<std::vector<QxSocialApiUtils::RetrievedData>> getDataSuccessCallback;
    SocialCallback<> getDataFailCallback;
    SocialCallback<> sendNotificationSuccessCallback;
    SocialCallback<> sendNotificationFailCallback;
    SocialCallback<std::vector<QxSocialApiUtils::ReceivedNotification>> receiveAllNotificationsSuccessCallback;
    SocialCallback<> receiveAllNotificationsFailCallback;
    SocialCallback<QxSocialApiUtils::ReceivedNotification> receiveSingleNotoficationSuccessCallback;
    SocialCallback<> receiveSingleNotificationFailCallback;
    SocialCallback<QxSocialApiUtils::ReceivedNotification> deleteNotificationSuccessCallback;
    SocialCallback<> deleteNotificationFailCallback;
    SocialCallback<UtcTime> getUtcTimeSuccessCallback;
    SocialCallback<> getUtcTimeFailCallback;
};
