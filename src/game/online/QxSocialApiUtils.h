#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Records and codes of the social back end.
namespace QxSocialApiUtils {

// How the owner of a leaderboard row signed in.
enum class LoginType : std::int32_t { Facebook = 0, Google = 1, Guest = 2 };

// The period and the area of a rankings request.
enum class ScoreType : std::int32_t { Latest = 0, Weekly = 1, Monthly = 2 };
enum class ScoreFilter : std::int32_t { Friends = 0, Country = 1, Global = 2 };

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

// One value read back from the back end; a value may be empty.
struct RetrievedValue {
    std::string name;
    std::optional<std::string> value;
};

// The values of one user read back from the back end.
struct RetrievedData {
    std::string userId;
    std::vector<RetrievedValue> values;
};

// Who is logged in to the back end. The token is a secret: never logged; a guest's is kept only
// in the enciphered settings.
class LoginData {
public:
    LoginData() = default;
    LoginData(std::string id, std::string name, std::string token, std::int64_t expires, LoginType type)
        : id_(std::move(id)), name_(std::move(name)), token_(std::move(token)), expires_(expires), type_(type) {}

    const std::string& Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::string& Token() const { return token_; }
    std::int64_t Expires() const { return expires_; }
    LoginType Type() const { return type_; }

    // The cleared login: no id, name or token, expired, a guest.
    static LoginData InvalidLogin() { return {}; }

    // A guest login in the enciphered settings ("Guest_Id", "Guset_Name", "Guest_Token",
    // "Guest_Expires"); saved when its token entry is there and not empty.
    void SaveGuestToPlayerPrefs() const;  // guests only
    static bool GuestLoginDataIsSaved();
    static LoginData LoadPlayerPrefsGuest();  // the cleared login when none is saved

private:
    std::string id_;
    std::string name_;
    std::string token_;
    std::int64_t expires_ = -1;
    LoginType type_ = LoginType::Guest;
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
