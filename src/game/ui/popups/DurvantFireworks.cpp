/*
 * Picks a random subset of a placeholder's children and fires their particle bursts over time
 * against the master clock. StartFireworksEffect fills fireworks_ with one entry for each child,
 * in child order, and draws the queue fireworksToPlay_ from it; update then takes up to three
 * bursts at a time off that queue. fireworksTimer_ links the two: above zero it is the time of the
 * next group, and -1 means idle.
 */
#include "game/ui/popups/DurvantFireworks.h"

#include "core/MersenneRandomGenerator.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/run/MasterClock.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kBurstName = "FireworksBurst";

}  // namespace

void DurvantFireworks::start() {
    if (!random) random = std::make_shared<QRT::Core::MersenneRandomGenerator>();
    if (engine::GameObject* sounds = engine::findWithTag("Sounds"))
        interfaceSounds_ = sounds->getComponent<DurvantInterfaceSounds>();
}

void DurvantFireworks::StartFireworksEffect(int count, engine::Transform& placeholders) {
    // Repeated from start because the draw below and Between both dereference random, even when
    // start has not run yet.
    if (!random) random = std::make_shared<QRT::Core::MersenneRandomGenerator>();
    // Must come before InitFireworks, which replaces fireworks_: afterwards the bursts of the
    // previous set could no longer be reached to stop them.
    ClearFireworks();
    if (count < 1) return;
    if (DurvantInterfaceSounds* sounds = interfaceSounds_.get()) sounds->PlayFireworkSound();
    InitFireworks(placeholders);
    std::vector<int> indexes;
    for (int i = 0; i < fireworksPlaceHoldersCount_; ++i) indexes.push_back(i);
    // Draws without repeats by erasing each index once taken: with 4 children and a count of 2,
    // the first draw is among 4 entries and the second among 3. It relies on Range leaving out its
    // upper bound.
    for (int k = 0; k < count && !indexes.empty(); ++k) {
        const int at = random->Range(0, static_cast<int>(indexes.size()));
        fireworksToPlay_.push_back(fireworks_[static_cast<std::size_t>(indexes[static_cast<std::size_t>(at)])]);
        indexes.erase(indexes.begin() + at);
    }
    if (!fireworksToPlay_.empty()) fireworksTimer_ = MasterClockTime() + kFirstGroupDelay;  // no spots: nothing fires
}

void DurvantFireworks::InitFireworks(engine::Transform& placeholders) {
    fireworksPlaceHoldersCount_ = placeholders.childCount();
    fireworksPlaceHolders_.clear();
    fireworks_.clear();
    const engine::GameObject* burst = burstTemplate.get();
    for (int i = 0; i < fireworksPlaceHoldersCount_; ++i) {
        engine::Transform& place = *placeholders.child(i);
        fireworksPlaceHolders_.push_back(place.position());
        engine::Transform* made = place.find(kBurstName);
        if (!made && burst) {
            engine::GameObject& copy = engine::instantiate(*burst, &place);
            // Has to be the name that find looks for above, or each celebration would add another
            // copy under the same child.
            copy.setName(kBurstName);
            copy.setLayer(place.gameObject().layer());
            copy.transform().setPosition(place.position());
            copy.transform().setRotation(engine::Quat::identity());
            copy.setActive(true);
            made = &copy.transform();
        }
        // A null entry keeps fireworks_ in step with the child indexes; if drawn, it uses up a
        // turn without showing anything.
        fireworks_.push_back(made ? made->gameObject().getComponent<engine::render::ParticleSystem>() : nullptr);
    }
    fireworksTimer_ = -1;
}

void DurvantFireworks::ClearFireworks() {
    fireworksTimer_ = -1;
    fireworksToPlay_.clear();
    // Goes over the whole set and not the queue, because bursts already fired have left the queue
    // but may still be playing.
    for (const Burst& burst : fireworks_)
        if (engine::render::ParticleSystem* system = burst.get()) {
            system->stop();
            system->clear();
        }
}

void DurvantFireworks::update() { UpdateFireworks(); }

// Groups of three: sizes 1.75-2.75, 1.5-2.5 and 1.75-2.75, then the next group 0.1-0.2 s on.
void DurvantFireworks::UpdateFireworks() {
    if (fireworksTimer_ <= 0 || MasterClockTime() < fireworksTimer_) return;
    // Needs no check for an empty queue: the timer is above zero only while at least one burst
    // waits.
    Fire(1.75f, 2.75f);
    if (!fireworksToPlay_.empty()) Fire(1.5f, 2.5f);
    if (!fireworksToPlay_.empty()) Fire(1.75f, 2.75f);
    // Seven bursts go as 3, 3 and 1, after which the timer returns to -1.
    fireworksTimer_ = fireworksToPlay_.empty() ? -1 : MasterClockTime() + Between(kMinGroupGap, kMaxGroupGap);
}

void DurvantFireworks::Fire(float minSize, float maxSize) {
    // Copied, since the erase below would invalidate a reference to the front element.
    const Burst burst = fireworksToPlay_.front();
    fireworksToPlay_.erase(fireworksToPlay_.begin());
    const engine::GameObject* original = burstTemplate.get();
    const auto* shape = original ? original->getComponent<engine::render::ParticleSystem>() : nullptr;
    if (engine::render::ParticleSystem* system = burst.get()) {
        // The base size comes from the template because the burst's own startSize is overwritten
        // here and would grow with each reuse. A template size of 2 with factors 1.75 to 2.75
        // gives 3.5 to 5.5.
        system->startSize = (shape ? shape->startSize : 1.0f) * Between(minSize, maxSize);
        system->play();
    }
}
