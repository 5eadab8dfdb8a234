/*
 * Holds one highscore row, filled by the constructor, with only the rank changeable afterwards.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/codec/Json.h"

namespace com::tavrix {

// One row of the page's highscore table.
class Highscore {
public:
    // Missing keys are not reported to the caller; their fields keep the defaults below.
    explicit Highscore(const engine::codec::Json& row);

    const std::string& Location() const { return _location; }
    const std::string& PlayerAvatarURL() const { return _playerAvatarURL; }
    const std::string& PlayerPageURL() const { return _playerPageURL; }
    std::uint32_t Position() const { return _position; }
    float Rank() const { return _rank; }
    void SetRank(float rank) { _rank = rank; }
    bool Registered() const { return _registered; }
    std::int32_t Score() const { return _score; }
    std::uint32_t UserId() const { return _userId; }
    const std::string& Username() const { return _username; }

private:
    std::string _location, _playerAvatarURL, _playerPageURL;
    std::uint32_t _position = 0;
    // A rank read from JSON as a double is narrowed to float here.
    float _rank = 0;
    // Stays true unless the row holds a value that converts to false.
    bool _registered = true;
    std::int32_t _score = 0;
    std::uint32_t _userId = 0;
    std::string _username;
};

}  // namespace com::tavrix
