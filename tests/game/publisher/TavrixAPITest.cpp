/*
 * These tests follow the bridge between the game and the hosting page, from the state machine
 * beneath it to the manager on top. Calls that open a page service do not leave at once:
 * FlashSwitcher waits for the frame's end, makes the call, then sends a picture of the screen in
 * chunks over the following frames. The page's answers are accepted only when the game has asked
 * for them, so tests send a request before playing such a notice. frames() moves engine time on,
 * and page records what went out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HostedPage.h"
#include "LogCapture.h"
#include "game/publisher/FlashSwitcher.h"
#include "game/publisher/SilentAwards.h"
#include "game/publisher/ScreenGrab.h"
#include "game/publisher/StateMachine.h"
#include "game/publisher/TavrixAPI.h"
#include "game/publisher/TavrixAPIManager.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Png.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace {

using com::tavrix::FlashSwitcher;
namespace UpdatePoolId = com::tavrix::UpdatePoolId;
using publisher_testing::HostedPage;
using Call = HostedPage::Call;

// --- State machine

struct CountingState : com::tavrix::State {
    using State::State;
    void Enter() override { ++enters; }
    void Exit() override { ++exits; }
    int enters = 0, exits = 0;
};

class PublisherStateMachine : public testing_support::EngineTest {};

TEST_F(PublisherStateMachine, ChangingToTheCurrentStateRunsNoStepAndUnknownIdsChangeNothing) {
    com::tavrix::StateMachine machine;
    auto first = std::make_unique<CountingState>("first", machine);
    auto second = std::make_unique<CountingState>("second", machine);
    CountingState& a = *first;
    CountingState& b = *second;
    machine.AddState(std::move(first));
    machine.AddState(std::move(second));
    machine.SetStartState("nowhere");
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.SetStartState("first");
    EXPECT_EQ(a.enters, 0);  // the start state is not entered
    // Changing to the current state reports success but runs neither Exit nor Enter, so the result
    // does not tell whether a step ran.
    EXPECT_TRUE(machine.ChangeState("first"));
    EXPECT_EQ(a.exits + a.enters, 0);
    EXPECT_FALSE(machine.ChangeState("nowhere"));
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_TRUE(machine.ChangeState("second"));
    EXPECT_EQ(a.exits, 1);
    EXPECT_EQ(b.enters, 1);
    // The previous state is first, the one left by the last change that took place; the failed
    // change to nowhere did not count.
    EXPECT_TRUE(machine.RevertToPreviousState());
    EXPECT_EQ(machine.CurrentState(), &a);
}

TEST_F(PublisherStateMachine, AWaitStateMovesOnOnceItsTimeIsBelowZeroInScaledFrameTime) {
    com::tavrix::StateMachine machine;
    machine.AddState(std::make_unique<com::tavrix::WaitState>("wait", machine, 0.5f, "next"));
    machine.AddState(std::make_unique<com::tavrix::State>("next", machine));
    // A start state is not entered, so the machine starts in next and changes to wait; this way
    // the wait state's Enter runs.
    machine.SetStartState("next");
    machine.ChangeState("wait");
    for (int update = 1; update <= 3; ++update) {
        // A frame of 0.2 seconds comes before each update, which takes that time off: 0.5 falls to
        // 0.3, then 0.1, then -0.1. The third update is the first below zero and moves on.
        frames(1, 0.2);
        machine.Update();
        EXPECT_EQ(machine.CurrentState()->Id(), update < 3 ? "wait" : "next") << update;
    }
}

// --- The bridge in an engine, the page hosting it

class Bridge : public testing_support::EngineTest {
protected:
    Bridge() {
        object.setTag("TavrixAPI");
        api = &object.addComponent<TavrixAPI>();
    }

    HostedPage page;
    engine::GameObject& object = engine.createObject("TavrixAPI");
    TavrixAPI* api = nullptr;
};

TEST_F(Bridge, CallsCarryTheirDataOnlyWhenGivenAndServiceCallsAddTheirMethodLast) {
    com::tavrix::JSCaller::Call("getUserDetails");
    // An empty text is still data and is sent as a second argument; leaving the data out gives a
    // call with the name alone.
    com::tavrix::JSCaller::Call("storage_get", std::string());
    com::tavrix::JSCaller::Call("socialAPI", "getUser", std::string("{\"uid0\":\"7\"}"));
    // Data that is no object has no place for a method key, so the method becomes the function
    // name and the service name is left out.
    com::tavrix::JSCaller::Call("socialAPI", "getUser", std::string("[1]"));
    EXPECT_EQ(page.serviceCalls, (std::vector<Call>{{{"getUserDetails"}},
                                                    {{"storage_get", ""}},
                                                    {{"socialAPI", "{\"uid0\":\"7\",\"method\":\"getUser\"}"}},
                                                    {{"getUser", "[1]"}}}));
    ASSERT_FALSE(page.console.empty());
    EXPECT_EQ(page.console.front(), "??calling: getUserDetails");
}

TEST_F(Bridge, BuiltJsonEmbedsObjectsAndEscapesEveryOtherValueAsText) {
    // The value's own text decides: an object in braces is embedded, while an array such as [1,2]
    // is quoted like other text.
    EXPECT_EQ(com::tavrix::JSCaller::BuildJSON({{"a", "{\"x\":1}"}, {"b", "[1,2]"}, {"c", "say \"hi\"\\"}}),
              "{\"a\":{\"x\":1},\"b\":\"[1,2]\",\"c\":\"say \\\"hi\\\"\\\\\"}");
}

TEST_F(Bridge, NoticesAreRoutedByTheirIdCurrenciesFirstAndOnlyTheFirstLineFeedSplits) {
    std::vector<com::tavrix::UndefinedEventArgs> undefined;
    api->UndefinedEvent.Add([&](const com::tavrix::UndefinedEventArgs& e) { undefined.push_back(e); });
    page.Notice("no_such_notice", "{\"a\":\n1}");
    // Handed over directly, since this message lacks the line feed that separates id and data.
    // poll() delivers it, and it raises no undefined event.
    page.page->callIntoGame({"TavrixAPI", "OnJSNotification", "no line feed at all"});
    engine::services::hostPage().poll();
    page.Notice("currencie_item_info", "{}");    // no "currencies" in it: undefined
    page.Notice("currencies_award_ready", "{}");  // the currencies service, absent: dropped
    page.Notice("highscores", "{}");              // no handler: nothing, not even undefined
    ASSERT_EQ(undefined.size(), 2u);
    EXPECT_EQ(undefined[0].NoticeID, "no_such_notice");
    EXPECT_EQ(undefined[0].Json, "{\"a\":\n1}");
    EXPECT_EQ(undefined[1].NoticeID, "currencie_item_info");
}

// A notice the game asked for nothing to answer is dropped: the page's events are the game's own
// requests' answers, a service's replies those of a service that has asked.
TEST_F(Bridge, NoticesThatAnswerNoRequestAreRefused) {
    testing_support::LogCapture log;
    int parameters = 0, closed = 0, logins = 0, stored = 0, awards = 0;
    api->EmbedVariablesReceived.Add([&](const com::tavrix::EmbedVariablesEventArgs&) { ++parameters; });
    api->HighscoresClosed.Add([&] { ++closed; });
    api->LogInCompleted.Add([&](const com::tavrix::UserDetailsEventArgs&) { ++logins; });
    api->storage().DataReceived.Add([&](const com::tavrix::StorageEventArgs&) { ++stored; });
    auto* silent = dynamic_cast<com::tavrix::SilentAwards*>(api->Awards());
    ASSERT_NE(silent, nullptr);
    silent->AwardFailed.Add([&](const com::tavrix::FailedEventArgs&) { ++awards; });
    // One notice for each counter. The set is played three times: before the requests, after them,
    // and once more when the page's own requests have been answered.
    auto playAll = [&] {
        page.Notice("parameters", "{}");
        page.Notice("highscores_close", "{}");
        page.Notice("auth_login", "");
        page.Notice("storage_get", "{}");
        page.Notice("award_failed", "{\"code\":3}");
    };
    playAll();
    EXPECT_EQ(parameters + closed + logins + stored + awards, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "answers no request of the game"));

    // Each line asks for what one of the notices answers; HasAward is enough to open the awards
    // service to a failure notice.
    api->GetEmbedVariables();
    api->ShowHighscores(1, "EUROPE");
    api->ShowLoginBox();
    api->storage().get();
    silent->HasAward(4);
    playAll();
    EXPECT_EQ(parameters, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(awards, 1);
    playAll();  // the page's own answers are taken once; a service's replies go on
    EXPECT_EQ(parameters + closed + logins, 3);
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(awards, 2);
}

TEST_F(Bridge, ThePlayersDetailsNeverReachTheLogsOrThePageConsole) {
    testing_support::LogCapture log;
    std::vector<com::tavrix::UserDetailsEventArgs> details;
    api->UserDetailsReceived.Add([&](const com::tavrix::UserDetailsEventArgs& e) { details.push_back(e); });
    api->GetUserDetails();
    page.Notice("auth_user_details",
                "{\"id\":\"12\",\"sessionid\":\"s-SECRET\",\"sid\":\"x\",\"email\":\"ann@mail.example\","
                "\"nickname\":\"Ann\",\"location\":\"Oslo\",\"avatar\":false,\"avatarCode\":5,\"worldRank\":1.5,"
                "\"starRank\":2,\"challenges\":3,\"friends\":4,\"playerPageURL\":null,\"playerAvatarURL\":\"u\","
                "\"userLevel\":9}");
    ASSERT_EQ(details.size(), 1u);
    ASSERT_TRUE(details[0].UserLoggedIn());
    const com::tavrix::UserDetails& user = *details[0].UserDetails;
    EXPECT_EQ(user.Id(), 12u);
    EXPECT_EQ(user.SessionId(), "s-SECRET");
    EXPECT_TRUE(user.Avatar());
    EXPECT_EQ(user.PlayerPageURL(), std::nullopt);
    EXPECT_EQ(user.UserLevel(), 9);
    // The event itself carries the player's details in full; these loops look along the other ways
    // out, which are the log, the page's console and the outgoing calls.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("ann@"), std::string::npos) << line.text;
    }
    for (const std::string& line : page.console) EXPECT_EQ(line.find("ann@"), std::string::npos) << line;
    for (const Call& call : page.serviceCalls)
        for (const std::string& argument : call.arguments) EXPECT_EQ(argument.find("ann@"), std::string::npos);
}

TEST_F(Bridge, LoginDetailsWithoutAnEntryRaiseNothingAndEmptyDetailsMeanNotLoggedIn) {
    std::vector<bool> loggedIn;
    api->UserDetailsReceived.Add([&](const com::tavrix::UserDetailsEventArgs& e) { loggedIn.push_back(e.UserLoggedIn()); });
    // Four texts give three events. The first is an object lacking entries and raises nothing; the
    // other three count as no details and report a player who is not logged in.
    for (const char* json : {"{\"id\":1}", "", "{}", "not json"}) {
        // A details notice uses up its request, so each round asks again; otherwise the later
        // texts would be refused and not judged by their content.
        api->GetUserDetails();
        page.Notice("auth_user_details", json);
    }
    EXPECT_EQ(loggedIn, (std::vector<bool>{false, false, false}));
}

TEST_F(Bridge, EmbedVariablesKeepNonTextKeysAsNoText) {
    std::optional<com::tavrix::EmbedVariables> seen;
    api->EmbedVariablesReceived.Add([&](const com::tavrix::EmbedVariablesEventArgs& e) { seen = e.Variables; });
    api->GetEmbedVariables();
    // A key of the wrong kind gives no text, a missing one an empty text: qx_lang is 5 and has no
    // value, the geo code is absent and reads empty. The array under x still stays in the
    // dictionary.
    page.Notice("parameters", "{\"qx_webmaster\":1,\"qx_lang\":5,\"qx_sessid\":\"s\",\"x\":[1]}");
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->IsWebmasterGame());
    EXPECT_EQ(seen->Language(), std::nullopt);
    EXPECT_EQ(seen->GeoCode(), std::string());
    EXPECT_EQ(seen->SessionId(), "s");
    EXPECT_TRUE(seen->Dictionary().contains("x"));
}

TEST_F(Bridge, HighscoreRowsKeepTheirKeysAndDefaultWhatIsMissing) {
    testing_support::LogCapture log;
    std::vector<std::pair<std::string, com::tavrix::Highscore>> rows;
    api->HighscoresReceived.Add([&](const com::tavrix::HighscoresEventArgs& e) { rows = e.Highscores; });
    api->GetTopHighscores();
    EXPECT_EQ(page.serviceCalls.back(), (Call{{"getTopHighscores", "{\"period\": 1, \"count\": 10, \"level\": 0 }"}}));
    // Rows come in the order the page wrote them, b before a. Values are converted, the score "42"
    // to a number and the username 7 to text. A missing registered counts as true, and a missing
    // rank gives 0 and a log line.
    page.Notice("highscores", "{\"b\":{\"registered\":false,\"position\":3,\"score\":\"42\"},\"a\":{\"username\":7}}");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, "b");
    EXPECT_FALSE(rows[0].second.Registered());
    EXPECT_EQ(rows[0].second.Position(), 3u);
    EXPECT_EQ(rows[0].second.Score(), 42);
    EXPECT_EQ(rows[0].second.Rank(), 0.f);
    EXPECT_EQ(rows[1].second.Username(), "7");
    EXPECT_TRUE(rows[1].second.Registered());
    EXPECT_TRUE(log.contains("-> HighscoreEntry - no 'rank' ! :("));
}

TEST_F(Bridge, HighscoreFailuresCarryTheirCodeAndMessage) {
    std::vector<com::tavrix::FailedEventArgs> failed;
    api->HighscoresFailed.Add([&](const com::tavrix::FailedEventArgs& e) { failed.push_back(e); });
    api->GetTopHighscores();
    page.Notice("highscores_failed", "{\"code\":\"3\",\"message\":\"busy\"}");
    // Asked again so that the second notice passes the request check; the missing event is then
    // due to its data being no object.
    api->GetTopHighscores();
    page.Notice("highscores_failed", "[]");  // no object: no event
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].Code, 3);
    EXPECT_EQ(failed[0].Message, "busy");
}

// --- The screen grab before a page service

class ScreenGrabs : public Bridge {
protected:
    // render belongs to this class and engine to a base, so render is destroyed first. The
    // destructor must take it out of the engine before that, or the engine would be left with a
    // system that no longer exists.
    ScreenGrabs() { engine.addSystem(render); }
    ~ScreenGrabs() override { engine.removeSystem(render); }

    engine::render::RenderSystem render;
};

TEST_F(ScreenGrabs, TheRequestedCallComesFirstThenTheClearedBufferTheChunksAndTheRender) {
    api->ShowHighscores(3, "NEW \"YORK\"");
    // Asking only schedules the work: the switcher joins the end-of-frame pool, and the call goes
    // out when a frame ends.
    FlashSwitcher& switcher = api->GetFlashSwitcher();
    EXPECT_EQ(switcher.currentUpdatePool, UpdatePoolId::END_OF_FRAME);
    EXPECT_TRUE(page.Functions().empty());  // nothing before the frame's end
    frames(1);
    EXPECT_EQ(page.Functions(), std::vector<std::string>{"saveHighscore"});
    EXPECT_EQ(page.Last("saveHighscore")->arguments.at(1),
              "{\"score\": 0, \"level\": 3, \"levelName\": \"NEW \\\"YORK\\\"\" }");
    frames(30);
    const std::vector<std::string> functions = page.Functions();
    // Four is the least a complete run can make: the requested call, the clear, one chunk and the
    // render.
    ASSERT_GE(functions.size(), 4u);
    EXPECT_EQ(functions[1], "clearScreenGrabData");
    EXPECT_EQ(functions.back(), "renderScreenGrab");
    // Joined in the order sent, the chunks must give back the whole Base64 text; a piece lost or
    // swapped would spoil the picture.
    std::string picture;
    for (const Call& call : page.serviceCalls)
        if (call.arguments.at(0) == "receiveScreenGrabData") picture += call.arguments.at(1);
    EXPECT_EQ(picture, switcher.bitmapString);
    const auto png = engine::codec::base64Decode(picture);
    ASSERT_TRUE(png);
    const auto image = engine::codec::decodeImage(*png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, engine::render::screenWidth() / 4);
    EXPECT_EQ(image->height, engine::render::screenHeight() / 4);
    EXPECT_EQ(switcher.GetStateMachine().CurrentState()->Id(), "ready");
    EXPECT_EQ(switcher.currentUpdatePool, UpdatePoolId::NONE);
}

TEST_F(ScreenGrabs, TwoRequestsInOneFrameMakeOnlyTheSecondCallOnceAndAPageGrabMakesNone) {
    // Both requests fall before the same frame end. The later one replaces the pending call, so
    // the login box is not asked for.
    api->ShowLoginBox();
    api->ShowHighscores(2);
    frames(20);
    const std::vector<std::string> calls = page.Functions();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "saveHighscore"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showLoginBox"), 0);
    // Cleared so that the calls seen below belong to the page's own grab. They start with the
    // clear, which shows that the earlier highscore call is not repeated.
    page.Clear();
    page.Notice("request_screengrab", "");
    frames(20);
    const std::vector<std::string> functions = page.Functions();
    ASSERT_FALSE(functions.empty());
    EXPECT_EQ(functions.front(), "clearScreenGrabData");
    EXPECT_EQ(functions.back(), "renderScreenGrab");
}

// The picture goes out in chunks of 16000 characters, one a frame; the update after the last
// one completes the transmission.
TEST_F(ScreenGrabs, APictureOfOneCharacterMoreThanAChunkNeedsTwoChunks) {
    struct Case {
        std::size_t length;
        std::vector<std::size_t> chunks;
    };
    for (const Case& c : {Case{16000, {16000}}, Case{16001, {16000, 1}}, Case{0, {}}}) {
        page.Clear();
        FlashSwitcher& switcher = api->GetFlashSwitcher();
        switcher.DisplayServices();
        frames(1);  // the grab
        // The text has to be swapped at this point: earlier the grab would overwrite it, later the
        // transmission would already have taken the real picture.
        switcher.bitmapString = std::string(c.length, 'A');
        frames(2);  // the clear, then the transmission takes the text
        std::vector<std::size_t> chunks;
        // One frame for each chunk and one more that finds nothing left and completes. 16001
        // characters take a frame for 16000, one for 1, then the closing one; an empty text needs
        // just the closing frame.
        for (std::size_t frame = 0; frame < c.chunks.size() + 1; ++frame) frames(1);
        for (const Call& call : page.serviceCalls)
            if (call.arguments.at(0) == "receiveScreenGrabData") chunks.push_back(call.arguments.at(1).size());
        EXPECT_EQ(chunks, c.chunks) << c.length;
        EXPECT_EQ(page.Functions().back(), "renderScreenGrab") << c.length;
        frames(1);
        EXPECT_EQ(switcher.currentUpdatePool, UpdatePoolId::NONE);
    }
}

TEST_F(ScreenGrabs, AQuarteredScreenAveragesEachBlockAndAGrabWithoutRenderingSendsTheOnePixelPicture) {
    engine::codec::Image image{8, 4, engine::codec::Bytes(8 * 4 * 4, 0)};
    // Four bytes make a pixel, so x * 4 is the red byte of pixels 0 to 3 in the top row. All four
    // lie in the first 4 by 4 block, whose average 4 * 255 / 16 = 63.75 is rounded to 64.
    for (int x = 0; x < 4; ++x) image.rgba[static_cast<std::size_t>(x) * 4] = 255;  // top row's red, first block
    const engine::codec::Image quarter = com::tavrix::ScreenGrab::Quarter(image);
    EXPECT_EQ(quarter.width, 2);
    EXPECT_EQ(quarter.height, 1);
    EXPECT_EQ(quarter.rgba[0], 64);  // 4 of 16 pixels at 255
    EXPECT_EQ(quarter.rgba[4], 0);
    engine.removeSystem(render);
    {
        engine::render::RenderSystem none;  // gone at once: no render system left
    }
    testing_support::LogCapture log;
    EXPECT_EQ(com::tavrix::ScreenGrab::GrabAsBase64Png(), com::tavrix::ScreenGrab::kFallbackPicture);
    // The log may tell the picture's length but not the picture. The second search text does not
    // occur in the first, so the length line cannot make the check below fail.
    EXPECT_TRUE(log.contains("PNG String Len: "));
    EXPECT_FALSE(log.contains("PNG String: "));
    // Put back because the fixture's destructor removes it again.
    engine.addSystem(render);
}

// --- The game's front for the page

struct InterfaceLock : engine::Component {
    // Registers both methods by name, so that they can be called as messages without the sender
    // knowing this type.
    static void describe(auto& c) {
        c.message("LockInput", &InterfaceLock::LockInput);
        c.message("UnlockInput", &InterfaceLock::UnlockInput);
    }
    void LockInput() { locked = true; }
    void UnlockInput() { locked = false; }
    bool locked = false;
};

class PublisherFront : public Bridge {
protected:
    PublisherFront() {
        camera.setTag("UICameraUnity");
        // The receiver hangs below the tagged camera, not on it, so the lock has to reach the
        // camera's children.
        lock = &engine.createObject("Receiver", &camera.transform()).addComponent<InterfaceLock>();
        manager = &object.addComponent<TavrixAPIManager>();
    }

    engine::GameObject& camera = engine.createObject("UICamera");
    InterfaceLock* lock = nullptr;
    TavrixAPIManager* manager = nullptr;
};

TEST_F(PublisherFront, OnlyAPublishersPageWithAnAddressHostsTheGame) {
    struct Case {
        bool present;
        const char* address;
        bool hosted;
    };
    // The page must be present and have a web address, and the game's own site does not count,
    // neither under www nor under test. With no page present, a good address changes nothing.
    for (const Case& c : {Case{true, "https://games.publisher.example/durvant", true}, Case{true, "", false},
                          Case{false, "https://games.publisher.example/durvant", false},
                          Case{true, "file:///home/me/durvant.html", false},
                          Case{true, "https://www.durvant.example/play", false},
                          Case{true, "https://test.durvant.example/", false}}) {
        page.page->setPresent(c.present);
        page.page->setAddress(c.address);
        EXPECT_EQ(manager->IsOnTavrix(), c.hosted) << c.address;
    }
}

TEST_F(PublisherFront, AtStartItAsksForTheEmbedVariablesAndTakesTheStoreLinksFromThem) {
    // Set before the answer arrives, as the id is part of the keys the store links are looked up
    // by.
    manager->gameId = "42";
    frames(1);
    EXPECT_EQ(page.Functions(), std::vector<std::string>{"getEmbedVariables"});
    const std::string ios = manager->Url_store_IOS();
    page.Notice("parameters", "{\"42_ios_url\":\"\",\"42_google_url\":\"https://google.example/d\",\"42_amazon_url\":3}");
    EXPECT_EQ(manager->Url_store_IOS(), ios);
    EXPECT_EQ(manager->Url_store_Google(), "https://google.example/d");
}

TEST_F(PublisherFront, TheHighscoreBoardLocksTheInterfaceUntilThePageClosesIt) {
    frames(1);
    struct Case {
        std::uint32_t level;
        const char* name;
        const char* data;
    };
    // Level 0 drops the name, so EUROPE goes out empty; level 4 sends its name as given.
    for (const Case& c : {Case{0, "EUROPE", "{\"score\": 0, \"level\": 0, \"levelName\": \"\" }"},
                          Case{2, "", "{\"score\": 0, \"level\": 2, \"levelName\": \"\" }"},
                          Case{4, "USA", "{\"score\": 0, \"level\": 4, \"levelName\": \"USA\" }"}}) {
        manager->ShowHighscores({c.level, c.name});
        // The lock is set at once, before the frame in which the call goes out, so there is no gap
        // for input in between.
        EXPECT_TRUE(lock->locked);
        frames(1);
        EXPECT_EQ(page.Last("saveHighscore")->arguments.at(1), c.data);
        // Accepted because the board was asked for in this round; the answer is taken once, so
        // every round needs its own request.
        page.Notice("highscores_close", "{}");
        EXPECT_FALSE(lock->locked);
    }
}

TEST_F(PublisherFront, WithoutAPageAddressNothingIsAskedAndNothingLocks) {
    // Cleared before the first frame, since the manager asks for the embed variables when it
    // starts.
    page.page->setAddress("");
    frames(1);
    manager->ShowHighscores({1, "EUROPE"});
    frames(5);
    EXPECT_FALSE(lock->locked);
    EXPECT_TRUE(page.Functions().empty());
}

}  // namespace
