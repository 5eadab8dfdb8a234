/*
 * Chooses the player's avatar and looks up leaderboard ids. Both sign-ins copy their picture into
 * one shared field, where a later one replaces an earlier one. GetPicture reads that field only
 * while one of the two is logged in.
 */
#include "game/online/DurvantQxSocialApiData.h"

#include "core/Asserts.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/GooglePlusManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void DurvantQxSocialApiData::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantQxSocialApiData woke");
    instance_ = this;
    engine::keepAcrossLoads(gameObject());
    // A login kept from an earlier run may have answered before this woke.
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    // Taking the picture here makes up for a notification that came before this component existed.
    if (facebook && facebook->IsLoggedIn()) OnFacebookPictureAvailable();
}

void DurvantQxSocialApiData::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

engine::render::Sprite DurvantQxSocialApiData::GetPicture() const {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    const GooglePlusManager* signIn = GooglePlusManager::Instance();
    const bool loggedIn = (facebook && facebook->IsLoggedIn()) || (signIn && signIn->IsLoggedIn());
    // Logging out does not clear the stored picture, so the login is checked on each call and the
    // default returns without further work.
    if (loggedIn && socialNetworkUserPicture.texture) return socialNetworkUserPicture;
    return defaultUserPicture;
}

void DurvantQxSocialApiData::OnGooglePlusPictureAvailable() {
    const GooglePlusManager* signIn = GooglePlusManager::Instance();
    // A picture without a texture is ignored, so it cannot wipe out one already stored.
    if (signIn && signIn->UserPicture().texture) socialNetworkUserPicture = signIn->UserPicture();
}

void DurvantQxSocialApiData::OnFacebookPictureAvailable() {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    // An empty sprite has no texture, so GetPicture falls back to the default.
    socialNetworkUserPicture = facebook ? facebook->UserPicture() : engine::render::Sprite{};
}

std::string DurvantQxSocialApiData::GetLeaderboardId(std::size_t locationIndex) const {
    // With the four default ids, index 3 gives "leaderboard_us" and index 4 is logged.
    if (locationIndex < leaderboardIds.size()) return leaderboardIds[locationIndex];
    engine::logError("DurvantQxSocialApiData: no leaderboard for location ", locationIndex, " of ",
                     leaderboardIds.size());
    return {};
}

std::string DurvantQxSocialApiData::TrimStringAtMaxChars(const std::string& text, std::size_t maxChars) {
    return SharedUI::TrimStringAtMaxChars(text, static_cast<int>(maxChars));
}
