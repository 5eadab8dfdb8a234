#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Asserts.h"
#include "platform/engine/Engine.h"

// Receives the native side's replies, the message "dispatch" with "event|payload", and calls the
// handler registered under the event name. The text is split at its first bar; the payload keeps
// any later bars and is none when the text has no bar. Events without a handler are dropped.
// T names its object through a static `objectName`.
template <class T>
class EventDispatcher : public engine::Component {
public:
    using Handler = std::function<void(const std::optional<std::string>& payload)>;

    static void describe(auto& c) { c.message("dispatch", &EventDispatcher::dispatch); }

    // The live dispatcher; when there is none, a new object kept across loads carries one.
    static T& Instance() {
        if (instance_) return *instance_;
        auto& object = engine::createObject(std::string(T::objectName));
        engine::keepAcrossLoads(object);
        T& added = object.addComponent<T>();
        QRT::Core::Asserts::Assert(instance_ == &added, "dispatcher did not register itself");
        return added;
    }

    void RegisterEvent(const std::string& name, Handler callback) { events_[name] = std::move(callback); }
    void RemoveEvent(std::string_view name) {
        if (auto found = events_.find(name); found != events_.end()) events_.erase(found);
    }

    void dispatch(const std::string& message) {
        std::string_view text = message;
        std::optional<std::string> payload;
        std::string_view event = text;
        if (auto bar = text.find('|'); bar != std::string_view::npos) {
            event = text.substr(0, bar);
            payload.emplace(text.substr(bar + 1));
        }
        auto found = events_.find(event);
        if (found == events_.end()) return;
        // A copy, so a handler may remove or replace its own registration.
        Handler handler = found->second;
        handler(payload);
    }

    void awake() override { instance_ = static_cast<T*>(this); }
    void onDestroy() override {
        if (instance_.get() == this) instance_ = nullptr;
    }

protected:
    EventDispatcher() = default;

private:
    static inline engine::Ref<T> instance_;
    std::map<std::string, Handler, std::less<>> events_;
};
