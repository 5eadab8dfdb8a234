/*
 * Connects the game to the bridge: start finds it, subscribes to its events and asks for the embed
 * variables that may replace the store links. Board requests pass through LockedBridge, which
 * locks the interface, and the bridge's HighscoresClosed event brings the unlock. Off the
 * publisher's page, or without a bridge, requests do nothing and the default links stay.
 */
#include "game/publisher/TavrixAPIManager.h"

#include "game/publisher/TavrixAPI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/HostPage.h"

namespace {

// To the objects under the interface camera, which the scene may give receivers.
void BroadcastToInterface(std::string_view message) {
    // Without a camera of that tag the message is dropped silently.
    if (engine::GameObject* camera = engine::findWithTag("UICameraUnity")) engine::broadcast(*camera, message);
}

}  // namespace

void TavrixAPIManager::start() {
    engine::GameObject* object = engine::findObject("TavrixAPI");
    com::tavrix::TavrixAPI* api = object ? object->getComponent<com::tavrix::TavrixAPI>() : nullptr;
    tavrixAPI = api;
    if (!api) return;
    closedHandler_ = api->HighscoresClosed.Add([this] { OnHighscoreClose(); });
    embedHandler_ = api->EmbedVariablesReceived.Add(
        [this](const com::tavrix::EmbedVariablesEventArgs& e) { TakeStoreLinks(e.Variables.Dictionary()); });
    // Comes after the subscriptions, so the answer finds its handler in place.
    GetParameters();
}

// The handlers capture this object, so leaving them in a longer-lived bridge would call into a
// destroyed manager. The test covers a start that found no bridge.
void TavrixAPIManager::onDestroy() {
    if (com::tavrix::TavrixAPI* api = tavrixAPI.get()) {
        api->HighscoresClosed.Remove(closedHandler_);
        api->EmbedVariablesReceived.Remove(embedHandler_);
    }
}

void TavrixAPIManager::TakeStoreLinks(const engine::codec::Json& dictionary) {
    TakeLink(dictionary, "_ios_url", url_store_IOS);
    TakeLink(dictionary, "_google_url", url_store_Google);
    TakeLink(dictionary, "_windows_url", url_store_Windows);
    TakeLink(dictionary, "_amazon_url", url_store_Amazon);
}

void TavrixAPIManager::TakeLink(const engine::codec::Json& dictionary, std::string_view keySuffix,
                                std::string& link) const {
    // With gameId 1001 and the suffix _ios_url the key is 1001_ios_url.
    std::string key = gameId;
    key += keySuffix;
    const engine::codec::Json* value = engine::codec::findMember(dictionary, key);
    if (value && value->is_string() && !value->get_ref<const std::string&>().empty()) link = value->get<std::string>();
}

bool TavrixAPIManager::IsOnTavrix() const {
    const engine::services::HostPage& page = engine::services::hostPage();
    if (!page.isPresent()) return false;
    const std::string address = page.address();
    if (address.empty() || address.starts_with("file:")) return false;
    // An empty setting must be skipped, because find locates an empty text in every address and no
    // page would count as hosted. With the default settings this test already catches the test
    // host, whose name contains the developer's domain.
    if (!developerDomain.empty() && address.find(developerDomain) != std::string::npos) return false;
    if (!testHost.empty() && address.find(testHost) != std::string::npos) return false;
    return true;
}

// Has a side effect: a non-null result means input is now locked until OnHighscoreClose, so call
// it only when a board request follows at once.
com::tavrix::TavrixAPI* TavrixAPIManager::LockedBridge() const {
    com::tavrix::TavrixAPI* api = tavrixAPI.get();
    if (!api || !IsOnTavrix()) return nullptr;
    BroadcastToInterface("LockInput");
    return api;
}

void TavrixAPIManager::ShowHighscores(const HighscoreData& data) {
    engine::logDebug("ShowHighscores");
    com::tavrix::TavrixAPI* api = LockedBridge();
    if (!api) return;
    // Level 0 drops the name, so a board for all levels never carries one.
    if (data.level == 0) api->ShowHighscores();
    else if (!data.levelName.empty()) api->ShowHighscores(data.level, data.levelName);
    else api->ShowHighscores(data.level);
}

void TavrixAPIManager::SaveHighscore(std::int32_t score) {
    if (com::tavrix::TavrixAPI* api = LockedBridge()) api->SaveHighscore(score);
}

void TavrixAPIManager::SaveHighscore(std::int32_t score, std::uint32_t level) {
    if (com::tavrix::TavrixAPI* api = LockedBridge()) api->SaveHighscore(score, level);
}

void TavrixAPIManager::SaveHighscore(std::int32_t score, std::uint32_t level, const std::string& levelName) {
    if (com::tavrix::TavrixAPI* api = LockedBridge()) api->SaveHighscore(score, level, levelName);
}

void TavrixAPIManager::GetParameters() {
    com::tavrix::TavrixAPI* api = tavrixAPI.get();
    // Skips LockedBridge because no board opens, so no close would come to unlock the input.
    if (api && IsOnTavrix()) api->GetEmbedVariables();
}

void TavrixAPIManager::OnHighscoreClose() {
    BroadcastToInterface("ShowContinueButtons");
    BroadcastToInterface("UnlockInput");
}
