#pragma once

#include "core/Manager.h"

// Checks the social network's fuel gifts and invites while a login exists.
class DurvantNotificationManager : public Manager<DurvantNotificationManager> {
public:
    using Base = Manager<DurvantNotificationManager>;

    static DurvantNotificationManager* Instance() { return Get(); }

    // Called after a login and every 30 s while one exists. The fuel-gift and invite checks come
    // with the social back end; for now it counts the checks asked for.
    void OnLoginSuccessuful() { ++checksRequested_; }
    int ChecksRequested() const { return checksRequested_; }

private:
    int checksRequested_ = 0;
};
