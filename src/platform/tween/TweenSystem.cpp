/*
 * Keeps tweens as records in a list and moves them forward step by step, writing the eased result
 * to a target or a callback. The calls that make tweens go through add(), and the handle they
 * return finds its record by id to configure it. A step runs advance(), which takes start values
 * once through begin(), turns elapsed time into progress and passes the eased progress to apply();
 * finish() goes straight to the end the same way. Ending a tween only sets a flag, and the record
 * stays in its list until a step sweeps it out.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/tween/AlphaTarget.h"

namespace engine::tween {
namespace {

using Kind = TweenRecord::Kind;

// t is not clamped, so the overshoot of back and elastic curves carries past the end value.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

// The turn from one angle to another the shorter way round, in -180..180 degrees.
float shorterTurn(float from, float to) {
    // fmod keeps the sign of the difference, so the turn lies within -360..360 and one correction
    // is enough. From 350 to 10 the difference is -340, which becomes a turn of +20.
    float turn = std::fmod(to - from, 360.f);
    if (turn > 180) return turn - 360;
    if (turn < -180) return turn + 360;
    return turn;
}

template <class Call>
void forEachAlphaTarget(GameObject& object, Call&& call) {
    for (std::size_t i = 0; i < object.componentSlots(); ++i) {
        Component* component = object.componentAt(i);
        if (!component || component->destroyed()) continue;
        if (auto* target = dynamic_cast<AlphaTarget*>(component)) call(*target);
    }
}

int cyclesOf(const TweenRecord& tween) { return tween.loop == Loop::None ? 1 : tween.cycles; }

// Progress at the very end: an even number of ping-pong runs ends back at the start.
float endProgress(const TweenRecord& tween) {
    // Two ping-pong runs end at 0, three at 1. An endless one has no last run, so completing it by
    // hand lands on 1.
    int cycles = cyclesOf(tween);
    return tween.loop == Loop::PingPong && cycles > 0 && cycles % 2 == 0 ? 0.f : 1.f;
}

struct Progress {
    float t;
    bool done;
};

// Where a tween stands `run` seconds after its delay.
Progress progressAt(const TweenRecord& tween, double run) {
    int cycles = cyclesOf(tween);
    // Without a duration the tween is done as soon as its delay is over, whatever its loop
    // settings; this also avoids dividing by zero below.
    if (tween.duration <= 0) return {endProgress(tween), true};
    double cycle = run / tween.duration;
    // Zero or negative cycles skip this test, so such a tween never reports done.
    if (cycles > 0 && cycle >= cycles) return {endProgress(tween), true};
    // The whole part says which run this is, the fraction how far into it. With duration 2 and run
    // 2.5, cycle is 1.25: index 1, t 0.25. Index 1 is odd, so a ping-pong is on its way back and
    // stands at 0.75.
    double index = std::floor(cycle);
    auto t = static_cast<float>(cycle - index);
    bool backwards = tween.loop == Loop::PingPong && std::fmod(index, 2.0) == 1.0;
    return {backwards ? 1 - t : t, false};
}

// Takes the start values from the target as it is now.
void begin(TweenRecord& tween, GameObject* target) {
    // Set before anything else so that begin() runs once per tween; a second run would turn the
    // rewritten rotation target into a new one.
    tween.started = true;
    if (!target) return;
    Transform& transform = target->transform();
    switch (tween.kind) {
        case Kind::MoveLocal: tween.from = transform.localPosition(); break;
        case Kind::Move: tween.from = transform.position(); break;
        case Kind::Scale: tween.from = transform.localScale(); break;
        case Kind::Rotate: {
            Vec3 from = transform.localEulerAngles();
            Vec3 turn = tween.byOffset ? tween.to
                                       : Vec3{shorterTurn(from.x, tween.to.x), shorterTurn(from.y, tween.to.y),
                                              shorterTurn(from.z, tween.to.z)};
            tween.from = from;
            // The target angle is stored as start plus turn and may leave 0..360. From 350 to 10
            // it becomes 370, so the plain lerp passes through 360 instead of sweeping back over
            // 340 degrees.
            tween.to = from + turn;
            break;
        }
        case Kind::Alpha: {
            bool found = false;
            forEachAlphaTarget(*target, [&](AlphaTarget& a) {
                // The first component found sets the start value for all; the others jump to it on
                // the first apply.
                if (!found) tween.from.x = a.alpha();
                found = true;
            });
            // With nothing to fade, start equals end, so onUpdate is told the end value
            // throughout.
            if (!found) tween.from.x = tween.to.x;
            break;
        }
        // Start value was already given when the tween was made.
        case Kind::Value: break;
    }
}

// Sets the target to eased progress e; returns what onUpdate is told.
float apply(const TweenRecord& tween, GameObject* target, float e) {
    float value = lerp(tween.from.x, tween.to.x, e);
    // No target here means a value tween without an owner, since callers drop targeted tweens
    // whose object is gone.
    if (!target) return tween.kind == Kind::Value ? value : e;
    Transform& transform = target->transform();
    switch (tween.kind) {
        case Kind::MoveLocal: {
            Vec3 at = lerp(tween.from, tween.to, e);
            // Reads the position afresh and replaces just the chosen axes, so an X tween and a Y
            // tween can run on one object together, and other code can move the free axes.
            Vec3 p = transform.localPosition();
            if (tween.axes & TweenRecord::X) p.x = at.x;
            if (tween.axes & TweenRecord::Y) p.y = at.y;
            if (tween.axes & TweenRecord::Z) p.z = at.z;
            transform.setLocalPosition(p);
            return e;
        }
        case Kind::Move: transform.setPosition(lerp(tween.from, tween.to, e)); return e;
        case Kind::Scale: transform.setLocalScale(lerp(tween.from, tween.to, e)); return e;
        case Kind::Rotate: transform.setLocalEulerAngles(lerp(tween.from, tween.to, e)); return e;
        case Kind::Alpha: forEachAlphaTarget(*target, [&](AlphaTarget& a) { a.setAlpha(value); }); return value;
        case Kind::Value: return value;
    }
    return e;
}

}  // namespace

// ---------------------------------------------------------------- making tweens

TweenRecord& TweenSystem::add(Kind kind, GameObject* target, Vec3 to, float duration) {
    TweenRecord tween;
    tween.id = nextId_++;
    tween.kind = kind;
    if (target) {
        tween.target = target;
        tween.targeted = true;
    }
    tween.to = to;
    // A negative duration becomes 0, which progressAt() treats as finished at once.
    tween.duration = std::max(0.f, duration);
    // The reference returned below is good only until the next add(), which may reallocate the
    // list. Callers finish their changes through it right away and hand out the id.
    auto& list = stepping_ ? added_ : tweens_;
    list.push_back(std::move(tween));
    return list.back();
}

Tween TweenSystem::moveLocal(GameObject& target, Vec3 to, float duration) {
    return {*this, add(Kind::MoveLocal, &target, to, duration).id};
}

Tween TweenSystem::moveLocalX(GameObject& target, float to, float duration) {
    TweenRecord& tween = add(Kind::MoveLocal, &target, {to, 0, 0}, duration);
    // The mask keeps the zeros passed for Y and Z from being written to the target.
    tween.axes = TweenRecord::X;
    return {*this, tween.id};
}

Tween TweenSystem::moveLocalY(GameObject& target, float to, float duration) {
    TweenRecord& tween = add(Kind::MoveLocal, &target, {0, to, 0}, duration);
    tween.axes = TweenRecord::Y;
    return {*this, tween.id};
}

Tween TweenSystem::moveLocalZ(GameObject& target, float to, float duration) {
    TweenRecord& tween = add(Kind::MoveLocal, &target, {0, 0, to}, duration);
    tween.axes = TweenRecord::Z;
    return {*this, tween.id};
}

Tween TweenSystem::move(GameObject& target, Vec3 worldTo, float duration) {
    return {*this, add(Kind::Move, &target, worldTo, duration).id};
}

Tween TweenSystem::scale(GameObject& target, Vec3 to, float duration) {
    return {*this, add(Kind::Scale, &target, to, duration).id};
}

Tween TweenSystem::rotateLocal(GameObject& target, Vec3 eulerTo, float duration) {
    return {*this, add(Kind::Rotate, &target, eulerTo, duration).id};
}

Tween TweenSystem::rotateLocalBy(GameObject& target, Vec3 eulerDegrees, float duration) {
    TweenRecord& tween = add(Kind::Rotate, &target, eulerDegrees, duration);
    // Tells begin() to use the angles as the turn itself, so 720 gives two full turns instead of
    // being reduced to the shorter way.
    tween.byOffset = true;
    return {*this, tween.id};
}

Tween TweenSystem::value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    TweenRecord& tween = add(Kind::Value, nullptr, {to, 0, 0}, duration);
    tween.from.x = from;
    tween.onUpdate = std::move(onUpdate);
    return {*this, tween.id};
}

Tween TweenSystem::value(GameObject& owner, float from, float to, float duration, std::function<void(float)> onUpdate) {
    TweenRecord& tween = add(Kind::Value, &owner, {to, 0, 0}, duration);
    tween.from.x = from;
    tween.onUpdate = std::move(onUpdate);
    return {*this, tween.id};
}

Tween TweenSystem::alpha(GameObject& target, float to, float duration) {
    return {*this, add(Kind::Alpha, &target, {to, 0, 0}, duration).id};
}

// ---------------------------------------------------------------- stopping and finding

TweenRecord* TweenSystem::find(TweenId id) { return const_cast<TweenRecord*>(std::as_const(*this).find(id)); }

// May return a record that has ended but has not been swept out yet, so callers that care must
// check `ended`.
const TweenRecord* TweenSystem::find(TweenId id) const {
    // Handles are mostly used right after the tween was made, so search from the newest.
    for (auto it = added_.rbegin(); it != added_.rend(); ++it)
        if (it->id == id) return &*it;
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

void TweenSystem::stop(TweenId id) {
    // Flags without erasing, so it can be called from a callback while step() is walking the list.
    // The callbacks are not called.
    if (TweenRecord* tween = find(id)) tween->ended = true;
}

void TweenSystem::stop(const GameObject& target) {
    for (auto* list : {&tweens_, &added_})
        for (TweenRecord& tween : *list)
            if (tween.targeted && tween.target == &target) tween.ended = true;
}

void TweenSystem::stopAll() {
    for (auto* list : {&tweens_, &added_})
        for (TweenRecord& tween : *list) tween.ended = true;
}

void TweenSystem::finish(TweenRecord& tween) {
    if (tween.ended) return;
    // Set before the callbacks run, so a callback that completes the same tween again returns at
    // the check above.
    tween.ended = true;
    GameObject* target = tween.targeted ? tween.target.get() : nullptr;
    if (tween.targeted && !target) return;
    // A tween still in its delay takes its start values now and skips the rest of the wait.
    if (!tween.started) begin(tween, target);
    float reported = apply(tween, target, ease(tween.ease, endProgress(tween)));
    // Copies: the callbacks may make tweens, which can move this record.
    auto onUpdate = tween.onUpdate;
    // After these copies the record must not be touched, as onUpdate alone may already have moved
    // it.
    auto onComplete = tween.onComplete;
    if (onUpdate) onUpdate(reported);
    if (onComplete) onComplete();
}

template <class Match>
void TweenSystem::completeWhere(Match&& match) {
    // Only the tweens there now: ones that completion callbacks make run on as usual.
    for (auto* list : {&tweens_, &added_}) {
        // Goes by index because a callback may append to this list and reallocate it, which would
        // invalidate iterators. The count read beforehand keeps entries appended to the list
        // meanwhile out of the loop.
        std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i)
            if (match((*list)[i])) finish((*list)[i]);
    }
}

void TweenSystem::complete(TweenId id) {
    completeWhere([id](const TweenRecord& tween) { return tween.id == id; });
}

void TweenSystem::complete(const GameObject& target) {
    completeWhere([&](const TweenRecord& tween) { return tween.targeted && tween.target == &target; });
}

bool TweenSystem::isActive(TweenId id) const {
    const TweenRecord* tween = find(id);
    return tween && !tween->ended;
}

bool TweenSystem::isTweening(const GameObject& target) const {
    for (const auto* list : {&tweens_, &added_})
        for (const TweenRecord& tween : *list)
            if (!tween.ended && tween.targeted && tween.target == &target) return true;
    return false;
}

std::size_t TweenSystem::count() const {
    // Ended records can linger until a step removes them, so the list sizes alone would count too
    // many.
    auto live = [](const TweenRecord& tween) { return !tween.ended; };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

// ---------------------------------------------------------------- stepping

void TweenSystem::advance(TweenRecord& tween, float deltaTime) {
    GameObject* target = nullptr;
    if (tween.targeted) {
        target = tween.target.get();
        if (!target) {
            tween.ended = true;
            return;
        }
        // Returns before time is added, so an inactive target holds the delay as well as the
        // motion.
        if (!target->activeInHierarchy()) return;
    }
    tween.elapsed += deltaTime;
    if (tween.elapsed < tween.delay) return;
    if (!tween.started) begin(tween, target);
    // Time beyond the delay counts towards the motion: with a delay of 0.5 and elapsed at 0.75,
    // the first applied step already stands 0.25 seconds in.
    Progress progress = progressAt(tween, tween.elapsed - tween.delay);
    float reported = apply(tween, target, ease(tween.ease, progress.t));
    // Marked ended before the callbacks, so inside onComplete the tween no longer counts as active
    // and completing it again does nothing.
    if (progress.done) tween.ended = true;
    if (tween.onUpdate) tween.onUpdate(reported);
    if (progress.done && tween.onComplete) tween.onComplete();
}

void TweenSystem::step(float deltaTime, float unscaledDeltaTime) {
    // While stepping, new tweens wait in added_, so tweens_ neither moves nor grows.
    stepping_ = true;
    // `ended` is checked as each tween's turn comes, so one stopped by an earlier callback in this
    // step is skipped.
    for (TweenRecord& tween : tweens_)
        if (!tween.ended) advance(tween, tween.unscaled ? unscaledDeltaTime : deltaTime);
    stepping_ = false;
    std::erase_if(tweens_, [](const TweenRecord& tween) { return tween.ended; });
    // Tweens made during the step get their first advance in the next one; those already ended are
    // dropped here.
    for (TweenRecord& tween : added_)
        if (!tween.ended) tweens_.push_back(std::move(tween));
    added_.clear();
}

void TweenSystem::frameStart() {
    const Time& time = engine::time();
    step(time.deltaTime, time.unscaledDeltaTime);
}

TweenSystem& tweens() { return Engine::current().ownedSystem<TweenSystem>(); }

// ---------------------------------------------------------------- handle

TweenRecord* Tween::record() const {
    // Looked up anew on each call instead of keeping a pointer, because records move when a list
    // grows or is swept. Null for ended tweens is what turns the setters below into no-ops.
    TweenRecord* tween = system_ ? system_->find(id_) : nullptr;
    return tween && !tween->ended ? tween : nullptr;
}

bool Tween::active() const { return record() != nullptr; }

Tween& Tween::ease(Ease curve) {
    if (TweenRecord* tween = record()) tween->ease = curve;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (TweenRecord* tween = record()) tween->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::loop(Loop mode, int cycles) {
    if (TweenRecord* tween = record()) {
        tween->loop = mode;
        // The default of 0 repeats forever for the looping modes, while None is held to one run.
        tween->cycles = mode == Loop::None ? 1 : cycles;
    }
    return *this;
}

Tween& Tween::unscaledTime(bool unscaled) {
    if (TweenRecord* tween = record()) tween->unscaled = unscaled;
    return *this;
}

Tween& Tween::onUpdate(std::function<void(float)> callback) {
    if (TweenRecord* tween = record()) tween->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (TweenRecord* tween = record()) tween->onComplete = std::move(callback);
    return *this;
}

void Tween::stop() {
    if (system_) system_->stop(id_);
}

void Tween::complete() {
    // Goes by id without record(); finish() itself ignores a tween that has ended.
    if (system_) system_->complete(id_);
}

}  // namespace engine::tween
