/*
 * Sends named messages to game objects and checks which handlers run, in what order and with what
 * argument. Component classes bind their handlers to names in describe; the handlers of Listener
 * and Destroyer append to the shared received list, which the tests compare whole. That list
 * outlives a single test, so tests that read it clear it first. The last test checks the warnings
 * given for names that no component class declares.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"

namespace {

struct Hit {
    int lane = 0;
    float speed = 0;
};

// Larger than a message keeps in place: it travels on the heap.
struct Crash {
    std::string names[4];
    int cars = 0;
};

std::vector<std::string> received;

class Listener : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnPing", &Listener::OnPing);
        c.message("OnScore", &Listener::OnScore);
        c.message("OnTime", &Listener::OnTime);
        c.message("OnName", &Listener::OnName);
        c.message("OnHit", &Listener::OnHit);
        c.message("OnFrom", &Listener::OnFrom);
        c.message("OnCrash", &Listener::OnCrash);
    }
    std::string tag = "listener";

private:
    void OnPing() { received.push_back(tag + ":ping"); }
    void OnScore(int v) { received.push_back(tag + ":score " + std::to_string(v)); }
    // Scaled by ten and cut to an int, so 1.5 prints as 15 and 2 as 20, free of to_string's
    // trailing float digits.
    void OnTime(float v) { received.push_back(tag + ":time " + std::to_string(static_cast<int>(v * 10))); }
    void OnName(const std::string& v) { received.push_back(tag + ":name " + v); }
    void OnHit(const Hit& hit) { received.push_back(tag + ":hit " + std::to_string(hit.lane)); }
    // Reading the last name and the count behind it shows that the whole struct arrived, not just
    // its beginning.
    void OnCrash(const Crash& crash) {
        received.push_back(tag + ":crash " + crash.names[3] + " " + std::to_string(crash.cars));
    }
    void OnFrom(engine::GameObject* sender) { received.push_back(tag + ":from " + (sender ? sender->name() : "none")); }
};

// Destroys its own object, and another listener's, on "OnPing".
class Destroyer : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnPing", &Destroyer::OnPing); }
    engine::Ref<engine::GameObject> victim;

private:
    // Order matters: the entry is recorded and the victim destroyed first, because the last call
    // destroys the object that owns this component. No member may be touched after it.
    void OnPing() {
        received.push_back("destroyer:ping");
        if (victim) engine::Engine::current().destroyImmediate(*victim);
        engine::Engine::current().destroyImmediate(gameObject());
    }
};

// Forwards "OnPing" as "OnScore" to its own object.
class Relay : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnPing", &Relay::OnPing); }

private:
    // This send runs inside the delivery of OnPing, so a Listener added after the Relay gets its
    // score before its ping.
    void OnPing() { engine::send(gameObject(), "OnScore", 7); }
};

using Messages = testing_support::EngineTest;

TEST_F(Messages, ReachEveryEnabledComponentWithTheirArgument) {
    received.clear();
    // Two listeners of one class with different tags show that both are reached, in the order they
    // were added.
    auto& object = engine.createObject("o");
    object.addComponent<Listener>().tag = "a";
    object.addComponent<Listener>().tag = "b";
    auto& sender = engine.createObject("sender");
    struct Case {
        const char* message;
        engine::MessageArg arg;
        std::string expected;
    };
    // The last name in Crash has 24 characters, more than common string types hold in place, so it
    // owns heap memory that must survive the copy from this list into the vector and the delivery.
    std::vector<Case> cases = {
        {"OnPing", {}, "ping"},
        {"OnPing", engine::MessageArg(3), "ping"},  // an argument the handler does not take is ignored
        {"OnScore", engine::MessageArg(42), "score 42"},
        {"OnTime", engine::MessageArg(1.5f), "time 15"},
        {"OnTime", engine::MessageArg(2), "time 20"},  // an int is accepted as a float
        {"OnName", engine::MessageArg("go"), "name go"},
        {"OnHit", engine::MessageArg(Hit{4, 1.f}), "hit 4"},
        {"OnCrash", engine::MessageArg(Crash{{"a", "b", "c", "a truck on the left lane"}, 3}), "crash a truck on the left lane 3"},
        {"OnFrom", engine::MessageArg(&sender), "from sender"},
    };
    for (const auto& c : cases) {
        received.clear();
        EXPECT_TRUE(engine::send(object, c.message, c.arg)) << c.message;
        EXPECT_EQ(received, (std::vector<std::string>{"a:" + c.expected, "b:" + c.expected})) << c.message;
    }
}

TEST_F(Messages, AWrongArgumentTypeIsAnErrorAndSkipsTheHandler) {
    testing_support::LogCapture log;
    received.clear();
    auto& object = engine.createObject("o");
    object.addComponent<Listener>();
    // Text stands in for an int, and then the two structs are swapped, so a small payload meets a
    // handler for the large one and the other way round. Each mismatch must be caught by type
    // before the handler reads the payload.
    engine::send(object, "OnScore", "text");
    engine::send(object, "OnHit", Crash{});
    engine::send(object, "OnCrash", Hit{});
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "OnScore"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "OnHit"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "OnCrash"));
}

TEST_F(Messages, NoReceiverIsNoErrorUnlessRequired) {
    testing_support::LogCapture log;
    auto& object = engine.createObject("lonely");
    // Without a receiver the result is false either way; Required only adds an error, which names
    // both the message and the object.
    EXPECT_FALSE(engine::send(object, "OnNothing"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(engine::send(object, "OnNothing", {}, engine::Delivery::Required));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "OnNothing"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "lonely"));
}

TEST_F(Messages, InactiveObjectsAndDisabledComponentsReceiveNothing) {
    received.clear();
    auto& root = engine.createObject("root");
    auto& off = engine.createObject("off", &root.transform());
    off.addComponent<Listener>().tag = "off";
    off.setActive(false);
    auto& disabled = engine.createObject("disabled", &root.transform());
    // The tag keeps its default here, so a wrong delivery would show up as "listener:ping".
    disabled.addComponent<Listener>().setEnabled(false);
    auto& on = engine.createObject("on", &root.transform());
    on.addComponent<Listener>().tag = "on";
    auto& grandchild = engine.createObject("deep", &on.transform());
    grandchild.addComponent<Listener>().tag = "deep";

    // A direct send to the inactive object finds no receiver. The broadcast from root passes over
    // it and over the disabled component, then reaches "on" before its child "deep".
    EXPECT_FALSE(engine::send(off, "OnPing"));
    EXPECT_TRUE(engine::broadcast(root, "OnPing"));
    EXPECT_EQ(received, (std::vector<std::string>{"on:ping", "deep:ping"}));
}

TEST_F(Messages, HandlersMayDestroyOrSendDuringDelivery) {
    received.clear();
    auto& root = engine.createObject("root");
    auto& first = engine.createObject("first", &root.transform());
    auto& second = engine.createObject("second", &root.transform());
    second.addComponent<Listener>().tag = "second";
    // The Destroyer must be added before the Listener on the same object; otherwise "first-after"
    // would get its ping before the object is destroyed.
    auto& destroyer = first.addComponent<Destroyer>();
    first.addComponent<Listener>().tag = "first-after";
    auto& third = engine.createObject("third", &root.transform());
    third.addComponent<Relay>();
    third.addComponent<Listener>().tag = "third";
    destroyer.victim = &second;

    // Destroyer records its ping, then destroys second and its own object, so neither
    // "first-after" nor "second" is heard. Delivery still goes on to third, where the Relay's
    // nested OnScore 7 arrives ahead of the ping being delivered.
    engine::broadcast(root, "OnPing");
    EXPECT_EQ(received, (std::vector<std::string>{"destroyer:ping", "third:score 7", "third:ping"}));
    frames(1);
    // Only third is left under root, since first and second were destroyed during the broadcast.
    EXPECT_EQ(root.transform().childCount(), 1);
}

#ifndef NDEBUG  // the warning exists in debug builds only
// Supplies one declared routine name, Blink, to set against the misspelt one.
class Blinker : public engine::Component {
public:
    static void describe(auto& c) { c.routine("Blink", &Blinker::Blink); }
    engine::Routine Blink() { co_await engine::nextFrame(); }
};

TEST_F(Messages, ANameNoClassDeclaresIsReportedOncePerName) {
    testing_support::LogCapture log;
    // Declared by a class that has no instance yet: no typo, as every class registers at start-up.
    engine::send(engine.createObject("lonely"), "OnScore");
    auto& object = engine.createObject("o");
    object.addComponent<Listener>();
    auto& blinker = object.addComponent<Blinker>();
    // No describe declares "AdHoc". Having been started under that name is what lets the routine
    // be stopped by it below without a warning.
    blinker.startRoutine(blinker.Blink(), "AdHoc");

    // The misspelt message goes through both send and broadcast, and the misspelt routine is
    // stopped twice, yet each name may be reported just once.
    engine::send(object, "OnPnig");
    engine::broadcast(object, "OnPnig");
    blinker.stopRoutine("Blnik");
    blinker.stopRoutine("Blnik");
    blinker.stopRoutine("Blink");
    blinker.stopRoutine("AdHoc");   // the name it was started under
    blinker.stopRoutine("OnPing");  // a handler's routine runs under its message's name
    std::vector<std::string> warnings;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    // Comparing the whole list also proves that OnScore, Blink, AdHoc and OnPing raised no
    // warning.
    EXPECT_EQ(warnings, (std::vector<std::string>{"message \"OnPnig\" is declared by no component class",
                                                  "routine \"Blnik\" is declared by no component class"}));
}
#endif

}  // namespace
