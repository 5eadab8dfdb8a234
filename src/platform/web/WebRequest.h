#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"
#include "platform/codec/Image.h"
#include "platform/web/RequestOptions.h"

namespace engine::web {

// One HTTP (or file://) request made by a WebClient, which advances it in its
// poll. Read the results once isDone() is true. Dropping the last handle does
// not cancel the request: the client finishes it; abandon() cancels it.
class WebRequest {
public:
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    float progress() const { return progress_; }  // share of the response body received, 0 to 1; 1 once done
    int status() const { return status_; }        // HTTP status; 0 when none came (file://, transport failure)
    // Empty on success; otherwise why the request failed, a non-2xx status included. A body
    // longer than the request's maxBodySize fails it, and the body read so far is dropped.
    const std::string& error() const { return error_; }
    const codec::Bytes& body() const { return body_; }
    std::string_view text() const { return codec::asText(body_); }
    // For image requests: the body decoded into RGBA pixels, once done without error.
    const std::optional<codec::Image>& image() const { return image_; }

    // Stops the request at once without waiting for anything; it then reads
    // as done with an error. Does nothing to a request that is done.
    void abandon();

private:
    friend class WebClient;
    struct Transfer;  // the transfer while it runs

    WebRequest(std::string url, bool decodesImage);
    // Hands the request to the client's transfer set; false when it finished at once with an error.
    bool start(void* multi, const RequestOptions& options, const std::string* postBody);
    // A transfer ended: the request is done, unless it is tried once more (retryOnNewConnection).
    void complete(int resultCode);
    bool retryOnNewConnection();
    void fail(std::string reason);

    std::string url_;
    bool decodesImage_;
    bool done_ = false;
    float progress_ = 0.0f;
    int status_ = 0;
    std::string error_;
    codec::Bytes body_;
    std::optional<codec::Image> image_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine::web
