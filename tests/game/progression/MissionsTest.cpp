/*
 * Tests the single-run missions in the booted game: their catalogue, how events and driving
 * advance them, how slots are refilled and what is stored and paid. A mission sits in the slot of
 * a location, gathers a counter, is marked done and just passed at its goal, and leaves the slot
 * only after its reward is taken and UpdateActiveMissions runs. Tests usually force a mission into
 * a slot with MakeCurrent, set its counter near the goal and then send level messages, call the
 * progression link or step frames. Missions, profile and stored preferences are shared by the
 * whole game, so the order of set-up steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "BootedRace.h"
#include "core/level/LevelRoot.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "data/ProgressionLink.h"
#include "data/UnlockingManager.h"
#include "game/progression/Achievement.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UITextField.h"

namespace {

using Mission = DurvantSingleRunMissions::DriverMission;
using Category = DurvantSingleRunMissions::MissionCategory;

// Dereferences the instance unchecked, so it may be called only once the game has booted.
DurvantSingleRunMissions& Missions() { return *DurvantSingleRunMissions::Instance(); }

// The booted game of a returning player; the races run in the location a test picks.
class BootedMissions : public content_testing::BootedRace {
protected:
    // Changes only the environment's current location; the slot's mission stays as it was, which
    // is why MakeCurrent does both.
    void SetLocation(Environments location) { engine.find<DurvantEnvironment>()->currentEnvironment = location; }
    // The mission in its location's slot, as the run's mission, with no progress.
    void MakeCurrent(Mission& mission, Environments location) {
        // The location and the slot must agree, because the run's mission is the one in the
        // current location's slot.
        SetLocation(location);
        mission.SetDone(false);
        mission.SetJustPassed(false);
        // Passed() looks for a slot number in this list, so an entry left by an earlier mission in
        // the same slot would count as a pass of this one.
        Missions().SetMissionPassedIngame({});
        Missions().ForceMissionIntoSlot(mission, EnvironmentIdx(location));
        mission.SetCounter(0);
        Missions().SetIsActive(true);  // a crash in a long test may have ended the counting
        // Refills the countdown so that a test that works through many missions in one race does
        // not run out of time. Before StartRace there may be no gameplay object, and some tests
        // call this that early.
        if (DurvantGameplay::Instance()) Gameplay().SetGameplayTime(100);
    }
    // Broadcasts from the level root, the way the missions hear of events during a run; messages
    // without a value go out with an empty argument.
    static void ToLevel(const char* message, engine::MessageArg argument = {}) {
        engine::broadcast(LevelRoot::Instance()->gameObject(), message, argument);
    }
    // Done alone is not enough, since tests also set that flag by hand. A real pass also marks the
    // mission as just passed and enters its slot number in the run's list.
    static bool Passed(const Mission& mission) {
        const auto& passed = Missions().MissionPassedIngame();
        return mission.Done() && mission.JustPassed() &&
               std::ranges::find(passed, mission.Active()) != passed.end();
    }
    PlayerKinematics& Car() { return *Gameplay().PlayerKinematics(); }
    // Frames in which the condition holds before each step.
    void Drive(int count, const std::function<void()>& hold = {}) {
        for (int i = 0; i < count; ++i) {
            // The condition is set again before every frame because the game's own step may change
            // the lane or the on-air state. An empty function means plain driving.
            if (hold) hold();
            frames(1);
        }
    }
};

// Takes the last location of the mission's lock, where it is allowed to run. A mission without a
// lock, or with no locations in it, gets Europe.
Environments HomeOf(const Mission& mission) {
    if (mission.lockedBy && !mission.lockedBy->lockByTiers.empty()) return mission.lockedBy->lockByTiers.back();
    return Environments::Europe;
}

// A mission without a lock needs no vehicle and yields None.
CarId VehicleOf(const Mission& mission) { return mission.lockedBy ? mission.lockedBy->lockByVehicle : CarId::None; }

// A wrong-way lane of the location, and a lane that is not one.
int WrongLane(Environments location) { return location == Environments::USA ? 0 : 4; }

TEST_F(BootedMissions, TheCatalogueHoldsAllFortySixMissionsWithTranslatedTexts) {
    const std::vector<Mission*> all = Missions().AllMissions();
    ASSERT_EQ(all.size(), 46u);  // a fresh install builds the first-time set too
    EXPECT_EQ(Missions().ReachComboList().size(), 12u);
    for (const Mission* mission : all) {
        SCOPED_TRACE(mission->id);
        // A text key still standing in the text, recognised by its mission_ prefix, means that no
        // translation was found.
        EXPECT_EQ(mission->description.find("mission_"), std::string::npos) << mission->description;
        EXPECT_EQ(mission->MissionPrefix().find("mission_"), std::string::npos);
        EXPECT_EQ(mission->MissionPostfix().find("mission_"), std::string::npos);
        // The goal test below starts each counter at the goal minus one, so a goal of 0 would make
        // it negative.
        EXPECT_GT(mission->checkCounter, 0);
    }
    const Mission& police = *Missions().FindMission("dm_despolice_session_medium");
    EXPECT_EQ(police.description, "Destroy 1 police car");
    EXPECT_EQ(police.MissionPostfix(), "police car");
    EXPECT_EQ(Missions().FindMission("dm_reachcombo7_session")->MissionPrefix(), "Reach a combo of 7");
    EXPECT_EQ(Missions().FindMission("dm_run_with_tank")->description, "Drive for 600 meters with the Tank");
}

// Each mission, current in a location it fits, at one short of its goal: the wrong event (or the
// frames without its condition) leave it open, its own event (or frames) pass it.
TEST_F(BootedMissions, EveryMissionPassesAtItsGoalAndNotOneShort) {
    // One race serves the whole catalogue, so MakeCurrent and the clean-up at the end of the loop
    // have to undo what the previous mission left behind.
    StartRace();
    for (Mission* mission : Missions().AllMissions()) {
        SCOPED_TRACE(mission->id);
        const Environments location = HomeOf(*mission);
        MakeCurrent(*mission, location);
        frames(1);
        const float goal = static_cast<float>(mission->checkCounter);
        // Set after the frame above, so whatever that frame counted is overwritten. With a goal of
        // 30 the counter stands at 29 and one more unit must pass it.
        mission->SetCounter(goal - 1);
        std::function<void()> miss, hit;
        const MissionType type = mission->type;
        const CarId vehicle = VehicleOf(*mission);
        switch (type) {
            case MissionType::DriveForMetersMedium:
            case MissionType::AvoidBarriers:
                // Driving is itself the condition here, so there is no wrong event to send. The
                // empty lambda is still needed: calling an unset std::function throws.
                miss = [] {};
                hit = [this] { Drive(60); };
                break;
            case MissionType::CentralLaneMeters:
            case MissionType::LeftLaneMeters:
            case MissionType::RightLaneMeters: {
                // Each type gets a lane that must count and one that must not: centre 2 against 3,
                // left 0 against 3, right 4 against 1.
                const int right = type == MissionType::CentralLaneMeters ? 2 : type == MissionType::LeftLaneMeters ? 0 : 4;
                const int wrong = type == MissionType::RightLaneMeters ? 1 : 3;
                miss = [this, wrong] { Drive(60, [this, wrong] { Car().SetCurrentLane(wrong); }); };
                hit = [this, right] { Drive(60, [this, right] { Car().SetCurrentLane(right); }); };
                break;
            }
            case MissionType::CentralLaneUSAFor: {
                // Restarts the draft whenever it has ended, so it is active in both runs and only
                // the lane, 3 or 2, makes the difference.
                const auto inLaneWithDraft = [this](int lane) {
                    Car().SetCurrentLane(lane);
                    if (!Car().getComponent<PlayerDraft>()->DraftUSAActive())
                        Car().getComponent<PlayerDraft>()->StartUSADraftAction();
                };
                miss = [this, inLaneWithDraft] { Drive(60, [inLaneWithDraft] { inLaneWithDraft(3); }); };
                hit = [this, inLaneWithDraft] { Drive(60, [inLaneWithDraft] { inLaneWithDraft(2); }); };
                break;
            }
            case MissionType::OnAirFor:
                // Only 30 frames are driven here, too few to rely on for a whole unit of air time,
                // so the counter starts 0.2 short instead of 1.
                mission->SetCounter(goal - 0.2f);
                miss = [this] { Drive(30, [this] { Car().SetIsOnAir(false); }); };
                hit = [this] { Drive(30, [this] { Car().SetIsOnAir(true); }); };
                break;
            case MissionType::UseBigfootFor:
            case MissionType::UseTankFor:
            case MissionType::UseFiretruckFor:
            case MissionType::UseUFoFor:
            case MissionType::UsePlaneFor:
                // The same 60 frames in the default car must add nothing, although the distance
                // grows.
                miss = [this] { Drive(60); };
                hit = [this, vehicle] {
                    // Fixes the otherwise random pick to the mission's vehicle before
                    // RandomSpecialCar transforms the car.
                    TruckBehaviour::randomTruckFromInAppPage = UnlockingManager::FromCarIdToTrasformType(vehicle);
                    Gameplay().RandomSpecialCar();
                    Drive(60);
                    // The pick is a static that outlives this mission; left set, it would steer
                    // later transformations too.
                    TruckBehaviour::randomTruckFromInAppPage = TrasformType::None;
                };
                break;
            case MissionType::DestroyPolice:
                // Both runs send the same message and differ only in its argument: 12 has to
                // advance the mission, 7 must not.
                miss = [] { ToLevel("OnDestroyspecificCar", 7); };
                hit = [] { ToLevel("OnDestroyspecificCar", 12); };
                break;
            case MissionType::DestroyCarsInTurboWrongLane:
                // The mission type is right and only the lane is wrong: lane 2 counts in no
                // location, while the hit uses 0 in the USA and 4 elsewhere.
                miss = [location] { ProgressionLink::Installed()->OnDestroyCarsTurboWrongLane(static_cast<int>(MissionType::DestroyCarsInTurboWrongLane), 2); };
                hit = [location] {
                    ProgressionLink::Installed()->OnDestroyCarsTurboWrongLane(
                        static_cast<int>(MissionType::DestroyCarsInTurboWrongLane), WrongLane(location));
                };
                break;
            case MissionType::DestroyCarsWithBigfoot:
            case MissionType::DestroyCarsWithTank:
            case MissionType::DestroyCarsWithFiretruck:
            case MissionType::DestroyCarsWithUfo:
            case MissionType::DestroyCarsWithPlane:
                // A destroyed car reported without a special vehicle must not count; the hit names
                // the one from the mission's lock.
                miss = [] { ProgressionLink::Installed()->OnDestroyCarsSpecialVehicle(CarId::None); };
                hit = [vehicle] { ProgressionLink::Installed()->OnDestroyCarsSpecialVehicle(vehicle); };
                break;
            case MissionType::DestroyCarsInWrongLaneWithBigfoot:
            case MissionType::DestroyCarsInWrongLaneWithTank:
            case MissionType::DestroyCarsInWrongLaneWithFiretruck:
            case MissionType::DestroyCarsInWrongLaneWithUfo:
            case MissionType::DestroyCarsInWrongLaneWithPlane:
                // The vehicle is the right one here, so the miss tests the lane alone.
                miss = [vehicle] { ProgressionLink::Installed()->OnDestroyCarsSpecialWrongLane(vehicle, 2); };
                hit = [vehicle, location] {
                    ProgressionLink::Installed()->OnDestroyCarsSpecialWrongLane(vehicle, WrongLane(location));
                };
                break;
            default:
                if (Missions::IsReachCombo(type)) {
                    // Combo types are numbered 40 above their combo, so type 47 asks for a combo
                    // of 7 and a combo of 6 must leave it open. Renumbering the enum breaks this.
                    const int combo = static_cast<int>(type) - 40;
                    miss = [combo] { ToLevel("OnReachCombo", combo - 1); };
                    hit = [combo] { ToLevel("OnReachCombo", combo); };
                } else {
                    // ChangeLane stands for any foreign event, so this branch suits only missions
                    // of another type.
                    miss = [] { ToLevel("OnGenericMissionEvent", MissionType::ChangeLane); };
                    hit = [type] { ToLevel("OnGenericMissionEvent", type); };
                }
        }
        // The miss has to come first: after the hit the mission is done and could no longer show
        // that the wrong event leaves it open.
        miss();
        EXPECT_FALSE(mission->Done()) << "one short";
        hit();
        EXPECT_TRUE(Passed(*mission)) << "at the goal, counter " << mission->Counter() << " of " << goal;
        // Without the way back the next mission would start in a special vehicle, and its miss
        // could count by accident.
        if (Gameplay().CurrentSpecialCar() != CarId::None) {
            Gameplay().BackToDefaultCar();
            frames(2);
        }
    }
}


// Slots are indexed by location, so the result changes after a refill; keep the pointer if the old
// mission is still needed.
Mission* SlotMission(Environments location) { return Missions().ActiveMissions()[static_cast<std::size_t>(EnvironmentIdx(location))]; }

// A fresh install: Europe holds one of the first-time missions; the other slots hold regular
// missions that fit their locations and are not locked, none with a diamond.
TEST_F(BootedMissions, AFreshInstallFillsEverySlot) {
    const auto& slots = Missions().ActiveMissions();
    // Checked with ASSERT because the next line reads the mission's id; a null slot must stop the
    // test here.
    ASSERT_NE(slots[0], nullptr);
    EXPECT_NE(slots[0]->id.find("_first"), std::string::npos) << slots[0]->id;
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_NE(slots[static_cast<std::size_t>(slot)], nullptr) << slot;
        const Mission& mission = *slots[static_cast<std::size_t>(slot)];
        SCOPED_TRACE(mission.id);
        EXPECT_EQ(mission.Active(), slot);
        EXPECT_FALSE(mission.DiamondRewardActive());
        EXPECT_TRUE(mission.MatchSpecificTier(EnvironmentFromIdx(slot)));
        EXPECT_FALSE(mission.IsLocked(EnvironmentFromIdx(slot)));
        // The id of each slot is already stored under actm_id_ and its number, which is what lets
        // a restart find the mission again.
        EXPECT_EQ(EncryptedPlayerPrefs::GetString("actm_id_" + std::to_string(slot)), mission.id);
        if (slot > 0) {
            EXPECT_EQ(mission.id.find("_first"), std::string::npos);
        }
    }
}

// A restart (a crash keeps only what was stored) finds every slot's mission again, the first
// slot's first-time mission too.
TEST_F(BootedMissions, ARestartRestoresEverySlotsMission) {
    // Ids are copied as text, so the comparison does not depend on the mission objects surviving
    // Init.
    std::array<std::string, 4> ids;
    for (int slot = 0; slot < 4; ++slot) ids[static_cast<std::size_t>(slot)] = Missions().ActiveMissions()[static_cast<std::size_t>(slot)]->id;
    // Makes sure that the special case, a first-time mission in slot 0, is really part of this
    // restart.
    ASSERT_NE(ids[0].find("_first"), std::string::npos) << ids[0];
    Missions().Init(false);
    for (int slot = 0; slot < 4; ++slot) {
        const Mission* mission = Missions().ActiveMissions()[static_cast<std::size_t>(slot)];
        ASSERT_NE(mission, nullptr) << slot;
        EXPECT_EQ(mission->id, ids[static_cast<std::size_t>(slot)]) << slot;
    }
}

// Completed and rewarded, a slot's mission goes back with a harder goal and the slot gets one of
// another family; locked vehicles and unfinished combo chains never come; a done combo stays done.
TEST_F(BootedMissions, RefillsReplaceOnlyRewardedMissionsAndFollowTheLocks) {
    Mission& jump = *Missions().FindMission("dm_jump");
    MakeCurrent(jump, Environments::NY);
    // Done and just passed but not yet rewarded: the first update below must leave the slot alone,
    // or the player would lose the reward.
    jump.SetDone(true);
    jump.SetJustPassed(true);
    Mission* europe = SlotMission(Environments::Europe);
    Missions().UpdateActiveMissions(false);
    EXPECT_EQ(SlotMission(Environments::NY), &jump) << "not rewarded: it keeps its slot";
    jump.SetRewardTaken(true);
    Missions().UpdateActiveMissions(false);
    Mission* next = SlotMission(Environments::NY);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->category, Category::Jump);
    // Leaving the slot resets the mission for a later return: a goal one step up, slot -1 for
    // none, and the done flag cleared.
    EXPECT_EQ(jump.checkCounter, 5);
    EXPECT_EQ(jump.Active(), -1);
    EXPECT_FALSE(jump.Done());
    EXPECT_EQ(SlotMission(Environments::Europe), europe) << "an open mission keeps its slot";

    // Each pass completes and replaces Asia's mission, so many draws are checked, and combos done
    // on the way open the next ones in their chain.
    for (int pass = 0; pass < 40; ++pass) {
        Mission* mission = SlotMission(Environments::Asia);
        ASSERT_NE(mission, nullptr);
        EXPECT_NE(mission->id, "dm_run_with_tank") << "the tank is locked";
        for (const Mission* lower : Missions().ReachComboList())
            if (lower->type < mission->type && mission->IsANonRepeatibleMission()) {
                // For a combo mission every lower one has to be finished already: a combo of 7 may
                // not come while 6 is open.
                EXPECT_TRUE(lower->Done()) << mission->id << " came before " << lower->id << " was done";
            }
        EXPECT_TRUE(mission->MatchSpecificTier(Environments::Asia)) << mission->id;
        mission->SetDone(true);
        mission->SetRewardTaken(true);
        // Combos are the exception to the reset: an ordinary mission comes back open, a combo
        // keeps its done flag after leaving the slot.
        const bool combo = mission->IsANonRepeatibleMission();
        Missions().UpdateActiveMissions(false);
        if (combo) {
            EXPECT_TRUE(mission->Done()) << "a done combo is done for good";
        }
    }
}

// The goal steps up on each hand-back until it stops at the first value past the cap.
TEST_F(BootedMissions, GoalsGrowUpToTheirCap) {
    Mission& jump = *Missions().FindMission("dm_jump");
    // resetMission is the hand-back step without a refill. One call gives a goal of 5 and three
    // give 7, and the number of steps is stored under dm_jump_ci.
    for (int i = 0; i < 3; ++i) jump.resetMission();
    EXPECT_EQ(jump.checkCounter, 7);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("dm_jump_ci"), 3);
    for (int i = 0; i < 40; ++i) jump.resetMission();
    EXPECT_EQ(jump.checkCounter, 25);
    Mission& traffic = *Missions().FindMission("dm_destraff");
    for (int i = 0; i < 100; ++i) traffic.resetMission();
    // The last step may land beyond the cap and is not cut back to it, so further resets leave the
    // goal at 252.
    EXPECT_EQ(traffic.checkCounter, 252);
}

// A location unlocked or a vehicle bought leaves a preference for the next refill, stored at once
// so that a restart before that refill keeps it; the next refilled slot uses it up.
TEST_F(BootedMissions, PendingPreferencesAreStoredAtOnceAndUsedByTheNextRefill) {
    PlayerPersistentData::Instance().UnlockParkingLot(1);  // Asia
    // The pending list is kept in the engine settings, not in the encrypted preferences: a count
    // and one numbered entry per location.
    EXPECT_EQ(engine::settings().getInt("fstc_id_count"), 1);
    EXPECT_EQ(engine::settings().getInt("fstc_id_0"), static_cast<int>(Environments::Asia));
    Missions().LoadTiersFlags();  // as the next start reads them
    // Reading the stored list must leave one entry; a location already pending in memory may not
    // appear twice.
    ASSERT_EQ(Missions().PendingTierPreferences().size(), 1u);
    // The refilled slot is the USA's although the preference names Asia: it is used up by the next
    // refill, whichever slot that is.
    Mission& usa = *SlotMission(Environments::USA);
    usa.SetDone(true);
    usa.SetRewardTaken(true);
    Missions().UpdateActiveMissions(false);
    EXPECT_TRUE(Missions().PendingTierPreferences().empty());
    // The stored count is cleared along with the list, otherwise a restart would bring the used
    // preference back.
    EXPECT_EQ(engine::settings().getInt("fstc_id_count"), 0);
}

// The rewards with the built-in configuration (500 + 50 a level); the diamond alternates.
TEST_F(BootedMissions, RewardsPayTheLevelsExperienceOrTheDistancesShare) {
    Mission& jump = *Missions().FindMission("dm_jump");
    // An open mission pays a tenth of the distance with the fraction cut off: 999 metres give 99,
    // booked as experience for metres and not for the mission.
    jump.missionReward.metersReward = 999;
    // This is a reference, so its values are checked before SetDone and the next Reward() call can
    // change the object behind it.
    const auto& failed = jump.Reward();
    EXPECT_EQ(failed.quantity, 99);
    EXPECT_EQ(failed.ExpForMission(), 0);
    EXPECT_EQ(failed.ExpForMeters(), 99);
    jump.SetDone(true);
    const int level = PlayerPersistentData::Instance().Level();
    // Once done, the mission pays by level and the distance no longer counts: 4300 at level 3, for
    // example.
    EXPECT_EQ(jump.Reward().quantity, 4000 + 100 * level);
    EXPECT_EQ(jump.Reward().GetRewardPassed(level), 4000 + 100 * level);

    bool lastWasSpecial = false;
    std::vector<bool> diamonds;
    for (int i = 0; i < 3; ++i) {
        // The loop passes the same arguments each time and changes nothing itself, so the
        // alternation has to come from what the call remembers.
        jump.CheckForDiamondReward(lastWasSpecial, 100, 12345);
        diamonds.push_back(jump.DiamondRewardActive());
    }
    EXPECT_EQ(diamonds, (std::vector<bool>{true, false, true}));
}

// A pass is evaluated once: the reward page evaluates a done mission twice (its panel and its
// exit), and a combo stays done after it left its slot.
TEST_F(BootedMissions, APassIsEvaluatedOnceAndTheFirstTimeSetEndsWithItsReward) {
    Mission& combo = *Missions().FindMission("dm_reachcombo4_session");
    MakeCurrent(combo, Environments::Europe);
    // Completes the current location's mission by purchase, which has to leave the same marks as a
    // pass in a run.
    Missions().BuyCurrentTierMission();
    ASSERT_TRUE(Passed(combo));
    const int passedBefore = Missions().MissionPassedCounter();
    // Taking the reward comes before both evaluations, so the total may rise by one over all three
    // calls, in memory and in the stored miss_pc.
    Missions().SetRewardTaken(combo);
    Missions().EvaluateMissionPassed(combo);
    Missions().EvaluateMissionPassed(combo);
    EXPECT_EQ(Missions().MissionPassedCounter(), passedBefore + 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("miss_pc"), passedBefore + 1);
    EXPECT_TRUE(combo.Done());
    EXPECT_NE(SlotMission(Environments::Europe), &combo);

    Mission& first = *Missions().FindMission("dm_jump_first");
    MakeCurrent(first, Environments::Europe);
    Missions().SetRewardTaken(first);
    // A missing key reads as 1, meaning that the first-time set is still in use; the 0 expected
    // below can therefore only come from a stored value.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("ftgs_id", 1), 1) << "not done: the set stays";
    first.SetDone(true);
    Missions().SetRewardTaken(first);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("ftgs_id", 1), 0);
}

// The skip is paid once: a second press, or too few diamonds, charges nothing.
TEST_F(BootedMissions, TheSkipIsChargedOnce) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // Keeps the mission itself, so the checks after the payment look at the skipped one even if
    // the slot changes.
    Mission& current = *SlotMission(Environments::Europe);
    SetLocation(Environments::Europe);
    const int price = Missions().SkipMissionPrice();
    EXPECT_EQ(price, profile.Level());
    // One diamond short of the price: the skip must be refused and the mission stay open.
    profile.SetDiamonds(price - 1);
    EXPECT_FALSE(Missions().PayMissionSkip(price));
    EXPECT_FALSE(current.Done());
    // Leaves 10 after the first payment. At a level of 10 or less that would cover a second one,
    // so the second refusal is not for lack of diamonds.
    profile.SetDiamonds(price + 10);
    const float missionAchievement = DurvantAchievements::Instance()->GetAchievement(AchievementType::MISSION_MEDIUM)->Counter();
    const int experience = profile.Experience();
    EXPECT_TRUE(Missions().PayMissionSkip(price));
    EXPECT_FALSE(Missions().PayMissionSkip(price));
    // A mission with an active diamond reward gives one diamond back, so the balance is 10 or 11.
    const int diamondBonus = current.DiamondRewardActive() ? 1 : 0;
    EXPECT_EQ(profile.Diamonds(), 10 + diamondBonus);
    EXPECT_TRUE(Passed(current));
    // The skipped mission's reward is paid once, stored with the charge.
    EXPECT_TRUE(current.RewardTaken());
    EXPECT_EQ(profile.Experience(), experience + current.Reward().ExpForMission());
    // Nothing is saved by the test itself; experience and diamonds must already be stored when
    // PayMissionSkip returns.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("pep"), profile.Experience());
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("diamonds"), 10 + diamondBonus);
    EXPECT_FLOAT_EQ(DurvantAchievements::Instance()->GetAchievement(AchievementType::MISSION_MEDIUM)->Counter(),
                    missionAchievement + 1);
}

// In a real run the in-run page shows the current mission and its progress, and its pass.
TEST_F(BootedMissions, TheInRunPageShowsTheMissionItsProgressAndItsPass) {
    Mission& traffic = *Missions().FindMission("dm_destraff");
    // Placed before the race starts, so the in-run page is set up with this mission and its goal.
    MakeCurrent(traffic, Environments::Europe);
    StartRace();
    const auto text = [this](const char* name) {
        engine::GameObject* object = engine.findObject(std::string("UIManager/UI/IngamePage/TopLeft/MissionStatus/") + name);
        // A missing object yields a readable text, so the comparison fails with a message instead
        // of a crash.
        return object ? object->getComponent<UITextField>()->text : std::string("(none)");
    };
    EXPECT_EQ(text("tfMissionTitle"), "Destroy");
    EXPECT_EQ(text("tfMissionTotal"), "/30");
    traffic.SetCounter(28);
    ToLevel("OnGenericMissionEvent", MissionType::DestroyTraffic);
    // The shown number is read only after some frames, which gives the page time to take over the
    // counter, 28 + 1 = 29.
    frames(10);
    EXPECT_EQ(text("tfMissionPartial"), "29");
    // The thirtieth car reaches the goal, and the page has to show the pass.
    ToLevel("OnGenericMissionEvent", MissionType::DestroyTraffic);
    frames(2);
    engine::GameObject* passed = engine.findObject("UIManager/UI/IngamePage/TopLeft/MissionStatus/MissionPassed");
    ASSERT_NE(passed, nullptr);
    // Checks the whole chain of parents, since an active object under a hidden one would not be
    // visible.
    EXPECT_TRUE(passed->activeInHierarchy());
    EXPECT_TRUE(Passed(traffic));
}

// Police and on-air missions bring their police cars or helicopter at the race start.
TEST_F(BootedMissions, APoliceMissionForcesPoliceAtTheRaceStart) {
    // The mission must be in its slot before StartRace, because the police are requested when the
    // race begins.
    MakeCurrent(*Missions().FindMission("dm_despolice_session_medium"), Environments::Europe);
    StartRace();
    EXPECT_TRUE(engine.find<DurvantEnemiesManager>()->forcePoliceSpawn);
}

// The distance achievements get a run's distance once, however often its session ends.
TEST_F(BootedMissions, TheRunsDistanceReachesTheAchievementsOnce) {
    StartRace();
    // Drives a short distance first; without it there would be nothing to add to the achievement.
    frames(120);
    Achievement& meters = *DurvantAchievements::Instance()->GetAchievement(AchievementType::METERS_MEDIUM);
    const float before = meters.Counter();
    engine::send(Missions().gameObject(), "OnEndSession");
    const float once = meters.Counter();
    // Proves that the first end of session added something. Without this check the equality below
    // would also hold if nothing were ever counted.
    EXPECT_GT(once, before);
    engine::send(Missions().gameObject(), "OnEndSession");
    EXPECT_FLOAT_EQ(meters.Counter(), once);
}

}  // namespace
