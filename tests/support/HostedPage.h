#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/HostPage.h"
#include "platform/services/LocalHostPage.h"

namespace publisher_testing {

// A publisher's page hosting the game, as the local host page plays it: the page's script calls
// are recorded, service calls ("getGameInstance().invokeService") apart from console lines.
class HostedPage {
public:
    struct Call {
        std::vector<std::string> arguments;  // function name, then data
        bool operator==(const Call&) const = default;
    };

    explicit HostedPage(std::string address = "https://games.publisher.example/play/durvant") {
        auto local = std::make_unique<engine::services::LocalHostPage>();
        local->setPresent(true);
        local->setAddress(std::move(address));
        local->setCallHandler([this](std::string_view function, const std::vector<std::string>& arguments) {
            if (function == "getGameInstance().invokeService") serviceCalls.push_back(Call{arguments});
            else if (function == "console.log") console.push_back(arguments.empty() ? std::string() : arguments[0]);
            else other.push_back(std::string(function));
        });
        page = local.get();
        engine::services::installHostPage(std::move(local));
    }
    ~HostedPage() { engine::services::installHostPage(nullptr); }
    HostedPage(const HostedPage&) = delete;
    HostedPage& operator=(const HostedPage&) = delete;

    // The page's call of OnJSNotification on "TavrixAPI", delivered on the page's next poll.
    void Notice(const std::string& id, const std::string& json) {
        std::string text = id;
        text += '\n';
        text += json;
        page->callIntoGame({"TavrixAPI", "OnJSNotification", text});
        engine::services::hostPage().poll();
    }
    // The function names of the service calls, "flashtracer" echoes left out.
    std::vector<std::string> Functions() const {
        std::vector<std::string> names;
        for (const Call& call : serviceCalls)
            if (call.arguments.at(0) != "flashtracer") names.push_back(call.arguments.at(0));
        return names;
    }
    const Call* Last(const std::string& function) const {
        for (auto it = serviceCalls.rbegin(); it != serviceCalls.rend(); ++it)
            if (it->arguments.at(0) == function) return &*it;
        return nullptr;
    }
    void Clear() {
        serviceCalls.clear();
        console.clear();
        other.clear();
    }

    engine::services::LocalHostPage* page = nullptr;
    std::vector<Call> serviceCalls;
    std::vector<std::string> console;
    std::vector<std::string> other;
};

}  // namespace publisher_testing
