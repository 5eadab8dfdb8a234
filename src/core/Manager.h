#pragma once

#include "platform/engine/Engine.h"

// Base of the game's long-lived managers. A manager registers itself when it wakes (the last
// one to wake wins) and any T being destroyed clears the registration. Get() returns the
// registered manager, or else searches the loaded objects every time without storing the result.
// A derived class with a wake or destroy step of its own calls the base step from it to take part.
template <class T>
class Manager : public engine::Component {
public:
    static T* Get() {
        if (T* registered = Registered()) return registered;
        return engine::find<T>();
    }

    void awake() override { registered_ = this; }
    void onDestroy() override { registered_ = nullptr; }

protected:
    Manager() = default;
    Manager(const Manager& other) : engine::Component(other) {}

    // The registered manager without a search: none before one wakes and once it is destroyed.
    static T* Registered() {
        return registered_ && !registered_->destroyed() ? static_cast<T*>(registered_) : nullptr;
    }
    // Still true in the destroy step, before the base step clears the registration.
    bool IsRegistered() const { return registered_ == this; }

    // A derived destroy step that skips the base one must not leave a dangling registration.
    ~Manager() override {
        if (registered_ == this) registered_ = nullptr;
    }

private:
    static inline Manager* registered_ = nullptr;
};
