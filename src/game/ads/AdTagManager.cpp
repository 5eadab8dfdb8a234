/*
 * Fetches one ad picture over several frames and puts it on a material. Either start or the
 * countdown in update launches the GetAdImage routine, which makes three requests in turn: the
 * delivery answer, the picture and the impression tracker. Between the first two, ExtractImageUrl
 * cuts both addresses out of the answer. A step that fails goes through Fail and ends the routine
 * before the texture is touched. ExtractImageUrl leaves its reason in errorMessage_, where the
 * routine picks it up.
 */
#include "game/ads/AdTagManager.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdService.h"

namespace TOLV {
namespace {

// Sizes are compared first because std::equal with three iterators would read past the end of a
// shorter b. The casts are needed because std::tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view token) {
    if (token.size() > text.size()) return std::string_view::npos;
    for (std::size_t at = 0; at + token.size() <= text.size(); ++at)
        if (SameLetters(text.substr(at, token.size()), token)) return at;
    return std::string_view::npos;
}

// Only web addresses are fetched: an answer may name anything.
bool IsWebAddress(std::string_view url) {
    // On a text shorter than the prefix, substr returns what there is and the size test in
    // SameLetters rejects it.
    return SameLetters(url.substr(0, 7), "http://") || SameLetters(url.substr(0, 8), "https://");
}

// One pass, with no second look at its own output: "&amp;amp;" gives '&', then copies "amp;" as it
// stands, so the result is "&amp;". Other entities stay unchanged.
std::string Unescaped(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, 5) == "&amp;") {
            plain += '&';
            at += 5;
        } else {
            plain += text[at++];
        }
    }
    return plain;
}

}  // namespace

// Zone 7 with cache buster 42 gives BaseUrl, then "?zoneid=7&cb=42&charset=windows-1252&loc=",
// then Location. BaseUrl must therefore not carry a query of its own.
std::string AdTagManager::RequestUrl(long long cacheBuster) const {
    std::string url = BaseUrl;
    url += "?zoneid=";
    url += std::to_string(ZoneId);
    url += "&cb=";
    url += std::to_string(cacheBuster);
    url += "&charset=windows-1252&loc=";
    url += Location;
    return url;
}

void AdTagManager::ExtractImageUrl(std::string_view content, std::string& imageUrl, std::string& trackingUrl) {
    imageUrl.clear();
    trackingUrl.clear();
    // The tracker's tag is matched as script text, where each quote has a backslash before it:
    // both tokens end in a backslash and an apostrophe.
    constexpr std::string_view kJpg = ".jpg", kTrackingTag = "img src=\\'", kTagEnd = "\\'";
    const auto jpg = FindIgnoringCase(content, kJpg);
    if (jpg == std::string_view::npos) {
        errorMessage_ = "ExtractImageUrl: jpg token not found.";
        return;
    }
    const std::string_view head = content.substr(0, jpg + kJpg.size());
    const std::string_view rest = content.substr(jpg + kJpg.size());
    const auto http = head.rfind("http");
    if (http == std::string_view::npos) {
        errorMessage_ = "ExtractImageUrl: http token not found.";
        return;
    }
    const auto tag = FindIgnoringCase(rest, kTrackingTag);
    if (tag == std::string_view::npos) {
        errorMessage_ = "ExtractImageUrl: tracking img-tag not found.";
        return;
    }
    const std::string_view tracking = rest.substr(tag + kTrackingTag.size());
    const auto end = tracking.find(kTagEnd);
    if (end == std::string_view::npos) {
        errorMessage_ = "ExtractImageUrl: tracking img-tag not closed.";
        return;
    }
    // Both results are filled only here, after the last check, so a caller gets either two
    // addresses or none.
    imageUrl = head.substr(http);
    trackingUrl = tracking.substr(0, end);
}

// The walk ends at the first renderer, whatever material it has; parents above that one are not
// tried.
std::shared_ptr<engine::render::Material> AdTagManager::FindRendererMaterial() const {
    for (engine::Transform* at = &transform(); at; at = at->parent())
        if (const auto* renderer = at->gameObject().getComponent<engine::render::Renderer>())
            return renderer->sharedMaterial();
    return nullptr;
}

void AdTagManager::start() {
    // PollTime is copied once, so changing it after start does not alter the running interval.
    // With FirstPoll at 0 the first update already fetches.
    _pollTimer = PollTime;
    _pollTime = FirstPoll;
    if (!AdMaterial) AdMaterial = FindRendererMaterial();
    if (!EnablePolling) startRoutine("GetAdImage");
}

void AdTagManager::update() {
    if (!EnablePolling) return;
    _pollTime -= engine::time().deltaTime;
    if (_pollTime > 0) return;
    // The countdown restarts from the full interval, so the time by which a frame overshot zero is
    // not carried over.
    _pollTime = _pollTimer;
    startRoutine("GetAdImage");
}

// The message comes by value so that GetAdImage can pass errorMessage_ itself: the copy exists
// before the field is overwritten.
void AdTagManager::Fail(std::string message) {
    errorWasThrown_ = true;
    errorMessage_ = std::move(message);
    engine::logWarning("Ad tag of zone ", ZoneId, ": ", engine::clipForLog(errorMessage_));
}

engine::Routine AdTagManager::GetAdImage() {
    errorWasThrown_ = false;
    errorMessage_.clear();
    // Scales a fraction to a whole number, dropping the remainder: 0.5 gives 1073741823.
    const auto cacheBuster = static_cast<long long>(std::uniform_real_distribution<double>(0, 1)(random_) * 2147483647.0);
    const std::string address = RequestUrl(cacheBuster);
    engine::logInfo("Ad tag request: ", address);
    auto answer = engine::services::adService().getFromAdServer(address, false);
    while (!answer->isDone()) {
        // Progress covers the delivery request only; the picture and tracker requests leave it at
        // its last value.
        downloadProgress_ = answer->progress();
        co_await engine::nextFrame();
    }
    downloadProgress_ = answer->progress();
    if (!answer->error().empty()) {
        std::string message = "GetAdImage: Error getting image for zone ";
        message += std::to_string(ZoneId);
        message += ".";
        message += answer->error();
        Fail(std::move(message));
        co_return;
    }
    if (answer->body().empty()) {
        Fail("GetAdImage: Invalid response from server.");
        co_return;
    }
    engine::logDebug("Ad tag answer: ", engine::clipForLog(answer->text()));
    std::string imageUrl, trackingUrl;
    ExtractImageUrl(answer->text(), imageUrl, trackingUrl);
    if (imageUrl.empty() || trackingUrl.empty()) {
        Fail(errorMessage_);
        co_return;
    }
    trackingUrl = Unescaped(std::move(trackingUrl));
    if (!IsWebAddress(imageUrl) || !IsWebAddress(trackingUrl)) {
        Fail("GetAdImage: the answer names an address that is not http or https.");
        co_return;
    }
    // The picture comes before the tracker, so no impression is reported for a picture that failed
    // to arrive.
    auto image = engine::services::adService().getFromAdServer(imageUrl, true);
    co_await engine::done(image);
    if (!image->error().empty() || !image->image()) {
        std::string message = "GetAdImage: Error getting Image.\n";
        message += image->error().empty() ? std::string("no picture came") : image->error();
        Fail(std::move(message));
        co_return;
    }
    engine::logDebug("Ad tag impression: ", trackingUrl);
    auto tracking = engine::services::adService().getFromAdServer(trackingUrl, false);
    co_await engine::done(tracking);
    if (!tracking->error().empty()) {
        std::string message = "GetAdImage: Error tracking impression.\n";
        message += tracking->error();
        Fail(std::move(message));
        co_return;
    }
    engine::logDebug("Ad tag impression answer: ", engine::clipForLog(tracking->text()));
    if (AdMaterial) AdMaterial->texture = std::make_shared<engine::render::Texture>(*image->image());
}

}  // namespace TOLV
