#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"

// The social display data, kept across scene loads: the back end's leaderboard id of each
// location (in the pages' order: Europe, Asia, New York, USA), the names of the stored level and
// experience, and the avatars: the player's own from the social network, or the default one.
class DurvantQxSocialApiData : public engine::Component {
public:
    static DurvantQxSocialApiData* Instance() { return instance_; }

    std::vector<std::string> leaderboardIds = {"leaderboard_eu", "leaderboard_as", "leaderboard_ny", "leaderboard_us"};
    std::string levelPropertyName = "level";
    std::string experiencePropertyName = "experience";
    engine::render::Sprite defaultUserPicture;       // for anyone without a picture
    engine::render::Sprite socialNetworkUserPicture;  // the player's own; no texture until one comes

    // The player's avatar: the picture of the social network or the second sign-in while logged
    // in there, else the default.
    engine::render::Sprite GetPicture() const;
    // The social network's picture of the player becomes the player's (also when it has none).
    void OnFacebookPictureAvailable();
    // The second sign-in's picture of the player, when it has one, becomes the player's.
    void OnGooglePlusPictureAvailable();
    // The id of a location; an index past the list is logged and gives the empty text.
    std::string GetLeaderboardId(std::size_t locationIndex) const;
    // A text longer than maxChars + 1 characters as its first maxChars and "..."; characters are
    // whole UTF-8 sequences.
    static std::string TrimStringAtMaxChars(const std::string& text, std::size_t maxChars);

    void awake() override;
    void onDestroy() override;

private:
    static inline DurvantQxSocialApiData* instance_ = nullptr;
};
