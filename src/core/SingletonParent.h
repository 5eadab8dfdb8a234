#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

// Base of singletons that live for the rest of the application: the first T registered (by its
// wake step or by s_Instance) is kept across scene loads, and any later T destroys its own object.
template <class T>
class SingletonParent : public engine::Component {
public:
    // The registered T; when none is, the first T among the loaded objects becomes it (and is kept).
    static T* s_Instance() {
        if (!instance_) {
            instance_ = engine::find<T>();
            if (!instance_) {
                engine::logError("SingletonParent: no ", engine::classInfo<T>().name(), " among the loaded objects");
                return nullptr;
            }
            engine::keepAcrossLoads(instance_->gameObject());
        }
        return instance_.get();
    }

    void awake() override {
        if (!instance_) {
            instance_ = static_cast<T*>(this);
            engine::keepAcrossLoads(gameObject());
        } else if (instance_.get() != this) {
            engine::destroy(gameObject());
        }
    }

protected:
    SingletonParent() = default;
private:
    static inline engine::Ref<T> instance_;  // reads as none once its component is destroyed
};
