#pragma once

#include <string>

#include "platform/engine/Component.h"

// Shares through the publisher's native dialogs: a social-network feed story with the game's
// name, caption, icon and page, and a microblog post with the short store link. Kept across scene
// loads; there is one.
class DurvantFeeds : public engine::Component {
public:
    static DurvantFeeds* Instance() { return instance; }

    // Scene data.
    std::string fbFeedPictureLink;
    std::string fbFeedLink;
    std::string bitLyLink;  // the short store link

    // The addresses the dialogs carry: the icon and the page from the configuration's page link.
    void Init();
    void ShareFacebookFeed(const std::string& feedMessage) const;
    void ShareTwitterFeed(const std::string& feedMessage) const;
    std::string StoreName() const;
    const std::string& BitLyLink() const { return bitLyLink; }

    void awake() override;
    void onDestroy() override;

private:
    static inline DurvantFeeds* instance = nullptr;
};
