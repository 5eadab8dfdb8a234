#include "game/online/QxSocialApiUtils.h"

#include <array>
#include <utility>

#include "platform/engine/Log.h"

namespace QxSocialApiUtils::ErrorCodeUtils {

ErrorCode ErrorStringToErrorCode(std::string_view error) {
    static constexpr std::array<std::pair<std::string_view, ErrorCode>, 8> codes = {{
        {"ok", ErrorCode::Ok},
        {"invalid_token", ErrorCode::InvalidToken},
        {"bad_request", ErrorCode::BadRequest},
        {"invalid_key", ErrorCode::InvalidKey},
        {"too_many_tokens", ErrorCode::TooManyTokens},
        {"bad_bacon", ErrorCode::BadBacon},
        {"max_quota_exceeded", ErrorCode::MaxQuotaExceeded},
        {"message_not_found", ErrorCode::MessageNotFound},
    }};
    for (const auto& [text, code] : codes)
        if (text == error) return code;
    engine::logWarning("Undefined error code for string ", error);
    return ErrorCode::Undefined;
}

}  // namespace QxSocialApiUtils::ErrorCodeUtils
