/*
 * Sends award requests to the page and turns the page's award notices into events and on-screen
 * notifications. Sending marks the service through RequestMade, which the bridge checks before it
 * delivers a notice to ProcessData. A given award is parsed, handed to the view controller and
 * then announced to handlers.
 */
#include "game/publisher/TavrixAwards.h"

#include "game/publisher/JSCaller.h"
#include "game/publisher/TavrixUtils.h"
#include "platform/codec/Base64.h"
#include "platform/engine/Log.h"

namespace com::tavrix::awards {

void TavrixAwards::Init() {
    engine::logDebug("-> TavrixAwards::Init()");
    Init("bottom_stacked");
}

// The id goes through the JSON writer so that quotes in it can't break the text; the default gives
// { "award_config_id" : "bottom_stacked" }.
void TavrixAwards::Init(const std::string& awardConfigId) {
    engine::logDebug("-> TavrixAwards::Init(", engine::clipForLog(awardConfigId, 40), ")");
    std::string data = "{ \"award_config_id\" : ";
    data += engine::codec::writeJson(engine::codec::Json(awardConfigId));
    data += " }";
    // Marked before the call, so a reply that arrives during it isn't refused.
    RequestMade();
    JSCaller::Call(AWARDS_INIT, data);
}

void TavrixAwards::ShowAward(std::uint32_t awardId) {
    engine::logDebug("-> TavrixAwards::ShowAward() - awardId: ", awardId);
    // The id is unsigned, so 0 is the only value below one. It is logged, nothing is sent and the
    // service isn't marked.
    if (awardId == 0) {
        engine::logWarning("awardId can't be smaller than one!");
        return;
    }
    RequestMade();
    JSCaller::Call(AWARDS_SHOW_AWARD, AwardsAPI::AwardIdData(awardId));
}

void TavrixAwards::GiveAward(std::uint32_t awardId) {
    // Marks the service only when the call reports success, so a rejected id doesn't open it to
    // replies.
    if (_api.GiveAward(awardId)) RequestMade();
}

void TavrixAwards::HasAward(std::uint32_t awardId) {
    if (_api.HasAward(awardId)) RequestMade();
}

void TavrixAwards::ProcessData(const std::string& noticeID, const std::string& json) {
    if (noticeID == NoticeID::AWARD_INITIALIZED) {
        // The view is configured before handlers run, so an award they trigger meets a configured
        // view.
        _awardsViewController.ConfigureAwardNotifications(json);
        if (Initialized.HasHandlers()) Initialized.Raise();
    } else if (noticeID == NoticeID::AWARD_GIVEN) {
        if (DebugMessage.HasHandlers()) DebugMessage.Raise(MessageEventArgs{"-> TavrixAwards::ProcessData() - NoticeID.AWARD_GIVEN"});
        std::optional<NotificationData> data = BuildNotificationData(json);
        if (!data) return;
        // Copied before the move below empties data, since the event needs the same values.
        const NotificationData given = *data;
        _awardsViewController.AddAwardData(std::move(*data));
        if (AwardGiven.HasHandlers()) AwardGiven.Raise(AwardDataEventArgs{given});
    } else if (noticeID == NoticeID::AWARD_FAILED) {
        TavrixUtils::RaiseFailed(AwardFailed, json);
    } else if (noticeID == NoticeID::AWARD_SERVICE_ERROR) {
        TavrixUtils::RaiseMessage(AwardError, json);
    }
}

// Only JSON that isn't an object fails. A missing or unreadable picture becomes empty bytes, and
// the award is still shown and announced.
std::optional<NotificationData> TavrixAwards::BuildNotificationData(const std::string& json) {
    engine::logDebug("~~~~~~> TavrixAwards::BuildNotificationData() - json: ", JSCaller::SizeOf(json));
    const std::optional<engine::codec::Json> object = engine::codec::parseJson(json);
    if (!object || !object->is_object()) {
        engine::logError("~~~~~~> TavrixAwards::BuildNotificationData() - fromJson is null!");
        return std::nullopt;
    }
    const AwardData award = TavrixUtils::BuildAwardData(*object);
    return NotificationData(award.Id(), award.Title(), award.Description(),
                            ExtractBitmapData(*object).value_or(engine::codec::Bytes{}));
}

// A missing entry gives none and stays quiet; one that isn't base64 text gives empty bytes and a
// warning. The caller treats both as no picture.
std::optional<engine::codec::Bytes> TavrixAwards::ExtractBitmapData(const engine::codec::Json& object) {
    const engine::codec::Json* text = engine::codec::findMember(object, "bitmapString");
    if (!text) return std::nullopt;
    std::optional<engine::codec::Bytes> bytes =
        text->is_string() ? engine::codec::base64Decode(text->get_ref<const std::string&>()) : std::nullopt;
    if (!bytes) {
        engine::logWarning("-> TavrixAwards: the award's picture is no base64 text");
        return engine::codec::Bytes{};
    }
    return bytes;
}

}  // namespace com::tavrix::awards
