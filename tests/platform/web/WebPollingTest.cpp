/*
 * Checks that a coroutine can wait for a web request while the engine's frames do the polling. The
 * component's routine starts a request and suspends; WebPolling, added as an engine system, moves
 * the request on during frames until the routine resumes and stores the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "EngineFixture.h"
#include "TempDir.h"
#include "platform/web/CurrentWebClient.h"

namespace {

class Downloader : public engine::Component {
public:
    std::string result;
    // The address is taken by value so that it lives in the coroutine's own frame, not in the
    // caller's temporary.
    engine::Routine Fetch(std::string url) {
        auto request = engine::web::webClient().get(std::move(url));
        co_await engine::done(request);
        result = request->error().empty() ? request->text() : "error";
    }
};

using WebPollingTest = testing_support::EngineTest;

TEST_F(WebPollingTest, ARoutineWaitsForARequestThatTheFrameLoopPolls) {
    testing_support::TempDir dir;
    std::ofstream(dir / "versions.txt") << "7";
    engine::web::WebPolling polling;
    engine.addSystem(polling);
    auto& downloader = engine.createObject("d").addComponent<Downloader>();
    downloader.startRoutine(downloader.Fetch("file://" + (dir / "versions.txt").string()));
    // A failed request stores "error", so the loop ends early on failure as well as success. The
    // sleeps give the transfer real time between frames.
    for (int i = 0; i < 500 && downloader.result.empty(); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(downloader.result, "7");
}

}  // namespace
