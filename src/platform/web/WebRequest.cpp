#include "platform/web/WebRequest.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include <curl/curl.h>

#include "platform/codec/Png.h"

namespace engine::web {
namespace {

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct HeaderListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

struct WebRequest::Transfer {
    CURLM* multi = nullptr;  // the client's; it detaches every transfer before it goes
    bool added = false;
    std::unique_ptr<CURL, EasyCleanup> easy{curl_easy_init()};
    std::unique_ptr<curl_slist, HeaderListFree> headers;
    std::string postBody;
    std::array<char, CURL_ERROR_SIZE> errorText{};
    codec::Bytes* body = nullptr;
    std::size_t maxBodySize = 0;
    bool bodyTooLarge = false;
    bool retried = false;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // Out of the transfer set before the handle is cleaned up. With quick
        // exit set, neither step waits for a name lookup still running.
        if (added) curl_multi_remove_handle(multi, easy.get());
    }

    void addHeader(const std::string& line) {
        // On failure the list is left as it was; on success the head is the
        // same node, or the first one when the list was empty.
        if (curl_slist* head = curl_slist_append(headers.get(), line.c_str())) {
            static_cast<void>(headers.release());
            headers.reset(head);
        }
    }

    // A count short of the data given makes libcurl stop the transfer.
    static std::size_t onBodyData(char* data, std::size_t size, std::size_t count, void* context) {
        auto* transfer = static_cast<Transfer*>(context);
        const std::size_t length = size * count;
        if (length > transfer->maxBodySize - transfer->body->size()) {
            transfer->bodyTooLarge = true;
            return 0;
        }
        transfer->body->insert(transfer->body->end(), data, data + length);
        return length;
    }
};

namespace {

int onProgress(void* context, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    if (expected > 0) {
        float share = static_cast<float>(received) / static_cast<float>(expected);
        *static_cast<float*>(context) = std::clamp(share, 0.0f, 1.0f);
    }
    return 0;
}

}  // namespace

WebRequest::WebRequest(std::string url, bool decodesImage) : url_(std::move(url)), decodesImage_(decodesImage) {}

WebRequest::~WebRequest() = default;

bool WebRequest::start(void* multi, const RequestOptions& options, const std::string* postBody) {
    transfer_ = std::make_unique<Transfer>();
    transfer_->multi = multi;
    CURL* easy = transfer_->easy.get();
    if (easy == nullptr) {
        fail("could not create the request");
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorText.data());
    transfer_->body = &body_;
    transfer_->maxBodySize = options.maxBodySize;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Transfer::onBodyData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer_.get());
    // Refuses at once a body whose announced length is too large.
    constexpr auto largestOffset = static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min(options.maxBodySize, largestOffset)));
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &progress_);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server's redirect may not lead to a local file.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");

    for (const auto& [name, value] : options.headers) transfer_->addHeader(name + ": " + value);
    if (postBody != nullptr) {
        transfer_->postBody = *postBody;
        transfer_->addHeader("Expect:");  // send the body at once, without waiting for "100 Continue"
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer_->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer_->postBody.data());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_->headers.get());

    CURLMcode added = curl_multi_add_handle(multi, easy);
    if (added != CURLM_OK) {
        fail(curl_multi_strerror(added));
        return false;
    }
    transfer_->added = true;
    return true;
}

// A connection left silent for long (the frame loop that drives the transfers held up by a
// long load) may be closed by the server before the request went out: nothing came back, so
// the request goes once more, on a new connection.
bool WebRequest::retryOnNewConnection() {
    if (transfer_->retried || !body_.empty()) return false;
    transfer_->retried = true;
    CURL* easy = transfer_->easy.get();
    curl_multi_remove_handle(transfer_->multi, easy);
    transfer_->added = false;
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    if (curl_multi_add_handle(transfer_->multi, easy) != CURLM_OK) return false;
    transfer_->added = true;
    return true;
}

void WebRequest::complete(int resultCode) {
    auto result = static_cast<CURLcode>(resultCode);
    if (result == CURLE_GOT_NOTHING && retryOnNewConnection()) return;
    long status = 0;
    curl_easy_getinfo(transfer_->easy.get(), CURLINFO_RESPONSE_CODE, &status);
    status_ = static_cast<int>(status);
    if (transfer_->bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        body_.clear();
        error_ = "response body larger than " + std::to_string(transfer_->maxBodySize) + " bytes";
    } else if (result != CURLE_OK) {
        error_ = transfer_->errorText[0] != '\0' ? transfer_->errorText.data() : curl_easy_strerror(result);
    } else if (status_ != 0 && (status_ < 200 || status_ > 299)) {
        error_ = "HTTP error " + std::to_string(status_);
    } else if (decodesImage_) {
        image_ = codec::decodeImage(body_);
        if (!image_) error_ = "not a PNG or JPEG image";
    }
    transfer_.reset();
    progress_ = 1.0f;
    done_ = true;
}

void WebRequest::fail(std::string reason) {
    transfer_.reset();
    body_.clear();
    error_ = std::move(reason);
    done_ = true;
}

void WebRequest::abandon() {
    if (!done_) fail("request abandoned");
}

}  // namespace engine::web
