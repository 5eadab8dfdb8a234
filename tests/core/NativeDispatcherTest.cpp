/*
 * Sends text messages to the native dispatcher and checks which registered handler runs and with
 * what payload. A message is an event name, optionally followed by a bar and a payload. Handlers
 * made by the fixture append to one list, so a test can compare the calls and their order.
 * Messages arrive by a direct call, through the engine's message system, or as a bridge reply that
 * is delivered on a poll.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/native/NativeDispatcher.h"
#include "core/native/ObjCDispatcher.h"
#include "platform/services/LocalNativeBridge.h"

namespace {

using Payload = std::optional<std::string>;

// The payload is optional because no payload and an empty one are different results.
struct Received {
    std::string handler;
    Payload payload;
    bool operator==(const Received&) const = default;
};

class NativeDispatcherTest : public testing_support::EngineTest {
protected:
    // Registers a handler that records its name and payload.
    void listen(NativeDispatcher& dispatcher, const std::string& event) {
        // The event name is captured by value, since the handler runs after this function has
        // returned.
        dispatcher.RegisterEvent(event, [this, event](const Payload& payload) { received.push_back({event, payload}); });
    }
    std::vector<Received> received;
};

struct RouteCase {
    const char* message;
    std::vector<Received> expected;
};

// Only the first bar separates, so a|b arrives whole as a payload. A message ending in the bar
// gives an empty payload, while one without a bar gives none. A leading bar names the empty event,
// which is registered here like the others. An event with no handler is ignored.
TEST_F(NativeDispatcherTest, RoutesByTheTextBeforeTheFirstBar) {
    const RouteCase cases[] = {
        {"alertButtonClicked|Yes", {{"alertButtonClicked", "Yes"}}},
        {"QXUtilsNewMessages", {{"QXUtilsNewMessages", std::nullopt}}},
        {"alertButtonClicked|a|b", {{"alertButtonClicked", "a|b"}}},
        {"alertButtonClicked|", {{"alertButtonClicked", ""}}},
        {"|lead", {{"", "lead"}}},
        {"unknownEvent|x", {}},
        {"alertbuttonclicked|x", {}},  // names are case-sensitive
    };
    auto& dispatcher = NativeDispatcher::Instance();
    for (const char* event : {"alertButtonClicked", "QXUtilsNewMessages", ""}) listen(dispatcher, event);
    for (const auto& c : cases) {
        received.clear();
        // Goes by message name, as a native message does, so it also checks that the component
        // exposes dispatch under that name.
        engine::send(dispatcher.gameObject(), "dispatch", std::string(c.message));
        EXPECT_EQ(received, c.expected) << c.message;
    }
}

// The reply names its target object as text, so the dispatcher's object name is part of the
// contract.
TEST_F(NativeDispatcherTest, ANativeReplyReachesTheDispatcherObjectByName) {
    auto& dispatcher = NativeDispatcher::Instance();
    listen(dispatcher, "alertButtonClicked");
    engine::services::LocalNativeBridge bridge;
    bridge.reply({"__dispatcher", "dispatch", "alertButtonClicked|Yes"});
    EXPECT_TRUE(received.empty());  // held until the poll
    bridge.poll();
    EXPECT_EQ(received, (std::vector<Received>{{"alertButtonClicked", "Yes"}}));
}

// An event has one handler: the second registration displaces the first, so the old one leaves no
// entry. The new handler removes itself and then goes on using its captures and payload, so
// dispatch has to keep both alive until the handler returns. The second identical message finds no
// handler.
TEST_F(NativeDispatcherTest, RegistrationsReplaceAndRemoveEvenFromInsideAHandler) {
    auto& dispatcher = NativeDispatcher::Instance();
    dispatcher.RemoveEvent("neverRegistered");
    listen(dispatcher, "first");
    dispatcher.RegisterEvent("alertButtonClicked", [&](const Payload&) { received.push_back({"old", {}}); });
    dispatcher.RegisterEvent("alertButtonClicked", [&](const Payload& payload) {
        dispatcher.RemoveEvent("alertButtonClicked");  // as the quit confirmation does
        received.push_back({"new", payload});
    });
    dispatcher.dispatch("alertButtonClicked|Yes");
    dispatcher.dispatch("alertButtonClicked|Yes");
    dispatcher.dispatch("first");
    EXPECT_EQ(received, (std::vector<Received>{{"new", "Yes"}, {"first", std::nullopt}}));
}

// Each dispatcher kind gets its own object, hence a count of 2. After the destruction the old
// reference must not be used; Instance makes a new object and the count returns to 2.
TEST_F(NativeDispatcherTest, InstanceMakesOneKeptObjectPerDispatcherKind) {
    auto& native = NativeDispatcher::Instance();
    EXPECT_EQ(&NativeDispatcher::Instance(), &native);
    auto& objc = ObjCDispatcher::Instance();
    EXPECT_EQ(native.gameObject().name(), "__dispatcher");
    EXPECT_EQ(objc.gameObject().name(), "__objcdispatcher");
    EXPECT_TRUE(native.gameObject().scene()->isKeptAcrossLoads());
    EXPECT_EQ(engine.objectCount(), 2u);

    engine.destroyImmediate(native.gameObject());
    auto& fresh = NativeDispatcher::Instance();  // a destroyed dispatcher is none
    EXPECT_EQ(fresh.gameObject().name(), "__dispatcher");
    EXPECT_EQ(engine.objectCount(), 2u);
}

}  // namespace
