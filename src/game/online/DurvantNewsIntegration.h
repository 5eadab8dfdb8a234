#pragma once

#include "platform/engine/Component.h"

// The publisher's news board counts, read when the native side reports a change; the start
// page's news button is refreshed with them while that page is active.
class DurvantNewsIntegration : public engine::Component {
public:
    static DurvantNewsIntegration* Instance() { return instance_; }

    int UnreadNews() const { return unreadNews_; }
    int TotalNews() const { return totalNews_; }
    // Reads the counts again, without refreshing the page.
    void UpdateMessagesCount();

    void awake() override;
    void onDestroy() override;

private:
    void OnCountsChanged();

    int unreadNews_ = 0;
    int totalNews_ = 0;
    static inline DurvantNewsIntegration* instance_ = nullptr;
};
