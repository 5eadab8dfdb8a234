#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/render/Sprite.h"

// Records and codes of the social back end. The text forms are for logs.
namespace QxSocialApiUtils {

// How a user signs in.
enum class LoginType : std::int32_t { Facebook = 0, Google = 1, Guest = 2 };
// The period a leaderboard covers.
enum class ScoreType : std::int32_t { Latest = 0, Weekly = 1, Monthly = 2 };
// Which list the rankings page shows; never sent.
enum class ScoreFilter : std::int32_t { Friends = 0, Country = 1, Global = 2 };

const char* LoginTypeName(LoginType type);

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

    void SetRank(std::int64_t rank) { Rank = rank; }
    std::string ToString() const;  // without the level
};

// One friend of the logged-in user; loginTypeId is the friend's id on that network.
struct FriendData {
    std::string id;
    LoginType loginType = LoginType::Guest;
    std::string loginTypeId;
    std::string name;

    std::string ToString() const;
};

// The parameters of a rankings request, kept for the follow-up ones.
struct ScoreRequest {
    bool showTopScores = false;
    bool showFriends = false;
    ScoreType scoresType = ScoreType::Latest;
    std::int64_t spread = 0;  // rows around the user
    std::string leaderboard;
    std::string country;
};

// One named value stored on the back end for a user: a number, a text or nothing.
struct DataToStore {
    using Value = std::variant<std::monostate, std::int64_t, std::string>;

    std::string name;
    Value value;
    bool isPublic = false;

    bool HasValue() const { return !std::holds_alternative<std::monostate>(value); }
    std::string ValueText() const;  // empty without a value
    std::string ToString() const;
};

// The stored values of one user.
struct RetrievedData {
    std::string userId;
    std::vector<DataToStore> data;

    std::string ToString() const;
};

// One mailbox message; the sender's picture comes later, when fetched.
struct ReceivedNotification {
    std::string messageId;
    std::string senderId;
    std::string senderName;
    std::int64_t sendDate = 0;
    std::string contentType;
    std::string payload;
    engine::render::Sprite senderPicture;  // no texture until fetched

    std::string ToString() const;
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
    void RefreshToken(std::string token) { token_ = std::move(token); }
    // A guest's credential to log in again once the token has expired; only a new guest's
    // login brings one.
    const std::string& GuestSecret() const { return guestSecret_; }
    void SetGuestSecret(std::string secret) { guestSecret_ = std::move(secret); }

    // The cleared login: no id, name or token, expired, a guest.
    static LoginData InvalidLogin() { return {}; }

    // A guest login in the enciphered settings ("Guest_Id", "Guset_Name", "Guest_Token",
    // "Guest_Expires", and its credential "Guest_Secret", which a login without one leaves as
    // it is); saved when its token entry is there and not empty.
    void SaveGuestToPlayerPrefs() const;  // guests only
    static bool GuestLoginDataIsSaved();
    static LoginData LoadPlayerPrefsGuest();  // the cleared login when none is saved
    static void ClearPlayerPrefsGuest();

    std::string ToString() const;  // never the token

private:
    std::string id_;
    std::string name_;
    std::string token_;
    std::int64_t expires_ = -1;
    LoginType type_ = LoginType::Guest;
    std::string guestSecret_;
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
const char* ErrorCodeName(ErrorCode code);

}  // namespace ErrorCodeUtils
}  // namespace QxSocialApiUtils
