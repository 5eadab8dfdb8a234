#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FSM.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// A state machine set up in scene data: each state names the messages sent to this object, with
// the machine's time, on entering, on every step and on leaving it. A receiver is required.
class FiniteStateMachine : public engine::Component {
public:
    enum class UpdateFunction { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

    struct StateType {
        int id = 0;
        std::string onEnterMessage;
        std::string onExecMessage;
        std::string onExitMessage;
    };

    class FSMObject : public QRT::Core::FSM::Object<FSMObject, int> {
    public:
        FSMObject(engine::GameObject& gameObject, std::shared_ptr<QRT::Core::TimeSource> timeSource)
            : Object(std::move(timeSource)), go(&gameObject) {}
        engine::Ref<engine::GameObject> go;
    };

    // Scene data.
    bool manualUpdate = false;  // then only ForceUpdate runs the exec steps
    UpdateFunction updateFunction = UpdateFunction::Update;
    std::vector<StateType> states;
    int startState = 0;

    FiniteStateMachine() = default;
    FiniteStateMachine(const FiniteStateMachine& other);  // the copy builds its machine on its own start

    // None until the machine has started.
    std::optional<int> State() const;
    void SetState(int id);
    std::optional<int> PrevState() const;
    // The master source unless another is set; one set before start is used from the start.
    std::shared_ptr<QRT::Core::TimeSource> GetTimeSource() const;
    void SetTimeSource(std::shared_ptr<QRT::Core::TimeSource> timeSource);
    // Runs the current state's exec step now, whatever manualUpdate and updateFunction say.
    void ForceUpdate();

    void start() override;
    void update() override { Step(UpdateFunction::Update); }
    void lateUpdate() override { Step(UpdateFunction::LateUpdate); }
    void fixedUpdate() override { Step(UpdateFunction::FixedUpdate); }

private:
    void Step(UpdateFunction moment);

    std::shared_ptr<QRT::Core::TimeSource> timeSource_;  // asked for before start
    std::unique_ptr<FSMObject> fsmObject_;
};
