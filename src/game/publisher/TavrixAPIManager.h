#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Component.h"

// The game's front for the publisher's hosting page, on the object tagged "TavrixAPI" (web build).
// It keeps the four store links: built-in defaults that the page's embed variables may replace.
class TavrixAPIManager : public engine::Component {
public:
    using EmbedVariables = std::map<std::string, std::string, std::less<>>;

    // Scene data: the publisher's id of the game, which starts the embed-variable keys of the links.
    std::string gameId = "1001";

    const std::string& Url_store_IOS() const { return url_store_IOS; }
    const std::string& Url_store_Google() const { return url_store_Google; }
    const std::string& Url_store_Windows() const { return url_store_Windows; }
    const std::string& Url_store_Amazon() const { return url_store_Amazon; }

    // The page's text embed variables: a non-empty value under "<gameId>_ios_url", "_google_url",
    // "_windows_url" or "_amazon_url" replaces that link; the other links keep theirs.
    void TakeStoreLinks(const EmbedVariables& variables);

private:
    void TakeLink(const EmbedVariables& variables, std::string_view keySuffix, std::string& link) const;

    std::string url_store_IOS = "https://apps.apple.com/app/durvant/id1000000001";
    std::string url_store_Google = "https://play.google.com/store/apps/details?id=com.durvant.racer";
    std::string url_store_Windows = "https://www.microsoft.com/store/apps/durvant";
    std::string url_store_Amazon = "https://www.amazon.com/gp/mas/dl/android?p=com.durvant.racer";
};
