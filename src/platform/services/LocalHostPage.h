#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/HostPage.h"
#include "platform/services/ObjectMessage.h"

namespace engine::services {

// No page at all: external calls go nowhere. Tests make it present, see the calls through a
// handler and play the page's calls into the game.
class LocalHostPage : public HostPage {
public:
    using CallHandler = std::function<void(std::string_view function, const std::vector<std::string>& arguments)>;

    bool isPresent() const override { return present_; }
    std::string address() const override { return present_ ? address_ : std::string(); }
    void externalCall(std::string_view function, const std::vector<std::string>& arguments) override;
    void poll() override;

    void setPresent(bool present) { present_ = present; }
    void setAddress(std::string address) { address_ = std::move(address); }
    void setCallHandler(CallHandler handler) { handler_ = std::move(handler); }
    void callIntoGame(ObjectMessage message) { pending_.push_back(std::move(message)); }  // on the next poll

private:
    bool present_ = false;
    std::string address_;
    CallHandler handler_;
    std::vector<ObjectMessage> pending_;
    std::vector<ObjectMessage> delivering_;
};

}  // namespace engine::services
