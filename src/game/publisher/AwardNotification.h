#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/publisher/NotificationData.h"
#include "game/publisher/StateMachine.h"
#include "game/publisher/TavrixEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine::render {
class SpriteRenderer;
}

namespace com::tavrix::awards {

class AwardNotification;

// A place on screen where one award's picture rests (screen fractions, z 0).
struct AwardSlot {
    engine::Vec3 Position;
    AwardNotification* UsedBy = nullptr;
    bool IsAvailable() const { return UsedBy == nullptr; }
};

namespace AwardStateId {
inline constexpr const char* AVAILABLE = "available";
inline constexpr const char* WAITING_FOR_SLOT = "waiting_for_slot";
inline constexpr const char* MOVING_IN = "moving_in";
inline constexpr const char* DISPLAYING = "showing";
inline constexpr const char* MOVING_OUT = "moving_out";
inline constexpr const char* LOADING_ICON = "loading_icon";
}  // namespace AwardStateId

// One award's picture on screen: it waits for a slot, slides in from beyond the screen's edge,
// stays for the wait time and slides back out. Its position is in screen fractions (x and y from
// 0 at the lower-left to 1 at the upper-right, z orders overlapping pictures); the picture is
// centred on it, drawn by the interface camera.
class AwardNotification : public engine::Component, public IStateable {
public:
    // Shared by every notification; the page's configuration sets them.
    static inline float Speed = 0.5f;  // screen fractions a second
    static inline engine::Vec3 StartScreenPos{};
    static inline float WaitTime = 1.5f;
    static inline float ZDepth = 0;

    AwardNotification();
    ~AwardNotification() override;

    void update() override;

    std::uint32_t AwardId() const { return _notificationData ? _notificationData->Id() : 0; }
    std::string Name() const { return _notificationData ? _notificationData->Title() : std::string(); }
    std::string Description() const { return _notificationData ? _notificationData->Description() : std::string(); }
    const std::optional<NotificationData>& GetNotificationData() const { return _notificationData; }
    // Shows the award's picture off screen and asks for a slot.
    void SetNotificationData(NotificationData data);
    AwardSlot* AllocatedSlot() const { return _allocatedSlot; }
    // Recorded; a notice waiting for a slot then moves into it.
    void SetAllocatedSlot(AwardSlot* slot);
    bool IsAvailable() const;

    void RequestAwardSlot() { SlotRequested.Raise(this); }
    void VacantedSlot();
    // Just beyond the screen edge that StartScreenPos lies on, for a picture of w by h pixels.
    static engine::Vec3 CalcNotificationOffScreenPosition(std::int32_t width, std::int32_t height);

    engine::Vec3 Position() const { return position_; }
    void Place(engine::Vec3 position);
    StateMachine& GetStateMachine() override { return _stateMachine; }

    engine::Vec3 StartPos;
    TavrixEvent<AwardNotification*> SlotRequested;

private:
    void ShowPicture();

    std::optional<NotificationData> _notificationData;
    StateMachine _stateMachine;
    AwardSlot* _allocatedSlot = nullptr;
    engine::Vec3 position_;
    bool firstRun_ = true;
};

}  // namespace com::tavrix::awards
