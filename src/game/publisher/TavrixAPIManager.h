#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codec/Json.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace com::tavrix {
class TavrixAPI;
}

// The game's front for the publisher's hosting page, beside the bridge on the object "TavrixAPI"
// (also tagged so). It takes the store links from the page's embed variables, asks the page to
// show a location's highscore board while the interface is locked, and decides whether the game
// runs on the publisher's page at all; on the desktop it stays dormant.
class TavrixAPIManager : public engine::Component {
public:
    struct HighscoreData {
        std::uint32_t level = 0;  // 0: all levels
        std::string levelName;
    };

    // Build settings: the publisher's id of the game, which starts the embed-variable keys of the
    // links, and the developer's and the test host, where the game is not on the publisher's page.
    std::string gameId = "1001";
    std::string developerDomain = "durvant.example";
    std::string testHost = "test.durvant.example";

    void start() override;
    void onDestroy() override;

    const std::string& Url_store_IOS() const { return url_store_IOS; }
    const std::string& Url_store_Google() const { return url_store_Google; }
    const std::string& Url_store_Windows() const { return url_store_Windows; }
    const std::string& Url_store_Amazon() const { return url_store_Amazon; }

    // The page's embed variables: a non-empty text under "<gameId>_ios_url", "_google_url",
    // "_windows_url" or "_amazon_url" replaces that link; the other links keep theirs.
    void TakeStoreLinks(const engine::codec::Json& dictionary);

    // On a page that hosts the game: a page with an address that is not the developer's or the
    // test host's and not a local file. No page, or an empty address, is not hosted.
    bool IsOnTavrix() const;
    void ShowHighscores(const HighscoreData& data);
    void SaveHighscore(std::int32_t score);
    void SaveHighscore(std::int32_t score, std::uint32_t level);
    void SaveHighscore(std::int32_t score, std::uint32_t level, const std::string& levelName);
    void GetParameters();

private:
    void TakeLink(const engine::codec::Json& dictionary, std::string_view keySuffix, std::string& link) const;
    // The bridge when the game is hosted and the bridge is there; the interface is locked then.
    com::tavrix::TavrixAPI* LockedBridge() const;
    void OnHighscoreClose();

    engine::Ref<com::tavrix::TavrixAPI> tavrixAPI;
    int closedHandler_ = 0, embedHandler_ = 0;
    std::string url_store_IOS = "https://apps.apple.com/app/durvant/id1000000001";
    std::string url_store_Google = "https://play.google.com/store/apps/details?id=com.durvant.racer";
    std::string url_store_Windows = "https://www.microsoft.com/store/apps/durvant";
    std::string url_store_Amazon = "https://www.amazon.com/gp/mas/dl/android?p=com.durvant.racer";
};
