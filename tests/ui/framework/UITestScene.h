/*
 * Gives the UI tests a common scene and a log of the signals that widgets send. The fixture
 * creates a time manager and a UI manager on top of the engine fixture and runs a frame before the
 * test body starts. SignalRecorder components append to one list shared by the whole program,
 * which SetUp empties so that no test sees another's signals. Tests compare that list in order, by
 * object name and method.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIManager.h"

namespace ui_test {

inline std::vector<std::string> heard;

// Answers every page, popup and button signal by noting "object.method".
class SignalRecorder : public engine::Component {
public:
    // Ties message names to the private handlers below. A signal can reach the recorder by name
    // only if it is listed here.
    static void describe(auto& c) {
        c.message("OnEnter", &SignalRecorder::OnEnter);
        c.message("OnExit", &SignalRecorder::OnExit);
        c.message("OnShow", &SignalRecorder::OnShow);
        c.message("OnHide", &SignalRecorder::OnHide);
        c.message("OnRemoved", &SignalRecorder::OnRemoved);
        c.message("OnPressed", &SignalRecorder::OnPressed);
        c.message("OnRelease", &SignalRecorder::OnRelease);
        c.message("OnReleaseOutside", &SignalRecorder::OnReleaseOutside);
        c.message("OnMouseOver", &SignalRecorder::OnMouseOver);
        c.message("OnMouseOut", &SignalRecorder::OnMouseOut);
        c.message("OnEnable", &SignalRecorder::OnEnable);
        c.message("OnDisable", &SignalRecorder::OnDisable);
    }
    std::function<void()> onRelease;   // runs when "OnRelease" arrives
    std::function<void()> onMouseOut;  // runs when "OnMouseOut" arrives

private:
    void OnEnter() { note("OnEnter"); }
    void OnExit() { note("OnExit"); }
    void OnShow() { note("OnShow"); }
    void OnHide() { note("OnHide"); }
    void OnRemoved() { note("OnRemoved"); }
    void OnPressed() { note("OnPressed"); }
    void OnRelease() {
        note("OnRelease");
        // The callback runs after the note, so signals it causes come later in the log. It may be
        // left empty.
        if (onRelease) onRelease();
    }
    void OnReleaseOutside() { note("OnReleaseOutside"); }
    void OnMouseOver() { note("OnMouseOver"); }
    void OnMouseOut() {
        note("OnMouseOut");
        if (onMouseOut) onMouseOut();
    }
    void OnEnable() { note("OnEnable"); }
    void OnDisable() { note("OnDisable"); }
    // Entries look like "Item.OnRelease", so objects in one test need different names to be told
    // apart.
    void note(const char* method) { heard.push_back(gameObject().name() + "." + method); }
};

constexpr int kUILayer = 5;

// A time manager and a UI manager on the UI layer; screen pixel (480, 320) is the world origin and
// 320 pixels make one unit.
class UITest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        heard.clear();
        time = &engine.createObject("time").addComponent<TimeManager>();
        auto& object = engine.createObject("UI");
        manager = &object.addComponent<UIManager>();
        // The layer is set before the first frame, so the manager already has it when that frame
        // runs.
        manager->uiLayers = engine::layerBit(kUILayer);
        frames(1);
    }
    // Returns the signals since the last clearing and empties the log, so consecutive checks do
    // not overlap.
    std::vector<std::string> takeHeard() {
        auto result = heard;
        heard.clear();
        return result;
    }
    bool masterPaused() const { return time->MasterSource()->IsPaused(); }
    // Turns world units into screen pixels: (0.5, -0.5) becomes (640, 160).
    static engine::Vec2 pixel(float x, float y) { return {480 + 320 * x, 320 + 320 * y}; }

    TimeManager* time = nullptr;
    UIManager* manager = nullptr;
};

}  // namespace ui_test
