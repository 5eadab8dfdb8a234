/*
 * Exercises the endless road: which block is chosen next, how ambients and forks change the
 * sequence, and how copies are reused and cleared. A test describes template blocks, groups them
 * into ambients and builds a track, which keeps a cache of copies for each block. Start lays the
 * first road, and Drive moves the car on so that more is placed ahead. The fixture records each
 * placement, and many tests compare the names recorded after a certain point. Others compare the
 * follower's position on the track with the car's z, which would drift apart if the road had a
 * gap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LogCapture.h"
#include "TrackFixture.h"
#include "game/run/TrackBranch.h"
#include "platform/render/Lightmaps.h"

namespace {

using road_testing::BlockSpec;
using Ambient = NeverendingTrackModified::AmbientName;

// Makes the block chooser callable from a test, which can then ask for a choice without placing
// any road.
class ExposedTrack : public NeverendingTrackModified {
public:
    using NeverendingTrackModified::GetRandomBlockId;
};

class EndlessTrackTest : public road_testing::TrackTest {
protected:
    // Pass an earlier placements.size() as from to get only the blocks placed since then.
    std::vector<std::string> PlacedNames(std::size_t from = 0) const {
        std::vector<std::string> names;
        for (std::size_t i = from; i < placements.size(); ++i) names.push_back(placements[i].name);
        return names;
    }
    bool Placed(const std::string& name) const {
        return std::any_of(placements.begin(), placements.end(), [&](const auto& p) { return p.name == name; });
    }
};

// With five slots and two candidates A then B in least-recently-used order, the slots 0, 2, 3 and 4
// lead to A and only slot 1 to B.
TEST_F(EndlessTrackTest, TheLeastRecentlyUsedCandidateFillsMostSlots) {
    auto& a = Block({.name = "A"});
    auto& b = Block({.name = "B"});
    // Its range of 50 to 60 leaves it out at difficulty 0. It stays in the recency list as entry 2
    // but can never be picked here.
    auto& never = Block({.name = "C", .layers = {{"Layer", 0, 50, 60}}});
    std::vector<int> chosen;
    for (int slot = 0; slot < 5; ++slot) {
        // A new track for each slot, because a choice moves its block to the end of the list and
        // would change the order for the next slot.
        auto& track = Track<ExposedTrack>({Ambient(Ambient::BEACH, {&a, &b, &never})});
        // Pins the random draw to the slot under test, whatever bounds are asked for.
        random->range = [slot](int, int) { return slot; };
        ASSERT_EQ(track.BlockIdsLRU(), (std::list<int>{0, 1, 2}));
        chosen.push_back(track.GetRandomBlockId(0, 0));
        EXPECT_EQ(track.BlockIdsLRU().back(), chosen.back());  // the chosen entry is now the most recent
        engine.destroyImmediate(track.gameObject());
    }
    EXPECT_EQ(chosen, (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST_F(EndlessTrackTest, FrequentBlocksAreListedOftenAndABusyBlockGetsAnotherCopy) {
    auto& busy = Block({.name = "Busy",
                        .frequency = NeverendingBlock::Frequency::Highest,
                        .cacheSize = NeverendingBlock::CacheSize::Big});
    auto& track = Track({Ambient(Ambient::BEACH, {&busy})}, 160);
    // Highest frequency puts the single block into the list nine times, and the Big cache starts
    // with three copies.
    EXPECT_EQ(track.BlockIdsLRU().size(), 9u);
    EXPECT_EQ(track.BlocksCache()[0].size(), 3u);

    testing_support::LogCapture log;
    Start(track);
    frames(3);  // a block a frame until 160 m of road lie ahead: four at once
    // Four blocks lie on the road at once but only three copies were made in advance, so a fourth
    // is created and logged.
    EXPECT_EQ(track.BlocksCache()[0].size(), 4u);
    EXPECT_TRUE(log.contains("New block #0"));
}

TEST_F(EndlessTrackTest, PastTwoKilometresOnlyBlocksReachingDifficultyHundredFollow) {
    auto& easy = Block({.name = "Easy", .layers = {{"Easy", 0, 0, 40}}});
    auto& hard = Block({.name = "Hard", .layers = {{"Hard", 0, 40, 100}}});
    auto& track = Track({Ambient(Ambient::BEACH, {&easy, &hard})});
    Start(track);
    Drive(2100);
    ASSERT_EQ(follower->GetDifficultyValue(), 100);
    EXPECT_TRUE(Placed("Easy"));
    // Remembers where the hard stretch begins, since the easy blocks placed earlier are also in
    // the record.
    const std::size_t before = placements.size();
    Drive(500);
    // Makes sure that there are blocks to look at; with none placed the loop below would pass
    // without checking anything.
    ASSERT_GT(placements.size(), before + 5);
    for (const auto& name : PlacedNames(before)) EXPECT_EQ(name, "Hard");
}

TEST_F(EndlessTrackTest, RelaxStretchesShowRelaxLayersAndSkipExcludedBlocks) {
    auto& relaxing = Block({.name = "Relaxing", .layers = {{"Traffic", 0, 0, 100}, {"Relax", 0, 1, 100}}});
    auto& plain = Block({.name = "Plain", .layers = {{"Traffic", 0, 0, 100}}});
    auto& busy = Block({.name = "Busy", .layers = {{"Traffic", 0, 0, 100}}, .excludeFromRelax = true});
    auto& track = Track({Ambient(Ambient::BEACH, {&relaxing, &plain, &busy})});
    // Equal bounds take the chance out of the interval, so that enough relax stretches come up
    // within the distance driven.
    track.relaxDeltaTimeMin = track.relaxDeltaTimeMax = 0.5f;
    Start(track);
    Drive(1800, 5);
    int relaxed = 0;
    for (const auto& placed : placements) {
        if (!placed.relax) {
            EXPECT_EQ(placed.activeLayer, 0) << placed.name;
            continue;
        }
        ++relaxed;
        EXPECT_NE(placed.name, "Busy");
        // Relaxing switches to its layer 1. Plain has no relax layer, so it is still placed but
        // with no active layer, which is -1.
        EXPECT_EQ(placed.activeLayer, placed.name == "Relaxing" ? 1 : -1) << placed.name;
    }
    // Guards the checks above against a drive in which hardly any relax block was placed.
    EXPECT_GE(relaxed, 4);
}

TEST_F(EndlessTrackTest, LayerObjectsShowOnlyOnTheirLayers) {
    // Mask 0b10 has only bit 1 set, so the object belongs to layer 1, High, and is hidden on layer
    // 0.
    auto& template_ = Block({.name = "Layered", .layers = {{"Low", 0, 0, 50}, {"High", 0, 51, 100}}, .layerObjectMask = 0b10});
    auto& copy = engine.instantiate(template_);
    copy.setActive(true);
    auto& block = *copy.getComponent<NeverendingBlock>();
    auto* renderer = copy.transform().find("Layered")->gameObject().getComponent<engine::render::MeshRenderer>();
    for (auto [layer, shown] : {std::pair{1, true}, {0, false}, {-1, false}}) {
        block.activeLayer = layer;
        // The layer takes effect on the renderers with this message, so activeLayer has to be set
        // before it is sent.
        engine::broadcast(copy, "OnMove");
        EXPECT_EQ(renderer->enabled(), shown) << "layer " << layer;
    }
}

TEST_F(EndlessTrackTest, AnAmbientChangeInsertsTheClosingAndOpeningBlocks) {
    auto& beach = Block({.name = "Beach"});
    auto& city = Block({.name = "City"});
    auto ambients = std::vector{Ambient(Ambient::BEACH, {&beach}), Ambient(Ambient::EU_CITY, {&city})};
    ambients[0].firstAmbientBlock = Block({.name = "BeachOpen"}).getComponent<NeverendingBlock>();
    ambients[0].lastAmbientBlock = Block({.name = "BeachClose"}).getComponent<NeverendingBlock>();
    ambients[1].firstAmbientBlock = Block({.name = "CityOpen"}).getComponent<NeverendingBlock>();
    auto& track = Track(ambients);
    Start(track);
    // The opening block also comes first at the very start, without any ambient change before it.
    EXPECT_EQ(PlacedNames(), (std::vector<std::string>{"BeachOpen", "Beach"}));
    Drive(100);
    const std::size_t before = placements.size();
    engine::send(track.gameObject(), "ChangeAmbient", Ambient::EU_CITY);
    // The index moves on with the message itself, while the road catches up only as further blocks
    // are placed.
    EXPECT_EQ(track.AmbientsBlockListIndex(), 1);
    Drive(300);
    auto names = PlacedNames(before);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "BeachClose");
    EXPECT_EQ(names[1], "CityOpen");
    // From the third block on the new ambient supplies the road, and neither gateway block comes a
    // second time.
    for (std::size_t i = 2; i < names.size(); ++i) EXPECT_EQ(names[i], "City");
}

// Changes that follow each other before the next block is placed lose no opening or closing
// block: the first ambient's closing block comes, then the last ambient's opening block, and
// every such block can be placed again later.
TEST_F(EndlessTrackTest, QuickAmbientChangesKeepTheirGatewayBlocks) {
    std::vector<NeverendingTrackModified::AmbientData> ambients;
    for (auto [name, id] : {std::pair{"A", Ambient::BEACH}, {"B", Ambient::EU_CITY}, {"C", Ambient::EU_TUNNEL}}) {
        auto& block = Block({.name = name});
        ambients.push_back(Ambient(id, {&block}));
        ambients.back().firstAmbientBlock = Block({.name = std::string(name) + "Open"}).getComponent<NeverendingBlock>();
        ambients.back().lastAmbientBlock = Block({.name = std::string(name) + "Close"}).getComponent<NeverendingBlock>();
    }
    auto& track = Track(ambients);
    testing_support::LogCapture log;
    Start(track);
    Drive(200);
    auto change = [&](NeverendingTrackModified::AmbientName next) { engine::send(track.gameObject(), "ChangeAmbient", next); };
    // Runs a step, drives on and returns the first three names placed since. Three are enough for
    // the closing block, the opening block and the first regular one. The size is limited because
    // a plain resize to 3 would pad a shorter list with empty names.
    auto placedAfter = [&](auto&& step) {
        const std::size_t before = placements.size();
        step();
        Drive(400);
        auto names = PlacedNames(before);
        names.resize(std::min<std::size_t>(names.size(), 3));
        return names;
    };
    // B is replaced before any of its blocks is placed, so the road goes from AClose straight to
    // COpen and neither BOpen nor BClose appears.
    EXPECT_EQ(placedAfter([&] { change(Ambient::EU_CITY); change(Ambient::EU_TUNNEL); }),
              (std::vector<std::string>{"AClose", "COpen", "C"}));
    // B's opening block, passed over in the quick change, has to be available now, and its closing
    // block in the step after this.
    EXPECT_EQ(placedAfter([&] { change(Ambient::EU_CITY); }), (std::vector<std::string>{"CClose", "BOpen", "B"}));
    EXPECT_EQ(placedAfter([&] { change(Ambient::BEACH); }), (std::vector<std::string>{"BClose", "AOpen", "A"}));
    EXPECT_EQ(placedAfter([&] { change(Ambient::EU_TUNNEL); }), (std::vector<std::string>{"AClose", "COpen", "C"}));
    EXPECT_FALSE(log.contains("LAST BLOCK USED"));
}

// A fork opens one branch per exit; the car takes the first, and once the branch it came from is
// freed, the other arms go in the same frame.
TEST_F(EndlessTrackTest, AForkOpensThreeBranchesAndClearsTheArmsNotTaken) {
    auto& straight = Block({.name = "Straight"});
    auto& fork = Block({.name = "Fork", .exits = 3});
    // The exits are links 1 to 3. Listing only the straight block for each keeps a second fork
    // from following, so the branch counts below stay predictable.
    for (std::size_t exit = 1; exit < 4; ++exit)
        fork.getComponent<NeverendingBlock>()->links[exit]->whiteList.emplace_back(straight.getComponent<NeverendingBlock>());
    auto& track = Track({Ambient(Ambient::BEACH, {&straight, &fork})});
    Start(track);
    EXPECT_EQ(PlacedNames(), (std::vector<std::string>{"Straight", "Fork"}));
    // One branch holds the straight block and the fork, and each of the three exits adds one; only
    // those three can still grow.
    EXPECT_EQ(track.Branches().size(), 4u);
    EXPECT_EQ(track.OpenBranches().size(), 3u);

    testing_support::LogCapture log;
    Drive(130);  // to the end of the first arm
    for (std::size_t i = 2; i < placements.size(); ++i) EXPECT_EQ(placements[i].name, "Straight");
    // At the end of the arm nothing has been cleared yet; that waits until the car is on the next
    // branch and far enough past the fork.
    EXPECT_EQ(track.Branches().size(), 4u);
    Drive(20);  // onto the first arm's branch, and more than 10 m past the fork
    EXPECT_TRUE(log.contains("Choosed link #0"));
    // The branch that was left and the two other arms are gone, so the taken arm is now the first
    // branch.
    ASSERT_EQ(track.Branches().size(), 1u);
    EXPECT_EQ(follower->ActiveBranch(), track.FirstBranch());
    EXPECT_TRUE(log.contains("Clearing branch #"));
    // The position along the track still equals the car's z, so dropping the branch behind has not
    // shifted the count.
    EXPECT_NEAR(follower->TrackPos(), car->transform().position().z, 1e-3f);
    Drive(400);
    EXPECT_NEAR(follower->TrackPos(), car->transform().position().z, 1e-2f);
}

// The scene data left a gap: no block covers difficulty 0. The road goes on with the ambient's
// least recently used block, and says so once.
TEST_F(EndlessTrackTest, WithoutACandidateTheRoadGoesOnAndTheGapIsLoggedOnce) {
    // The range starts at 10, so at difficulty 0, where the run begins, no block qualifies.
    auto& later = Block({.name = "Later", .layers = {{"Later", 0, 10, 100}}});
    auto& track = Track({Ambient(Ambient::BEACH, {&later})});
    testing_support::LogCapture log;
    Start(track);
    Drive(300);
    EXPECT_GE(placements.size(), 7u);
    // Counts the lines instead of looking for one, because the gap comes up again with each
    // further block but may be reported only once.
    const auto gapLines = std::count_if(log.lines().begin(), log.lines().end(),
                                        [](const auto& line) { return line.text.find("qualifies for difficulty") != std::string::npos; });
    EXPECT_EQ(gapLines, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no block of ambient BEACH qualifies for difficulty 0"));
    EXPECT_NEAR(follower->TrackPos(), car->transform().position().z, 1e-3f);
}

// The road streams block by block with no gap, and nothing is created once every copy exists.
TEST_F(EndlessTrackTest, TheRoadStreamsWithoutGapsOrNewObjects) {
    auto& shortBlock = Block({.name = "Short", .length = 40, .pieces = 2});
    auto& longBlock = Block({.name = "Long", .length = 90, .pieces = 3, .frequency = NeverendingBlock::Frequency::High});
    auto& track = Track({Ambient(Ambient::BEACH, {&shortBlock, &longBlock})}, 120);
    Start(track);
    // A warm-up in which the copies needed get created, so that the object count taken next can
    // serve as the fixed reference.
    Drive(600, 7);
    const std::size_t objects = engine.objectCount();
    // 500 steps of 7 m make 3.5 km, and the follower is checked after each, so a gap at a single
    // seam would be noticed.
    for (int i = 0; i < 500; ++i) {
        Drive(7, 7);
        ASSERT_NE(follower->lastToken, nullptr);
        ASSERT_NEAR(follower->TrackPos(), car->transform().position().z, 2e-2f);
        // The place within the current piece is a fraction of its length, so it has to stay
        // between 0 and 1 across each seam.
        ASSERT_GE(follower->TokenLongitudinal(), 0);
        ASSERT_LE(follower->TokenLongitudinal(), 1);
        const auto& pieces = *track.FirstBranch()->trackBranch;
        // The difference is the number of pieces the branch still holds. It would grow without
        // limit over the drive if pieces behind the car were kept.
        ASSERT_LE(pieces.Count() - pieces.FirstIndex(), 12);
    }
    EXPECT_EQ(engine.objectCount(), objects);
}

TEST_F(EndlessTrackTest, GameOverFreesEveryCopyAndTheNextRunStartsAfresh) {
    auto& block = Block({.name = "Block"});
    auto& track = Track({Ambient(Ambient::BEACH, {&block})});
    Start(track);
    Drive(500);
    const std::size_t objects = engine.objectCount();
    engine::send(track.gameObject(), "OnGameover");
    EXPECT_FALSE(track.GameStarted());
    EXPECT_FALSE(car->activeSelf());  // the follower parks the car
    // Checks the whole cache, because a copy still marked as used would not be available to the
    // next run.
    for (const auto& copy : track.BlocksCache()[0]) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_FALSE(copy->getComponent<NeverendingBlock>()->used);
    }
    // The car goes back near the origin before the restart, since the new road is laid from z 0
    // again.
    car->transform().setPosition({0, 0, 0.5f});
    const std::size_t before = placements.size();
    Start(track);
    EXPECT_TRUE(car->activeSelf());
    ASSERT_EQ(placements.size(), before + 2);
    EXPECT_FLOAT_EQ(placements[before].entryZ, 0);
    Drive(500);
    // The second run covers the same 500 m with the copies of the first, so the number of objects
    // must not rise.
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_NEAR(follower->TrackPos(), car->transform().position().z, 1e-3f);
}

TEST_F(EndlessTrackTest, DestroyingTheSceneCopiesLeavesNothingToPlace) {
    auto& block = Block({.name = "Block"});
    auto& track = Track({Ambient(Ambient::BEACH, {&block})});
    Start(track);
    Drive(200);
    // Both counts are taken while the copies still exist, as the expected drop is worked out from
    // them: four objects for each copy.
    const std::size_t copies = track.BlocksCache()[0].size();
    const std::size_t objects = engine.objectCount();
    track.DestroyAllFromScene();
    frames(1);
    EXPECT_TRUE(track.Branches().empty());
    EXPECT_FALSE(track.GameStarted());
    EXPECT_EQ(follower->ActiveBranch(), nullptr);  // the road it followed is gone
    EXPECT_EQ(engine.objectCount(), objects - copies * 4);  // root, entry, exit and one piece each
}

// The ambients' light maps become the scene's list, in ambient order; every copy's renderers then
// name the maps of their own ambient in that list, unbaked indexes left alone and the templates
// untouched. The list goes with the track.
TEST_F(EndlessTrackTest, CopiesNameTheirAmbientsLightMapsInTheScenesList) {
    // Makes a new texture on each call. The lists below compare the pointers, so maps with equal
    // pixels still tell a wrong order apart.
    auto map = [] { return std::make_shared<engine::render::Texture>(engine::codec::Image{1, 1, {90, 90, 90, 255}}); };
    auto withRenderers = [&](const char* name) -> engine::GameObject& {
        auto& block = Block({.name = name});
        // 0 and 1 name maps within the ambient; 254 and kNone stand for unbaked parts, which have
        // to keep their values.
        for (int index : {0, 1, 254, engine::render::Lightmaps::kNone}) {
            auto& part = engine.createObject("Part" + std::to_string(index), &block.transform());
            part.setActive(index != 1);  // inactive parts are offset too
            part.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box()).lightmapIndex = index;
        }
        return block;
    };
    auto& beach = withRenderers("Beach");
    auto& tunnel = withRenderers("Tunnel");
    // The middle ambient has a map but no blocks. It still takes up a place in the scene's list,
    // so the tunnel's maps begin at 2 + 1 = 3.
    auto ambients = std::vector{Ambient(Ambient::BEACH, {&beach}), Ambient(Ambient::EU_CITY, {}),
                                Ambient(Ambient::EU_TUNNEL, {&tunnel})};
    ambients[0].lightmaps = {map(), map()};
    ambients[1].lightmaps = {map()};
    ambients[2].lightmaps = {map(), map()};
    ambients[2].firstAmbientBlock = withRenderers("TunnelOpen").getComponent<NeverendingBlock>();
    const auto expectedList = std::vector{ambients[0].lightmaps[0], ambients[0].lightmaps[1], ambients[1].lightmaps[0],
                                          ambients[2].lightmaps[0], ambients[2].lightmaps[1]};
    auto& track = Track(ambients);
    EXPECT_EQ(engine::render::Lightmaps::all(), expectedList);
    EXPECT_EQ(track.ambientsBlockList[0].LightmapsOffset(), 0);
    EXPECT_EQ(track.ambientsBlockList[2].LightmapsOffset(), 3);
    // Only two blocks exist, as the empty ambient adds none. The tunnel block is therefore entry 1
    // although its ambient is number 2.
    ASSERT_EQ(track.BlocksData().size(), 2u);
    EXPECT_EQ(track.BlocksData()[1].ambient, Ambient::EU_TUNNEL);
    EXPECT_EQ(track.BlocksData()[1].lightmapsOffset, 3);

    auto indexes = [](const engine::GameObject& copy) {
        std::vector<int> found;
        // The argument true includes inactive parts, without which the part with index 1 would not
        // be in the result.
        for (auto* r : copy.getComponentsInChildren<engine::render::MeshRenderer>(true)) found.push_back(r->lightmapIndex);
        return found;
    };
    EXPECT_EQ(indexes(*track.BlocksCache()[0][0]), (std::vector<int>{0, 1, 254, 255}));
    // The offset of 3 turns 0 and 1 into 3 and 4 and leaves 254 and 255 as they are.
    EXPECT_EQ(indexes(*track.BlocksCache()[1][0]), (std::vector<int>{3, 4, 254, 255}));
    EXPECT_EQ(indexes(tunnel), (std::vector<int>{0, 1, 254, 255}));
    Start(track);  // the tunnel's opening block comes from its own cache
    engine::send(track.gameObject(), "ChangeAmbient", Ambient::EU_TUNNEL);
    Drive(100);
    // Set when the walk over the branches meets the opening block; without it the check inside the
    // loop could be skipped unnoticed.
    bool openingPlaced = false;
    for (const auto& branch : track.Branches())
        for (auto* node = branch->head; node; node = node->next)
            if (node->block && node->block->name().starts_with("TunnelOpen")) {
                openingPlaced = true;
                EXPECT_EQ(indexes(*node->block), (std::vector<int>{3, 4, 254, 255}));
            }
    EXPECT_TRUE(openingPlaced);

    // Destroyed at once instead of at the end of the test, so that the emptied list can be checked
    // here.
    engine.destroyImmediate(track.gameObject());
    EXPECT_TRUE(engine::render::Lightmaps::all().empty());
}

}  // namespace
