#include "game/online/QxSocialApiUtils.h"

#include <array>
#include <charconv>
#include <utility>

#include "data/EncryptedPlayerPrefs.h"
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

namespace QxSocialApiUtils {
namespace {

constexpr std::string_view kGuestId = "Guest_Id";
constexpr std::string_view kGuestName = "Guset_Name";  // the stored key is spelt so
constexpr std::string_view kGuestToken = "Guest_Token";
constexpr std::string_view kGuestExpires = "Guest_Expires";

// Decimal text to a 64-bit value; -1 for text that is not one.
std::int64_t ParseExpires(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? value : -1;
}

}  // namespace

void LoginData::SaveGuestToPlayerPrefs() const {
    if (type_ != LoginType::Guest) return;
    EncryptedPlayerPrefs::SetString(kGuestId, id_);
    EncryptedPlayerPrefs::SetString(kGuestName, name_);
    EncryptedPlayerPrefs::SetString(kGuestToken, token_);
    EncryptedPlayerPrefs::SetString(kGuestExpires, std::to_string(expires_));
}

bool LoginData::GuestLoginDataIsSaved() {
    return EncryptedPlayerPrefs::HasKey(kGuestToken) && !EncryptedPlayerPrefs::GetString(kGuestToken).empty();
}

LoginData LoginData::LoadPlayerPrefsGuest() {
    if (!GuestLoginDataIsSaved()) return InvalidLogin();
    return {EncryptedPlayerPrefs::GetString(kGuestId), EncryptedPlayerPrefs::GetString(kGuestName),
            EncryptedPlayerPrefs::GetString(kGuestToken), ParseExpires(EncryptedPlayerPrefs::GetString(kGuestExpires)),
            LoginType::Guest};
}

}  // namespace QxSocialApiUtils
