/*
 * Holds the plain argument records that several services' events share, together with the notice
 * ids of the bridge and its services. The records own their text, so a handler may copy one and
 * keep it after the notice has been dealt with.
 */
#pragma once

#include <cstdint>
#include <string>

namespace com::tavrix {

struct MessageEventArgs {
    std::string Message;
};

// TavrixUtils::RaiseFailed fills this from a notice; there a code of 0 can also mean that the
// notice had none or an unreadable one.
struct FailedEventArgs {
    std::int32_t Code = 0;
    std::string Message;
};

// Pairs a notice's id with its JSON as raw, unparsed text.
struct UndefinedEventArgs {
    std::string NoticeID;
    std::string Json;
};

// The ids of the page's notices that the bridge itself and the services it creates answer.
// The currencies service's ids are its own (TavrixCurrencies).
namespace NoticeID {
// These are character pointers, so compare them with a std::string or string_view; == between two
// pointers compares addresses.
inline constexpr const char* REQUEST_SCREENGRAB = "request_screengrab";
inline constexpr const char* EMBED_VARIABLES = "parameters";
inline constexpr const char* HIGHSCORES_CLOSE = "highscores_close";
inline constexpr const char* HIGHSCORES = "highscores";
inline constexpr const char* HIGHSCORES_FAILED = "highscores_failed";
inline constexpr const char* HIGHSCORES_ERROR = "highscores_error";
inline constexpr const char* USER_DETAILS = "auth_user_details";
inline constexpr const char* LOGIN = "auth_login";
inline constexpr const char* LOGIN_CANCELLED = "auth_cancelled";
inline constexpr const char* SIGNUP = "auth_signup";
inline constexpr const char* AWARD_INITIALIZED = "award_initialized";
inline constexpr const char* AWARD_GIVEN = "award_given";
inline constexpr const char* AWARD_FAILED = "award_failed";
inline constexpr const char* AWARD_SERVICE_ERROR = "award_service_error";
inline constexpr const char* STORAGE_GET = "storage_get";
inline constexpr const char* STORAGE_SET = "storage_set";
inline constexpr const char* STORAGE_ERROR = "storage_error";
inline constexpr const char* STORAGE_DELETE = "storage_delete";
// The ids from here on mix upper and lower case, and their spelling must stay exact.
inline constexpr const char* STORAGE_GHOSTDATA_SET = "setGhostData";
inline constexpr const char* STORAGE_GHOSTDATA_GET = "getGhostData";
inline constexpr const char* STORAGE_GHOSTDATA_LIST = "listGhostData";
inline constexpr const char* STORAGE_GHOSTDATA_DELETE = "deleteGhostData";
inline constexpr const char* SOCIAL_API = "socialAPI";
inline constexpr const char* LEADERBOARDS_API = "leaderboardsAPI";
}  // namespace NoticeID

}  // namespace com::tavrix
