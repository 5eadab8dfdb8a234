#include "game/vehicle/PlayerInputs.h"

#include "game/progression/DurvantBooster.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"

void PlayerInputs::start() { instance_ = this; }

void PlayerInputs::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// A tutorial popup waiting for a tap takes the keys even while they are stopped.
void PlayerInputs::update() {
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    if (stopInputs_ && !(tutorial && tutorial->IsTutorialOnScreen())) return;
    ArrowKey(engine::Key::Left, TutorialActions::TapLeft, "OnLeftInputDown", "OnLeftInputUp");
    ArrowKey(engine::Key::Right, TutorialActions::TapRight, "OnRightInputDown", "OnRightInputUp");
    if (!stopInputs_) BoostKey();
}

// Up or Space works the in-run page's boost button as a click would, while the button shows.
void PlayerInputs::BoostKey() {
    const engine::Input& input = engine::input();
    if (!input.keyDown(engine::Key::Up) && !input.keyDown(engine::Key::Space)) return;
    const UIIngamePage* page = UIIngamePage::Instance();
    if (!page || !page->BoostButtonShown()) return;
    if (auto* button = page->BoostBtn->getComponent<UIButton>()) button->onReleaseEvent.Invoke(button);
}

// A key pressed and released within one frame is a tap: its press and then its release. A release
// is a tap for the tutorial.
void PlayerInputs::ArrowKey(engine::Key key, TutorialActions tap, std::string_view down, std::string_view up) {
    const engine::Input& input = engine::input();
    const bool pressed = input.keyDown(key), released = input.keyUp(key);
    if (pressed && released && input.key(key)) {  // let go and pressed again
        Release(tap, up);
        engine::send(gameObject(), down);
        return;
    }
    if (pressed) engine::send(gameObject(), down);
    if (released) Release(tap, up);
}

void PlayerInputs::Release(TutorialActions tap, std::string_view up) {
    if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->OnInputProcessed(tap);
    engine::send(gameObject(), up);
}

// The boost button: the equipped boosters tell the run what they give, then the turbo or the
// special vehicle they asked for starts.
void PlayerInputs::TurboBoost() {
    DurvantBooster::Instance().ActivateEquippedBoosters();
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
