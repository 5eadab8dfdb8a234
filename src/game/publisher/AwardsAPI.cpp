/*
 * Wraps an award id as the JSON argument of a page call. Send's true means that the call was
 * handed to JSCaller, not that the page granted or confirmed anything.
 */
#include "game/publisher/AwardsAPI.h"

#include "game/publisher/JSCaller.h"
#include "platform/engine/Log.h"

namespace com::tavrix {

std::string AwardsAPI::AwardIdData(std::uint32_t awardId) {
    std::string data = "{ \"award_id\" : ";
    data += std::to_string(awardId);
    data += " }";
    return data;
}

bool AwardsAPI::Send(const char* function, std::uint32_t awardId) {
    if (awardId == 0) {
        engine::logWarning("awardId can't be smaller than one!");
        return false;
    }
    JSCaller::Call(function, AwardIdData(awardId));
    return true;
}

}  // namespace com::tavrix
