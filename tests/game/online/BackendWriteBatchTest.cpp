// The server's writes that arrive while another is being made go together in one transaction,
// each undone alone when it is refused.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BackendApi.h"
#include "BackendServer.h"
#include "LocalBackEnd.h"
#include "SqliteStore.h"
#include "TempDir.h"
#include "platform/codec/Json.h"

namespace {

using engine::codec::Json;

Json Post(int port, const std::string& method, const Json& body) {
    httplib::Client client("127.0.0.1", port);
    const auto reply = client.Post("/v1/" + method, engine::codec::writeJson(body), "application/json");
    return reply ? engine::codec::parseJson(reply->body).value_or(Json()) : Json();
}

// While the first player's write is held on the writer, nine more arrive and queue behind it;
// every other one stores a value and then fails on a field with no name. The refused ones keep
// no value, the others keep theirs.
TEST(BackendWriteBatches, ARefusedWriteAmongOthersChangesNothingAndTheOthersAreKept) {
    testing_support::TempDir dir;
    SqliteStore store(dir / "server.sqlite");
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false, holding = false;
    BackendApi api(store, testing_support::ClientAndScoresKeys([&] {
                       std::unique_lock lock(mutex);
                       if (hold && !holding) {
                           holding = true;
                           changed.notify_all();
                           changed.wait(lock, [&] { return !hold; });
                       }
                       return std::int64_t{1'800'000'000};
                   }));
    BackendServer server(api);
    const int port = server.Bind("127.0.0.1", 0);
    server.ListenInBackground();

    std::vector<std::string> tokens;
    for (int i = 0; i < 10; ++i) tokens.push_back(Post(port, "user/authenticate", Json{{"api_key", "client"}})["data"]["token"]);
    const auto storeLevel = [&](int i) {
        Json fields = Json::array({Json{{"name", "level"}, {"value", i}}});
        if (i % 2) fields.push_back(Json{{"name", ""}, {"value", 1}});
        return Post(port, "data/store", Json{{"token", tokens[static_cast<std::size_t>(i)]}, {"fields", fields}})
            .value("error", "(none)");
    };
    {
        std::lock_guard lock(mutex);
        hold = true;
    }
    std::vector<std::string> errors(10);
    std::vector<std::thread> clients;
    clients.emplace_back([&] { errors[0] = storeLevel(0); });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return holding; }));
    }
    for (int i = 1; i < 10; ++i) clients.emplace_back([&, i] { errors[static_cast<std::size_t>(i)] = storeLevel(i); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // they queue behind the held write
    {
        std::lock_guard lock(mutex);
        hold = false;
    }
    changed.notify_all();
    for (auto& client : clients) client.join();

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(errors[static_cast<std::size_t>(i)], i % 2 ? "bad_request" : "ok");
        const Json values = Post(port, "data/retrieve", Json{{"token", tokens[static_cast<std::size_t>(i)]}});
        const Json kept = values["data"][0]["data"];
        ASSERT_TRUE(kept.is_array());
        if (i % 2) {
            EXPECT_TRUE(kept.empty()) << engine::codec::writeJson(kept);
        } else {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0]["value"], i);
        }
    }
    server.Stop();
}

}  // namespace
