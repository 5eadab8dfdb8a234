#include "game/vehicle/PlayerInputs.h"

#include "game/run/DurvantGameplay.h"
#include "platform/engine/Engine.h"

void PlayerInputs::start() { instance_ = this; }

void PlayerInputs::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void PlayerInputs::update() {
    if (stopInputs_) return;
    ArrowKey(engine::Key::Left, "OnLeftInputDown", "OnLeftInputUp");
    ArrowKey(engine::Key::Right, "OnRightInputDown", "OnRightInputUp");
}

// A key pressed and released within one frame is a tap: its press and then its release.
void PlayerInputs::ArrowKey(engine::Key key, std::string_view down, std::string_view up) {
    const engine::Input& input = engine::input();
    if (input.keyDown(key) && input.keyUp(key) && input.key(key)) {  // let go and pressed again
        engine::send(gameObject(), up);
        engine::send(gameObject(), down);
        return;
    }
    if (input.keyDown(key)) engine::send(gameObject(), down);
    if (input.keyUp(key)) engine::send(gameObject(), up);
}

void PlayerInputs::TurboBoost() {
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay) return;
    if (gameplay->StartWithTurbo()) {
        gameplay->ActivateTurbo();
        gameplay->SetStartWithTurbo(false);
    }
    if (gameplay->StartWithSpecialCar()) {
        gameplay->RandomSpecialCar();
        gameplay->SetStartWithSpecialCar(false);
    }
}
