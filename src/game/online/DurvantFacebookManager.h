#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

// The social-network manager, kept across scene loads. Start-up initialises the social network
// through it; the start page shows its loading popup while that is in progress.
class DurvantFacebookManager : public engine::Component {
public:
    static constexpr float kInitializationTimeOut = 4;       // seconds of master time
    static constexpr float kInitializationFailDelay = 5.5f;  // seconds of game time

    static void describe(auto& c) {
        c.routine("InitializationFail", &DurvantFacebookManager::DelayedInitializationFail);
    }

    static DurvantFacebookManager* Instance() { return instance_; }

    // A social-network login exists.
    bool IsLoggedIn() const;
    bool IsInitialized() const;
    // The logged-in user's social-network id; empty while logged out.
    std::string UserId() const;
    bool IsInitInProgress() const { return isInitInProgress_; }

    // Asks the social network to initialise; a time-out and a later failure call end the wait
    // whatever the network does.
    void InitFacebook();

    void awake() override;
    void onDestroy() override;

private:
    void InitializationFinished();
    void InitializationFail();
    engine::Routine DelayedInitializationFail();
    engine::Routine InitializationTimeOut();

    bool isInitInProgress_ = false;
    static inline DurvantFacebookManager* instance_ = nullptr;
};
