/*
 * Checks the getters that shape a run on the road: police, helicopters, obstacles, pick-ups,
 * traffic, checkpoints, slipstream and cameras. Each test parses an XML fragment and reads the
 * values back, then often parses a second, sparser one to pin down what happens when a section is
 * absent. A missing section and a missing attribute inside a present section can give different
 * results, and callers depend on that difference. Documents with conflicting content must make
 * ParseConfigXML return false.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ConfigTestSupport.h"

using testing::ElementsAre;

TEST(RoadConfig, PoliceAndHelicopters) {
    const auto loader = loadConfig(
        "<police_and_helicopter><general min_distance_from_checkpoint=\"150\"/>"
        "<police percentage=\"40\"><one min_spawn_distance=\"800\" max_spawn_distance=\"1600\" percentage=\"70\"/>"
        "<three min_spawn_distance=\"2500\"/></police>"
        "<helicopter><one min_spawn_distance=\"3000\" max_spawn_distance=\"5000\"/></helicopter>"
        "</police_and_helicopter><general><helicopter_cone coins_for_delta=\"5\" delta_time=\"0.5\"/></general>");
    EXPECT_EQ(loader->GetEnemiesMinDistanceFromCheckpoint(), 150);
    EXPECT_FLOAT_EQ(loader->GetPoliceSpawnPercentage(), 40.0f);
    EXPECT_THAT(loader->GetPoliceData("one"), ElementsAre(800.0f, 1600.0f, 70.0f));
    EXPECT_TRUE(std::isnan(loader->GetPoliceData("three")[2]));
    EXPECT_THAT(loader->GetHelicopterData("one"), ElementsAre(3000.0f, 5000.0f));
    // Without a key the getter returns the helicopter_cone pair from the general section, not a
    // spawn range.
    EXPECT_THAT(loader->GetHelicopterData(), ElementsAre(5.0f, 0.5f));

    // The checkpoint distance has three outcomes: the given value, -1 when the inner general
    // element is missing, and 0 when that element is there without the attribute. An absent police
    // percentage reads as 100.
    const auto defaults = loadConfig("<police_and_helicopter><police/></police_and_helicopter>");
    EXPECT_FLOAT_EQ(defaults->GetPoliceSpawnPercentage(), 100.0f);
    EXPECT_EQ(defaults->GetEnemiesMinDistanceFromCheckpoint(), -1);
    EXPECT_EQ(
        loadConfig("<police_and_helicopter><general/></police_and_helicopter>")->GetEnemiesMinDistanceFromCheckpoint(),
        0);
}

TEST(RoadConfig, ObstaclesAndPickUps) {
    const auto loader = loadConfig(
        "<obstacles><road_works max_distance=\"250\"/><central_mud min_hole_duration=\"2\"/></obstacles>"
        "<power_ups><BonusTurbo end_min_spawn_distance=\"300\"/></power_ups>");
    EXPECT_FLOAT_EQ(loader->GetRoadworksData("max_distance"), 250.0f);
    // An absent road_works attribute reads as 0, whereas an absent power_ups attribute reads as
    // NaN.
    EXPECT_FLOAT_EQ(loader->GetRoadworksData("min_duration"), 0.0f);
    EXPECT_FLOAT_EQ(loader->GetCentralMudData("min_hole_duration"), 2.0f);
    EXPECT_FLOAT_EQ(loader->GetPowerUpsData("BonusTurbo", "end_min_spawn_distance"), 300.0f);
    EXPECT_TRUE(std::isnan(loader->GetPowerUpsData("BonusTurbo", "start_min_spawn_distance")));
}

// The getter serves the block that has no range attribute, so the 99 of the ranged block does not
// replace 45. Its first argument picks the child element: init reads initial_values, limit reads
// limit_values and increment reads increments. An absent attribute gives NaN, an unknown group
// such as speed gives -1.
TEST(RoadConfig, TrafficReadsTheBlockNamedData) {
    const auto loader = loadConfig(
        "<traffic><block><initial_values start_min_spawn_distance=\"45\"/><limit_values "
        "max_end_max_spawn_distance=\"20\"/>"
        "<increments delta_start_min_spawn_distance=\"1.5\"/></block>"
        "<block range=\"5\"><initial_values start_min_spawn_distance=\"99\"/></block></traffic>");
    EXPECT_FLOAT_EQ(loader->GetTrafficData("init", "start_min_spawn_distance"), 45.0f);
    EXPECT_FLOAT_EQ(loader->GetTrafficData("limit", "max_end_max_spawn_distance"), 20.0f);
    EXPECT_FLOAT_EQ(loader->GetTrafficData("increment", "delta_start_min_spawn_distance"), 1.5f);
    EXPECT_TRUE(std::isnan(loader->GetTrafficData("init", "end_max_spawn_distance")));
    EXPECT_FLOAT_EQ(loader->GetTrafficData("speed", "start_min_spawn_distance"), -1.0f);

    // Had the ranged block been used, its empty initial_values would give NaN; the 0 shows that it
    // was not.
    const auto rangedOnly = loadConfig("<traffic><block range=\"5\"><initial_values/></block></traffic>");
    EXPECT_FLOAT_EQ(rangedOnly->GetTrafficData("init", "start_min_spawn_distance"), 0.0f);  // no "data" block

    // Element names do not tell blocks apart: a and b both lack a range and so collide. The second
    // document repeats increments inside one block.
    for (const char* invalid :
         {"<traffic><a/><b/></traffic>", "<traffic><a><increments/><increments/></a></traffic>"}) {
        DurvantDataLoader refused;
        EXPECT_FALSE(refused.ParseConfigXML(std::string("<config>") + invalid + "</config>", false)) << invalid;
    }
}

TEST(RoadConfig, CheckpointsTurboAndCrashes) {
    const auto loader = loadGeneral(
        "<checkpoints distance=\"1000\" time_list=\"30,25,20\" init_time=\"30\" min_time=\"12\"/>"
        "<turbo_duration seconds=\"5\"/><slipstream_from_truck_duration seconds=\"4\"/>"
        "<slipstreamReward base=\"50\" step=\"25\" exponent=\"1.2\"/><opponent_crash normal=\"10\" special=\"25\"/>"
        "<collision_protection_time value=\"1.5\"/><percentage_force_special_vehicle value=\"60\"/>"
        "<mission_related_modifications police_distance_multiplier=\"0.7\"/>");
    EXPECT_EQ(loader->GetCheckpointDistance(), 1000);
    EXPECT_THAT(loader->GetCheckpointTimes(), ElementsAre(30.0f, 25.0f, 20.0f));
    EXPECT_FLOAT_EQ(loader->GetCheckpointData("min_time"), 12.0f);
    EXPECT_TRUE(std::isnan(loader->GetCheckpointData("decrease_time")));
    EXPECT_FLOAT_EQ(loader->GetTurboDuration(), 5.0f);
    EXPECT_FLOAT_EQ(loader->GetSlipStreamFromTruckDuration(), 4.0f);
    EXPECT_THAT(loader->GetSlipstreamRewardData(), ElementsAre(50.0f, 25.0f, 1.2f));
    EXPECT_THAT(loader->GetCrashData(), ElementsAre(10, 25));
    EXPECT_FLOAT_EQ(loader->GetCollisionProtectionTime(), 1.5f);
    EXPECT_FLOAT_EQ(loader->GetPercentageForceSpecialVehicle(), 60.0f);
    EXPECT_FLOAT_EQ(loader->GetMissionsModificationsData("police_distance_multiplier", 0.8f), 0.7f);
    // The section is present, so the missing attribute is stored as NaN and hides the 0.8. In the
    // empty configuration below nothing is stored, and the caller's 0.8 comes back.
    EXPECT_TRUE(std::isnan(loader->GetMissionsModificationsData("helicopter_distance_multiplier", 0.8f)));

    const auto defaults = loadConfig("");
    EXPECT_FLOAT_EQ(defaults->GetCollisionProtectionTime(), 1.0f);
    EXPECT_FLOAT_EQ(defaults->GetPercentageForceSpecialVehicle(), 70.0f);
    EXPECT_FLOAT_EQ(defaults->GetMissionsModificationsData("police_distance_multiplier", 0.8f), 0.8f);
}

TEST(RoadConfig, Slipstream) {
    const auto simple = loadGeneral("<slipstream duration=\"2\" distance=\"12\"/>");
    EXPECT_FLOAT_EQ(simple->GetSlipstreamData("duration"), 2.0f);
    EXPECT_FALSE(simple->HasSlipstreamData("acceleration"));
    EXPECT_FALSE(simple->SlipstreamAdvancedDataValid());

    // Advanced data needs both lists. The single deltaSpeed value is independent of
    // deltaSpeed_list, so it still counts as absent here.
    const auto advanced = loadGeneral(
        "<slipstream duration=\"2\" distance=\"12\" acceleration=\"5\" acceleration_list=\"4,6\""
        " deltaSpeed_list=\"5,8\"/>");
    EXPECT_TRUE(advanced->HasSlipstreamData("acceleration"));
    EXPECT_FALSE(advanced->HasSlipstreamData("deltaSpeed"));
    EXPECT_TRUE(advanced->SlipstreamAdvancedDataValid());
    EXPECT_THAT(advanced->GetSlipstreamAdvancedData("acceleration_list"), ElementsAre(4.0f, 6.0f));
    EXPECT_THAT(advanced->GetSlipstreamAdvancedData("deltaSpeed_list"), ElementsAre(5.0f, 8.0f));
    // A name that matches neither list yields the deltaSpeed_list values, not an empty result.
    EXPECT_THAT(advanced->GetSlipstreamAdvancedData("anything"), ElementsAre(5.0f, 8.0f));

    // The first document gives acceleration_list without its partner list, the second repeats the
    // slipstream element.
    for (const char* invalid : {"<slipstream duration=\"2\" acceleration_list=\"4,6\"/>",
                                "<slipstream duration=\"2\"/><slipstream duration=\"3\"/>"}) {
        DurvantDataLoader refused;
        EXPECT_FALSE(refused.ParseConfigXML(std::string("<config><general>") + invalid + "</general></config>", false))
            << invalid;
    }
}

// Defaults hold per camera, not per attribute: turbo is given with active alone, so its other two
// slots become NaN, while the cameras left out keep 0, 3 and 1.5. The unknown tag other does not
// fail the parse, unlike an unknown offer in save_me.
TEST(RoadConfig, CamerasKeepTheirDefaultsUnlessGiven) {
    const auto loader = loadGeneral("<special_cameras><turbo active=\"1\"/><other active=\"1\"/></special_cameras>");
    const auto& turbo = loader->GetTurboCameraData();
    EXPECT_FLOAT_EQ(turbo[0], 1.0f);
    EXPECT_TRUE(std::isnan(turbo[1]));
    EXPECT_TRUE(std::isnan(turbo[2]));
    EXPECT_THAT(loader->GetSlideshowData(), ElementsAre(0.0f, 3.0f, 1.5f));
    EXPECT_THAT(loader->GetFinalCameraData(), ElementsAre(0.0f, 3.0f, 1.5f));
}
