#pragma once

#include <optional>
#include <string>

#include "game/publisher/AbstractService.h"
#include "game/publisher/AwardsAPI.h"
#include "game/publisher/AwardsViewController.h"
#include "game/publisher/NotificationData.h"
#include "game/publisher/TavrixEvent.h"
#include "game/publisher/TavrixRecords.h"
#include "platform/codec/Json.h"

namespace com::tavrix::awards {

// The awards service with an on-screen view: asks the page to set its awards up and to show,
// give or check one; an award the page gives slides its picture into a free slot and out again.
class TavrixAwards : public AbstractUpdateableService, public IAwardsAPI {
public:
    static constexpr const char* AWARDS_INIT = "awards_Init";
    static constexpr const char* AWARDS_SHOW_AWARD = "awards_ShowAward";

    void Init() override;
    void Init(const std::string& awardConfigId) override;
    void ShowAward(std::uint32_t awardId) override;
    void GiveAward(std::uint32_t awardId) override;
    void HasAward(std::uint32_t awardId) override;
    void ProcessData(const std::string& noticeID, const std::string& json) override;
    AbstractUpdateable& Updateable() override { return _awardsViewController; }

    void Update() { _awardsViewController.Update(); }
    // None when the notice is no JSON object.
    static std::optional<NotificationData> BuildNotificationData(const std::string& json);
    void ConfigureAwardNotifications(const std::string& json) { _awardsViewController.ConfigureAwardNotifications(json); }
    // The decoded "bitmapString"; none without it, empty for text that is no base64.
    static std::optional<engine::codec::Bytes> ExtractBitmapData(const engine::codec::Json& object);

    AwardsViewController& ViewController() { return _awardsViewController; }

    TavrixEvent<AwardDataEventArgs> AwardGiven;
    TavrixEvent<FailedEventArgs> AwardFailed;
    TavrixEvent<MessageEventArgs> AwardError;
    TavrixEvent<MessageEventArgs> DebugMessage;
    TavrixEvent<> Initialized;

private:
    AwardsViewController _awardsViewController;
    AwardsAPI _api;
};

}  // namespace com::tavrix::awards
