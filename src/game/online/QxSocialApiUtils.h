#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Records and codes of the social back end.
namespace QxSocialApiUtils {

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
