#pragma once

#include "platform/engine/Engine.h"

namespace _CustomUtilities {

// Like SingletonParent: the first T to wake is kept across scene loads and a later one destroys
// its own object. Instance() creates an object with a T when none can be found.
template <class T>
class PersistentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!instance_) instance_ = engine::find<T>();
        if (!instance_) {
            // The new T wakes at once and registers and keeps itself.
            T& created = engine::createObject(engine::classInfo<T>().name()).template addComponent<T>();
            instance_ = &created;
        }
        return instance_.get();
    }

    void awake() override {
        if (!instance_) {
            instance_ = static_cast<T*>(this);
            engine::keepAcrossLoads(transform().gameObject());
        } else if (instance_.get() != this) {
            engine::destroy(gameObject());
        }
    }

protected:
    PersistentSingleton() = default;
private:
    static inline engine::Ref<T> instance_;
};

}  // namespace _CustomUtilities
