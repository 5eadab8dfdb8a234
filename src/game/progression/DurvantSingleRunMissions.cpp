/*
 * Keeps the four mission slots filled and restores them between sessions. Init builds the
 * definitions, puts saved missions back into their slots, loads the pending preferences and calls
 * UpdateActiveMissions when a slot is empty. For each slot that is free or finished, that refill
 * lets Candidates filter the definitions, then takes the choice of TakePreferred or else a random
 * one. Slots and selection lists hold bare pointers into missionsStore and firstTimeMissionsStore,
 * so a pointer from here must not be kept across another Init. Slot ids are stored through
 * EncryptedPlayerPrefs, the preferences in the plain settings.
 */
#include "game/progression/DurvantSingleRunMissions.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "core/DurvantUtils.h"
#include "core/MersenneRandomGenerator.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/run/DurvantEnvironment.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"

namespace {

std::string SlotKey(int slot) { return std::string(DurvantSingleRunMissions::activeMissionSaveID) + "_" + std::to_string(slot); }

std::string CountKey(std::string_view stem) { return std::string(stem) + "_count"; }
std::string EntryKey(std::string_view stem, int index) { return std::string(stem) + "_" + std::to_string(index); }

// A preference list in the plain settings: its count under the stem plus "_count", entry i under
// the stem, "_" and i. Entries beyond the new count are deleted.
void SaveFlags(std::string_view stem, const std::vector<int>& values) {
    engine::SettingsStore& store = engine::settings();
    // The old count has to be read before the new one overwrites it. Going from three entries to
    // one deletes entries 0 to 2, then writes count 1 and entry 0.
    const int oldCount = store.getInt(CountKey(stem), 0);
    for (int i = 0; i < oldCount; ++i) store.deleteKey(EntryKey(stem, i));
    store.setInt(CountKey(stem), static_cast<int>(values.size()));
    for (int i = 0; i < static_cast<int>(values.size()); ++i) store.setInt(EntryKey(stem, i), values[static_cast<std::size_t>(i)]);
}

constexpr int kMostPreferences = 64;  // more is a damaged store

std::vector<int> LoadFlags(std::string_view stem) {
    const engine::SettingsStore& store = engine::settings();
    int count = store.getInt(CountKey(stem), 0);
    // A count of 64 is still read; 65 or a negative one gives an empty list, which keeps the loop
    // below bounded whatever the store holds.
    if (count < 0 || count > kMostPreferences) {
        engine::logWarning("Mission preferences \"", stem, "\": stored count ", count, " is damaged; none are pending");
        count = 0;
    }
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(store.getInt(EntryKey(stem, i), 0));
    return values;
}

Environments CurrentEnvironment() {
    const DurvantEnvironment* environment = engine::find<DurvantEnvironment>();
    return environment ? environment->currentEnvironment : Environments::None;
}

std::string Translated(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without a loader the key itself serves as the text, so missions can still be built.
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

}  // namespace

void DurvantSingleRunMissions::awake() {
    instance = this;
    missionPassedInGame.clear();
    // Has to be read before Init, which hands the counter to both catalogue builders.
    missionPassedCounter = EncryptedPlayerPrefs::GetIntInRange(missionPassedCounterID, 0, 0, 1'000'000);
    // A generator given earlier through SetRandom is kept, so a caller can fix the sequence before
    // the first shuffle.
    if (!random) random = std::make_unique<QRT::Core::MersenneRandomGenerator>();
}

void DurvantSingleRunMissions::start() { Init(false); }

void DurvantSingleRunMissions::onDestroy() {
    // Clears the pointer only while it still names this object, so a late destruction does not
    // unregister a successor.
    if (instance == this) instance = nullptr;
}

void DurvantSingleRunMissions::SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> generator) {
    random = std::move(generator);
}

void DurvantSingleRunMissions::Init(bool /*flag*/) {
    // The slots and missionUpdatedRunTime point into the stores that are replaced below, so they
    // are emptied first.
    activeMissions.fill(nullptr);
    missionUpdatedRunTime = nullptr;
    chooseRunTimeMission = true;
    firstTimeMissionsStore.clear();
    // The flag reads 1 when nothing is stored, so a new profile gets the first-time missions; with
    // any other value that list stays empty.
    if (EncryptedPlayerPrefs::GetInt(firstTimeGameStartID, 1) == 1)
        firstTimeMissionsStore = Missions::BuildFirstTimeMissions(Translated, missionPassedCounter);
    missionsStore = Missions::BuildRegularMissions(Translated, missionPassedCounter);
    firstTimeMissions.clear();
    for (const auto& mission : firstTimeMissionsStore) firstTimeMissions.push_back(mission.get());
    missions.clear();
    reachComboList.clear();
    for (const auto& mission : missionsStore) {
        missions.push_back(mission.get());
        if (mission->category == MissionCategory::ReachCombo) reachComboList.push_back(mission.get());
    }
    maxReachComboIndex = EncryptedPlayerPrefs::GetIntInRange(maxReachComboIndexID, simultaneouslyReachComboNum + 1, 0,
                                                             EncryptedPlayerPrefs::kMostStoredCount);
    DurvantUtils::Shuffle(missions, *random);

    std::array<std::string, numActiveMissions> savedIds;
    for (int slot = 0; slot < numActiveMissions; ++slot) savedIds[static_cast<std::size_t>(slot)] = EncryptedPlayerPrefs::GetString(SlotKey(slot));
    // The first slot may hold a first-time mission, which is not among the regular ones.
    for (const std::vector<DriverMission*>* list : {&firstTimeMissions, &missions})
        for (DriverMission* mission : *list) {
            // A mission returns to the slot it names itself, and only if its id is among the saved
            // ones. The first to claim a slot keeps it, and first-time missions are asked before
            // the regular ones.
            const int slot = mission->Active();
            if (slot < 0 || slot >= numActiveMissions || activeMissions[static_cast<std::size_t>(slot)]) continue;
            if (std::ranges::find(savedIds, mission->id) != savedIds.end()) activeMissions[static_cast<std::size_t>(slot)] = mission;
        }
    LogSlots("restored");
    const bool anyEmpty = std::ranges::find(activeMissions, nullptr) != activeMissions.end();
    // Rebuilt from the restored slots, so a mission that was passed but not yet replaced is listed
    // again after a restart.
    missionPassedInGame.clear();
    for (int slot = 0; slot < numActiveMissions; ++slot)
        if (const DriverMission* mission = activeMissions[static_cast<std::size_t>(slot)]; mission && mission->JustPassed())
            missionPassedInGame.push_back(slot);
    LoadTiersFlags();
    LoadSpecialVehiclesFlags();
    initialized = true;
    // The refill comes last: it returns at once until initialized is set, and it uses up and
    // stores the preference lists, so running it before they are loaded would overwrite the stored
    // ones with empty lists.
    if (anyEmpty) UpdateActiveMissions(true);
}

bool DurvantSingleRunMissions::IsFirstTimeMission(const DriverMission& mission) const {
    return std::ranges::find(firstTimeMissions, &mission) != firstTimeMissions.end();
}

// Returns the missions that may enter the slot, in the current order of the shuffled list. The
// result can be empty, and the old mission may be null when the slot was free.
std::vector<DurvantSingleRunMissions::DriverMission*> DurvantSingleRunMissions::Candidates(int slot, const DriverMission* old,
                                                                                          bool firstTime) const {
    // In first-time mode slot 0 is offered the first-time list as it is, without the filters
    // below.
    if (slot == 0 && firstTime && !firstTimeMissions.empty()) return firstTimeMissions;
    const Environments location = EnvironmentFromIdx(slot);
    std::vector<DriverMission*> candidates;
    for (DriverMission* mission : missions) {
        // Leaving out the old mission's category as well as its id means a regular refill brings a
        // different kind of task, not just another goal.
        if (old && (mission->category == old->category || mission->id == old->id)) continue;
        // A mission held by any slot has an active index of 0 or more, which keeps one mission
        // from filling two slots.
        if (mission->Done() || mission->Active() >= 0) continue;
        if (mission->IsLocked(location) || !mission->MatchPlayerLevel() || !mission->MatchSpecificTier(location)) continue;
        // Reach-combo missions must also fit their sequence, judged against the full
        // reachComboList and not only the remaining candidates.
        if (mission->category == MissionCategory::ReachCombo && !mission->MatchReachComboSequence(reachComboList)) continue;
        if (CheckForMissionClassDuplicates(*mission)) continue;
        candidates.push_back(mission);
    }
    return candidates;
}

// The oldest pending location preference, else the oldest special-vehicle one, picks the first
// candidate that suits it; either preference is used up by the pass that reaches it.
DurvantSingleRunMissions::DriverMission* DurvantSingleRunMissions::TakePreferred(const std::vector<DriverMission*>& candidates) {
    DriverMission* taken = nullptr;
    // One call consults one list only. With two locations and one vehicle pending, the first two
    // calls use up the locations and the third the vehicle, even if a location found no match. A
    // null result leaves the choice to the caller.
    if (!forceSpecificTierFlags.empty()) {
        const Environments location = forceSpecificTierFlags.front();
        const auto found = std::ranges::find_if(candidates, [location](const DriverMission* mission) {
            // A mission without a lock suits any location, so it can satisfy the preference ahead
            // of one tied to that location.
            return !mission->lockedBy || mission->lockedBy->MatchTier(location);
        });
        if (found != candidates.end()) taken = *found;
        forceSpecificTierFlags.erase(forceSpecificTierFlags.begin());
    } else if (!forceSpecificSpecialVehicleFlags.empty()) {
        const CarId vehicle = forceSpecificSpecialVehicleFlags.front();
        const auto found = std::ranges::find_if(candidates, [vehicle](const DriverMission* mission) {
            // Here too a mission passes when it has no lock, or a lock that names no vehicle.
            return !mission->lockedBy || mission->lockedBy->lockByVehicle == vehicle ||
                   mission->lockedBy->lockByVehicle == CarId::None;
        });
        if (found != candidates.end()) taken = *found;
        forceSpecificSpecialVehicleFlags.erase(forceSpecificSpecialVehicleFlags.begin());
    }
    return taken;
}

void DurvantSingleRunMissions::UpdateActiveMissions(bool firstTime) {
    if (!initialized) return;
    // The categories are collected before any slot changes, so a mission about to be replaced
    // still blocks its category for the regular candidates of every slot in this pass.
    activeMissionsType.clear();
    for (const DriverMission* mission : activeMissions)
        if (mission) activeMissionsType.push_back(mission->category);
    // TakePreferred takes the first match, so this shuffle is what varies its choice between
    // refills.
    DurvantUtils::Shuffle(missions, *random);
    const int diamondPercent = DiamondPercent();
    for (int slot = 0; slot < numActiveMissions; ++slot) {
        DriverMission*& held = activeMissions[static_cast<std::size_t>(slot)];
        DriverMission* old = held;
        // A slot is released only when its mission is passed and its reward taken. A mission in
        // progress, or one passed but still unpaid, stays where it is.
        if (old && !((old->Done() || old->JustPassed()) && old->RewardTaken())) continue;
        std::vector<DriverMission*> candidates = Candidates(slot, old, firstTime);
        if (old) old->resetMission();
        held = nullptr;
        // With nothing to offer, the slot stays empty and no preference is used up; readers of
        // activeMissions must therefore expect null.
        if (candidates.empty()) continue;
        if (DriverMission* preferred = TakePreferred(candidates)) {
            held = preferred;
            // Marking the mission active at once makes Candidates skip it for the slots that
            // follow in this loop.
            held->SetActive(slot);
            held->CheckForDiamondReward(lastMissionWasSpecial[static_cast<std::size_t>(slot)], diamondPercent,
                                        random->Range(0, 100000));
        } else {
            DurvantUtils::Shuffle(candidates, *random);
            held = candidates.front();
            held->SetActive(slot);
            // A random pick in first-time mode gets no diamond check, while a preferred pick above
            // gets one in either mode.
            if (!firstTime)
                held->CheckForDiamondReward(lastMissionWasSpecial[static_cast<std::size_t>(slot)], diamondPercent,
                                            random->Range(0, 100000));
        }
        // The mark is half of the release test above. Left over from an earlier round, it would
        // free the slot as soon as the new mission was passed, before its reward was paid.
        held->SetRewardTaken(false);
    }
    // Stored after the loop so that preferences used up by this refill do not come back at the
    // next start.
    SaveTiersFlags();
    SaveSpecialVehiclesFlags();
    LogSlots("refilled");
    // These ids are what Init compares with when it restores the slots.
    for (int slot = 0; slot < numActiveMissions; ++slot)
        if (const DriverMission* mission = activeMissions[static_cast<std::size_t>(slot)])
            EncryptedPlayerPrefs::SetString(SlotKey(slot), mission->id);
    // The lateral panel is told only while the in-game page is the active one.
    if (const UIManager* ui = UIManager::Instance(); ui && ui->ActivePageName() == "IngamePage" && ui->ActivePage())
        engine::send(ui->ActivePage()->gameObject(), "UpdateMissionLateralPanel");
}

int DurvantSingleRunMissions::DiamondPercent() const {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // The cast drops any fraction, so a configured 12.9 counts as 12 percent.
    return static_cast<int>(loader ? loader->GetMissionsRewardData("diamond_perc", kDefaultDiamondPercent)
                                   : kDefaultDiamondPercent);
}

void DurvantSingleRunMissions::LogSlots(const char* when) const {
    for (int slot = 0; slot < numActiveMissions; ++slot) {
        const DriverMission* mission = activeMissions[static_cast<std::size_t>(slot)];
        engine::logInfo("Mission slot ", slot, " ", when, ": ",
                        mission ? mission->id + " goal " + std::to_string(mission->checkCounter) : std::string("empty"));
    }
}

DurvantSingleRunMissions::DriverMission* DurvantSingleRunMissions::CurrentTierMission() const {
    if (!initialized) return nullptr;
    const int slot = EnvironmentIdx(CurrentEnvironment());
    // The result is null both for a location index outside 0 to 3 and for a slot that the last
    // refill left empty, so callers have to check it.
    return slot >= 0 && slot < numActiveMissions ? activeMissions[static_cast<std::size_t>(slot)] : nullptr;
}

int DurvantSingleRunMissions::ActiveMissionsRemaining() const {
    // Counts missions still to be passed. With one slot empty, one mission passed but unpaid and
    // two in progress, the result is 2.
    return static_cast<int>(std::ranges::count_if(activeMissions, [](const DriverMission* mission) {
        return mission && !mission->Done() && !mission->JustPassed();
    }));
}

bool DurvantSingleRunMissions::CheckForMissionClassDuplicates(const DriverMission& mission) const {
    // Compares with the categories collected at the start of the last refill, not with the slots
    // as they are now.
    return std::ranges::find(activeMissionsType, mission.category) != activeMissionsType.end();
}

int DurvantSingleRunMissions::SlotOf(const DriverMission& mission) const {
    // Compares addresses, not ids, so the mission must be the very object held in the slot; -1
    // means it is in none.
    const auto found = std::ranges::find(activeMissions, &mission);
    return found == activeMissions.end() ? -1 : static_cast<int>(found - activeMissions.begin());
}

// Stored at once: a preference that waited for the next refill was lost with the process.
void DurvantSingleRunMissions::AddMissionTierConstrain(Environments location) {
    forceSpecificTierFlags.push_back(location);
    SaveTiersFlags();
}

void DurvantSingleRunMissions::AddMissionSpecialVehicleConstrain(CarId carId) {
    // Repeated entries are kept, and each use removes one, so adding the same vehicle twice can
    // steer two refills.
    forceSpecificSpecialVehicleFlags.push_back(carId);
    SaveSpecialVehiclesFlags();
}

void DurvantSingleRunMissions::SaveTiersFlags() const {
    std::vector<int> values;
    // The numeric value of the enumerator is what gets stored, so renumbering Environments would
    // change the meaning of saved preferences. The same holds for CarId below.
    for (Environments location : forceSpecificTierFlags) values.push_back(static_cast<int>(location));
    SaveFlags(forceSpecificTierCounterID, values);
}

void DurvantSingleRunMissions::SaveSpecialVehiclesFlags() const {
    std::vector<int> values;
    for (CarId carId : forceSpecificSpecialVehicleFlags) values.push_back(static_cast<int>(carId));
    SaveFlags(forceSpecificSpecialVehicleCounterID, values);
}

void DurvantSingleRunMissions::LoadTiersFlags() {
    // Emptied first, so that another Init replaces the pending entries instead of doubling them.
    forceSpecificTierFlags.clear();
    for (int value : LoadFlags(forceSpecificTierCounterID)) forceSpecificTierFlags.push_back(static_cast<Environments>(value));
}

void DurvantSingleRunMissions::LoadSpecialVehiclesFlags() {
    forceSpecificSpecialVehicleFlags.clear();
    for (int value : LoadFlags(forceSpecificSpecialVehicleCounterID))
        forceSpecificSpecialVehicleFlags.push_back(static_cast<CarId>(value));
}

bool DurvantSingleRunMissions::MissonLockedByTier(int slot) const {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // An unknown slot or a missing loader counts as not locked.
    if (!loader || slot < 0 || slot >= static_cast<int>(loader->GetTiersPlayerLevelThreshold().size())) return false;
    const float threshold = loader->GetTiersPlayerLevelThreshold()[static_cast<std::size_t>(slot)];
    // A threshold of 0 locks the slot at every level. Otherwise reaching the threshold opens it:
    // with 5, level 4 is locked and level 5 is not.
    return threshold == 0 || threshold > static_cast<float>(PlayerPersistentData::Instance().Level());
}

void DurvantSingleRunMissions::TryIncrementReachComboMissionWindow(const DriverMission& mission) {
    // The id needs digits between the word and the underscore: "reachcombo3_" matches,
    // "reachcombo_" does not. Each matching call moves the index up by one and stores it, so call
    // this once per passed mission.
    static const std::regex combo("reachcombo[0-9]+_");
    if (!std::regex_search(mission.id, combo)) return;
    ++maxReachComboIndex;
    EncryptedPlayerPrefs::SetInt(maxReachComboIndexID, maxReachComboIndex);
}

std::vector<DurvantSingleRunMissions::DriverMission*> DurvantSingleRunMissions::AllMissions() const {
    std::vector<DriverMission*> all = firstTimeMissions;
    // Read from the store and not from the shuffled list, so the order stays the same between
    // refills.
    for (const auto& mission : missionsStore) all.push_back(mission.get());
    return all;
}

DurvantSingleRunMissions::DriverMission* DurvantSingleRunMissions::FindMission(std::string_view id) const {
    // Should a first-time and a regular mission share an id, the first-time one is found.
    for (DriverMission* mission : AllMissions())
        if (mission->id == id) return mission;
    return nullptr;
}

void DurvantSingleRunMissions::ForceMissionIntoSlot(DriverMission& mission, int slot) {
    if (slot < 0 || slot >= numActiveMissions) return;
    // The mission leaves its previous slot first, so it is never held twice; that slot then stays
    // empty until the next refill.
    for (DriverMission*& held : activeMissions)
        if (held == &mission) held = nullptr;
    // The displaced mission loses its active index, which lets Candidates offer it again.
    if (DriverMission* old = activeMissions[static_cast<std::size_t>(slot)]) old->SetActive(-1);
    activeMissions[static_cast<std::size_t>(slot)] = &mission;
    mission.SetActive(slot);
    EncryptedPlayerPrefs::SetString(SlotKey(slot), mission.id);
    chooseRunTimeMission = true;
}
