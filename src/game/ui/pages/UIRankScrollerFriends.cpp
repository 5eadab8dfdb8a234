// The rank ladder's social-network friends, each at their own rank.
#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/QxSocialApiManager.h"
#include "game/ui/pages/UIRankElements.h"
#include "game/ui/pages/UIRankScroller.h"
#include "game/ui/shared/SocialUILink.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIScroller.h"

using QxSocialApiUtils::LoginType;

// Waits, from frame to frame while the ladder is active, for the back end's friends' levels and
// pictures.
engine::Routine UIRankScroller::AddFriendsWhenReady() {
    for (;;) {
        const QxSocialApiManager* social = QxSocialApiManager::Instance();
        if (social && social->FriendsForRankBarReady()) break;
        co_await engine::endOfFrame();
    }
    UIScroller* scroller = Scroller();
    if (scroller) scroller->BeginAddElements();
    AddFriends();
    if (scroller) scroller->EndAddElements();
}

// The friends in the back end's order, those with a level inside the window; a friend closer than
// kStackedFriends to the one before is drawn above it.
void UIRankScroller::AddFriends() {
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    if (!social || !friendElementRef || !social->Friends()) return;
    const std::map<std::string, float>& levels = social->LastFriendsExperienceData();
    if (levels.empty()) return;
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    const DurvantQxSocialApiData* display = DurvantQxSocialApiData::Instance();
    sortingOffset = 0;
    float previous = -1;
    for (const QxSocialApiUtils::FriendData& friendData : *social->Friends()) {
        const auto found = levels.find(friendData.id);
        const float rank = found == levels.end() ? -1 : found->second;
        engine::render::Sprite picture = display ? display->defaultUserPicture : engine::render::Sprite{};
        if (friendData.loginType == LoginType::Facebook && facebook)
            if (engine::render::Sprite own = facebook->GetUsersPicture(friendData.loginTypeId); own.texture) picture = own;
        if (rank > startLevel && rank < endLevel) AddFriend(rank, picture, previous > 0 && rank - previous < kStackedFriends);
        previous = rank;
    }
}

void UIRankScroller::AddFriend(float rank, const engine::render::Sprite& picture, bool stacked) {
    engine::GameObject& copy = Place(*friendElementRef, {XOf(rank), kFriendY});
    if (stacked)
        for (auto* sprite : copy.getComponentsInChildren<engine::render::SpriteRenderer>(true))
            sprite->sortingOrder += sortingOffset * 2;
    auto* marker = copy.getComponent<UIRankPlayer>();
    if (marker && picture.texture) {  // without one the template's own picture stays
        marker->Initialize(&picture, nullptr);
        if (SocialUILink* link = SocialUILink::Installed(); link && marker->icon) link->ScaleAvatarSpriteRenderer(*marker->icon);
    }
    friendElements.emplace_back(&copy);
    sortingOffset = stacked ? sortingOffset + 1 : 1;
}
