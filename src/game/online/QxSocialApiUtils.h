#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Records and codes of the social back end.
namespace QxSocialApiUtils {

// How the owner of a leaderboard row signed in.
enum class LoginType : std::int32_t { Facebook = 0, Google = 1, Guest = 2 };

// One leaderboard row: score in shown metres, rank 1 is the best.
struct ScoreData {
    std::string Id;
    std::string Name;
    std::string Country;
    std::int64_t Score = 0;
    std::int64_t Rank = 0;
    QxSocialApiUtils::LoginType LoginType = QxSocialApiUtils::LoginType::Guest;
    std::string LoginTypeId;
    int Level = 1;
};

// One value to store on the back end.
struct DataToStore {
    std::string name;
    int value = 0;
    bool isPublic = false;
};

namespace ErrorCodeUtils {

enum class ErrorCode : std::int32_t {
    Ok = 0,
    InvalidToken = 1,
    BadRequest = 2,
    InvalidKey = 3,
    TooManyTokens = 4,
    BadBacon = 5,
    MaxQuotaExceeded = 6,
    MessageNotFound = 7,
    Undefined = 8,
};

// The code of a back-end error text; an unknown text is logged and gives Undefined.
ErrorCode ErrorStringToErrorCode(std::string_view error);

}  // namespace ErrorCodeUtils
}  // namespace QxSocialApiUtils
