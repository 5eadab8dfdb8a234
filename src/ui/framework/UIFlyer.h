#pragma once

#include <cstdint>
#include <string>

#include "core/IntrusiveListNode.h"
#include "core/Signal.h"
#include "platform/engine/Ref.h"
#include "ui/framework/PoolCollection.h"

namespace engine::render {
class Animation;
}

// A short UI animation played once from a pool: a score bonus rising over the in-run screen, a
// record banner. It plays the default clip of the first animation on its object or children and
// goes back to its pool when the clip reaches its end or when it is stopped.
class UIFlyer : public IntrusiveListNode<UIFlyer>,
                public QRT::Pool::IPoolObject<UIFlyer>,
                public QRT::Pool::IPoolCollectionObject<UIFlyer> {
public:
    using Base = IntrusiveListNode<UIFlyer>;

    UIFlyer();
    UIFlyer(const UIFlyer& other);

    QRT::Core::Signal onPlay;  // with the flyer, when it starts
    QRT::Core::Signal onEnd;   // with the flyer, when it goes back to its pool

    void Play();
    void Pause();
    void Stop();
    // Called by the UI manager every late update while the flyer is in use.
    void UpdateFlyer();

    bool IsPlaying() const { return isPlaying_; }
    bool IsPaused() const { return isPaused_; }
    const std::string& ClipName() const { return clipName_; }

    // Pool interfaces.
    const QRT::Pool::Pool<UIFlyer>& GetPool() const override { return pool_; }
    void SetPool(const QRT::Pool::Pool<UIFlyer>& pool) override { pool_ = pool; }
    bool IsUsed() const override { return isUsed_; }
    void SetIsUsed(bool used) override { isUsed_ = used; }
    std::uint32_t InstanceID() const override { return instanceID_; }
    void SetInstanceID(std::uint32_t id) override { instanceID_ = id; }
    void OnInstantiation() override;
    void OnRequested() override;
    void OnFreed() override;
    const QRT::Pool::PoolCollection<UIFlyer>* GetPoolCollection() const override { return poolCollection_; }
    void SetPoolCollection(const QRT::Pool::PoolCollection<UIFlyer>* collection) override {
        poolCollection_ = collection;
    }
    std::uint32_t OriginalID() const override { return originalID_; }
    void SetOriginalID(std::uint32_t id) override { originalID_ = id; }

    void awake() override;
    void onDestroy() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    // The animation and its clip, found once (a copy may be prepared before it wakes).
    engine::render::Animation* animation();
    void setSpeed(float speed);
    void rewind();
    void returnToCollection();

    engine::Ref<engine::render::Animation> flyerAnimation_;
    std::string clipName_;
    bool searched_ = false;
    bool isPlaying_ = false, isPaused_ = false;
    QRT::Pool::Pool<UIFlyer> pool_;
    bool isUsed_ = false;
    std::uint32_t instanceID_ = 0;
    const QRT::Pool::PoolCollection<UIFlyer>* poolCollection_ = nullptr;  // not owned; identity only
    std::uint32_t originalID_ = 0;
};
