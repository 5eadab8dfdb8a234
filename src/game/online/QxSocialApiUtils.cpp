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
    engine::logError("Undefined error code for string ", error);
    return ErrorCode::Undefined;
}

const char* ErrorCodeName(ErrorCode code) {
    static constexpr std::array<const char*, 9> names = {"Ok",          "InvalidToken",     "BadRequest",
                                                         "InvalidKey",  "TooManyTokens",    "BadBacon",
                                                         "MaxQuotaExceeded", "MessageNotFound", "Undefined"};
    const auto index = static_cast<std::size_t>(code);
    return index < names.size() ? names[index] : "Undefined";
}

}  // namespace QxSocialApiUtils::ErrorCodeUtils

namespace QxSocialApiUtils {
namespace {

constexpr std::string_view kGuestId = "Guest_Id";
constexpr std::string_view kGuestName = "Guset_Name";  // the stored key is spelt so
constexpr std::string_view kGuestToken = "Guest_Token";
constexpr std::string_view kGuestExpires = "Guest_Expires";
constexpr std::string_view kGuestSecret = "Guest_Secret";

// Decimal text to a 64-bit value; -1 for text that is not one.
std::int64_t ParseExpires(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? value : -1;
}

}  // namespace

const char* LoginTypeName(LoginType type) {
    switch (type) {
        case LoginType::Facebook: return "Facebook";
        case LoginType::Google: return "Google";
        case LoginType::Guest: return "Guest";
    }
    return "Guest";
}

std::string ScoreData::ToString() const {
    std::string text = "id: ";
    text += Id;
    text += "\nname: ";
    text += Name;
    text += "\ncountry: ";
    text += Country;
    text += "\nscore: ";
    text += std::to_string(Score);
    text += "\nrank: ";
    text += std::to_string(Rank);
    text += "\nloginType: ";
    text += LoginTypeName(LoginType);
    text += "\nloginTypeId: ";
    text += LoginTypeId;
    return text;
}

std::string FriendData::ToString() const {
    std::string text = "id: ";
    text += id;
    text += "\nloginType: ";
    text += LoginTypeName(loginType);
    text += "\nloginTypeId: ";
    text += loginTypeId;
    text += "\nname: ";
    text += name;
    return text;
}

std::string DataToStore::ValueText() const {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

std::string DataToStore::ToString() const {
    std::string text = "name: ";
    text += name;
    text += "\nvalue: ";
    text += HasValue() ? ValueText() : "null_value";
    text += "\nisPublic: ";
    text += isPublic ? "True" : "False";
    return text;
}

std::string RetrievedData::ToString() const {
    std::string text = "userId: ";
    text += userId;
    text += "\n\n";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) text += "\n\n";
        text += data[i].ToString();
    }
    return text;
}

std::string ReceivedNotification::ToString() const {
    std::string text = "messageId: ";
    text += messageId;
    text += "\nsenderId: ";
    text += senderId;
    text += "\nsenderName: ";
    text += senderName;
    text += "\nsendDate: ";
    text += std::to_string(sendDate);
    text += "\ncontentType: ";
    text += contentType;
    text += "\npayload: ";
    text += payload;
    return text;
}

std::string LoginData::ToString() const {
    std::string text = "id: ";
    text += id_;
    text += "\nname: ";
    text += name_;
    text += "\nexpires: ";
    text += std::to_string(expires_);
    text += "\ntype: ";
    text += LoginTypeName(type_);
    return text;
}

void LoginData::SaveGuestToPlayerPrefs() const {
    if (type_ != LoginType::Guest) return;
    EncryptedPlayerPrefs::SetString(kGuestId, id_);
    EncryptedPlayerPrefs::SetString(kGuestName, name_);
    EncryptedPlayerPrefs::SetString(kGuestToken, token_);
    EncryptedPlayerPrefs::SetString(kGuestExpires, std::to_string(expires_));
    if (!guestSecret_.empty()) EncryptedPlayerPrefs::SetString(kGuestSecret, guestSecret_);
}

bool LoginData::GuestLoginDataIsSaved() {
    return EncryptedPlayerPrefs::HasKey(kGuestToken) && !EncryptedPlayerPrefs::GetString(kGuestToken).empty();
}

void LoginData::ClearPlayerPrefsGuest() {
    for (const std::string_view key : {kGuestId, kGuestName, kGuestToken, kGuestExpires, kGuestSecret})
        EncryptedPlayerPrefs::DeleteKey(key);
}

LoginData LoginData::LoadPlayerPrefsGuest() {
    if (!GuestLoginDataIsSaved()) return InvalidLogin();
    LoginData saved(EncryptedPlayerPrefs::GetString(kGuestId), EncryptedPlayerPrefs::GetString(kGuestName),
                    EncryptedPlayerPrefs::GetString(kGuestToken),
                    ParseExpires(EncryptedPlayerPrefs::GetString(kGuestExpires)), LoginType::Guest);
    if (EncryptedPlayerPrefs::HasKey(kGuestSecret)) saved.SetGuestSecret(EncryptedPlayerPrefs::GetString(kGuestSecret));
    return saved;
}

}  // namespace QxSocialApiUtils
