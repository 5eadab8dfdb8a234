#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"
#include "platform/codec/Image.h"

namespace engine::services {

// One GET of an ad server (a zone's delivery script, the image it names, its impression
// tracker), finished by the ad service's poll. Read the results once isDone() is true.
class AdServerRequest {
public:
    explicit AdServerRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    const std::string& error() const { return error_; }  // empty on success
    const codec::Bytes& body() const { return body_; }
    std::string_view text() const { return codec::asText(body_); }
    // For image requests: the picture, once done without error.
    const std::optional<codec::Image>& image() const { return image_; }

    // The service's side.
    void succeed(codec::Bytes body, std::optional<codec::Image> image = std::nullopt) {
        body_ = std::move(body);
        image_ = std::move(image);
        done_ = true;
    }
    void fail(std::string error) {
        error_ = std::move(error);
        done_ = true;
    }

private:
    std::string url_;
    bool done_ = false;
    std::string error_;
    codec::Bytes body_;
    std::optional<codec::Image> image_;
};

}  // namespace engine::services
