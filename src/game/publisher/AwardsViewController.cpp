/*
 * Runs two queues: awards waiting for a free notification object, and notifications waiting for a
 * free slot. The configuration sets the shared movement values and then builds the slots and
 * notifications from them, so it has to come before awards can show. AddAwardData queues an award
 * and asks for the per-frame pool; Update feeds both queues and leaves the pool once they are
 * empty and the notifications are all available. With three slots, four notifications and five
 * awards, three pictures can rest, the fourth waits off screen for a slot and the fifth stays in
 * the data queue.
 */
#include "game/publisher/AwardsViewController.h"

#include "game/publisher/TavrixUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Screen.h"

namespace com::tavrix::awards {
namespace {

using engine::codec::Json;

// A missing key and a value that is no number are treated alike. Callers choose what that means by
// the fallback: the current setting, 0 or the previous slot's offset.
float FloatOf(const Json& object, const char* key, float fallback) {
    const Json* value = engine::codec::findMember(object, key);
    return value && value->is_number() ? value->get<float>() : fallback;
}

}  // namespace

void AwardsViewController::ConfigureAwardNotifications(const std::string& json) {
    engine::logDebug("-> AwardsViewController::ConfigureAwardNotifications()");
    const std::optional<Json> config = engine::codec::parseJson(json);
    if (!config || !config->is_object()) {
        engine::logWarning("-> AwardsViewController: a configuration that is no JSON object");
        return;
    }
    // These values come before the building below: notifications copy the speed and wait time when
    // they are built, and slot positions are measured from the start. A start that leaves out a
    // coordinate sets it to 0, while a missing speed or wait keeps its value.
    AwardNotification::Speed = FloatOf(*config, "speed", AwardNotification::Speed);
    AwardNotification::WaitTime = FloatOf(*config, "wait", AwardNotification::WaitTime);
    if (const Json* start = engine::codec::findMember(*config, "start"); start && start->is_object())
        AwardNotification::StartScreenPos = {FloatOf(*start, "x", 0), FloatOf(*start, "y", 0), FloatOf(*start, "z", 0)};
    const Json* slots = engine::codec::findMember(*config, "slots");
    // Without slots only the shared values change; the slots and notifications built earlier stay.
    if (!slots || !slots->is_object()) return;
    engine::logDebug("-> AwardsViewController::ConfigureAwardNotifications() - found 'slots'!");
    _maxAwardsDisplayed = static_cast<std::int32_t>(slots->size());
    // The extra notification lets the next award move into a slot while the picture that gave it
    // up is still sliding out.
    _numAwardNotifications = _maxAwardsDisplayed + 1;
    BuildAwardSlots(*slots);
    _awardNotifications.clear();
    for (int i = 0; i < _numAwardNotifications; ++i) _awardNotifications.emplace_back(ConstructAwardNotification(i));
}

// Each slot at its key's index ("0" to "n-1"); a missing offset repeats the entry before's.
void AwardsViewController::BuildAwardSlots(const Json& slots) {
    _awardSlots.assign(static_cast<std::size_t>(_maxAwardsDisplayed), AwardSlot{});
    float x = 0, y = 0;
    for (const auto& [key, entry] : slots.items()) {
        engine::logDebug("---> AwardsViewController::BuildAwardSlots() - Slot Value: ", engine::clipForLog(engine::codec::writeJson(entry)));
        // Read before the key is checked, so an entry that is left out still passes its offsets
        // on. If one entry gives x 100 and the next gives only y, the next one also stands at x
        // 100.
        x = FloatOf(entry, "rel_pixel_x", x);
        y = FloatOf(entry, "rel_pixel_y", y);
        const std::optional<std::uint32_t> index = TavrixUtils::ToUInt32(Json(key));
        if (!index || *index >= _awardSlots.size()) {
            engine::logWarning("-> AwardsViewController: a slot key out of 0 to ", _awardSlots.size() - 1, " left out");
            continue;
        }
        const engine::Vec3 start = AwardNotification::StartScreenPos;
        AwardSlot& slot = _awardSlots[*index];
        // Pixels become screen fractions: from a start x of 1, an offset of -200 on a screen 1000
        // pixels wide gives 0.8.
        slot.Position = {start.x + x / static_cast<float>(engine::render::screenWidth()),
                         start.y + y / static_cast<float>(engine::render::screenHeight()), 0};
        engine::logDebug("---> AwardsViewController::BuildAwardSlots() - slot[", key, "] .x: ", slot.Position.x,
                         " ,y: ", slot.Position.y, " ,z:  ", slot.Position.z);
    }
}

AwardNotification* AwardsViewController::ConstructAwardNotification(int index) {
    std::string name = "AwardNotification";
    name += std::to_string(index);
    engine::GameObject& object = engine::createObject(name);
    engine::keepAcrossLoads(object);
    object.setActive(_objectsActivated);
    auto& notification = object.addComponent<AwardNotification>();
    // A stand-by size that keeps the object off screen until SetNotificationData works out the
    // position from the real picture.
    notification.StartPos = AwardNotification::CalcNotificationOffScreenPosition(264, 60);
    notification.Place(notification.StartPos);
    // The handler captures this controller, which therefore has to outlive the notifications'
    // requests.
    notification.SlotRequested.Add([this](AwardNotification* const& sender) { OnSlotRequested(sender); });
    engine::logDebug(" ******************> AwardsViewController:: ConstructAwardNotification( ", index, " )");
    return &notification;
}

// The award is only queued here; Update hands it over. Activating the objects and asking for the
// pool undo what Update did when the last picture had left.
void AwardsViewController::AddAwardData(NotificationData data) {
    if (!_objectsActivated) SetObjectActivation(true);
    ChangeUpdatePool(UpdatePoolId::UPDATE);
    _notificationDataWaiting.push_back(std::move(data));
}

void AwardsViewController::Update() {
    if (!_notificationDataWaiting.empty()) {
        if (AwardNotification* notification = LookForAvailableNotification()) {
            engine::logDebug("-> AwardsViewController::Update() - an award for ", notification->gameObject().name());
            NotificationData data = std::move(_notificationDataWaiting.front());
            _notificationDataWaiting.pop_front();
            notification->SetNotificationData(std::move(data));
        }
    }
    if (!_awardNotificationsWaiting.empty()) {
        if (AwardSlot* slot = LookForAvailableSlot()) {
            AwardNotification* notification = _awardNotificationsWaiting.front();
            _awardNotificationsWaiting.pop_front();
            // Marked as used before the notification is told, so the slot is no longer free when
            // the picture starts to move in.
            slot->UsedBy = notification;
            notification->SetAllocatedSlot(slot);
        }
    }
    // Empty queues are not enough, since a picture may still be resting or moving. Stopping
    // earlier would deactivate its object in the middle of the cycle.
    if (_notificationDataWaiting.empty() && _awardNotificationsWaiting.empty() && HaveAllNotificationsFinished()) {
        SetObjectActivation(false);
        ChangeUpdatePool(UpdatePoolId::NONE);
    }
}

void AwardsViewController::OnSlotRequested(AwardNotification* sender) {
    engine::logDebug("AwardsService::OnSlotRequested(..)");
    // Requests are served in the order they arrive.
    _awardNotificationsWaiting.push_back(sender);
    engine::logDebug("AwardsService::OnAwardSlotRequested(..) Notification Count: ", _awardNotificationsWaiting.size());
}

void AwardsViewController::SetObjectActivation(bool active) {
    engine::logDebug(" ******************> AwardsViewController::SetObjectActivation( ", active ? "True" : "False", " )");
    for (const auto& notification : _awardNotifications)
        if (notification) notification->gameObject().setActive(active);
    // Also read by ConstructAwardNotification, so objects built by a later configuration start in
    // the same state as the rest.
    _objectsActivated = active;
}

AwardNotification* AwardsViewController::LookForAvailableNotification() const {
    for (const auto& notification : _awardNotifications)
        if (notification && notification->IsAvailable()) return notification.get();
    return nullptr;
}

AwardSlot* AwardsViewController::LookForAvailableSlot() {
    for (AwardSlot& slot : _awardSlots)
        if (slot.IsAvailable()) return &slot;
    return nullptr;
}

// References that have become empty are passed over, and an empty list counts as finished.
bool AwardsViewController::HaveAllNotificationsFinished() const {
    for (const auto& notification : _awardNotifications)
        if (notification && !notification->IsAvailable()) return false;
    return true;
}

std::vector<AwardNotification*> AwardsViewController::Notifications() const {
    std::vector<AwardNotification*> notifications;
    for (const auto& notification : _awardNotifications) notifications.push_back(notification.get());
    return notifications;
}

}  // namespace com::tavrix::awards
