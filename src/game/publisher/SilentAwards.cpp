/*
 * Forwards award requests to the awards API and turns the page's notices into events, while
 * initialising and showing awards only write a log line. Requests go out through GiveAward and
 * HasAward; answers arrive separately in ProcessData, sorted by notice id.
 */
#include "game/publisher/SilentAwards.h"

#include "game/publisher/TavrixUtils.h"
#include "platform/engine/Log.h"

namespace com::tavrix {

void SilentAwards::Init() { engine::logDebug("-> AwardsService::Init() - not implemented in this basic service!"); }

void SilentAwards::Init(const std::string&) {
    engine::logDebug("-> AwardsService::Init(string awardConfigId) - not implemented in this basic service!");
}

void SilentAwards::ShowAward(std::uint32_t) {
    engine::logDebug("-> AwardsService::ShowAward() - not implemented in this basic service!");
}

void SilentAwards::GiveAward(std::uint32_t awardId) {
    // The request is recorded only when the API call returns true.
    if (_api.GiveAward(awardId)) RequestMade();
}

void SilentAwards::HasAward(std::uint32_t awardId) {
    if (_api.HasAward(awardId)) RequestMade();
}

void SilentAwards::ProcessData(const std::string& noticeID, const std::string& json) {
    if (noticeID == NoticeID::AWARD_GIVEN) {
        // Without handlers the notice is dropped before any parsing.
        if (!AwardGiven.HasHandlers()) return;
        const std::optional<TavrixUtils::Json> object = engine::codec::parseJson(json);
        // Text that is no JSON object raises neither AwardGiven nor an error event.
        if (!object || !object->is_object()) return;
        const AwardData award = TavrixUtils::BuildAwardData(*object);
        AwardGiven.Raise(AwardDataEventArgs{award});
    } else if (noticeID == NoticeID::AWARD_FAILED) {
        TavrixUtils::RaiseFailed(AwardFailed, json);
    } else if (noticeID == NoticeID::AWARD_SERVICE_ERROR) {
        // Notices with any other id are ignored.
        TavrixUtils::RaiseMessage(AwardError, json);
    }
}

}  // namespace com::tavrix
