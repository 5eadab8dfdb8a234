#include "game/online/DurvantQxSocialApiData.h"

#include "core/Asserts.h"
#include "game/online/DurvantFacebookManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void DurvantQxSocialApiData::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantQxSocialApiData woke");
    instance_ = this;
    engine::keepAcrossLoads(gameObject());
    // A login kept from an earlier run may have answered before this woke.
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn()) OnFacebookPictureAvailable();
}

void DurvantQxSocialApiData::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

engine::render::Sprite DurvantQxSocialApiData::GetPicture() const {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn() && socialNetworkUserPicture.texture) return socialNetworkUserPicture;
    return defaultUserPicture;
}

void DurvantQxSocialApiData::OnFacebookPictureAvailable() {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    socialNetworkUserPicture = facebook ? facebook->UserPicture() : engine::render::Sprite{};
}

std::string DurvantQxSocialApiData::GetLeaderboardId(std::size_t locationIndex) const {
    if (locationIndex < leaderboardIds.size()) return leaderboardIds[locationIndex];
    engine::logError("DurvantQxSocialApiData: no leaderboard for location ", locationIndex, " of ",
                     leaderboardIds.size());
    return {};
}

std::string DurvantQxSocialApiData::TrimStringAtMaxChars(const std::string& text, std::size_t maxChars) {
    std::size_t characters = 0;
    std::size_t cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (characters == maxChars) cut = i;
        ++characters;
    }
    if (characters <= maxChars + 1) return text;
    std::string trimmed = text.substr(0, cut);
    trimmed += "...";
    return trimmed;
}
