#pragma once

#include <functional>
#include <string>

#include "data/ProgressionLink.h"

// One achievement: a counter fed by events, done once it reaches its threshold, and whether the
// platform acknowledged its last report. Its three keys (id + "_d", "_c", "_s") are written
// together, into the enciphered prefs.
class Achievement {
public:
    // Reports an achievement's progress (id, percent) to the platform's achievements front.
    using Reporter = std::function<void(const std::string& id, float percent)>;

    Achievement(int num, const std::string& platformId, AchievementType type, float levelToReach);

    bool Done() const { return done; }
    void SetDone(bool value);  // stores the done key at once
    bool Sent() const { return sent; }
    void SetSent(bool value) { sent = value; }
    float Counter() const { return counter; }
    void SetCounter(float value) { counter = value; }
    // 100 when done, else the counter's share of the threshold in percent.
    float Perc() const;

    // Counts an event; reports at once unless a run is on and it is still not done.
    void Update(bool isRunning, float increase, const Reporter& report);
    // Reports the percentage, unless it is 0.
    void sendProgress(const Reporter& report) const;
    void load();
    void save() const;

    std::string id;
    AchievementType type;
    float levelToReach;

private:
    // The stored keys, built once: a coin's save must not build them again.
    std::string doneKey, counterKey, sentKey;
    bool done = false;
    float counter = 0.f;
    bool sent = false;
};
