/*
 * Turns key and touch events into per-frame state. Events add edges, phases and movement during a
 * frame, and endFrame then clears or ages them, so it must run once after the queries of each
 * frame.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace engine {

void Input::pressKey(Key key) {
    // Only a change from up to held sets the edge, so repeated presses while held add none.
    if (!held_[index(key)]) pressed_[index(key)] = true;
    held_[index(key)] = true;
}

void Input::releaseKey(Key key) {
    if (held_[index(key)]) released_[index(key)] = true;
    held_[index(key)] = false;
}

Touch* Input::findTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId && !t.endQueued && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void Input::touchDown(int fingerId, Vec2 position) {
    if (findTouch(fingerId)) return;
    touches_.push_back({fingerId, TouchPhase::Began, position, {}});
}

void Input::touchMove(int fingerId, Vec2 position) {
    Touch* t = findTouch(fingerId);
    if (!t) return;
    // Several moves in one frame add up.
    t->deltaPosition = t->deltaPosition + (position - t->position);
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchUp(int fingerId, Vec2 position) {
    Touch* t = findTouch(fingerId);
    if (!t) return;
    t->deltaPosition = t->deltaPosition + (position - t->position);
    t->position = position;
    if (t->phase == TouchPhase::Began)
        t->endQueued = true;
    else
        t->phase = TouchPhase::Ended;
}

void Input::touchCancel(int fingerId) {
    if (Touch* t = findTouch(fingerId)) t->phase = TouchPhase::Canceled;
}

void Input::endFrame() {
    pressed_.fill(false);
    released_.fill(false);
    // Finished touches go before queued ends become Ended below; the other way round, those would
    // vanish unseen.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = t.endQueued ? TouchPhase::Ended : TouchPhase::Stationary;
        t.endQueued = false;
        t.deltaPosition = {};
    }
}

}  // namespace engine
