#pragma once

#include <memory>
#include <vector>

#include "core/Manager.h"
#include "core/TimeSource.h"
#include "platform/engine/TimeControl.h"

// Owns the master time source and steps every registered source once per frame, before the
// other components update. The application's pause (and, when managefocus is set, its loss of
// focus) pauses the master.
class TimeManager : public Manager<TimeManager> {
public:
    using Base = Manager<TimeManager>;
    static constexpr int kExecutionOrder = -1000;
    static void describe(auto& c) { c.order(kExecutionOrder); }

    bool managefocus = true;  // scene data

    // The time manager that has woken; none before that and once it is destroyed. Never searched for.
    static TimeManager* Instance() { return Registered(); }
    const std::shared_ptr<QRT::Core::TimeSource>& MasterSource() const { return masterSource_; }

    // Sources are stepped in the order they were added, the master first; duplicates are stepped twice.
    void AddSource(std::shared_ptr<QRT::Core::TimeSource> source);
    // Removes the first occurrence.
    bool RemoveSource(const QRT::Core::TimeSource& source);

    // The engine's fixed step, physics included (slow motion scales it with the time).
    void SetFixedDeltaTime(float seconds) { engineTime_.setFixedDeltaTime(seconds); }

    // "OnPause" and "OnResume" to everything under the level root, when there is one.
    void OnGamePaused();
    void OnGameResumed();

    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onDestroy() override;

private:
    using Manager::Get;  // Instance() is the one way in

    friend class QRT::Core::TimeSource;  // the master source sets the engine time scale
    void SetEngineTimeScale(float scale) { engineTime_.setTimeScale(scale); }

    engine::TimeControl engineTime_;

    bool appIsPaused_ = false;
    bool appIsFocused_ = true;
    std::shared_ptr<QRT::Core::TimeSource> masterSource_;
    std::vector<std::shared_ptr<QRT::Core::TimeSource>> sources_;
};
