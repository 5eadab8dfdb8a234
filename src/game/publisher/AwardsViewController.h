#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/publisher/AbstractUpdateable.h"
#include "game/publisher/AwardNotification.h"
#include "game/publisher/NotificationData.h"
#include "platform/codec/Json.h"
#include "platform/engine/Ref.h"

namespace com::tavrix::awards {

// Hands the given awards to free notification objects and the waiting notifications to free
// slots, at most one of each a frame, while it sits in the bridge's per-frame pool: from the
// first award given until every picture has left the screen.
class AwardsViewController : public AbstractUpdateable {
public:
    // The page's configuration: "speed", "wait", the off-screen "start" and the "slots" (pixel
    // offsets from the start). Slots make as many slots and one notification more.
    void ConfigureAwardNotifications(const std::string& json);
    void AddAwardData(NotificationData data);
    void Update() override;
    const char* Name() const override { return "AwardsViewController"; }

    void OnSlotRequested(AwardNotification* sender);
    void SetObjectActivation(bool active);
    void ChangeUpdatePool(std::int32_t id) { AbstractUpdateable::ChangeUpdatePool(id); }
    AwardNotification* LookForAvailableNotification() const;
    AwardSlot* LookForAvailableSlot();
    bool HaveAllNotificationsFinished() const;

    std::size_t NotificationDataWaitingCount() const { return _notificationDataWaiting.size(); }
    std::size_t AwardNotificationsWaitingCount() const { return _awardNotificationsWaiting.size(); }
    const std::vector<AwardSlot>& Slots() const { return _awardSlots; }
    std::vector<AwardNotification*> Notifications() const;

private:
    void BuildAwardSlots(const engine::codec::Json& slots);
    AwardNotification* ConstructAwardNotification(int index);

    std::deque<AwardNotification*> _awardNotificationsWaiting;
    std::deque<NotificationData> _notificationDataWaiting;
    std::int32_t _maxAwardsDisplayed = 3;
    std::int32_t _numAwardNotifications = 4;
    std::vector<engine::Ref<AwardNotification>> _awardNotifications;
    std::vector<AwardSlot> _awardSlots;
    bool _objectsActivated = false;
};

}  // namespace com::tavrix::awards
