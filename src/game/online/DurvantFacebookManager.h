#pragma once

#include "platform/engine/Component.h"

// The social-network manager, kept across scene loads.
class DurvantFacebookManager : public engine::Component {
public:
    static DurvantFacebookManager* Instance() { return instance_; }

    // A social-network login exists.
    bool IsLoggedIn() const;

    void awake() override;
    void onDestroy() override;

private:
    static inline DurvantFacebookManager* instance_ = nullptr;
};
