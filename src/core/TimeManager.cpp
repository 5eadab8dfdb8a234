/*
 * Runs the game's clocks: it creates the master source on waking, steps the registered sources on
 * every update and turns application pause and focus changes into Pause and Resume calls on the
 * master. The master calls back here to set the engine time scale and to broadcast the pause and
 * resume messages. Control of engine time is held from awake until onDestroy.
 */
#include "core/TimeManager.h"

#include <algorithm>

#include "core/Asserts.h"
#include "core/level/LevelRoot.h"
#include "platform/engine/Engine.h"

using QRT::Core::TimeSource;

void TimeManager::awake() {
    QRT::Core::Asserts::Assert(Instance() == nullptr, "a second TimeManager woke");
    Manager::awake();
    engineTime_ = engine::Engine::current().takeTimeControl();
    appIsPaused_ = false;
    appIsFocused_ = true;
    masterSource_ = std::make_shared<TimeSource>();
    sources_ = {masterSource_};
}

void TimeManager::onDestroy() {
    QRT::Core::Asserts::Assert(IsRegistered(), "the TimeManager being destroyed is not the registered one");
    Manager::onDestroy();
    engineTime_ = {};  // now, not with the memory: the next scene's time manager wakes before that goes
}

void TimeManager::AddSource(std::shared_ptr<TimeSource> source) { sources_.push_back(std::move(source)); }

bool TimeManager::RemoveSource(const TimeSource& source) {
    // Matches by address, so only the very same source object is found, never one that merely has
    // equal values.
    auto found = std::find_if(sources_.begin(), sources_.end(), [&](const auto& s) { return s.get() == &source; });
    if (found == sources_.end()) return false;
    sources_.erase(found);
    return true;
}

void TimeManager::update() {
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->Update();
}

void TimeManager::OnGamePaused() {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "OnPause");
}

void TimeManager::OnGameResumed() {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "OnResume");
}

void TimeManager::onApplicationPause(bool paused) {
    // Only a change of state acts, so a repeated notice adds no second pause. Focus is tracked
    // apart: losing focus and then being paused counts two pauses, and the clock runs again only
    // after both have ended.
    const bool wasPaused = appIsPaused_;
    appIsPaused_ = paused;
    if (!wasPaused && paused) masterSource_->Pause();
    if (wasPaused && !paused) masterSource_->Resume();
}

// This build never runs in the background and is never Android, so focus counts whenever asked to.
void TimeManager::onApplicationFocus(bool focused) {
    if (!managefocus) return;
    const bool wasFocused = appIsFocused_;
    appIsFocused_ = focused;
    if (wasFocused && !focused) masterSource_->Pause();
    if (!wasFocused && focused) masterSource_->Resume();
}
