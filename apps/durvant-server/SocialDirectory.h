#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The social network's players as the local server knows them, since it cannot ask the network:
// read from a JSON file in the form the game's local social network scripts its player, one
// user {"id", "token", "friends": [{"id"}, ...]} or a list of them. A social-network login whose
// token is listed links the back-end player to that network id; its friends are the players
// linked to the ids of its friends.
class SocialDirectory {
public:
    struct User {
        std::string id;
        std::vector<std::string> friendIds;
    };

    static constexpr std::size_t kMaxUsers = 10'000;
    static constexpr std::size_t kMaxFriends = 1'000;

    SocialDirectory() = default;
    // Throws std::runtime_error naming the file when it cannot be read as such a list.
    static SocialDirectory Load(const std::filesystem::path& file);

    void Add(std::string token, User user);
    const User* FindByToken(std::string_view token) const;
    const User* FindById(std::string_view id) const;
    std::size_t Size() const { return users_.size(); }

private:
    std::map<std::string, std::string, std::less<>> idByToken_;
    std::map<std::string, User, std::less<>> users_;
};
