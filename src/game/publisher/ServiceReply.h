#pragma once

#include <optional>
#include <string>

namespace com::tavrix {

// The method and payload of a reply of the page's social or leaderboards service: "method"
// ("default" when null or absent) and the compact "data" (the whole reply when absent).
struct ServiceReply {
    std::string method;
    std::string payload;

    // None when the reply is no JSON object. A null "data" gives nullDataPayload.
    static std::optional<ServiceReply> Parse(const std::string& json, const std::string& nullDataPayload);
};

}  // namespace com::tavrix
