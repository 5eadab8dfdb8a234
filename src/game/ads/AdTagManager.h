#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"

namespace TOLV {

// Puts the image of one ad zone on a billboard material: asks the ad server's delivery script
// for the zone, fetches the image its answer names, reports the impression to the answer's
// tracker, and only then shows the image. Fetches once on start, or with polling first after
// FirstPoll and then every PollTime seconds of game time. A failed fetch leaves the billboard as
// it was and says why in ErrorMessage.
class AdTagManager : public engine::Component {
public:
    static constexpr const char* kDefaultBaseUrl = "https://ads.example.com/ads/www/delivery/ajs.php";
    static constexpr const char* kDefaultLocation = "https://www.example.com/";

    static void describe(auto& c) { c.routine("GetAdImage", &AdTagManager::GetAdImage); }

    std::string BaseUrl = kDefaultBaseUrl;
    bool UseBaseUrlAsImageUrl = true;  // not read
    int ZoneId = 0;
    std::string Location = kDefaultLocation;
    float PollTime = 120;
    float FirstPoll = 0;
    bool EnablePolling = false;
    std::shared_ptr<engine::render::Material> AdMaterial;

    float DownloadProgress() const { return downloadProgress_; }
    bool ErrorWasThrown() const { return errorWasThrown_; }
    const std::string& ErrorMessage() const { return errorMessage_; }

    // The delivery script's request for the zone, with this cache-busting number.
    std::string RequestUrl(long long cacheBuster) const;
    // Cuts the image address (up to ".jpg", in any letter case) and the impression tracker's (in
    // the escaped image tag after it) out of a delivery script's answer. Both come back empty,
    // and ErrorMessage says why, when either is missing.
    void ExtractImageUrl(std::string_view content, std::string& imageUrl, std::string& trackingUrl);

    void start() override;
    void update() override;

    engine::Routine GetAdImage();

private:
    void Fail(std::string message);
    // The material of the renderer on this object, else of the nearest parent with one.
    std::shared_ptr<engine::render::Material> FindRendererMaterial() const;

    float _pollTimer = 0;
    float _pollTime = 0;
    float downloadProgress_ = 0;
    bool errorWasThrown_ = false;
    std::string errorMessage_;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace TOLV
