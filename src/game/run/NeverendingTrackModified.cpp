/*
 * Lays the endless road ahead of the car and takes back the copies it has left behind. OnStartGame
 * places two blocks on a root branch and hands that branch to the follower; update then frees,
 * clears and grows branches by the car's track position. Growing runs through PushBlock, which
 * picks an id, takes an unused copy and has PlaceBlock join it to the previous exit; a fork swaps
 * its open branch for one per exit. The copies' used flags tie these steps together, as a copy can
 * be taken again only after FreeCopy. ChangeAmbient only notes the change, and the next
 * GetFreeBlock call acts on it.
 */
#include "game/run/NeverendingTrackModified.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/Asserts.h"
#include "core/MersenneRandomGenerator.h"
#include "game/run/AmbientController.h"
#include "game/run/MasterClock.h"
#include "game/run/NeverendingBlock.h"
#include "game/run/NeverendingBlockLink.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/Token.h"
#include "platform/engine/Engine.h"
#include "platform/render/Lightmaps.h"

using NeverendingTrack::BlockNode;
using NeverendingTrack::BlocksBranch;
using NeverendingTrack::OpenBranch;
using QRT::Racing::TrackBranch;
using NewBranches = std::vector<std::unique_ptr<TrackBranch>>;

namespace {

// Track length of one relax stretch. Blocks use it up as they are placed, not as the car drives
// over them.
constexpr float kRelaxStretchLength = 100;

// One generator shared by every track, created at the first call, so it does not depend on the
// order in which statics are initialised.
std::unique_ptr<QRT::Core::RandomGenerator>& RandomSlot() {
    static std::unique_ptr<QRT::Core::RandomGenerator> random = std::make_unique<QRT::Core::MersenneRandomGenerator>();
    return random;
}

// Expects a copy from CreateInstanceForCache, which keeps only copies that have the block
// component. Opening and closing copies arrive with used already set, and setting it again changes
// nothing.
void Activate(engine::GameObject& copy) {
    copy.getComponent<NeverendingBlock>()->used = true;
    copy.setActive(true);
}

}  // namespace

std::string_view NeverendingTrackModified::AmbientNameText(AmbientName ambient) {
    // Indexed by the numeric value of AmbientName, so the two must keep the same order. A value
    // outside the table, a negative one included, gives "?".
    static constexpr std::array<std::string_view, 16> names = {
        "BEACH",      "EU_CITY",     "EU_TUNNEL", "EU_UPTOWN", "AS_OLDCITY", "AS_DOWNTOWN",
        "AS_TUNNEL",  "AS_BRIDGE",   "US_CANYON", "US_DESERT", "US_SMALLTOWN", "US_TUNNEL",
        "NY_BRIDGE",  "NY_TUNNEL",   "NY_CITY",   "NY_HARBOUR",
    };
    const auto index = static_cast<std::size_t>(ambient);
    return index < names.size() ? names[index] : std::string_view("?");
}

QRT::Core::RandomGenerator& NeverendingTrackModified::Random() { return *RandomSlot(); }

// Passing null brings back a fresh default generator. The old one is destroyed, so a reference
// obtained earlier from Random() must not be kept across this call.
void NeverendingTrackModified::SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random) {
    RandomSlot() = random ? std::move(random) : std::make_unique<QRT::Core::MersenneRandomGenerator>();
}

NeverendingTrackModified::NeverendingTrackModified() = default;

// A copy takes the settings and the ambients; caches and branches are built when it wakes.
NeverendingTrackModified::NeverendingTrackModified(const NeverendingTrackModified& other)
    : engine::Component(other),
      ambientsBlockList(other.ambientsBlockList),
      randomSetSize(other.randomSetSize),
      minDistance(other.minDistance),
      distForDeletion(other.distForDeletion),
      relaxDeltaTimeMin(other.relaxDeltaTimeMin),
      relaxDeltaTimeMax(other.relaxDeltaTimeMax),
      noRelaxAfterMeters(other.noRelaxAfterMeters),
      controller(other.controller) {}

NeverendingTrackModified::~NeverendingTrackModified() {
    // Only the registered track clears the pointer; destroying another one leaves the registered
    // one in place.
    if (instance_ == this) instance_ = nullptr;
}


// Sorts the listings by one random byte each. Ids 0, 0, 1 with the bytes 200, 10, 90 come out as
// 0, 1, 0. Listings that draw the same byte end up in no defined order.
void NeverendingTrackModified::Shuffle() {
    std::vector<std::pair<std::uint8_t, int>> keyed;
    std::vector<std::uint8_t> bytes(blockIdsLRU_.size());
    Random().NextBytes(bytes);
    std::size_t i = 0;
    for (int id : blockIdsLRU_) keyed.emplace_back(bytes[i++], id);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    blockIdsLRU_.clear();
    for (const auto& [key, id] : keyed) blockIdsLRU_.push_back(id);
}

// ---------------------------------------------------------------- choosing the next block

bool NeverendingTrackModified::Qualifies(int blockId, const NeverendingBlock* exitBlock, int exitLink,
                                         int difficulty) const {
    const NeverendingBlock& block = *blocks_[static_cast<std::size_t>(blockId)];
    // In a relax stretch the difficulty range is not looked at: only excludeFromRelax can rule a
    // block out.
    if (relaxRailsLength_ > 0 ? block.excludeFromRelax : !block.IsDifficultyInRange(difficulty)) return false;
    const MinMaxIndexes& range = ambientsBlockListIndexes_[static_cast<std::size_t>(ambientsBlockListIndex_)];
    if (blockId < range.minIndex || blockId > range.maxIndex) return false;
    if (!exitBlock) return true;
    const NeverendingBlockLink* exit = exitBlock->links[static_cast<std::size_t>(exitLink)].get();
    // An exit without a link object puts no limit on what follows.
    return !exit || exit->Allows(blockId);
}

// Draws the next block from the first randomSetSize listings that qualify, counted from the least
// recently used end, and moves the drawn listing to the back. Returns -1 only when there are no
// listings or no ambients. The id is used up even if the caller ends up placing an opening or
// closing block instead.
int NeverendingTrackModified::GetRandomBlockId(int openBranchIndex, int nextLinkIndex) {
    if (blockIdsLRU_.empty() || ambientsBlockListIndexes_.empty()) return -1;
    const int difficulty = controller ? controller->GetDifficultyValue() : 0;
    const bool open = openBranchIndex >= 0 && static_cast<std::size_t>(openBranchIndex) < openBranches_.size();
    const NeverendingBlock* exitBlock = open ? openBranches_[static_cast<std::size_t>(openBranchIndex)].lastBlock.get() : nullptr;
    // links[0] is a block's entry, so 0-based exit n sits at links[n + 1].
    const int exitLink = nextLinkIndex + 1;
    // Without such a link there is nothing to ask, and only the ambient and the difficulty or
    // relax test decide.
    if (exitBlock && exitLink >= static_cast<int>(exitBlock->links.size())) exitBlock = nullptr;

    const int slotCount = std::max(1, randomSetSize);
    if (static_cast<int>(slots_.size()) != slotCount) slots_.resize(static_cast<std::size_t>(slotCount));
    int found = 0;
    // Slots hold list positions, not ids, so a block with several listings can fill several slots
    // and is then more likely to be drawn.
    for (auto it = blockIdsLRU_.begin(); it != blockIdsLRU_.end() && found < slotCount; ++it)
        if (Qualifies(*it, exitBlock, exitLink, difficulty)) slots_[static_cast<std::size_t>(found++)] = it;
    if (found == 0) return FallbackBlockId(exitBlock, exitLink, difficulty);

    // Slots left empty lead to the first filled one: the least recently used candidates come first.
    const int drawn = Random().Range(0, slotCount);
    // With 4 slots and only A and B found, a draw of 1 gives B, while 0, 2 and 3 give A.
    const auto chosen = slots_[static_cast<std::size_t>(drawn < found ? drawn : 0)];
    const int id = *chosen;
    // Splicing moves the node within the list without copying it. Only this one listing goes to
    // the back; the block's other listings keep their places.
    blockIdsLRU_.splice(blockIdsLRU_.end(), blockIdsLRU_, chosen);
    return id;
}

// No block passes every test: the scene data left a gap. The road must go on, so take the least
// recently used block of the ambient that may follow at the exit, else any block of the ambient,
// else the least recently used block of all.
int NeverendingTrackModified::FallbackBlockId(const NeverendingBlock* exitBlock, int exitLink, int difficulty) {
    const MinMaxIndexes& range = ambientsBlockListIndexes_[static_cast<std::size_t>(ambientsBlockListIndex_)];
    auto inAmbient = [&](int id) { return id >= range.minIndex && id <= range.maxIndex; };
    auto allowed = [&](int id) {
        const NeverendingBlockLink* exit = exitBlock ? exitBlock->links[static_cast<std::size_t>(exitLink)].get() : nullptr;
        return !exit || exit->Allows(id);
    };
    // Difficulty and relax rules are dropped first, since breaking them still leaves a road whose
    // blocks fit together.
    auto chosen = std::find_if(blockIdsLRU_.begin(), blockIdsLRU_.end(), [&](int id) { return inAmbient(id) && allowed(id); });
    if (chosen == blockIdsLRU_.end()) chosen = std::find_if(blockIdsLRU_.begin(), blockIdsLRU_.end(), inAmbient);
    // The list has at least one entry here, because GetRandomBlockId returns before this call when
    // it is empty.
    if (chosen == blockIdsLRU_.end()) chosen = blockIdsLRU_.begin();
    if (!loggedNoCandidate_) {
        loggedNoCandidate_ = true;
        engine::logError("NeverendingTrackModified: no block of ambient ",
                         AmbientNameText(ambientsBlockList[static_cast<std::size_t>(ambientsBlockListIndex_)].ambientId),
                         " qualifies for difficulty ", difficulty, (relaxRailsLength_ > 0 ? " in a relax stretch" : ""),
                         "; placing block #", *chosen, " instead (logged once)");
    }
    const int id = *chosen;
    blockIdsLRU_.splice(blockIdsLRU_.end(), blockIdsLRU_, chosen);
    return id;
}

// ---------------------------------------------------------------- taking copies

engine::GameObject* NeverendingTrackModified::TakeOpeningCopy() {
    auto& slot = firstAmbientBlocksCache_[static_cast<std::size_t>(ambientsBlockListIndex_)];
    const auto& opening = ambientsBlockList[static_cast<std::size_t>(ambientsBlockListIndex_)].firstAmbientBlock;
    // The slot is empty when the ambient has no opening block or after DestroyAllFromScene; in the
    // second case the copy is rebuilt from the template.
    if (!slot) {
        if (!opening) return nullptr;
        slot = CreateInstanceForCache(*opening, firstAmbientBlocksData_[static_cast<std::size_t>(ambientsBlockListIndex_)]);
        if (!slot) return nullptr;
        slot->getComponent<NeverendingBlock>()->used = true;
        return slot.get();
    }
    NeverendingBlock* component = slot->getComponent<NeverendingBlock>();
    // Each ambient has a single opening copy, so while it is on the road or held back there is
    // none to give.
    if (component->used) return nullptr;
    component->used = true;
    return slot.get();
}

// At the start of a branch a block is required, so a missing opening copy is replaced by an
// ordinary one. On an ambient change null is an acceptable answer: the new ambient then simply
// starts without an opening.
engine::GameObject* NeverendingTrackModified::GetAmbientFirstBlock(int id, bool startGame) {
    engine::GameObject* copy = TakeOpeningCopy();
    if (!copy && startGame) return GetFreeBlock(id, false);
    if (copy) copy->setActive(true);
    return copy;
}

// Claims the current ambient's closing copy but leaves it inactive; GetFreeBlock activates it when
// its turn comes. Null means that the ambient has no closing block or that its only copy is taken.
engine::GameObject* NeverendingTrackModified::GetAmbientLastBlock() {
    auto& slot = lastAmbientBlocksCache_[static_cast<std::size_t>(ambientsBlockListIndex_)];
    const auto& closing = ambientsBlockList[static_cast<std::size_t>(ambientsBlockListIndex_)].lastAmbientBlock;
    if (!slot) {
        if (!closing) return nullptr;
        slot = CreateInstanceForCache(*closing, lastAmbientBlocksData_[static_cast<std::size_t>(ambientsBlockListIndex_)]);
        if (!slot) return nullptr;
        slot->getComponent<NeverendingBlock>()->used = true;
        return slot.get();
    }
    NeverendingBlock* component = slot->getComponent<NeverendingBlock>();
    if (component->used) {
        engine::logWarning("AAAAAAAAAAAAA LAST BLOCK USED!!!!!!! ",
                           AmbientNameText(static_cast<AmbientName>(ambientsBlockListIndex_)));
        return nullptr;
    }
    component->used = true;
    return slot.get();
}

// Hands out an active copy marked as used. After an ambient change the order is the old ambient's
// closing block, the new one's opening block, then ordinary copies of id; while the first two are
// served, id is ignored. The change is handled by the first call after it, and an opening that has
// to wait is served by the next.
engine::GameObject* NeverendingTrackModified::GetFreeBlock(int id, bool updateFirstAmbientBlock) {
    if (ambientJustChanged_) {
        ambientJustChanged_ = false;
        // An opening block still waiting belongs to an ambient that has been left already.
        if (spawnFirstAmbientBlock_ && firstblock_) firstblock_->getComponent<NeverendingBlock>()->used = false;
        spawnFirstAmbientBlock_ = true;
        firstblock_ = GetAmbientFirstBlock(id, false);
        // GetAmbientFirstBlock has switched it on, but the closing block may go first, so it stays
        // hidden until it is placed.
        if (firstblock_) firstblock_->setActive(false);
        if (lastblock_) {
            engine::GameObject* closing = lastblock_.get();
            lastblock_.reset();
            Activate(*closing);
            return closing;
        }
        // No closing block to wait for: the opening, if there is one, goes out in this same call.
        spawnFirstAmbientBlock_ = false;
        if (firstblock_) {
            Activate(*firstblock_);
            return firstblock_.get();
        }
    } else if (spawnFirstAmbientBlock_ && firstblock_) {
        spawnFirstAmbientBlock_ = false;
        engine::GameObject* opening = firstblock_.get();
        firstblock_.reset();
        Activate(*opening);
        return opening;
    }
    // The flag can still be set here only when there was no opening copy to serve.
    if (updateFirstAmbientBlock) spawnFirstAmbientBlock_ = false;

    auto& copies = blocksCache_[static_cast<std::size_t>(id)];
    for (const auto& copy : copies)
        if (copy && !copy->getComponent<NeverendingBlock>()->used) {
            Activate(*copy);
            return copy.get();
        }

    // Every cached copy is on the road. The extra one joins the cache, so it is reused later and
    // freed at game over like the others.
    engine::logInfo("New block #", id);
    engine::GameObject* extra =
        CreateInstanceForCache(*blocks_[static_cast<std::size_t>(id)], blocksData_[static_cast<std::size_t>(id)]);
    if (!extra) return nullptr;
    extra->transform().setPosition({0, 0, 0});
    Activate(*extra);
    copies.emplace_back(extra);
    return extra;
}

// Takes effect at the next block placed. Going from A to B and on to C before that leaves A's
// closing block waiting, followed by C's opening; B shows nothing. An ambient missing from the
// track leaves the current one in force.
void NeverendingTrackModified::ChangeAmbient(AmbientName nextAmbient) {
    const int index = AmbientIndex(nextAmbient);
    if (index >= static_cast<int>(ambientsBlockList.size())) {
        engine::logError("NeverendingTrackModified: ambient ", AmbientNameText(nextAmbient), " is not on this track");
        return;
    }
    // A closing block still waiting from an earlier change comes first: the ambients in between
    // showed no block, and a copy taken but never placed would stay in use for good.
    if (!lastblock_) lastblock_ = GetAmbientLastBlock();
    ambientJustChanged_ = true;
    // Set last, because GetAmbientLastBlock reads this index and must still see the ambient being
    // left.
    ambientsBlockListIndex_ = index;
}

// ---------------------------------------------------------------- growing and freeing

BlockNode* NeverendingTrackModified::TakeNode(engine::GameObject& copy) {
    // Nodes belong to nodeStore_ and are recycled, never deleted, while the track lives. A stale
    // BlockNode pointer therefore still points at memory that exists, but perhaps at another
    // block.
    BlockNode* node;
    if (freeNodes_.empty()) {
        nodeStore_.push_back(std::make_unique<BlockNode>());
        node = nodeStore_.back().get();
    } else {
        node = freeNodes_.back();
        freeNodes_.pop_back();
    }
    *node = BlockNode(copy);
    return node;
}

// The node must already be out of its chain, since its links are wiped. Releasing it twice would
// hand the same node to two blocks.
void NeverendingTrackModified::ReleaseNode(BlockNode* node) {
    *node = BlockNode();
    freeNodes_.push_back(node);
}

// A fork the car has passed stays its active block after it is freed: such a node waits until
// the follower lets go of it.
void NeverendingTrackModified::RetireNode(BlockNode* node) {
    if (!controller || controller->ActiveBlock() != node) {
        ReleaseNode(node);
        return;
    }
    // One parking place is enough: the follower has one active block, so when another node needs
    // parking the earlier one is no longer followed.
    if (parkedNode_) ReleaseNode(parkedNode_);
    parkedNode_ = node;
}

// Adds one block at the end of an open branch. An empty branch asks for the ambient's opening
// block, any other goes through GetFreeBlock. If no id or no copy can be had, the branch is left
// as it was.
void NeverendingTrackModified::PushBlock(int openBranchIndex, int nextLinkIndex) {
    const int id = GetRandomBlockId(openBranchIndex, nextLinkIndex);
    if (id < 0) {
        if (!loggedNoCandidate_) engine::logError("NeverendingTrackModified: the track has no blocks to place");
        loggedNoCandidate_ = true;
        return;
    }
    OpenBranch& ob = openBranches_[static_cast<std::size_t>(openBranchIndex)];
    BlocksBranch& b = *ob.branch;

    if (!b.head) {
        engine::GameObject* copy = GetAmbientFirstBlock(id, true);
        if (!copy) return;
        BlockNode* node = TakeNode(*copy);
        b.head = b.tail = node;
        NeverendingBlock* prevBlock = nullptr;
        int link = 0;
        if (b.prev) {
            auto found = std::find(b.prev->links.begin(), b.prev->links.end(), &b);
            QRT::Core::Asserts::Assert(found != b.prev->links.end(), "NeverendingTrackModified: a branch its parent does not know");
            // The child's place in its parent's links is the 0-based exit it starts from. A root
            // branch has no parent and keeps link 0.
            link = static_cast<int>(found - b.prev->links.begin());
            prevBlock = b.prev->tail ? b.prev->tail->component.get() : nullptr;
        }
        PlaceBlock(ob, *b.trackBranch, prevBlock, *node->component, link);  // a first block does not fork
        ob.lastBlock = node->component;
        ob.lastBlockLinkIndex = 0;
        return;
    }

    engine::GameObject* copy = GetFreeBlock(id, true);
    if (!copy) return;
    BlockNode* node = TakeNode(*copy);
    BlockNode* previous = b.tail;
    previous->next = node;
    node->prev = previous;
    b.tail = node;
    // Within a branch the next block attaches to exit 0; the other exits matter only on forks,
    // where each starts a branch of its own.
    NewBranches newBranches = PlaceBlock(ob, *b.trackBranch, previous->component.get(), *node->component, 0);
    ob.lastBlock = node->component;
    ob.lastBlockLinkIndex = 0;

    // Forks are judged from the chosen template, not from the copy actually placed.
    if (blocks_[static_cast<std::size_t>(id)]->Forks())
        OpenForkBranches(openBranchIndex, b, *node->component, std::move(newBranches));
}

void NeverendingTrackModified::OpenForkBranches(int openBranchIndex, BlocksBranch& branch, NeverendingBlock& fork,
                                                NewBranches newBranches) {
    const int exits = fork.ExitCount();
    QRT::Core::Asserts::Assert(static_cast<int>(newBranches.size()) == exits,
                               "NeverendingTrackModified: a fork opened another number of branches than it has exits");
    // The forked branch stops growing here and its children take over. The erase shifts the
    // entries after it, so the caller's reference to the open branch must not be used again.
    openBranches_.erase(openBranches_.begin() + openBranchIndex);
    branch.links.assign(static_cast<std::size_t>(std::max(0, exits)), nullptr);
    for (std::size_t i = 0; i < newBranches.size(); ++i) {
        // The new branches need not come in exit order, so each is matched by its first token. If
        // newBranches[0] starts with the token of links[2], it becomes the child at exit 1.
        Token* first = (*newBranches[i])[newBranches[i]->FirstIndex()];
        int exit = -1;
        for (int j = 0; j < exits && exit < 0; ++j) {
            NeverendingBlockLink* link = fork.links[static_cast<std::size_t>(j + 1)].get();
            if (link && link->firstBranchToken.get() == first) exit = j;
        }
        QRT::Core::Asserts::Assert(exit >= 0, "NeverendingTrackModified: a fork branch matches no exit");
        if (exit < 0) continue;
        auto child = std::make_unique<BlocksBranch>(std::move(newBranches[i]));
        child->prev = &branch;
        branch.links[static_cast<std::size_t>(exit)] = child.get();
        fork.links[static_cast<std::size_t>(exit + 1)]->branch = child.get();
        engine::logInfo("Link #", exit, " got branch #", i);
        // The fork is entered as the last block, so the child's first block is tested against this
        // exit and starts growing at the fork's end.
        openBranches_.emplace_back(child.get(), &fork, exit);
        branches_.push_back(std::move(child));
    }
}

// Returns an index into the block's layers, or -1 when it has none. Outside a relax stretch it
// starts at a random layer and goes once round: with 4 layers and start 3 it tries 3, 0, 1, 2 and
// takes the first non-relax one that suits the difficulty.
int NeverendingTrackModified::PickLayer(const NeverendingBlock& block) const {
    if (relaxRailsLength_ > 0) return block.RelaxLayerIndex();
    const int count = static_cast<int>(block.layers.size());
    if (count == 0) return -1;
    const int difficulty = controller ? controller->GetDifficultyValue() : 0;
    const int start = Random().Range(0, count);
    for (int i = 0; i < count; ++i) {
        const int index = (start + i) % count;
        if (!block.layers[static_cast<std::size_t>(index)].IsRelax() && block.IsDifficultyInRange(index, difficulty))
            return index;
    }
    QRT::Core::Asserts::Assert(false, "Cound't find a groupId for difficulty " + std::to_string(difficulty));
    return start;
}

NewBranches NeverendingTrackModified::PlaceBlock(OpenBranch&, TrackBranch& activeBranch, NeverendingBlock* prevBlock,
                                                 NeverendingBlock& newBlock, int nextLinkIndex) {
    // Track position where the new block begins. Without a previous block the count starts from
    // zero.
    const float start = prevBlock ? prevBlock->GetEndTrackPosition(nextLinkIndex) : 0.0f;

    engine::Transform& placed = newBlock.transform();
    engine::Vec3 position{0, 0, 0};
    const NeverendingBlockLink* exit =
        prevBlock && nextLinkIndex + 1 < static_cast<int>(prevBlock->links.size())
            ? prevBlock->links[static_cast<std::size_t>(nextLinkIndex + 1)].get()
            : nullptr;
    const NeverendingBlockLink* entry = newBlock.links.empty() ? nullptr : newBlock.links.front().get();
    if (exit) {
        // The new block's entry goes onto the previous block's exit.
        const engine::Transform& a = exit->transform();
        engine::Vec3 entryOffset{0, 0, 0};
        engine::Quat entryTurn = engine::Quat::identity();
        if (entry) {
            // Measured in the block's own space, so it does not matter where a reused copy stood
            // before.
            entryOffset = placed.inverseTransformPoint(entry->transform().position());
            entryTurn = placed.rotation().inverse() * entry->transform().rotation();
        }
        // With neither link turned, an exit at z 100 and an entry at local z -5 put the block at z
        // 105, which brings the entry to 100.
        position = a.position() + a.rotation() * (entryTurn.inverse() * -entryOffset);
    }
    placed.setPosition(position);
    placed.setRotation(engine::Quat::identity());

    // Chosen before OnMove is sent and the pieces are added, so both steps run with the new layer
    // rather than the one left from the copy's last use.
    newBlock.activeLayer = PickLayer(newBlock);
    engine::broadcast(newBlock.gameObject(), "OnMove");
    NewBranches newBranches = newBlock.AddToBranch(activeBranch);

    if (relaxRailsLength_ > 0) {
        // A stretch of 100 with blocks 60 long goes to 40, then to -20, which is stored as -1 and
        // ends it. The second block was still laid as relax, since its layer was picked before
        // this. The remainder is shared by every open branch.
        relaxRailsLength_ -= newBlock.GetMaxEndTrackPosition() - start;
        if (relaxRailsLength_ < 0) relaxRailsLength_ = -1;
    }
    return newBranches;
}

// Makes a copy available to GetFreeBlock again. OnPopFromTrack is sent while the copy is still
// active, and at game over it also reaches copies that were not on the road.
void NeverendingTrackModified::FreeCopy(engine::GameObject& copy) {
    if (auto* component = copy.getComponent<NeverendingBlock>()) component->used = false;
    engine::broadcast(copy, "OnPopFromTrack");
    copy.setActive(false);
}

// Frees the first block of a branch, which must not be empty. Returns true when that was the last
// block: the branch itself has then been destroyed, and the caller's reference to it is dead.
bool NeverendingTrackModified::PopBlock(BlocksBranch& branch) {
    BlockNode* head = branch.head;
    if (engine::GameObject* copy = head->block.get()) FreeCopy(*copy);
    head->block.reset();

    if (head == branch.tail) {
        // The children outlive the branch as roots. ClearUnlinkedBranches recognises the exits the
        // car did not take by this missing parent.
        for (BlocksBranch* child : branch.links)
            if (child) child->prev = nullptr;
        const int open = FindOpenBranchIndex(branch);
        // The open entry holds a plain pointer to the branch, so it has to go before the branch
        // does.
        if (open >= 0) openBranches_.erase(openBranches_.begin() + open);
        branch.head = branch.tail = nullptr;
        RetireNode(head);
        // Erasing the owner destroys the branch, so nothing may read it after this.
        auto it = std::find_if(branches_.begin(), branches_.end(), [&](const auto& b) { return b.get() == &branch; });
        if (it != branches_.end()) branches_.erase(it);
        return true;
    }

    branch.head = head->next;
    branch.head->prev = nullptr;
    RetireNode(head);
    // The freed block's pieces leave the branch: it keeps only what is still on the road.
    if (const NeverendingBlock* next = branch.head->component.get())
        if (const Token* first = next->firstToken.get(); first && first->TrackBranch() == branch.trackBranch.get())
            branch.trackBranch->DropFront(first->TrackBranchIndex());
    return false;
}

int NeverendingTrackModified::FindOpenBranchIndex(const BlocksBranch& branch) const {
    for (std::size_t i = 0; i < openBranches_.size(); ++i)
        if (openBranches_[i].branch == &branch) return static_cast<int>(i);
    return -1;
}

// Removes root branches the car is not on, mainly the exits it passed by after their fork was
// freed. Walking backwards keeps the indexes still to come valid. If a removed branch had forked,
// its children sit at higher indexes and are dealt with in a later update.
void NeverendingTrackModified::ClearUnlinkedBranches() {
    for (int i = static_cast<int>(branches_.size()) - 1; i >= 0; --i) {
        BlocksBranch* branch = branches_[static_cast<std::size_t>(i)].get();
        // PopBlock needs a head, so empty branches are skipped. Those with a parent may still be
        // chosen by the car.
        if (!branch->head || branch->prev) continue;
        if (controller && (controller->ActiveBranch() == branch || controller->ActiveBlock() == branch->tail)) continue;
        engine::logInfo("Clearing branch #", i);
        while (!PopBlock(*branch)) {
        }
        i = std::min(i, static_cast<int>(branches_.size()));
    }
}

// ---------------------------------------------------------------- the run

void NeverendingTrackModified::update() {
    if (!gameStarted_ || !controller || branches_.empty()) return;
    const float trackPos = controller->TrackPos();

    BlocksBranch& first = *branches_.front();
    if (first.head && first.head->component) {
        NeverendingBlock& oldest = *first.head->component;
        // With distForDeletion 30, a block that ends at 500 is freed once the car is past 530. At
        // most one block is freed this way per frame.
        if (!oldest.toDelete && trackPos > oldest.GetMaxEndTrackPosition() + distForDeletion) oldest.toDelete = true;
        if (oldest.toDelete) PopBlock(first);
    }

    // Runs after the pop, which may just have orphaned the branches of a fork, and before the
    // growing, which can then reuse the freed copies in this frame.
    ClearUnlinkedBranches();

    // Backwards, because PushBlock may erase entry i and append its children at the end; the
    // entries still to be visited keep their indexes.
    for (int i = static_cast<int>(openBranches_.size()) - 1; i >= 0; --i) {
        const OpenBranch& open = openBranches_[static_cast<std::size_t>(i)];
        // With minDistance 120, a branch that ends at 300 gets its next block once the car is past
        // 180. Each open branch gains at most one block per frame.
        if (open.lastBlock && trackPos > open.lastBlock->GetMaxEndTrackPosition() - minDistance)
            PushBlock(i, open.lastBlockLinkIndex);
    }

    const float now = MasterClockTime();
    if (controller->SessionMeters() < noRelaxAfterMeters && nextRelaxTime_ > 0 && now >= nextRelaxTime_) {
        // Set after the growing, so the first relax block is placed in the next update at the
        // earliest.
        relaxRailsLength_ = kRelaxStretchLength;
        nextRelaxTime_ = now + relaxDeltaTimeMin + Random().Value() * (relaxDeltaTimeMax - relaxDeltaTimeMin);
    }
}

// Returns the nodes and drops the branches. The copies keep their used flags; freeing them is up
// to OnGameover.
void NeverendingTrackModified::ClearBranches() {
    for (const auto& branch : branches_)
        for (BlockNode* node = branch->head; node;) {
            // Read before the release, which wipes the node's links.
            BlockNode* next = node->next;
            ReleaseNode(node);
            node = next;
        }
    if (parkedNode_) ReleaseNode(parkedNode_);
    parkedNode_ = nullptr;
    branches_.clear();
    openBranches_.clear();
}

void NeverendingTrackModified::OnStartGame() {
    if (ambientsBlockList.empty()) {
        engine::logError("NeverendingTrackModified: the track has no ambients");
        return;
    }
    if (!controller)
        if (engine::GameObject* player = engine::findWithTag("Player")) controller = player->getComponent<NeverendingPlayer>();
    if (!controller) {
        engine::logError("NeverendingTrackModified: no track follower on the object tagged \"Player\"; the run has no road");
        return;
    }
    const auto* ambients = getComponent<AmbientController>();
    ambientsBlockListIndex_ = ambients ? AmbientIndex(ambients->CurrentAmbient()) : 0;
    // An ambient that is not on this track falls back to the first one.
    if (ambientsBlockListIndex_ >= static_cast<int>(ambientsBlockList.size())) ambientsBlockListIndex_ = 0;
    gameStarted_ = true;

    ClearBranches();
    branches_.push_back(std::make_unique<BlocksBranch>());
    openBranches_.emplace_back(branches_.front().get());
    PushBlock(0, 0);
    PushBlock(0, 0);
    nextRelaxTime_ = MasterClockTime() + relaxDeltaTimeMin + Random().Value() * (relaxDeltaTimeMax - relaxDeltaTimeMin);
    // Comes last so that the follower receives a branch that already has its blocks.
    controller->StartRunning(branches_.front().get());
}

// Only drops the references to the held blocks; their used flags stay set. Callers therefore free
// or destroy all copies first.
void NeverendingTrackModified::ResetRunState() {
    nextRelaxTime_ = -1;
    relaxRailsLength_ = -1;
    ambientsBlockListIndex_ = 0;
    ambientJustChanged_ = false;
    // Blocks held for an ambient change belong to the run that ended.
    spawnFirstAmbientBlock_ = false;
    firstblock_.reset();
    lastblock_.reset();
    gameStarted_ = false;
}

// Takes every copy off the road at once. The branches stay until the next OnStartGame clears them,
// and update leaves them alone because gameStarted_ is now false.
void NeverendingTrackModified::OnGameover() {
    if (controller) controller->EndRunning();
    for (auto list = blocksCache_.rbegin(); list != blocksCache_.rend(); ++list)
        for (const auto& copy : *list)
            if (copy) FreeCopy(*copy);
    for (const auto& copy : firstAmbientBlocksCache_)
        if (copy) FreeCopy(*copy);
    for (const auto& copy : lastAmbientBlocksCache_)
        if (copy) FreeCopy(*copy);
    ResetRunState();
}

void NeverendingTrackModified::DestroyAllFromScene() {
    for (auto& list : blocksCache_) {
        for (const auto& copy : list)
            if (copy) engine::destroy(*copy);
        // Only the inner list is emptied. The outer one keeps an entry per block id, so
        // GetFreeBlock can still index it and make new copies.
        list.clear();
    }
    for (auto* cache : {&firstAmbientBlocksCache_, &lastAmbientBlocksCache_})
        for (auto& copy : *cache) {
            if (copy) engine::destroy(*copy);
            copy.reset();
        }
    // Nothing is left to place: the branches would only point at destroyed copies, and the car
    // must not go on following them.
    if (controller && controller->ActiveBranch()) controller->EndRunning();
    ClearBranches();
    ResetRunState();
}

void NeverendingTrackModified::onDestroy() {
    QRT::Core::Asserts::Assert(instance_ == this, "NeverendingTrackModified: destroying another instance");
    if (instance_ == this) instance_ = nullptr;
    // The scene's light maps are cleared only if they are still the ones this track set, so a set
    // installed since then stays.
    if (!lightmaps_.empty() && engine::render::Lightmaps::all() == lightmaps_) engine::render::Lightmaps::set({});
}
