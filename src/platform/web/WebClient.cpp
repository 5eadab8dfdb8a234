/*
 * Drives web requests through one libcurl multi handle. start() attaches a request and keeps it in
 * running_, poll() moves the transfers along and passes each result to its request, and finished
 * requests then leave the list.
 */
#include "platform/web/WebClient.h"

#include <stdexcept>

#include <curl/curl.h>

namespace engine::web {
namespace {

void initialiseCurlOnce() {
    // Runs once per process; a failure is remembered and thrown again on later calls.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) throw std::runtime_error(std::string("libcurl: ") + curl_easy_strerror(result));
}

bool isDone(const std::shared_ptr<WebRequest>& request) { return request->isDone(); }

}  // namespace

void WebClient::MultiCleanup::operator()(void* multi) const { curl_multi_cleanup(multi); }

WebClient::WebClient() {
    initialiseCurlOnce();
    multi_.reset(curl_multi_init());
    if (!multi_) throw std::runtime_error("libcurl: could not create the transfer set");
}

WebClient::~WebClient() {
    // Failing a request detaches its transfer, which must happen before multi_ is cleaned up;
    // callers may still hold the request afterwards.
    for (auto& request : running_) request->fail("web client closed");
}

std::shared_ptr<WebRequest> WebClient::get(std::string url, const RequestOptions& options) {
    return start(std::move(url), options, nullptr, false);
}

std::shared_ptr<WebRequest> WebClient::post(std::string url, std::string body, const RequestOptions& options) {
    return start(std::move(url), options, &body, false);
}

std::shared_ptr<WebRequest> WebClient::getImage(std::string url, const RequestOptions& options) {
    return start(std::move(url), options, nullptr, true);
}

std::shared_ptr<WebRequest> WebClient::start(std::string url, const RequestOptions& options,
                                             const std::string* postBody, bool decodesImage) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), decodesImage));
    // A request that fails to start is returned already done, with its error set, and is never
    // polled.
    if (request->start(multi_.get(), options, postBody)) running_.push_back(request);
    return request;
}

void WebClient::poll() {
    std::erase_if(running_, isDone);  // abandoned since the last poll
    if (running_.empty()) return;

    int stillRunning = 0;
    curl_multi_perform(multi_.get(), &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        // The pointer was stored by the request itself and stays valid because running_ shares
        // ownership.
        reinterpret_cast<WebRequest*>(owner)->complete(message->data.result);
    }
    // A request that complete() sent once more isn't done, so it stays.
    std::erase_if(running_, isDone);
}

}  // namespace engine::web
