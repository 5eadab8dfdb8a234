#pragma once

#include <btBulletCollisionCommon.h>

namespace engine::bullet {

// Contacts between two compound shapes of one child each, the shape of a body whose sole collider
// sits off its origin. The two children are paired directly, in the steps Bullet's compound-compound
// algorithm takes for them, so the contacts come out the same, without its trees, stacks and
// caches. A pair whose compounds gain or lose children goes on with Bullet's own algorithm.
class CompoundPairAlgorithm : public btCollisionAlgorithm {
public:
    // Makes this algorithm for compounds of one child each, Bullet's for any others.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    CompoundPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1);
    ~CompoundPairAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    void refreshChildContacts(btManifoldResult& result);
    void collideChildren(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                         const btTransform& child0, const btTransform& child1, const btDispatcherInfo& info,
                         btManifoldResult& result);
    void switchToGeneral(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
    void dropChild();

    btPersistentManifold* sharedManifold_;
    int revision0_, revision1_;
    btCollisionAlgorithm* child_ = nullptr;    // the two children's algorithm while their boxes meet
    btCollisionAlgorithm* general_ = nullptr;  // Bullet's, once a compound has other than one child
    btManifoldArray manifolds_;
};

}  // namespace engine::bullet
