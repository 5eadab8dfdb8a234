#pragma once

#include <string>
#include <string_view>

// The reply to a request the server answers before its method: what was wrong with it.
inline const char* ErrorBody(int status) {
    switch (status) {
    case 404: return R"({"error":"bad_request","error_list":["no such method"]})";
    case 413: return R"({"error":"bad_request","error_list":["the body is too large"]})";
    case 408: return R"({"error":"bad_request","error_list":["the request came too slowly"]})";
    case 431: return R"({"error":"bad_request","error_list":["the request's header is too large"]})";
    case 503: return R"({"error":"bad_request","error_list":["too many connections from one address"]})";
    default: return R"({"error":"bad_request","error_list":["the request is malformed"]})";
    }
}

inline constexpr const char* kBusyBody = R"({"error":"bad_request","error_list":["the server is busy"]})";

// The whole HTTP reply with that body (or the given one), after which the connection closes.
inline std::string ErrorReply(int status, std::string_view body = {}) {
    if (body.empty()) body = ErrorBody(status);
    const char* reason = status == 408 ? "Request Timeout" : status == 413 ? "Payload Too Large"
                       : status == 431 ? "Request Header Fields Too Large" : status == 503 ? "Service Unavailable"
                                                                           : "Bad Request";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + std::string(body);
}
