/*
 * Fills a highscore row from JSON; a missing key is logged and leaves the field's default, so a
 * partial row still gives an object.
 */
#include "game/publisher/Highscore.h"

#include "game/publisher/TavrixUtils.h"
#include "platform/engine/Log.h"

namespace com::tavrix {
namespace {

using engine::codec::Json;

const Json* Entry(const Json& row, const char* key) {
    const Json* value = engine::codec::findMember(row, key);
    if (!value) engine::logDebug("-> HighscoreEntry - no '", key, "' ! :(");
    return value;
}

void Read(const Json& row, const char* key, std::string& field) {
    if (const Json* value = Entry(row, key)) field = TavrixUtils::TextForm(*value);
}

template <class Number, class Convert>
void Read(const Json& row, const char* key, Number& field, Convert convert) {
    // A value that is present but does not convert becomes 0.
    if (const Json* value = Entry(row, key)) field = static_cast<Number>(convert(*value).value_or(0));
}

std::optional<double> ToFloat(const Json& value) {
    if (value.is_number()) return value.get<double>();
    // Other kinds of value go through the integer conversion, so a rank that is not a JSON number
    // has no fraction.
    const auto integer = TavrixUtils::ToInt32(value);
    return integer ? std::optional<double>(*integer) : std::nullopt;
}

}  // namespace

Highscore::Highscore(const Json& row) {
    Read(row, "location", _location);
    Read(row, "player_avatar_url", _playerAvatarURL);
    Read(row, "player_page_url", _playerPageURL);
    Read(row, "position", _position, TavrixUtils::ToUInt32);
    Read(row, "rank", _rank, ToFloat);
    // Handled apart from Read, whose fallback of 0 would mean false: an unusable value counts as
    // true, the same as a missing key.
    if (const Json* registered = Entry(row, "registered")) _registered = TavrixUtils::ToBool(*registered).value_or(true);
    Read(row, "score", _score, TavrixUtils::ToInt32);
    Read(row, "user_id", _userId, TavrixUtils::ToUInt32);
    Read(row, "username", _username);
}

}  // namespace com::tavrix
