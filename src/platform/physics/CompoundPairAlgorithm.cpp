/*
 * Collides two single-child compounds by running one algorithm on their children. Each call first
 * settles whether Bullet's general algorithm must take over, then drops a child algorithm made for
 * outdated compounds, moves the kept contacts along, and only then tests boxes and looks for new
 * contacts. child_ is made when the boxes first meet and lasts until they part, which is what
 * carries contacts from step to step. At most one of child_ and general_ exists at a time.
 */
#include "platform/physics/CompoundPairAlgorithm.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace engine::bullet {

namespace {

const btCompoundShape& compoundOf(const btCollisionObjectWrapper* body) {
    return static_cast<const btCompoundShape&>(*body->getCollisionShape());
}

// The tree and its root are required too, since leavesMeet reads the child's box from the root; a
// compound without a tree goes to Bullet's algorithm.
bool hasSoleChild(const btCompoundShape& compound) {
    return compound.getNumChildShapes() == 1 && compound.getDynamicAabbTree() && compound.getDynamicAabbTree()->m_root;
}

// Whether the two children's boxes in their compounds' frames meet, as Bullet's tree test has it.
bool leavesMeet(const btCompoundShape& compound0, const btCompoundShape& compound1, const btTransform& oneToOther,
                btScalar threshold) {
    const btDbvtVolume& leaf0 = compound0.getDynamicAabbTree()->m_root->volume;
    const btDbvtVolume& leaf1 = compound1.getDynamicAabbTree()->m_root->volume;
    btVector3 min, max;
    btTransformAabb(leaf1.Mins(), leaf1.Maxs(), 0, oneToOther, min, max);
    const btVector3 reach(threshold, threshold, threshold);
    // Only the second box is widened, so the threshold counts once: at 0.02, a box from 1 to 2 on
    // an axis reaches from 0.98 to 2.02.
    return Intersect(leaf0, btDbvtVolume::FromMM(min - reach, max + reach));
}

// The memory belongs to the dispatcher, so the destructor is run by hand before it is given back.
// Clearing the caller's pointer makes a second call do nothing.
void destroy(btDispatcher& dispatcher, btCollisionAlgorithm*& algorithm) {
    if (!algorithm) return;
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    algorithm = nullptr;
}

}  // namespace

btCollisionAlgorithm* CompoundPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    if (!hasSoleChild(compoundOf(body0)) || !hasSoleChild(compoundOf(body1)))
        return btCompoundCompoundCollisionAlgorithm::CreateFunc().CreateCollisionAlgorithm(info, body0, body1);
    // Memory from the dispatcher pairs with its freeCollisionAlgorithm, which is how algorithms
    // are released.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundPairAlgorithm));
    return new (memory) CompoundPairAlgorithm(info, body0, body1);
}

CompoundPairAlgorithm::CompoundPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                             const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1)
    : btCollisionAlgorithm(info),
      sharedManifold_(info.m_manifold),
      revision0_(compoundOf(body0).getUpdateRevision()),
      revision1_(compoundOf(body1).getUpdateRevision()) {}

CompoundPairAlgorithm::~CompoundPairAlgorithm() {
    dropChild();
    destroy(*m_dispatcher, general_);
}

void CompoundPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                             const btDispatcherInfo& info, btManifoldResult* result) {
    const btCompoundShape& compound0 = compoundOf(body0);
    const btCompoundShape& compound1 = compoundOf(body1);
    // The switch is one way: once general_ is set it handles each later call, even if both
    // compounds are back to one child.
    if (!general_ && (!hasSoleChild(compound0) || !hasSoleChild(compound1))) switchToGeneral(body0, body1);
    if (general_) {
        general_->processCollision(body0, body1, info, result);
        return;
    }
    // A new revision means a compound's children have changed, so child_ may have been made for a
    // shape that is no longer there. It has to go before its contacts are refreshed below.
    if (compound0.getUpdateRevision() != revision0_ || compound1.getUpdateRevision() != revision1_) {
        dropChild();
        revision0_ = compound0.getUpdateRevision();
        revision1_ = compound1.getUpdateRevision();
    }
    refreshChildContacts(*result);

    const btCollisionShape* shape0 = compound0.getChildShape(0);
    const btCollisionShape* shape1 = compound1.getChildShape(0);
    const btScalar threshold = result->m_closestPointDistanceThreshold;
    // Takes the second compound's frame into the first's, where leavesMeet compares the boxes.
    const btTransform oneToOther = body0->getWorldTransform().inverse() * body1->getWorldTransform();
    const bool near = leavesMeet(compound0, compound1, oneToOther, threshold) &&
                      (!gCompoundCompoundChildShapePairCallback || gCompoundCompoundChildShapePairCallback(shape0, shape1));
    // With a child algorithm still around the work goes on, because the last test below decides
    // whether to drop it.
    if (!near && !child_) return;

    const btTransform child0 = body0->getWorldTransform() * compound0.getChildTransform(0);
    const btTransform child1 = body1->getWorldTransform() * compound1.getChildTransform(0);
    btVector3 min0, max0, min1, max1;
    shape0->getAabb(child0, min0, max0);
    shape1->getAabb(child1, min1, max1);
    const btVector3 reach(threshold, threshold, threshold);
    // This test widens one box and the one below widens both, which leaves a band between them.
    // With a threshold of 0.02, a gap of 0.03 brings no new collision but keeps the old contacts;
    // a gap of 0.05 drops them.
    if (near && TestAabbAgainstAabb2(min0 - reach, max0 + reach, min1, max1))
        collideChildren(body0, body1, child0, child1, info, *result);
    // Children whose boxes parted forget their contacts.
    if (child_ && !TestAabbAgainstAabb2(min0 - reach, max0 + reach, min1 - reach, max1 + reach)) dropChild();
}

void CompoundPairAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (general_) general_->getAllContactManifolds(manifolds);
    else if (child_) child_->getAllContactManifolds(manifolds);
}

// The contacts kept from the last step move with the bodies before new ones are looked for.
void CompoundPairAlgorithm::refreshChildContacts(btManifoldResult& result) {
    if (!child_) return;
    // Emptied first because getAllContactManifolds appends; the array keeps its storage for the
    // next step.
    manifolds_.resize(0);
    child_->getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) {
        if (!manifolds_[i]->getNumContacts()) continue;
        result.setPersistentManifold(manifolds_[i]);
        result.refreshContactPoints();
        // Cleared so that the result does not carry this manifold into the child's own processing.
        result.setPersistentManifold(nullptr);
    }
}

void CompoundPairAlgorithm::collideChildren(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                            const btTransform& child0, const btTransform& child1,
                                            const btDispatcherInfo& info, btManifoldResult& result) {
    btCollisionObjectWrapper wrap0(body0, compoundOf(body0).getChildShape(0), body0->getCollisionObject(), child0, -1, 0);
    btCollisionObjectWrapper wrap1(body1, compoundOf(body1).getChildShape(0), body1->getCollisionObject(), child1, -1, 0);
    // Made once and reused in later steps, so that its contacts persist.
    if (!child_) child_ = m_dispatcher->findAlgorithm(&wrap0, &wrap1, sharedManifold_, BT_CONTACT_POINT_ALGORITHMS);
    const btCollisionObjectWrapper* was0 = result.getBody0Wrap();
    const btCollisionObjectWrapper* was1 = result.getBody1Wrap();
    // The result must see the children's wrappers while contacts are added, and the index 0 set
    // below names the child in each point. The former wrappers go back afterwards, as wrap0 and
    // wrap1 end with this function.
    result.setBody0Wrap(&wrap0);
    result.setBody1Wrap(&wrap1);
    result.setShapeIdentifiersA(-1, 0);
    result.setShapeIdentifiersB(-1, 0);
    child_->processCollision(&wrap0, &wrap1, info, &result);
    result.setBody0Wrap(was0);
    result.setBody1Wrap(was1);
}

// The child goes first, so its contacts are not left beside the general algorithm's. The new
// algorithm gets the same shared manifold this one was created with.
void CompoundPairAlgorithm::switchToGeneral(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1) {
    dropChild();
    btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
    info.m_manifold = sharedManifold_;
    general_ = btCompoundCompoundCollisionAlgorithm::CreateFunc().CreateCollisionAlgorithm(info, body0, body1);
}

void CompoundPairAlgorithm::dropChild() { destroy(*m_dispatcher, child_); }

}  // namespace engine::bullet
