/*
 * Shares a message as a Facebook feed dialog or a tweet through the native bindings. awake
 * registers the single instance, keeps it across scene loads and runs Init, which fetches the
 * links both share methods use.
 */
#include "game/online/DurvantFeeds.h"

#include <map>

#include "core/Asserts.h"
#include "core/native/FBBindings.h"
#include "core/native/TWBindings.h"
#include "data/DurvantDataLoader.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/codec/Json.h"
#include "platform/engine/Engine.h"

void DurvantFeeds::awake() {
    QRT::Core::Asserts::Assert(instance == nullptr, "a second DurvantFeeds woke");
    instance = this;
    engine::keepAcrossLoads(gameObject());
    Init();
}

void DurvantFeeds::onDestroy() {
    QRT::Core::Asserts::Assert(instance == this, "a DurvantFeeds that is not the instance is destroyed");
    if (instance == this) instance = nullptr;
}

void DurvantFeeds::Init() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without a loader the links keep the values they had.
    if (!loader) return;
    fbFeedLink = loader->GetFacebookPageLink();
    // A link set beforehand wins; otherwise the page link, fetched just above, serves for both.
    if (bitLyLink.empty()) bitLyLink = fbFeedLink;
}

std::string DurvantFeeds::StoreName() const { return SharedUI::Translate("google_store_name"); }

void DurvantFeeds::ShareFacebookFeed(const std::string& feedMessage) const {
    engine::codec::Json link = {{"text", bitLyLink}, {"href", bitLyLink}};
    std::string on = "On ";
    on += StoreName();
    engine::codec::Json properties = engine::codec::Json::object();
    // The store name becomes part of the key: a store called X gives {"On X": {"text": link,
    // "href": link}}.
    properties[on] = link;
    const std::map<std::string, std::string> parameters = {
        {"name", SharedUI::Translate("durvant")},
        {"caption", SharedUI::Translate("feed_caption")},
        {"picture", fbFeedPictureLink},
        {"description", feedMessage},
        {"link", fbFeedLink},
        {"properties", engine::codec::writeJson(properties)},
    };
    QRT::Tavrix::FBBindings::OpenDialog("feed", parameters);
}

void DurvantFeeds::ShareTwitterFeed(const std::string& feedMessage) const {
    QRT::Tavrix::TWBindings::SendTweet(feedMessage, bitLyLink);
}
