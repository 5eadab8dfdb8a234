#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/services/LocalHostPage.h"

namespace engine::services {
namespace {

class PageListener : public Component {
public:
    // Registers the private method under the name that callIntoGame uses to reach it.
    static void describe(auto& c) { c.message("OnJSNotification", &PageListener::OnJSNotification); }
    std::vector<std::string> notices;

private:
    void OnJSNotification(const std::string& notice) { notices.push_back(notice); }
};

using LocalHostPageTest = testing_support::EngineTest;

TEST_F(LocalHostPageTest, AbsentPageDropsCalls) {
    LocalHostPage page;
    int calls = 0;
    page.setCallHandler([&](std::string_view, const std::vector<std::string>&) { ++calls; });
    // A new page is absent until setPresent(true), so the handler set above is not run.
    EXPECT_FALSE(page.isPresent());
    page.externalCall("console.log", {"hello"});
    EXPECT_EQ(calls, 0);
}

TEST_F(LocalHostPageTest, PresentPageSeesCallsAndCallsBackOnPoll) {
    auto& listener = createObject("PageBridge").addComponent<PageListener>();
    LocalHostPage page;
    page.setPresent(true);
    std::vector<std::string> seen;
    page.setCallHandler([&](std::string_view function, const std::vector<std::string>& arguments) {
        seen.push_back(std::string(function) + "(" + arguments.at(0) + ")");
        // Made from inside the handler, yet queued: the listener has nothing until poll runs.
        page.callIntoGame({"PageBridge", "OnJSNotification", "parameters\n{}"});
    });
    page.externalCall("invokeService", {"getEmbedVariables"});
    EXPECT_EQ(seen, std::vector<std::string>{"invokeService(getEmbedVariables)"});
    EXPECT_TRUE(listener.notices.empty());
    page.poll();
    EXPECT_EQ(listener.notices, std::vector<std::string>{"parameters\n{}"});
}

}  // namespace
}  // namespace engine::services
