/*
 * Turns tables of constant records into DriverMission objects that the caller owns. Both public
 * builders walk their table in order and hand each record to Build, which translates its text keys
 * and passes on its goal, type, category and lock. The regular builder then appends the combo
 * missions, which it makes in a loop because they differ only in id, type and predecessor. Nothing
 * is cached, so each call makes new missions, with texts in whatever language the translate
 * function gives at that moment.
 */
#include "game/progression/MissionCatalogue.h"

#include <array>
#include <optional>
#include <vector>

namespace Missions {

namespace {

using Goal = std::array<int, 3>;  // start, step, cap (-1: no growth)
using enum MissionType;
using Category = MissionCategory;
using Unit = MissionUnit;
using Env = Environments;

// The goal tables; several definitions share one.
constexpr Goal metersToReachFirstTimeData{1000, 0, -1};
constexpr Goal destroyTrafficFirstTimeData{10, 0, -1};
constexpr Goal jumpQuantityFirstTimeData{2, 0, -1};
constexpr Goal collectBigCoinsFirstTimeData{5, 0, -1};
// Counted in steps of 500 from 3000, the cap of 25000 is reached exactly after 44 steps.
constexpr Goal metersToReachData{3000, 500, 25000};
constexpr Goal jumpQuantityData{4, 1, 25};
constexpr Goal onAirData{4, 1, 12};
constexpr Goal passCheckpointData{4, 1, 15};
constexpr Goal collectCoinsData{50, 10, 400};
constexpr Goal collectBigCoinsData{12, 2, 100};
constexpr Goal fastLaneMetersData{2000, 250, 12000};
constexpr Goal laneMetersData{2000, 250, 18000};  // central, left and right lane
constexpr Goal avoidBarriersData{3000, 250, 25000};
// The distance from 30 to 250 is no multiple of 3: 73 steps give 249 and the next would give 252,
// so the cap is passed over rather than met.
constexpr Goal destroyTrafficData{30, 3, 250};
constexpr Goal destroyTrafficInTurboData{15, 3, 200};
constexpr Goal destroyTrafficInTurboWrongLaneData{8, 2, 150};
constexpr Goal destroyPoliceQuantityData{1, 1, 6};
constexpr Goal runWithSpecialForData{600, 200, 9000};
constexpr Goal destroyCarsDataWSpecial{9, 3, 180};
constexpr Goal destroyCarsWithSpecialInWrongLaneData{4, 2, 120};
// The goal counts how often the combo is reached, not its size. The size lies in the mission's
// type and id, which is why all the combos can share this one entry.
constexpr Goal reachComboData{1, 0, -1};

// Locale keys of a definition's texts. With `withVehicle` both postfixes are followed by a space
// and the name of the special vehicle the mission needs.
struct TextKeys {
    const char* prefix;
    const char* postfix;
    const char* shortPrefix;
    // A null key becomes an empty string in Build, so a definition without a short postfix simply
    // shows none.
    const char* shortPostfix = nullptr;
    bool withVehicle = false;
    // Build puts it second in the postfix list, after the normal one, and never adds the vehicle's
    // name to it.
    const char* pluralPostfix = nullptr;  // a second long postfix, for goals above 1
};

// The table's plain form of a lock. It has no predecessor, since only the combo chain needs one
// and that builds its LockCondition directly.
struct Lock {
    std::vector<Env> tiers;  // none: any location
    CarId vehicle = CarId::None;
};

// The tables fill this by position, so a new member belongs at the end with a default value; put
// anywhere else, it would shift the values of the existing rows. The id is a borrowed pointer:
// literals in the tables, a local string for the combos.
struct Definition {
    const char* id;
    MissionType type;
    Category category;
    Unit unit;
    Goal goal;
    TextKeys texts;
    // Besides limiting the mission, the lock supplies the vehicle whose name goes into the texts,
    // so a row whose keys set `withVehicle` needs a lock with a vehicle.
    std::optional<Lock> lock = std::nullopt;
};

constexpr TextKeys kDestroyTraffic{"mission_destroy", "mission_traffic", "mission_destroy_vehicles"};
constexpr TextKeys kJump{"mission_jump", "times", "mission_jump"};
constexpr TextKeys kBigCoins{"mission_collect", "mission_bonus_big_coins", "mission_collect_short"};
// Five missions share these keys. Their texts differ only by the vehicle name that Build takes
// from each row's lock and adds after the postfix.
constexpr TextKeys kRunWith{"mission_drive_for", "mission_meters_with", "mission_drive_for", "mission_meters_with", true};
constexpr TextKeys kSmash{"mission_smash_bigfoot_long", "mission_vehicles_with", "mission_smash_bigfoot_short", "mission_with", true};
constexpr TextKeys kAbduct{"mission_abduct_ufo_long", "mission_vehicles_with", "mission_abduct_ufo_short", "mission_with", true};
constexpr TextKeys kPushAway{"mission_pushaway_firetruck_long", "mission_vehicles_with",
                             "mission_pushaway_firetruck_short", "mission_with", true};
constexpr TextKeys kDestroyWith{"mission_destroy", "mission_vehicles_with", "mission_destroy_vehicles", "mission_with", true};
// The vehicle's name follows the wrong-lane text here, in the long and the short form alike.
constexpr TextKeys kSmashWrongLane{"mission_smash_bigfoot_long", "mission_wrong_lane", "mission_smash_bigfoot_short",
                                   "mission_wrong_lane", true};
constexpr TextKeys kAbductWrongLane{"mission_abduct_ufo_long", "mission_wrong_lane", "mission_abduct_ufo_short",
                                    "mission_wrong_lane", true};
constexpr TextKeys kPushAwayWrongLane{"mission_pushaway_firetruck_long", "mission_wrong_lane",
                                      "mission_pushaway_firetruck_short", "mission_wrong_lane", true};
constexpr TextKeys kDestroyWrongLane{"mission_destroy", "mission_wrong_lane", "mission_destroy_vehicles",
                                     "mission_wrong_lane", true};
// The same keys serve every combo from 4 to 15, so these texts alone don't tell two combos apart.
constexpr TextKeys kCombo{"mission_reach_combo_prefix", "mission_reach_combo_postfix", "mission_reach_combo_prefix",
                          "mission_reach_combo_postfix"};

// The types here return in the regular table with higher goals, but under other ids, so a lookup
// that must tell the two sets apart has to use the id and not the type.
const Definition kFirstTime[] = {
    {"dm_runfor_first", DriveForMetersMedium, Category::RunFor, Unit::Meters, metersToReachFirstTimeData,
     {"mission_drive_for", "meters", "mission_run"}},
    {"dm_destraff_first", DestroyTraffic, Category::DestroyTraffic, Unit::Times, destroyTrafficFirstTimeData, kDestroyTraffic},
    {"dm_jump_first", Jump, Category::Jump, Unit::Times, jumpQuantityFirstTimeData, kJump},
    {"dm_bonbigcoins_first", CollectBigCoins, Category::CollectBigCoins, Unit::Times, collectBigCoinsFirstTimeData, kBigCoins},
};

// These 30 rows and the 12 combos make up kRegularMissionCount, which is a literal in the header
// and has to be changed along with the table. The rows with tier lists hold vectors filled at run
// time, so the builders must not be called while another source file's static objects are still
// being initialised.
const Definition kRegular[] = {
    {"dm_runfor", DriveForMetersMedium, Category::RunFor, Unit::Meters, metersToReachData, {"mission_run", "meters", "mission_run"}},
    {"dm_jump", Jump, Category::Jump, Unit::Times, jumpQuantityData, kJump},
    {"dm_onair", OnAirFor, Category::OnAir, Unit::Seconds, onAirData, {"mission_stay_on_air", "seconds", "mission_stay_on_air"}},
    {"dm_ckp", CheckpointPassed, Category::Checkpoint, Unit::Times, passCheckpointData,
     {"mission_pass", "mission_checkpoint", "mission_drive_through"}},
    {"dm_boncoins", CollectCoins, Category::CollectCoins, Unit::Times, collectCoinsData,
     {"mission_collect", "mission_coins", "mission_coins_short"}},
    {"dm_bonbigcoins", CollectBigCoins, Category::CollectBigCoins, Unit::Times, collectBigCoinsData, kBigCoins},
    {"dm_run_fast_lane_for", CentralLaneUSAFor, Category::CentralLaneUSAFor, Unit::Meters, fastLaneMetersData,
     {"mission_drive_for", "mission_fast_lane", "mission_drive_for", "mission_fast_lane"}, Lock{{Env::USA}}},
    {"dm_runcentralfor", CentralLaneMeters, Category::CentralLaneFor, Unit::Meters, laneMetersData,
     {"mission_drive_for", "mission_central_lane", "mission_drive_for", "mission_central_lane_short"},
     Lock{{Env::Europe, Env::Asia, Env::NY}}},
    {"dm_runleftfor", LeftLaneMeters, Category::LeftLaneFor, Unit::Meters, laneMetersData,
     {"mission_drive_for", "mission_left_lane", "mission_drive_for", "mission_left_lane_short"}},
    {"dm_runrightfor", RightLaneMeters, Category::RightLaneFor, Unit::Meters, laneMetersData,
     {"mission_drive_for", "mission_right_lane", "mission_drive_for", "mission_right_lane_short"}},
    {"dm_destraff", DestroyTraffic, Category::DestroyTraffic, Unit::Times, destroyTrafficData, kDestroyTraffic},
    {"dm_des_in_turbo", DestroyCarsInTurbo, Category::DestroyCarsInTurbo, Unit::Times, destroyTrafficInTurboData,
     {"mission_destroy", "mission_destroy_in_turbo_offgame", "mission_destroy_vehicles", "mission_destroy_in_turbo_ingame"}},
    {"dm_des_in_turbo_w_lane", DestroyCarsInTurboWrongLane, Category::DestroyCarsInTurboWrongLane, Unit::Times,
     destroyTrafficInTurboWrongLaneData,
     {"mission_destroy", "mission_destroy_in_turbo_wrong_lane_offgame", "mission_destroy_vehicles",
      "mission_destroy_in_turbo_wrong_lane_ingame"},
     Lock{{Env::Asia, Env::USA}}},
    {"dm_despolice_session_medium", DestroyPolice, Category::DestroyPolice, Unit::Times, destroyPoliceQuantityData,
     {"mission_destroy", "mission_police_car_single", "mission_destroy", "mission_police_cars_plural", false,
      "mission_police_cars_plural"}},
    {"dm_avoid_barriers", AvoidBarriers, Category::AvoidBarriers, Unit::Meters, avoidBarriersData,
     {"mission_drive_for", "mission_avoid_barriers", "mission_drive_for", "mission_avoid_barriers"}, Lock{{Env::NY}}},
    {"dm_run_with_bigfoot", UseBigfootFor, Category::UseSpecialVehicleFor, Unit::Meters, runWithSpecialForData, kRunWith,
     Lock{{}, CarId::Bigfoot}},
    {"dm_run_with_tank", UseTankFor, Category::UseSpecialVehicleFor, Unit::Meters, runWithSpecialForData, kRunWith,
     Lock{{}, CarId::Tank}},
    {"dm_run_with_firetruck", UseFiretruckFor, Category::UseSpecialVehicleFor, Unit::Meters, runWithSpecialForData,
     kRunWith, Lock{{}, CarId::Firetruck}},
    {"dm_run_with_ufo", UseUFoFor, Category::UseSpecialVehicleFor, Unit::Meters, runWithSpecialForData, kRunWith,
     Lock{{}, CarId::Ufo}},
    {"dm_run_with_plane", UsePlaneFor, Category::UseSpecialVehicleFor, Unit::Meters, runWithSpecialForData, kRunWith,
     Lock{{}, CarId::Plane}},
    {"dm_des_with_bigfoot", DestroyCarsWithBigfoot, Category::DestroyWithBigfoot, Unit::Times, destroyCarsDataWSpecial,
     kSmash, Lock{{}, CarId::Bigfoot}},
    {"dm_des_with_tank", DestroyCarsWithTank, Category::DestroyWithTank, Unit::Times, destroyCarsDataWSpecial,
     kDestroyWith, Lock{{}, CarId::Tank}},
    {"dm_des_with_ufo", DestroyCarsWithUfo, Category::DestroyWithUFO, Unit::Times, destroyCarsDataWSpecial, kAbduct,
     Lock{{}, CarId::Ufo}},
    {"dm_des_with_plane", DestroyCarsWithPlane, Category::DestroyWithPlane, Unit::Times, destroyCarsDataWSpecial,
     kDestroyWith, Lock{{}, CarId::Plane}},
    {"dm_des_with_firetruck", DestroyCarsWithFiretruck, Category::DestroyWithFiretruck, Unit::Times,
     destroyCarsDataWSpecial, kPushAway, Lock{{}, CarId::Firetruck}},
    {"dm_des_bigfoot_w_lane", DestroyCarsInWrongLaneWithBigfoot, Category::DestroyCarsWithSpecialInWrongLane,
     Unit::Times, destroyCarsWithSpecialInWrongLaneData, kSmashWrongLane, Lock{{Env::Asia, Env::USA}, CarId::Bigfoot}},
    {"dm_des_tank_w_lane", DestroyCarsInWrongLaneWithTank, Category::DestroyCarsWithSpecialInWrongLane, Unit::Times,
     destroyCarsWithSpecialInWrongLaneData, kDestroyWrongLane, Lock{{Env::Asia, Env::USA}, CarId::Tank}},
    {"dm_des_firetruck_w_lane", DestroyCarsInWrongLaneWithFiretruck, Category::DestroyCarsWithSpecialInWrongLane,
     Unit::Times, destroyCarsWithSpecialInWrongLaneData, kPushAwayWrongLane,
     Lock{{Env::Asia, Env::USA}, CarId::Firetruck}},
    {"dm_des_ufo_w_lane", DestroyCarsInWrongLaneWithUfo, Category::DestroyCarsWithSpecialInWrongLane, Unit::Times,
     destroyCarsWithSpecialInWrongLaneData, kAbductWrongLane, Lock{{Env::Asia, Env::USA}, CarId::Ufo}},
    {"dm_des_plane_w_lane", DestroyCarsInWrongLaneWithPlane, Category::DestroyCarsWithSpecialInWrongLane, Unit::Times,
     destroyCarsWithSpecialInWrongLaneData, kDestroyWrongLane, Lock{{Env::Asia, Env::USA}, CarId::Plane}},
};

// A vehicle without a key gives null, and Build then leaves the postfix as it is, without a
// trailing space.
const char* VehicleKey(CarId vehicle) {
    switch (vehicle) {
        case CarId::Bigfoot: return "special_vehicle_bigfoot";
        case CarId::Tank: return "special_vehicle_tank";
        case CarId::Firetruck: return "special_vehicle_firetruck";
        case CarId::Ufo: return "special_vehicle_ufo";
        case CarId::Plane: return "special_vehicle_plane";
        default: return nullptr;
    }
}

// Counts have no unit text: Times and Cars give null, which ends up as an empty unit string.
const char* UnitKey(Unit unit) {
    switch (unit) {
        case Unit::Meters: return "meters_short";
        case Unit::Seconds: return "seconds_short";
        default: return nullptr;
    }
}

// The lock comes as its own argument and not from the definition, because the first-time missions
// have none and the combos need a predecessor that the table's Lock can't express. The
// definition's own lock is read only for the vehicle's name.
std::unique_ptr<DriverMission> Build(const Definition& definition, const Translate& translate, int passedCounter,
                                     std::optional<LockCondition> lock) {
    // The null check has to come before the call, since a string_view can't be made from a null
    // pointer.
    const auto text = [&](const char* key) { return key ? translate(key) : std::string(); };
    const CarId vehicle = definition.lock ? definition.lock->vehicle : CarId::None;
    const auto withVehicle = [&](const char* key) {
        std::string result = text(key);
        // The name is added even to an empty text, which would leave a leading space; each key set
        // with `withVehicle` therefore gives both postfixes.
        if (definition.texts.withVehicle && VehicleKey(vehicle)) result += " " + text(VehicleKey(vehicle));
        return result;
    };
    DriverMission::Texts texts;
    texts.prefix = {text(definition.texts.prefix)};
    texts.postfix = {withVehicle(definition.texts.postfix)};
    // Only the police mission gets a second entry: index 0 is the single form and index 1 the
    // plural.
    if (definition.texts.pluralPostfix) texts.postfix.push_back(text(definition.texts.pluralPostfix));
    texts.shortPrefix = text(definition.texts.shortPrefix);
    texts.shortPostfix = withVehicle(definition.texts.shortPostfix);
    texts.unit = text(UnitKey(definition.unit));
    return std::make_unique<DriverMission>(definition.id, definition.category, definition.unit, std::move(texts),
                                           definition.type, true, definition.goal, std::move(lock),
                                           std::vector<MissionLevelLock>{}, passedCounter);
}

// The predecessor keeps its default of None, so CheckForReachComboAvailable lets these missions
// through without looking at the combos. The tier list is copied and the table stays unchanged for
// the next build.
std::optional<LockCondition> LockOf(const Definition& definition) {
    if (!definition.lock) return std::nullopt;
    return LockCondition(definition.lock->tiers, definition.lock->vehicle);
}

}  // namespace

MissionList BuildFirstTimeMissions(const Translate& translate, int passedCounter) {
    MissionList missions;
    // The lock is always empty here, so these missions carry no limit of location or vehicle, even
    // if a row were given one.
    for (const Definition& definition : kFirstTime) missions.push_back(Build(definition, translate, passedCounter, std::nullopt));
    return missions;
}

MissionList BuildRegularMissions(const Translate& translate, int passedCounter) {
    MissionList missions;
    for (const Definition& definition : kRegular)
        missions.push_back(Build(definition, translate, passedCounter, LockOf(definition)));
    // The combo chain: a combo of N opens once every combo below it is done.
    for (int combo = 4; combo <= 15; ++combo) {
        // The cast relies on MissionType numbering the combos without gaps: a combo of 4 is type
        // 44 and one of 15 is type 55. Inserting an enum value before or among them would give
        // these missions the wrong types.
        const auto type = static_cast<MissionType>(combo + 40);
        const std::string id = "dm_reachcombo" + std::to_string(combo) + "_session";
        // The definition only borrows the characters of `id`, so the string has to be declared
        // first and live as long. Both last for one pass of the loop.
        const Definition definition{id.c_str(), type, Category::ReachCombo, Unit::Times, reachComboData, kCombo};
        // No tiers and no vehicle leave only the chain as a limit. A combo of 5 gets predecessor
        // 44 and so waits for the combo of 4. The combo of 4 gets 43, which is below every combo
        // type, so it is open from the start.
        missions.push_back(Build(definition, translate, passedCounter,
                                 LockCondition({}, CarId::None, static_cast<MissionType>(combo + 39))));
    }
    return missions;
}

}  // namespace Missions
