#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "platform/codec/Image.h"
#include "platform/services/AdServerRequest.h"

namespace engine::services {

// An ad server on this machine, answering on whatever host it is asked at: a zone's delivery
// script ("...?zoneid=N...") names one of a few generated banners there and an impression
// tracker; the banners are pictures drawn here. Each delivery of a zone names the next banner.
class LocalAdServer {
public:
    static constexpr int kBannerCount = 3;
    static constexpr int kBannerWidth = 512, kBannerHeight = 256;
    static constexpr std::size_t kHistorySize = 32;

    void answer(AdServerRequest& request, bool decodesImage);

    // The banner with that number (0 to kBannerCount - 1).
    static codec::Image Banner(int number);

    // Scripting: the next delivery answers with this text instead; failures of the next requests.
    void scriptNextDelivery(std::string text) { scriptedDelivery_ = std::move(text); }
    void failNextRequests(int count, std::string message) {
        failuresLeft_ = count;
        failureMessage_ = std::move(message);
    }
    // The addresses asked for, the latest last (the last kHistorySize of them).
    const std::deque<std::string>& requestedUrls() const { return requested_; }
    int impressionsCounted() const { return impressions_; }

private:
    std::string Delivery(const std::string& host, int zone);

    std::optional<std::string> scriptedDelivery_;
    int failuresLeft_ = 0;
    std::string failureMessage_;
    std::deque<std::string> requested_;
    int deliveries_ = 0;
    int impressions_ = 0;
};

}  // namespace engine::services
