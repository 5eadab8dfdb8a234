/*
 * Decides whether an interstitial may be presented now, from the configured flag and caps, the
 * session number, the day's count and its own count for this session. The configuration calls set
 * the values and trigger points first; OnConfigParametersParsed then draws a point from the
 * finished set. OnInterstitialDismissed raises both counts and draws again, and a session begin
 * zeroes the session's count. The drawn point is information for callers and does not enter the
 * decision.
 */
#include "game/ads/DurvantInterstitialsManager.h"

#include <algorithm>
#include <cctype>

#include "core/RandomSeeds.h"
#include "data/DurvantSessionsManager.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

namespace {

const char* boolText(bool value) { return value ? "true" : "false"; }

bool SameWithoutCase(std::string_view a, std::string_view b) {
    // Passing both ends makes texts of different length unequal instead of reading past the
    // shorter one. The characters are taken as unsigned because std::tolower is undefined for
    // negative values other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

DurvantInterstitialsManager::DurvantInterstitialsManager() : random_(QRT::Core::DrawRandomSeed()) { instance_ = this; }

DurvantInterstitialsManager::~DurvantInterstitialsManager() {
    // Only the current instance clears the pointer; a manager made later keeps its place.
    if (instance_ == this) instance_ = nullptr;
}

void DurvantInterstitialsManager::SetConfigParameters(bool isEnabled, int numSessionsToSkip, int maxPerSession,
                                                      int maxPerDay) {
    engine::logInfo("SetConfigParameters - isEnabled: ", boolText(isEnabled),
                    ", numSessionsToSkip: ", numSessionsToSkip, ", maxPerSession: ", maxPerSession,
                    ", maxPerDay: ", maxPerDay);
    interstitialsAreEnabled_ = isEnabled;
    numSessionsToSkip_ = numSessionsToSkip;
    maxPerSession_ = maxPerSession;
    maxPerDay_ = maxPerDay;
}

void DurvantInterstitialsManager::SetTriggerPointEnabled(const std::string& triggerPointId, bool isEnabled) {
    engine::logInfo("SetTriggerPointEnabled - triggerPointId: ", triggerPointId, ", isEnabled: ", boolText(isEnabled));
    std::string id = triggerPointId;
    // The name table is in lower case, so the id is lowered before the search; an id not in the
    // table changes nothing.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto name = std::find(triggerPointNames_.begin(), triggerPointNames_.end(), id);
    if (name == triggerPointNames_.end()) return;
    // The position in the table gives the flag, so the table must keep the order of TriggerPoint:
    // "levelup" at index 2 gives 1 << 2 = 4, which is LevelUp.
    const int bit = 1 << (name - triggerPointNames_.begin());
    // The chosen point is left alone here; a change takes effect at the next draw.
    enabledTriggerPoints_ = isEnabled ? (enabledTriggerPoints_ | bit) : (enabledTriggerPoints_ & ~bit);
}

void DurvantInterstitialsManager::OnConfigParametersParsed() {
    paramsParsingIsFinished_ = true;
    chooseTriggerPoint();
}

// A uniformly drawn start, stepped on to the next enabled trigger point.
void DurvantInterstitialsManager::chooseTriggerPoint() {
    chosenTriggerPoint_ = TriggerPoint::None;
    // With no point enabled the choice stays None. Past this check the walk below must meet an
    // enabled flag within one round.
    if (enabledTriggerPoints_ == 0) return;
    const int count = static_cast<int>(triggerPointNames_.size());
    int index = std::uniform_int_distribution<int>(0, count - 1)(random_);
    // With flags 5 (MissionCompleted and LevelUp), a start at index 1 finds flag 2 unset and steps
    // to index 2, LevelUp; starts at 0 and 2 stay where they are.
    for (int step = 0; step < count && (enabledTriggerPoints_ & (1 << index)) == 0; ++step) index = (index + 1) % count;
    chosenTriggerPoint_ = static_cast<TriggerPoint>(1 << index);
}

bool DurvantInterstitialsManager::PassedSessionsToWait() const {
    const DurvantSessionsManager* sessions = DurvantSessionsManager::Instance();
    // Without a sessions manager the wait is not over. With 2 sessions to skip, a session counter
    // of 2 already passes.
    return sessions && sessions->GetSessionCounter() >= numSessionsToSkip_;
}

bool DurvantInterstitialsManager::ReachedMaxPerDay() const {
    const DurvantDaysCounterForAdvertising* counter = DurvantDaysCounterForAdvertising::Instance();
    // Without a day counter 0 count as shown, so only a cap of 0 or less is reached.
    return (counter ? counter->InterstitialsShownToday() : 0) >= maxPerDay_;
}

bool DurvantInterstitialsManager::InterstitialCanBePresented() const {
    return interstitialsAreEnabled_ && PassedSessionsToWait() && !ReachedMaxPerDay() && !ReachedMaxPerSession();
}

bool DurvantInterstitialsManager::DoesPagePermitInterstitial(std::string_view pageName) const {
    return std::none_of(pagesNoInterstitialPermitted_.begin(), pagesNoInterstitialPermitted_.end(),
                        [&](const std::string& forbidden) { return SameWithoutCase(forbidden, pageName); });
}

bool DurvantInterstitialsManager::DoesCurrentPagePermitInterstitials() const {
    const UIManager* ui = UIManager::Instance();
    // Without a UI manager the current page is unknown and the answer is no.
    return ui && DoesPagePermitInterstitial(ui->ActivePageName());
}

bool DurvantInterstitialsManager::TriggerInterstitial(TriggerPoint /*point*/) const {
    return InterstitialCanBePresented();
}

void DurvantInterstitialsManager::InterstitialsSessionBegin() {
    interstitialsInSessionCounter_ = 0;
    chooseTriggerPoint();
}

void DurvantInterstitialsManager::OnInterstitialDismissed() {
    // The day counter is optional; without it the session's count still rises and its cap still
    // holds.
    if (DurvantDaysCounterForAdvertising* counter = DurvantDaysCounterForAdvertising::Instance())
        counter->OnInterstitialShown();
    ++interstitialsInSessionCounter_;
    chooseTriggerPoint();
}
