#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NeverendingBlockLink;
class Token;
namespace QRT::Racing {
class TrackBranch;
}

// The root of a block of road: its entry and exits, the chain of track pieces of its road, how
// often and how many times it may be placed, and the difficulty layers of its objects.
class NeverendingBlock : public engine::Component {
public:
    enum class Frequency : int { Lowest = 0, Low = 1, Medium = 2, High = 3, Highest = 4 };
    enum class CacheSize : int { Small = 0, Medium = 1, Big = 2 };

    // A group of the block's objects, shown for a difficulty range. A layer whose name contains
    // "Relax" is shown during relax stretches.
    struct Layer {
        std::string name = "Layer";
        float perc = 0;
        int diffMin = 1;
        int diffMax = 100;
        bool IsRelax() const { return name.find("Relax") != std::string::npos; }
    };

    static void describe(auto& c) { c.message("OnMove", &NeverendingBlock::OnMove); }

    // Scene data.
    std::vector<engine::Ref<NeverendingBlockLink>> links;  // [0] the entry, then the exits
    engine::Ref<Token> firstToken;
    Frequency frequency = Frequency::Medium;
    CacheSize cacheSize = CacheSize::Small;
    bool excludeFromRelax = false;
    std::vector<Layer> layers;

    // State of a copy on the track.
    bool used = false;
    int id = -1;  // index of the template in the track's block list
    bool toDelete = false;
    int activeLayer = -1;
    std::vector<float> endTrackPositions;  // absolute track position of the end of each exit

    int ExitCount() const { return static_cast<int>(links.size()) - 1; }
    bool Forks() const { return links.size() > 2; }

    // Appends the block's pieces to the branch and records where each exit ends. A fork returns
    // the new track branches it opens, one per exit (none without a fork).
    virtual std::vector<std::unique_ptr<QRT::Racing::TrackBranch>> AddToBranch(QRT::Racing::TrackBranch& startBranch);
    float GetEndTrackPosition(int nextLinkIndex) const;
    float GetMaxEndTrackPosition() const;
    bool IsDifficultyInRange(int index, int difficulty) const;
    // Some layer that is no relax layer covers the difficulty.
    bool IsDifficultyInRange(int difficulty) const;
    const std::vector<Layer>& Layers() const { return layers; }
    // The index of the first relax layer, or -1.
    int RelaxLayerIndex() const;

    void awake() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    void OnMove() { toDelete = false; }
};
