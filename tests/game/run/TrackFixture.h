/*
 * Builds an endless road out of small block templates and drives a car along it, with the random
 * choices scripted. A test describes templates with BlockSpec, turns them into objects with Block,
 * groups them with Ambient and hands them to Track, then calls Start and Drive. Each template
 * carries a recorder that adds to the fixture's placements list when a block is moved into place,
 * so tests can read the road as a sequence. The random generator is set for the track class as a
 * whole, so the fixture installs it first and removes it at the end.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TestRandom.h"
#include "game/run/NeverendingBlock.h"
#include "game/run/NeverendingBlockLink.h"
#include "game/run/NeverendingObject.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/NeverendingTrackModified.h"
#include "game/run/Token.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace road_testing {

// What a block reports when it is placed.
struct Placement {
    std::string name;
    int id;
    int activeLayer;
    // World z of the block's root, where its entry link lies.
    float entryZ;
    bool relax;  // placed during a relax stretch
};

// On a block template: records every placement of the block's copies.
class PlacementRecorder : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnMove", &PlacementRecorder::OnMove); }
    // Not owned. Block() points it at the fixture's list; with null nothing is recorded.
    std::vector<Placement>* placements = nullptr;
    std::string name;

private:
    void OnMove() {
        // Needs a NeverendingBlock on the same object, which Block() adds before the recorder.
        const auto& block = *getComponent<NeverendingBlock>();
        // Without a track instance the placement is still recorded, with relax false.
        const auto* track = NeverendingTrackModified::Instance();
        if (placements)
            placements->push_back({name, block.id, block.activeLayer, transform().position().z,
                                   track && track->RelaxRailsLength() > 0});
    }
};

// Tests fill this with designated initializers, which must follow the order of the fields.
struct BlockSpec {
    std::string name = "Block";
    // Length of the body in metres, shared evenly by its pieces. The arms of a fork come on top of
    // it.
    float length = 50;
    // At least 1: the length is divided by it, and the first piece becomes the block's firstToken.
    int pieces = 1;
    NeverendingBlock::Frequency frequency = NeverendingBlock::Frequency::Lowest;
    NeverendingBlock::CacheSize cacheSize = NeverendingBlock::CacheSize::Small;
    std::vector<NeverendingBlock::Layer> layers = {{"Layer", 0, 0, 100}};
    bool excludeFromRelax = false;
    int exits = 1;            // more than one: the block forks into arms of 30 m
    int layerObjectMask = 0;  // a shown-by-layer child with a renderer when not 0
};

class TrackTest : public testing_support::EngineTest {
protected:
    // Every piece has this width, so the edges lie at x = -10 and 10 on a road along z.
    static constexpr float kWidth = 20;

    TrackTest() {
        auto random = std::make_unique<TestRandom>();
        // Keeps a plain pointer for scripting before ownership moves to the track class. It is
        // valid until SetRandom is called again.
        this->random = random.get();
        NeverendingTrackModified::SetRandom(std::move(random));
        car = &engine.createObject("Car");
        car->setTag("Player");
        // Half a metre into the road, so the car starts inside the first piece and not on its
        // edge.
        car->transform().setPosition({0, 0, 0.5f});
        follower = &car->addComponent<NeverendingPlayer>();
    }
    // The generator is held statically and would otherwise carry this test's script into the next
    // one.
    ~TrackTest() override { NeverendingTrackModified::SetRandom(nullptr); }

    engine::GameObject& Block(const BlockSpec& spec) {
        auto& root = engine.createObject(spec.name);
        // The template stays inactive; it serves as a pattern for the road and is not itself part
        // of it.
        root.setActive(false);
        auto& block = root.addComponent<NeverendingBlock>();
        block.frequency = spec.frequency;
        block.cacheSize = spec.cacheSize;
        block.layers = spec.layers;
        block.excludeFromRelax = spec.excludeFromRelax;
        auto& recorder = root.addComponent<PlacementRecorder>();
        recorder.placements = &placements;
        recorder.name = spec.name;

        auto& entry = engine.createObject("Entry", &root.transform());
        // The entry goes in first and the exits follow, so links[0] is the way in.
        block.links.emplace_back(entry.addComponent<NeverendingBlockLink>());
        Token* previous = nullptr;
        // For example 50 m in 10 pieces gives 5 m each, and piece 7 starts at z = 35.
        const float pieceLength = spec.length / static_cast<float>(spec.pieces);
        for (int i = 0; i < spec.pieces; ++i) {
            Token& piece = Piece(root, "Piece" + std::to_string(i), {0, 0, pieceLength * static_cast<float>(i)}, pieceLength);
            Link(previous, piece);
            if (!previous) block.firstToken = &piece;
            previous = &piece;
        }
        if (spec.exits == 1) {
            auto& exit = engine.createObject("Exit", &root.transform());
            exit.transform().setLocalPosition({0, 0, spec.length});
            block.links.emplace_back(exit.addComponent<NeverendingBlockLink>());
        } else {
            for (int j = 0; j < spec.exits; ++j) {
                // Arms alternate sides: x = 0, 40, -80, 120 for j = 0 to 3. Neighbours are at
                // least 40 m apart, so roads 20 m wide don't overlap.
                const float x = j == 0 ? 0.0f : 40.0f * static_cast<float>(j % 2 ? j : -j);
                Token& arm = Piece(root, "Arm" + std::to_string(j), {x, 0, spec.length}, 30);
                // previous stays on the last body piece, which therefore gets one next link for
                // each arm.
                Link(previous, arm);
                auto& exit = engine.createObject("Exit" + std::to_string(j), &root.transform());
                exit.transform().setLocalPosition({x, 0, spec.length + 30});
                auto& link = exit.addComponent<NeverendingBlockLink>();
                // Tells which arm this exit belongs to; the single exit of an unforked block
                // leaves it unset.
                link.firstBranchToken = &arm;
                block.links.emplace_back(link);
            }
        }
        if (spec.layerObjectMask) {
            auto& shown = engine.createObject("Layered", &root.transform());
            shown.addComponent<NeverendingObject>().layersMask = spec.layerObjectMask;
            shown.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box());
        }
        return root;
    }

    template <class T = NeverendingTrackModified>
    T& Track(std::vector<NeverendingTrackModified::AmbientData> ambients, float minDistance = 25) {
        auto& object = engine.createObject("Track");
        // Inactive while the fields are filled in, so the track does not wake with an empty block
        // list.
        object.setActive(false);
        auto& track = object.addComponent<T>();
        track.ambientsBlockList = std::move(ambients);
        track.minDistance = minDistance;
        object.setActive(true);
        return track;
    }

    static NeverendingTrackModified::AmbientData Ambient(NeverendingTrackModified::AmbientName name,
                                                         std::vector<engine::GameObject*> blocks) {
        NeverendingTrackModified::AmbientData ambient;
        ambient.ambientId = name;
        // Takes the block component of each object, so pass objects made by Block().
        for (auto* block : blocks) ambient.blocks.emplace_back(block->getComponent<NeverendingBlock>());
        return ambient;
    }

    void Start(NeverendingTrackModified& track) { engine::send(track.gameObject(), "OnStartGame"); }

    // Moves the car along +z, a step a frame.
    void Drive(float metres, float step = 10) {
        // Moves in whole steps and may overshoot: Drive(25) with a step of 10 covers 30 m.
        for (float done = 0; done < metres; done += step) {
            car->transform().translate({0, 0, step});
            frames(1);
        }
    }

    // In order of placement, gathered from all templates over the whole test.
    std::vector<Placement> placements;
    TestRandom* random = nullptr;
    engine::GameObject* car = nullptr;
    NeverendingPlayer* follower = nullptr;

private:
    Token& Piece(engine::GameObject& root, const std::string& name, engine::Vec3 at, float length) {
        auto& object = engine.createObject(name, &root.transform());
        // The position is local to the block's root, so the pieces travel with it when the block
        // is placed.
        object.transform().setLocalPosition(at);
        auto& piece = object.addComponent<Token>();
        piece.lengthOrRadius = length;
        piece.width = kWidth;
        return piece;
    }
    static void Link(Token* previous, Token& next) {
        // The first piece of a block has nothing before it, so callers can pass null.
        if (!previous) return;
        previous->nextLinks.emplace_back(next);
        next.prevLinks.emplace_back(*previous);
    }
};

}  // namespace road_testing
