/*
 * Reads the social network's players from a JSON file and answers lookups by token or by id. Load
 * checks the text entry by entry and passes each user to Add, which fills two maps: token to id,
 * and id to user. FindByToken goes through both, so a token leads to whatever user its id holds
 * now. The returned pointers point into the map and last only as long as the directory.
 */
#include "SocialDirectory.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/codec/Json.h"

using engine::codec::Json;

namespace {

constexpr std::size_t kMaxText = 256;

std::string ShortText(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty() ||
        found->get_ref<const std::string&>().size() > kMaxText)
        throw std::runtime_error(std::string(key) + " is not a short text");
    return found->get<std::string>();
}

}  // namespace

SocialDirectory SocialDirectory::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open takes the same path as text that does not parse.
    const std::optional<Json> parsed = in ? engine::codec::parseJson(text.str()) : std::nullopt;
    std::string where = "the social-network users ";
    where += file.string();
    if (!parsed || !(parsed->is_array() || parsed->is_object())) throw std::runtime_error(where + " are not JSON");
    const Json list = parsed->is_array() ? *parsed : Json::array({*parsed});
    if (list.size() > kMaxUsers) throw std::runtime_error(where + " are too many");
    SocialDirectory directory;
    try {
        for (const Json& entry : list) {
            if (!entry.is_object()) throw std::runtime_error("a user is not an object");
            User user{ShortText(entry, "id"), {}};
            if (const auto friends = entry.find("friends"); friends != entry.end()) {
                if (!friends->is_array() || friends->size() > kMaxFriends) throw std::runtime_error("friends is not a short list");
                for (const Json& friendEntry : *friends) {
                    if (!friendEntry.is_object()) throw std::runtime_error("a friend is not an object");
                    user.friendIds.push_back(ShortText(friendEntry, "id"));
                }
            }
            // A missing or overlong token throws here, before anything of this user is added.
            directory.Add(ShortText(entry, "token"), std::move(user));
        }
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(where + ": " + error.what());
    }
    return directory;
}

void SocialDirectory::Add(std::string token, User user) {
    // A repeated token moves to the later id. A repeated id keeps the later user's friends, and
    // both its tokens then lead to that user.
    idByToken_[std::move(token)] = user.id;
    std::string id = user.id;
    users_[std::move(id)] = std::move(user);
}

const SocialDirectory::User* SocialDirectory::FindByToken(std::string_view token) const {
    const auto found = idByToken_.find(token);
    return found == idByToken_.end() ? nullptr : FindById(found->second);
}

const SocialDirectory::User* SocialDirectory::FindById(std::string_view id) const {
    const auto found = users_.find(id);
    return found == users_.end() ? nullptr : &found->second;
}
