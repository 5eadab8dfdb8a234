#pragma once

#include "game/publisher/AbstractService.h"
#include "game/publisher/AwardsAPI.h"
#include "game/publisher/TavrixEvent.h"
#include "game/publisher/TavrixRecords.h"

namespace com::tavrix {

// The bridge's default awards service: gives and queries awards and passes the page's award
// notices on as events, showing nothing on screen.
class SilentAwards : public AbstractService, public IAwardsAPI {
public:
    void Init() override;
    void Init(const std::string& awardConfigId) override;
    void ShowAward(std::uint32_t awardId) override;
    void GiveAward(std::uint32_t awardId) override;
    void HasAward(std::uint32_t awardId) override;
    void ProcessData(const std::string& noticeID, const std::string& json) override;

    TavrixEvent<AwardDataEventArgs> AwardGiven;
    TavrixEvent<FailedEventArgs> AwardFailed;
    TavrixEvent<MessageEventArgs> AwardError;

private:
    AwardsAPI _api;
};

}  // namespace com::tavrix
