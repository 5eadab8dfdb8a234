#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QRT::Core {
template <class T>
class IntrusiveList;
}

// A component that can sit in one QRT::Core::IntrusiveList<T> at a time: T derives from
// IntrusiveListNode<T> and carries its own links. The links read as none once their node is destroyed.
template <class T>
class IntrusiveListNode : public engine::Component {
public:
    T* previous() const { return previous_.get(); }
    T* next() const { return next_.get(); }

protected:
    IntrusiveListNode() = default;
    // A copy is in no list.
    IntrusiveListNode(const IntrusiveListNode& other) : engine::Component(other) {}

private:
    friend class QRT::Core::IntrusiveList<T>;
    engine::Ref<T> previous_;
    engine::Ref<T> next_;
};
