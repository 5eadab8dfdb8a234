/*
 * Converts a user record from a JSON object and back to one. FromJson pulls the required keys
 * through a Reader, which notes a problem in its flag and carries on; the flag is tested once at
 * the end, so a caller gets a full record or none. ToDictionary writes unset texts as null, which
 * the Reader accepts again.
 */
#include "game/publisher/UserDetails.h"

#include "game/publisher/TavrixUtils.h"

namespace com::tavrix {
namespace {

using engine::codec::Json;

// A required entry: missing or of the wrong kind fails the record; null reads as the type's zero.
struct Reader {
    const Json& object;
    // Only ever goes from true to false, so one bad entry fails the record whatever is read after
    // it.
    bool ok = true;

    const Json* Required(const char* key) {
        const Json* value = engine::codec::findMember(object, key);
        if (!value) ok = false;
        return value;
    }
    std::optional<std::string> Text(const char* key) {
        const Json* value = Required(key);
        // Missing and null both return no text, but only missing has cleared the flag in Required.
        if (!value || value->is_null()) return std::nullopt;
        if (!value->is_string()) {
            ok = false;
            return std::nullopt;
        }
        return value->get<std::string>();
    }
    template <class Number, class Convert>
    Number Numeric(const char* key, Convert convert) {
        const Json* value = Required(key);
        if (!value || value->is_null()) return 0;
        const auto number = convert(*value);
        if (!number) ok = false;
        return number ? static_cast<Number>(*number) : 0;
    }
    std::uint32_t UInt(const char* key) { return Numeric<std::uint32_t>(key, TavrixUtils::ToUInt32); }
    std::int32_t Int(const char* key) { return Numeric<std::int32_t>(key, TavrixUtils::ToInt32); }
    // Stricter than the integer readers: numeric text such as "1.5" fails the record here.
    float Float(const char* key) {
        return Numeric<float>(key, [](const Json& v) -> std::optional<double> {
            if (v.is_number()) return v.get<double>();
            return std::nullopt;
        });
    }
};

}  // namespace

std::optional<UserDetails> UserDetails::FromJson(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    Reader read{object};
    UserDetails details;
    details._id = read.UInt("id");
    // The session may come under either key, and "sessionid" wins even when it is null. With
    // neither present, the read of "sid" fails the record.
    details._sessionid = read.Text(object.contains("sessionid") ? "sessionid" : "sid");
    details._email = read.Text("email");
    details._nickname = read.Text("nickname");
    details._location = read.Text("location");
    // The avatar entries bypass the Reader because they are optional: a missing one or one of
    // another kind leaves the field alone.
    if (const Json* avatar = engine::codec::findMember(object, "avatar"); avatar && avatar->is_boolean())
        details._avatar = avatar->get<bool>();
    // Read after "avatar", so a numeric code overrides it: true with a code of 0 ends as false.
    if (const Json* code = engine::codec::findMember(object, "avatarCode"); code && code->is_number())
        details._avatar = code->get<double>() != 0;
    details._worldRank = read.Float("worldRank");
    details._starRank = read.Float("starRank");
    details._challenges = read.UInt("challenges");
    details._friends = read.UInt("friends");
    details._playerPageURL = read.Text("playerPageURL");
    details._playerAvatarURL = read.Text("playerAvatarURL");
    details._userLevel = read.Int("userLevel");
    if (!read.ok) return std::nullopt;
    return details;
}

Json UserDetails::ToDictionary() const {
    // Both results are spelled as Json so the lambda has one return type; a default Json is null.
    auto text = [](const Text& value) { return value ? Json(*value) : Json(); };
    Json dictionary = Json::object();
    dictionary["id"] = _id;
    // The session is written under "sessionid" even if it was read from "sid".
    dictionary["sessionid"] = text(_sessionid);
    dictionary["email"] = text(_email);
    dictionary["nickname"] = text(_nickname);
    dictionary["location"] = text(_location);
    dictionary["avatar"] = _avatar;
    dictionary["worldRank"] = _worldRank;
    dictionary["starRank"] = _starRank;
    dictionary["challenges"] = _challenges;
    dictionary["friends"] = _friends;
    dictionary["playerPageURL"] = text(_playerPageURL);
    dictionary["playerAvatarURL"] = text(_playerAvatarURL);
    dictionary["userLevel"] = _userLevel;
    return dictionary;
}

}  // namespace com::tavrix
