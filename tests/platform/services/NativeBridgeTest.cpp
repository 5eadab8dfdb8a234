/*
 * Exercises calls from the game to platform code and the replies that come back. A call runs its
 * handler at once and returns that handler's value, while a reply is queued and reaches a
 * component, by object and message name, at the next poll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "platform/services/LocalNativeBridge.h"

namespace engine::services {
namespace {

class Dispatcher : public Component {
public:
    static void describe(auto& c) { c.message("dispatch", &Dispatcher::dispatch); }
    std::vector<std::string> received;

private:
    void dispatch(const std::string& text) { received.push_back(text); }
};

using LocalNativeBridgeTest = testing_support::EngineTest;

TEST_F(LocalNativeBridgeTest, HandledCallsAnswerAndReplyOnPoll) {
    auto& dispatcher = createObject("__dispatcher").addComponent<Dispatcher>();
    LocalNativeBridge bridge;
    bridge.setHandler("com.example.Alert", "open", [&](const std::vector<NativeValue>& arguments) {
        // Argument 2 is the third one passed, here "Yes". The reply is made inside the handler but
        // must not reach the dispatcher before poll.
        bridge.reply({"__dispatcher", "dispatch", "alertButtonClicked|" + std::get<std::string>(arguments.at(2))});
        return NativeCallResult{};
    });
    bridge.setHandler("com.example.Board", "getUnreadMessages", [](const auto&) { return NativeCallResult{3, ""}; });

    EXPECT_TRUE(bridge.call("com.example.Alert", "open", {"", "Quit?", "Yes", 0, true}).ok());
    // The result is a variant, so std::get<int> would throw if the handler's 3 came back as
    // another type.
    EXPECT_EQ(std::get<int>(bridge.call("com.example.Board", "getUnreadMessages").value), 3);
    EXPECT_TRUE(dispatcher.received.empty());

    bridge.poll();
    EXPECT_EQ(dispatcher.received, std::vector<std::string>{"alertButtonClicked|Yes"});
}

TEST_F(LocalNativeBridgeTest, UnhandledCallsReturnNone) {
    LocalNativeBridge bridge;
    const NativeCallResult result = bridge.call("com.example.Share", "sendTweetWithUrl", {"text", "url"});
    EXPECT_TRUE(result.ok());
    // A call without a handler is not an error: it is ok and holds the empty alternative.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result.value));
}

TEST_F(LocalNativeBridgeTest, AReplyToAMissingObjectIsLoggedWithoutItsText) {
    testing_support::LogCapture log;
    LocalNativeBridge bridge;
    bridge.reply({"signin", "OnTokenAvailable", "{\"accessToken\":\"secret-token\"}"});
    bridge.poll();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Message 'OnTokenAvailable' for a missing object 'signin'"));
    // Looks through each logged line, since the token must not appear beside the warning either.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos);
}

}  // namespace
}  // namespace engine::services
