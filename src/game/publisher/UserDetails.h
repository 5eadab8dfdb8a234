#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/codec/Json.h"

namespace com::tavrix {

// The logged-in player as the page's login notices describe them. A text the page sent as null
// is no text at all.
class UserDetails {
public:
    using Text = std::optional<std::string>;

    // None when a required key is missing or a value has the wrong kind.
    static std::optional<UserDetails> FromJson(const engine::codec::Json& object);

    std::uint32_t Id() const { return _id; }
    const Text& SessionId() const { return _sessionid; }
    const Text& Email() const { return _email; }
    const Text& Nickname() const { return _nickname; }
    const Text& Location() const { return _location; }
    bool Avatar() const { return _avatar; }
    float WorldRank() const { return _worldRank; }
    float StarRank() const { return _starRank; }
    std::uint32_t Challenges() const { return _challenges; }
    std::uint32_t Friends() const { return _friends; }
    const Text& PlayerPageURL() const { return _playerPageURL; }
    const Text& PlayerAvatarURL() const { return _playerAvatarURL; }
    std::int32_t UserLevel() const { return _userLevel; }

    // The 13 fields under their keys, in the order of the record.
    engine::codec::Json ToDictionary() const;

private:
    UserDetails() = default;

    std::uint32_t _id = 0;
    Text _sessionid, _email, _nickname, _location;
    bool _avatar = false;
    float _worldRank = 0, _starRank = 0;
    std::uint32_t _challenges = 0, _friends = 0;
    Text _playerPageURL, _playerAvatarURL;
    std::int32_t _userLevel = 0;
};

}  // namespace com::tavrix
