#include "game/publisher/TavrixAPIManager.h"

void TavrixAPIManager::TakeStoreLinks(const EmbedVariables& variables) {
    TakeLink(variables, "_ios_url", url_store_IOS);
    TakeLink(variables, "_google_url", url_store_Google);
    TakeLink(variables, "_windows_url", url_store_Windows);
    TakeLink(variables, "_amazon_url", url_store_Amazon);
}

void TavrixAPIManager::TakeLink(const EmbedVariables& variables, std::string_view keySuffix, std::string& link) const {
    const auto found = variables.find(gameId + std::string(keySuffix));
    if (found != variables.end() && !found->second.empty()) link = found->second;
}
