// Sections "police_and_helicopter", "obstacles", "traffic" and "power_ups", and the run settings of
// "general" (checkpoints, turbo, slipstream, crashes, cameras).
#include "data/ConfigReading.h"

namespace configuration {
namespace {

// Handles three kinds of children and skips other tags. The two spawn tables are emptied when
// their element is met, so a later "police" or "helicopter" element replaces the entries of an
// earlier one, while a section without that element leaves its table alone.
void readPoliceAndHelicopter(const XMLNode& section, ConfigurationTables& tables) {
    RoadTables& road = tables.road;
    for (const auto& entry : section.children) {
        if (entry->tagName == "general") {
            road.enemiesMinDistanceFromCheckpoint = entry->GetAttributeAsInt("min_distance_from_checkpoint", 0);
        } else if (entry->tagName == "police") {
            // The overall percentage is optional: without the attribute the value already in the
            // tables stays, instead of being overwritten by a default.
            if (entry->HasAttribute("percentage"))
                road.policeSpawnPercentage = entry->GetAttributeAsFloat("percentage");
            road.policeSpawnData.clear();
            for (const auto& police : entry->children) {
                // Stored as minimum distance, maximum distance, percentage, under the child's tag
                // name. This percentage belongs to the single entry and is separate from
                // policeSpawnPercentage above.
                const std::array<float, 3> values{police->GetAttributeAsFloat("min_spawn_distance"),
                                                  police->GetAttributeAsFloat("max_spawn_distance"),
                                                  police->GetAttributeAsFloat("percentage")};
                insertUnique(road.policeSpawnData, police->tagName, values, "police");
            }
        } else if (entry->tagName == "helicopter") {
            road.helicopterSpawnData.clear();
            for (const auto& helicopter : entry->children) {
                // Same layout as the police entries but with two values, since a helicopter entry
                // has no percentage of its own.
                const std::array<float, 2> values{helicopter->GetAttributeAsFloat("min_spawn_distance"),
                                                  helicopter->GetAttributeAsFloat("max_spawn_distance")};
                insertUnique(road.helicopterSpawnData, helicopter->tagName, values, "helicopter");
            }
        }
    }
}

// Both tables use integer defaults of 0, so durations and distances are whole numbers here. An
// obstacle whose element is missing keeps the table it had.
void readObstacles(const XMLNode& section, ConfigurationTables& tables) {
    for (const auto& entry : section.children) {
        if (entry->tagName == "road_works") {
            tables.road.roadWorksData =
                attributeTable(*entry, {"min_duration", "max_duration", "min_distance", "max_distance"}, 0);
        } else if (entry->tagName == "central_mud") {
            tables.road.centralMudData =
                attributeTable(*entry, {"min_duration", "max_duration", "min_hole_duration", "max_hole_duration"}, 0);
        }
    }
}

// One row describes one child element of a traffic block and the four attributes read from it. The
// views refer to string literals, so they stay valid for the whole run.
struct TrafficMapKind {
    std::string_view element;
    std::array<std::string_view, 4> attributes;
};

// Index in a traffic block = position here: initial values, limits, increments.
constexpr TrafficMapKind trafficMapKinds[] = {
    {"initial_values",
     {"start_min_spawn_distance", "start_max_spawn_distance", "end_min_spawn_distance", "end_max_spawn_distance"}},
    {"limit_values",
     {"max_start_min_spawn_distance", "max_start_max_spawn_distance", "max_end_min_spawn_distance",
      "max_end_max_spawn_distance"}},
    {"increments",
     {"delta_start_min_spawn_distance", "delta_start_max_spawn_distance", "delta_end_min_spawn_distance",
      "delta_end_max_spawn_distance"}},
};

// Sorts the children of a block into slots by tag, so their order in the file is irrelevant. For
// example "limit_values" matches at kind 1, and its four attributes go to block[1] under their own
// names, such as "max_start_min_spawn_distance". A slot whose element is missing stays as
// default-constructed.
RoadTables::TrafficBlock trafficBlock(const XMLNode& blockElement) {
    RoadTables::TrafficBlock block;
    for (const auto& child : blockElement.children) {
        // The bound is the block's size, yet the index is also used on trafficMapKinds, so the two
        // must have the same number of entries. Adding a kind means changing both.
        for (std::size_t kind = 0; kind < block.size(); ++kind) {
            // A child with an unknown tag fails this test for each kind and so adds nothing.
            if (child->tagName != trafficMapKinds[kind].element) continue;
            for (const std::string_view name : trafficMapKinds[kind].attributes) {
                insertUnique(block[kind], std::string(name), child->GetAttributeAsFloat(name), "traffic block");
            }
        }
    }
    return block;
}

// Blocks are collected in a local map and moved in at the end. The new set replaces the old one
// whole, and an exception while reading leaves the old one in place.
void readTraffic(const XMLNode& section, ConfigurationTables& tables) {
    StringMap<RoadTables::TrafficBlock> traffic;
    for (const auto& blockElement : section.children) {
        // The key is "data" followed by the range text: range "3" gives "data3", and a block
        // without a range gives plain "data". Lookups have to build the key the same way.
        std::string key = "data" + blockElement->GetAttributeAsString("range", "");
        insertUnique(traffic, std::move(key), trafficBlock(*blockElement), "traffic");
    }
    tables.road.trafficData = std::move(traffic);
}

// The outer key is the element's own tag, taken as it is, so a new kind of power-up needs no
// change here. As with traffic, the finished map replaces the old one in one step.
void readPowerUps(const XMLNode& section, ConfigurationTables& tables) {
    StringMap<StringMap<float>> powerUps;
    for (const auto& kind : section.children) {
        insertUnique(powerUps, kind->tagName,
                     attributeTable(*kind,
                                    {"start_min_spawn_distance", "start_max_spawn_distance", "end_min_spawn_distance",
                                     "end_max_spawn_distance"},
                                    absentFloat),
                     "power_ups");
    }
    tables.road.powerUpsData = std::move(powerUps);
}

// Checkpoint times are read in two forms, an explicit list and a table of initial time, decrease
// and minimum. Both are stored side by side; no choice between them is made here.
void readCheckpoints(const XMLNode& setting, ConfigurationTables& tables) {
    tables.road.checkpointDistance = setting.GetAttributeAsInt("distance", 0);
    tables.road.checkpointTimes = floatList(setting, "time_list");
    tables.road.checkpointTimeData = attributeTable(setting, {"init_time", "decrease_time", "min_time"}, absentFloat);
}

void readTurboDuration(const XMLNode& setting, ConfigurationTables& tables) {
    tables.road.turboDuration = setting.GetAttributeAsFloat("seconds");
}

// Fills two separate stores: a table of single values, and a pair of lists used for the advanced
// form.
void readSlipstream(const XMLNode& setting, ConfigurationTables& tables) {
    RoadTables& road = tables.road;
    // These two keys are put in the table even when the attribute is missing, so they can be
    // looked up without a test.
    for (const std::string_view always : {"duration", "distance"}) {
        insertUnique(road.slipstreamData, std::string(always), setting.GetAttributeAsFloat(always), "slipstream");
    }
    // These keys exist only when the attribute does, so code that reads the table must check for
    // the key first. An absent key means the setting was not given, which a default number could
    // not show.
    for (const std::string_view optional : {"wait_for_activation", "acceleration", "deltaSpeed"}) {
        if (setting.HasAttribute(optional)) {
            insertUnique(road.slipstreamData, std::string(optional), setting.GetAttributeAsFloat(optional),
                         "slipstream");
        }
    }
    // "acceleration_list" alone decides whether the advanced form is stored. A "deltaSpeed_list"
    // without it is not read, and slipstreamAdvancedData keeps its former content.
    if (setting.HasAttribute("acceleration_list")) {
        std::vector<std::vector<float>> lists;
        // The order matters: index 0 is the acceleration list and index 1 the speed list.
        lists.push_back(floatList(setting, "acceleration_list"));
        lists.push_back(floatList(setting, "deltaSpeed_list"));
        road.slipstreamAdvancedData = std::move(lists);
    }
}

void readSlipstreamFromTruckDuration(const XMLNode& setting, ConfigurationTables& tables) {
    tables.road.slipstreamEffectDuration = setting.GetAttributeAsFloat("seconds");
}

void readSlipstreamReward(const XMLNode& setting, ConfigurationTables& tables) {
    tables.road.slipstreamBase = setting.GetAttributeAsFloat("base");
    tables.road.slipstreamStep = setting.GetAttributeAsFloat("step");
    tables.road.slipstreamExponent = setting.GetAttributeAsFloat("exponent");
}

void readOpponentCrash(const XMLNode& setting, ConfigurationTables& tables) {
    tables.road.crashNormal = setting.GetAttributeAsInt("normal", 0);
    tables.road.crashSpecialVehicle = setting.GetAttributeAsInt("special", 0);
}

void readHelicopterCone(const XMLNode& setting, ConfigurationTables& tables) {
    tables.road.helicopterCoins = setting.GetAttributeAsFloat("coins_for_delta");
    tables.road.helicopterCoinsDeltaTime = setting.GetAttributeAsFloat("delta_time");
}

void readCollisionProtectionTime(const XMLNode& setting, ConfigurationTables& tables) {
    tables.road.protectFromCollisionTime = setting.GetAttributeAsFloat("value");
}

void readPercentageForceSpecialVehicle(const XMLNode& setting, ConfigurationTables& tables) {
    tables.road.percentageForceSpecialVehicle = setting.GetAttributeAsFloat("value");
}

// Each known camera overwrites its own array of three; a camera that is not listed keeps its
// former values.
void readSpecialCameras(const XMLNode& setting, ConfigurationTables& tables) {
    for (const auto& camera : setting.children) {
        // The pointer selects the target by tag, so the three reads below are written once for all
        // cameras. It stays null for an unknown tag, which the test below skips.
        std::array<float, 3>* data = nullptr;
        if (camera->tagName == "slideshow") data = &tables.road.slideshowData;
        if (camera->tagName == "turbo") data = &tables.road.turboCameraData;
        if (camera->tagName == "final") data = &tables.road.finalCameraData;
        // The values go in as active flag, enter speed, exit speed. The flag is a float like the
        // others because it shares their array.
        if (data == nullptr) continue;
        *data = {camera->GetAttributeAsFloat("active"), camera->GetAttributeAsFloat("enter_speed"),
                 camera->GetAttributeAsFloat("exit_speed")};
    }
}

void readMissionRelatedModifications(const XMLNode& setting, ConfigurationTables& tables) {
    tables.road.missionsModificationsDictionary =
        attributeTable(setting, {"helicopter_distance_multiplier", "police_distance_multiplier"}, absentFloat);
}

// Top-level sections handled by this group, matched by tag name.
constexpr NamedReader sections[] = {
    {"police_and_helicopter", readPoliceAndHelicopter},
    {"obstacles", readObstacles},
    {"traffic", readTraffic},
    {"power_ups", readPowerUps},
};

// Several names here share a beginning, such as "slipstream", "slipstreamReward" and
// "slipstream_from_truck_duration"; each is a setting of its own with its own reader and fields.
constexpr NamedReader general[] = {
    {"mission_related_modifications", readMissionRelatedModifications},
    {"percentage_force_special_vehicle", readPercentageForceSpecialVehicle},
    {"special_cameras", readSpecialCameras},
    {"collision_protection_time", readCollisionProtectionTime},
    {"slipstreamReward", readSlipstreamReward},
    {"opponent_crash", readOpponentCrash},
    {"helicopter_cone", readHelicopterCone},
    {"turbo_duration", readTurboDuration},
    {"slipstream", readSlipstream},
    {"slipstream_from_truck_duration", readSlipstreamFromTruckDuration},
    {"checkpoints", readCheckpoints},
};

}  // namespace

// Both functions return views of constant arrays with static storage, so nothing is copied and the
// spans do not expire.
std::span<const NamedReader> roadSectionReaders() { return sections; }
std::span<const NamedReader> roadGeneralReaders() { return general; }

}  // namespace configuration
