/*
 * Moves an award's picture through a cycle of five states: available, waiting for a slot, moving
 * in, displaying, moving out and available again. SetNotificationData starts the cycle and
 * SetAllocatedSlot carries it past the wait; from there the states change by themselves as update
 * runs the state machine. The states act on the notification through Place, which records the
 * position in screen fractions and sets the object in front of the interface camera. A slot is
 * given back as the slide out begins, not when it ends.
 */
#include "game/publisher/AwardNotification.h"

#include <cmath>

#include "platform/codec/Png.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "ui/framework/UIManager.h"

namespace com::tavrix::awards {
namespace {

float DeltaTime() { return engine::time().deltaTime; }

// What the five states share: the notification and the movement toward a destination.
class AwardNotificationState : public State {
public:
    AwardNotificationState(const char* id, AwardNotification& award) : State(id, award.GetStateMachine()), _award(award) {}

protected:
    // Computing at once records the direction to the new destination, which the first Move then
    // compares with its own.
    void Aim(float x, float y) {
        _destinationX = x;
        _destinationY = y;
        Compute();
    }
    // Distance and direction to the destination; true when a direction's component has turned
    // from positive to 0 or less since the last computation (the picture has passed it).
    bool Compute() {
        const engine::Vec3 at = _award.Position();
        _distX = _destinationX - at.x;
        _distY = _destinationY - at.y;
        _distance = std::sqrt(_distX * _distX + _distY * _distY);
        // At distance 0 there is no direction; the zeros avoid a division by zero, and Compute
        // reports arrival.
        _directionX = _distance > 0 ? _distX / _distance : 0;
        _directionY = _distance > 0 ? _distY / _distance : 0;
        _directionChanged = (_lastDirectionX > 0 && _directionX <= 0) || (_lastDirectionY > 0 && _directionY <= 0);
        _lastDirectionX = _directionX;
        _lastDirectionY = _directionY;
        return _directionChanged || _distance == 0;
    }
    // One frame's movement; true once the destination is reached (the picture is put on it).
    bool Move(float z) {
        // Arrival is tested before the step, so a step may overshoot and the next frame corrects
        // it. With the destination at x 0.5, a picture at 0.49 and a step of 0.02, it lands on
        // 0.51; the next direction is -1 after +1, and the picture is put on 0.5 exactly.
        if (Compute()) {
            _award.Place({_destinationX, _destinationY, z});
            return true;
        }
        const engine::Vec3 at = _award.Position();
        // At speed 0.5 a frame of 0.02 seconds moves the picture 0.01 of the screen.
        const float step = _speed * DeltaTime();
        _award.Place({at.x + _directionX * step, at.y + _directionY * step, at.z});
        return false;
    }

    AwardNotification& _award;
    // Copied when the state is built, along with its notification, so a later change of the shared
    // speed reaches only notifications built after it.
    float _speed = AwardNotification::Speed;
    float _destinationX = 0, _destinationY = 0, _distX = 0, _distY = 0, _directionX = 0, _directionY = 0,
          _distance = 0, _lastDirectionX = 0, _lastDirectionY = 0;
    bool _directionChanged = false;
};

// Does nothing by itself: being in this state is what marks the notification as free for the next
// award.
class Available : public AwardNotificationState {
public:
    explicit Available(AwardNotification& a) : AwardNotificationState(AwardStateId::AVAILABLE, a) {}
};

// Has no Update of its own; SetAllocatedSlot is what moves the notification on from here.
class WaitingForSlot : public AwardNotificationState {
public:
    explicit WaitingForSlot(AwardNotification& a) : AwardNotificationState(AwardStateId::WAITING_FOR_SLOT, a) {}
    void Enter() override { _award.RequestAwardSlot(); }
};

class MovingIn : public AwardNotificationState {
public:
    explicit MovingIn(AwardNotification& a) : AwardNotificationState(AwardStateId::MOVING_IN, a) {}
    void Enter() override {
        const AwardSlot* slot = _award.AllocatedSlot();
        const engine::Vec3 at = _award.Position();
        // Place subtracts z from the distance to the camera, so a lower z stands farther away.
        // With ZDepth 0 a resting picture is at 0, one moving in at -0.0001 and one moving out at
        // -0.0002, which puts the resting one nearest.
        _award.Place({at.x, at.y, AwardNotification::ZDepth - 0.0001f});
        // Without a slot the picture aims at its own position, so the next Update counts as
        // arrival and it is displayed where it stands.
        Aim(slot ? slot->Position.x : at.x, slot ? slot->Position.y : at.y);
    }
    void Update() override {
        if (Move(AwardNotification::ZDepth - 0.0001f)) Machine().ChangeState(AwardStateId::DISPLAYING);
    }
};

class Displaying : public AwardNotificationState {
public:
    Displaying(AwardNotification& a, float waitTime) : AwardNotificationState(AwardStateId::DISPLAYING, a), waitTime_(waitTime) {}
    void Enter() override {
        // The same state object serves each award in turn, so the count has to start again from 0.
        elapsed_ = 0;
        const engine::Vec3 at = _award.Position();
        _award.Place({at.x, at.y, AwardNotification::ZDepth});
    }
    void Update() override {
        elapsed_ += DeltaTime();
        if (elapsed_ > waitTime_) Machine().ChangeState(AwardStateId::MOVING_OUT);
    }
    void Exit() override { elapsed_ = 0; }

private:
    float waitTime_;
    float elapsed_ = 0;
};

class MovingOut : public AwardNotificationState {
public:
    explicit MovingOut(AwardNotification& a) : AwardNotificationState(AwardStateId::MOVING_OUT, a) {}
    void Enter() override {
        _award.VacantedSlot();  // the next award may move in while this one leaves
        const engine::Vec3 at = _award.Position();
        _award.Place({at.x, at.y, AwardNotification::ZDepth - 0.0002f});
        // StartPos was worked out for this picture's size, so the way out ends just off screen
        // too.
        Aim(_award.StartPos.x, _award.StartPos.y);
    }
    void Update() override {
        if (Move(AwardNotification::ZDepth - 0.0002f)) Machine().ChangeState(AwardStateId::AVAILABLE);
    }
    void Exit() override { _award.Place({_award.StartPos.x, _award.StartPos.y, AwardNotification::ZDepth - 0.0001f}); }
};

}  // namespace

AwardNotification::AwardNotification() {
    engine::logDebug("-> AwardNotification - created!");
    engine::logDebug("-> AwardNotification - created!");
    // The states hold a reference to this notification and are reused for its whole life. They are
    // added before one of them is named as the start state.
    _stateMachine.AddState(std::make_unique<Available>(*this));
    _stateMachine.AddState(std::make_unique<WaitingForSlot>(*this));
    _stateMachine.AddState(std::make_unique<MovingIn>(*this));
    // The wait time is copied here, so the configuration has to set it before the notification is
    // built.
    _stateMachine.AddState(std::make_unique<Displaying>(*this, WaitTime));
    _stateMachine.AddState(std::make_unique<MovingOut>(*this));
    _stateMachine.SetStartState(AwardStateId::AVAILABLE);
}

AwardNotification::~AwardNotification() = default;

void AwardNotification::update() {
    if (firstRun_) {
        engine::logDebug("-> AwardNotification - first run");
        firstRun_ = false;
    }
    _stateMachine.Update();
}

bool AwardNotification::IsAvailable() const {
    const IState* state = _stateMachine.CurrentState();
    return state && state->Id() == AwardStateId::AVAILABLE;
}

// The order matters: the picture and its size come from the stored data, StartPos from the size,
// and the picture stands off screen before the last line enters the state that asks for a slot.
void AwardNotification::SetNotificationData(NotificationData data) {
    _notificationData = std::move(data);
    ShowPicture();
    StartPos = CalcNotificationOffScreenPosition(_notificationData->Width(), _notificationData->Height());
    Place(StartPos);
    _stateMachine.ChangeState(AwardStateId::WAITING_FOR_SLOT);
}

void AwardNotification::SetAllocatedSlot(AwardSlot* slot) {
    // Recorded before the state changes, because MovingIn reads the slot as it is entered. In
    // other states the slot is only recorded.
    _allocatedSlot = slot;
    const IState* state = _stateMachine.CurrentState();
    if (slot && state && state->Id() == AwardStateId::WAITING_FOR_SLOT) _stateMachine.ChangeState(AwardStateId::MOVING_IN);
}

// Clears both ends of the link: the slot counts as free once UsedBy is null. Without a slot this
// does nothing.
void AwardNotification::VacantedSlot() {
    if (_allocatedSlot) _allocatedSlot->UsedBy = nullptr;
    _allocatedSlot = nullptr;
}

engine::Vec3 AwardNotification::CalcNotificationOffScreenPosition(std::int32_t width, std::int32_t height) {
    // Half the picture and 10 pixels more, away from the screen, on an axis that starts at or
    // beyond an edge; an axis strictly between 0 and 1 is not shifted. For a start x of 1, a width
    // of 264 and a screen 1000 pixels wide, that is 142 pixels, so x becomes 1.142.
    auto offset = [](float start, std::int32_t size) -> float {
        if (start <= 0) return static_cast<float>(-(size / 2) - 10);
        if (start >= 1) return static_cast<float>(size / 2 + 10);
        return 0;
    };
    const engine::Vec3 s = StartScreenPos;
    return {s.x + offset(s.x, width) / static_cast<float>(engine::render::screenWidth()),
            s.y + offset(s.y, height) / static_cast<float>(engine::render::screenHeight()), 0};
}

// The decoded picture, one screen pixel to a texture pixel, centred on the position.
void AwardNotification::ShowPicture() {
    auto* renderer = gameObject().getComponent<engine::render::SpriteRenderer>();
    if (!renderer) renderer = &gameObject().addComponent<engine::render::SpriteRenderer>();
    std::optional<engine::codec::Image> image = engine::codec::decodeImage(_notificationData->BitmapData());
    if (!image) {
        engine::logWarning("-> AwardNotification: the award's picture does not decode");
        // An empty sprite keeps the previous award's picture from showing again. The award still
        // goes through its whole cycle, only without a picture.
        renderer->sprite = {};
        return;
    }
    renderer->sprite = engine::render::Sprite::of(std::make_shared<engine::render::Texture>(std::move(*image)));
}

// Through the interface camera's view: the picture stands at that screen point, in front of the
// interface by its z.
void AwardNotification::Place(engine::Vec3 position) {
    // Recorded even when there is no camera, so the states' movement, which reads Position, goes
    // on without one.
    position_ = position;
    const UIManager* ui = UIManager::Instance();
    const engine::render::Camera* camera = ui ? ui->UICamera() : nullptr;
    if (!camera) return;
    auto* renderer = gameObject().getComponent<engine::render::SpriteRenderer>();
    // An orthographic view is twice orthographicSize units high. With 720 pixels and a size of 5
    // that is 72 pixels a unit, so a picture 72 pixels high fills one unit and 72 screen pixels.
    if (renderer && camera->projection == engine::render::Projection::Orthographic)
        renderer->sprite.pixelsPerUnit = static_cast<float>(camera->pixelHeight()) / (2 * camera->orthographicSize);
    gameObject().setLayer(ui->gameObject().layer());
    const float distance = camera->nearClipPlane + 0.01f - position.z;
    transform().setPosition(camera->viewportToWorldPoint({position.x, position.y, distance}));
}

}  // namespace com::tavrix::awards
