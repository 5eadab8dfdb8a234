#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/RequestOptions.h"
#include "platform/web/WebRequest.h"

namespace engine::web {

// Runs web requests on the calling thread: poll() advances all of them without
// blocking and is meant to be called once per frame. Destroying the client
// never waits: requests still running end with an error.
class WebClient {
public:
    WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;
    ~WebClient();

    std::shared_ptr<WebRequest> get(std::string url, const RequestOptions& options = {});
    // A POST whose body is sent as the bytes given.
    std::shared_ptr<WebRequest> post(std::string url, std::string body, const RequestOptions& options = {});
    // A GET whose body is decoded as a PNG or JPEG picture; anything else ends with an error.
    std::shared_ptr<WebRequest> getImage(std::string url, const RequestOptions& options = {});

    void poll();
    std::size_t runningCount() const { return running_.size(); }

private:
    struct MultiCleanup {
        void operator()(void* multi) const;
    };

    std::shared_ptr<WebRequest> start(std::string url, const RequestOptions& options, const std::string* postBody,
                                      bool decodesImage);

    std::unique_ptr<void, MultiCleanup> multi_;
    std::vector<std::shared_ptr<WebRequest>> running_;
};

}  // namespace engine::web
