#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "BackendApi.h"
#include "BackendServer.h"
#include "BackendStore.h"
#include "platform/codec/Hmac.h"

namespace testing_support {

// The server's defaults, but one request a connection.
inline BackendServer::Options OneRequestAConnection() {
    BackendServer::Options options;
    options.keepAliveRequests = 1;
    return options;
}

// The local back end on a free port of 127.0.0.1, its data in memory (for programs that link
// durvant_backend).
struct LocalBackEnd {
    explicit LocalBackEnd(BackendApi::Settings settings = {}, BackendServer::Options options = OneRequestAConnection())
        : api(store, std::move(settings)), server(api, std::move(options)) {
        port = server.Bind("127.0.0.1", 0), server.ListenInBackground();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

    BackendStore store{":memory:"};
    BackendApi api;
    BackendServer server;
    int port = 0;
};

// The keys "client" and "scores", sessions of an hour, and the given clock.
inline BackendApi::Settings ClientAndScoresKeys(std::function<std::int64_t()> now) {
    BackendApi::Settings settings;
    settings.apiKey = "client";
    settings.hmacKey = "scores";
    settings.sessionSeconds = 3600;
    settings.now = std::move(now);
    return settings;
}

// A score as the game posts it: the "bacon" of "<user>:<score>" and the signature over the board
// and the session's counter.
inline engine::codec::Json SignedScore(std::string_view hmacKey, const std::string& token, const std::string& user,
                                       std::int64_t score, const std::string& board, std::int64_t seq,
                                       const std::string& country = "current") {
    return {{"token", token}, {"score", score},
            {"bacon", engine::codec::hmacMd5Hex(hmacKey, user + ":" + std::to_string(score))},
            {"leaderboard", board}, {"country", country}, {"seq", seq},
            {"signature", BackendApi::SequencedSignature(hmacKey, user, board, score, seq)}};
}

// Ann (100, token "t-100", renewed "t-100-renewed") and Bob (200, "t-200") are friends on the
// social network.
inline BackendApi::Settings AnnAndBobAreFriends() {
    auto network = std::make_shared<SocialDirectory>();
    network->Add("t-100", {"100", {"200"}});
    network->Add("t-200", {"200", {"100"}});
    network->Add("t-100-renewed", {"100", {"200"}});  // Ann's token after its renewal
    BackendApi::Settings settings;
    settings.socialNetwork = network;
    return settings;
}

// Steps frames in real time until the condition holds, as the server answers on its own
// threads; false after 10 s.
inline bool StepInRealTimeUntil(const std::function<void()>& step, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
