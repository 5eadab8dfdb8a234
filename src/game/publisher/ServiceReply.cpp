/*
 * Splits a reply into a method name and a payload text, replacing the defaults step by step as
 * members are found.
 */
#include "game/publisher/ServiceReply.h"

#include <stdexcept>

#include "game/publisher/JSCaller.h"
#include "game/publisher/TavrixUtils.h"
#include "platform/codec/Json.h"

namespace com::tavrix {

std::optional<ServiceReply> ServiceReply::Parse(const std::string& json, const std::string& nullDataPayload) {
    const std::optional<engine::codec::Json> reply = engine::codec::parseJson(json);
    if (!reply || !reply->is_object()) return std::nullopt;
    ServiceReply result{"default", json};
    const engine::codec::Json* method = engine::codec::findMember(*reply, "method");
    // Without a "method" member the payload stays the whole reply, even if it has "data"; a null
    // method keeps "default" but still goes on to "data".
    if (!method) return result;
    if (!method->is_null()) result.method = TavrixUtils::TextForm(*method);
    const engine::codec::Json* data = engine::codec::findMember(*reply, "data");
    if (!data) return result;
    if (data->is_null()) {
        result.payload = nullDataPayload;
        return result;
    }
    try {
        // For {"method":"getUser","data":{"id":7}} the payload is {"id":7}. A failure to write it
        // becomes an error object, so the caller still gets a reply.
        result.payload = engine::codec::writeJson(*data);
    } catch (const std::exception& failure) {
        JSCaller::consoleLog(failure.what());
        result.payload = "{\"error\":\"response data corrupted\"}";
    }
    return result;
}

}  // namespace com::tavrix
