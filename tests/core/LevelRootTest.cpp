#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/EngineMath.h"
#include "core/level/LevelCell.h"
#include "core/level/LevelObject.h"
#include "core/level/LevelRoot.h"
#include "core/level/MovableLevelObject.h"
#include "platform/engine/WorldBounds.h"

using QRT::Level::LevelCell;
using QRT::Math::QRTBounds;
using QRT::Math::QRTVector3;

namespace {

// Shared by the listeners of the whole process, so SetUp empties it before each test. The order of
// its entries is what the message test compares.
std::vector<std::string> initCalls;

// A renderer or collider stand-in with a fixed world box.
class FixedBox : public engine::Component, public engine::WorldBounds {
public:
    // The source tag lets one object carry a renderer box and a collider box at once, which the
    // precedence test relies on.
    FixedBox(Source source, engine::Aabb box) : source_(source), box_(box) {}
    Source boundsSource() const override { return source_; }
    engine::Aabb worldBounds() const override { return box_; }

private:
    Source source_;
    engine::Aabb box_;
};

// Follows its own object's position, as a moving renderer would.
class FollowingBox : public engine::Component, public engine::WorldBounds {
public:
    Source boundsSource() const override { return Source::Renderer; }
    engine::Aabb worldBounds() const override {
        // Computed anew on each call, so a moved transform gives a moved box without further
        // notice: a position of x = 10 gives a box from 9 to 11.
        engine::Vec3 p = transform().position();
        return {p - engine::Vec3(1, 1, 1), p + engine::Vec3(1, 1, 1)};
    }
};

class InitListener : public engine::Component {
public:
    // Binds the message names to the private handlers. The member pointers are formed inside the
    // class, so the handlers need not be public.
    static void describe(auto& c) {
        c.message("OnInit", &InitListener::OnInit);
        c.message("OnPostInit", &InitListener::OnPostInit);
    }

private:
    void OnInit() { initCalls.push_back(gameObject().name() + ".init"); }
    void OnPostInit() { initCalls.push_back(gameObject().name() + ".post"); }
};

// Takes the two corners directly, whereas the three-number pair of the bounds constructor means
// centre and size.
QRTBounds Box(QRTVector3 min, QRTVector3 max) {
    QRTBounds b;
    b.min = min;
    b.max = max;
    return b;
}

// A world 160 x 160 across, 20 high: leaves are 10 x 10.
class LevelRootTest : public testing_support::EngineTest {
protected:
    // Only sets the fields. No cell exists until a test calls Initialize, so objects added before
    // that call are filed by the build itself.
    void SetUp() override {
        initCalls.clear();
        root = &engine.createObject("level").addComponent<LevelRoot>();
        root->worldBoundsMin = {0, -10, 0};
        root->worldBoundsMax = {160, 10, 160};
        root->layersName = {"road", "air", "side"};
    }
    // The object becomes a child of the root, which is how Initialize reaches it. The mask
    // defaults to 0 and the category to an empty string, so a plain object has no layer bit set.
    LevelObject& object(const char* name, QRTBounds box, std::string category = {}, int mask = 0) {
        auto& o = engine.createObject(name, &root->transform());
        o.addComponent<FixedBox>(engine::WorldBounds::Source::Collider,
                                 engine::Aabb{QRT::Math::ToEngine(box.min), QRT::Math::ToEngine(box.max)});
        return o.addComponent<LevelObject>(std::move(category), mask);
    }
    // Makes a unit cube whose minimum corner is at (x, 0, z). Coordinates such as 5 or 15 keep it
    // clear of the leaf edges, which lie at multiples of 10.
    LevelObject& at(const char* name, float x, float z, std::string category = {}, int mask = 0) {
        return object(name, Box({x, 0, z}, {x + 1, 1, z + 1}), std::move(category), mask);
    }
    // The object must already be filed, as its cell is dereferenced without a check. Cells are
    // square across x and z, so the x size is enough.
    static float CellSize(const LevelObject& o) { return o.Cell()->Bounds().size().x; }
    static std::vector<std::string> Names(const std::vector<LevelObject*>& found) {
        std::vector<std::string> names;
        for (LevelObject* o : found) names.push_back(o->gameObject().name());
        return names;
    }
    using Names_ = std::vector<std::string>;
    LevelRoot* root = nullptr;
};

// Returns the cells of the subtree with its own top included. The leaves are added to the caller's
// counter, which must start at 0.
int CountCells(const LevelCell& cell, int& leaves) {
    if (cell.Children().empty()) ++leaves;
    int count = 1;
    for (const auto& child : cell.Children()) count += CountCells(*child, leaves);
    return count;
}

// Five levels of four-way splits give 1 + 4 + 16 + 64 + 256 = 341 cells, of which the last 256 are
// leaves; the side halves from 160 to 80, 40, 20 and 10. Height is not split, so each child keeps
// y from -10 to 10. Children go round the square from the minimum corner, and that order decides
// the order of query results. Before the build there is no root cell and a query returns nothing.
TEST_F(LevelRootTest, BuildsFiveLevelsSplitAcrossXAndZInTheFixedChildOrder) {
    EXPECT_EQ(root->RootCell(), nullptr);
    EXPECT_TRUE(root->Query(-1).empty());
    root->Initialize();
    int leaves = 0;
    EXPECT_EQ(CountCells(*root->RootCell(), leaves), 341);
    EXPECT_EQ(leaves, 256);
    const auto& children = root->RootCell()->Children();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0]->Bounds(), Box({0, -10, 0}, {80, 10, 80}));
    EXPECT_EQ(children[1]->Bounds(), Box({80, -10, 0}, {160, 10, 80}));
    EXPECT_EQ(children[2]->Bounds(), Box({80, -10, 80}, {160, 10, 160}));
    EXPECT_EQ(children[3]->Bounds(), Box({0, -10, 80}, {80, 10, 160}));
    EXPECT_EQ(children[2]->Parent(), root->RootCell());
    EXPECT_EQ(root->Layers().Count(), 3);
    EXPECT_EQ(root->Layers()[1], "air");
}

// A box fits a cell when its minimum is greater than the cell's and its maximum is at most the
// cell's. A box from 11 to 20 thus fits the leaf 10 to 20, while one starting at 10 fits neither
// that leaf nor the one before it and rises to the cell 0 to 20. The root takes whatever fits
// nowhere else, even a box outside the world.
TEST_F(LevelRootTest, FilesEachObjectInTheSmallestCellThatContainsItStrictlyOnTheMinimumSide) {
    struct Case {
        const char* name;
        QRTBounds box;
        float cellSize;
    };
    const std::vector<Case> cases = {
        {"inside-a-leaf", Box({11, 0, 11}, {12, 1, 12}), 10},
        {"on-a-leaf-maximum-face", Box({11, 0, 11}, {20, 1, 20}), 10},
        {"on-a-leaf-minimum-corner", Box({10, 0, 10}, {12, 1, 12}), 20},
        {"across-the-centre", Box({79, 0, 79}, {81, 1, 81}), 160},
        {"on-the-world-minimum", Box({0, 0, 5}, {1, 1, 6}), 160},
        {"outside-the-world", Box({500, 0, 500}, {501, 1, 501}), 160},
        {"a-point-inside", Box({15, 0, 15}, {15, 0, 15}), 10},
    };
    // Pointers are gathered before the build, since the cell is read from each object afterwards.
    std::vector<LevelObject*> objects;
    for (const Case& c : cases) objects.push_back(&object(c.name, c.box));
    root->Initialize();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_NE(objects[i]->Cell(), nullptr) << cases[i].name;
        EXPECT_EQ(CellSize(*objects[i]), cases[i].cellSize) << cases[i].name;
    }
}

// The far token is created first yet found last: a cell lists its own objects before those of its
// children, and the children follow in their fixed order. A mask matches on any shared bit, so
// mask 2 finds both 2 and 3. Mask 0 matches nothing, while -1 also takes an object whose own mask
// is 0.
TEST_F(LevelRootTest, QueriesFilterByBoxCategoryAndMaskInDepthFirstOrder) {
    at("token-far", 150, 150, "tokens", 1);
    at("token-near", 5, 5, "tokens", 1);
    at("plain", 6, 6);
    at("air", 15, 5, "check", 2);
    object("big", Box({70, 0, 70}, {90, 1, 90}), "tokens", 3);  // filed in the root
    root->Initialize();

    // Covers the two leaves holding the near token, the plain object and the air object. The box
    // filed in the root starts at 70, so it must be rejected by its own bounds although its cell
    // is visited.
    const QRTBounds nearCorner = Box({0, -1, 0}, {20, 2, 20});
    struct Case {
        std::vector<LevelObject*> found;
        Names_ expected;
    };
    const std::vector<Case> cases = {
        {root->Query(nearCorner), {"token-near", "plain", "air"}},
        {root->Query(nearCorner, "tokens"), {"token-near"}},
        {root->Query(nearCorner, 2), {"air"}},
        {root->Query(nearCorner, 0), {}},
        {root->Query("tokens"), {"big", "token-near", "token-far"}},
        {root->Query(2), {"big", "air"}},
        {root->Query(-1), {"big", "token-near", "plain", "air", "token-far"}},
        {root->Query("missing"), {}},
        {root->Query(Box({100, -1, 100}, {101, 2, 101})), {}},  // meets the big box's cell, not its box
        {root->Query(Box({89, -1, 89}, {100, 2, 100}), "tokens", 2), {"big"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Names(cases[i].found), cases[i].expected) << "case " << i;
}

// Once the query box contains a cell, the cell's objects are accepted as they are. The object at
// 500 is filed in the root, so it is returned although its box lies far from the query.
TEST_F(LevelRootTest, AQueryBoxHoldingTheWholeWorldTakesObjectsWithoutTestingTheirBoxes) {
    at("inside", 5, 5);
    at("outside", 500, 500);  // filed in the root
    root->Initialize();
    EXPECT_EQ(Names(root->Query(Box({-1, -11, -1}, {161, 11, 161}))), (Names_{"outside", "inside"}));
    // By category or mask alone the world box is the query box, which does not contain itself.
    EXPECT_EQ(Names(root->Query(-1)), (Names_{"inside"}));
}

// A cell counts the objects of its whole subtree, so one token in a leaf shows in five cells, from
// the leaf up to the root. A change of category or mask has to take the old values off that chain
// and add the new ones; otherwise a query by the old category could still find a count to follow.
TEST_F(LevelRootTest, CountsFollowAttachmentAndChangesOfCategoryAndMaskUpToTheRoot) {
    LevelObject& token = at("token", 5, 5, "a", 0b101);
    root->Initialize();
    // Walks from the token's present cell upwards on each call, so the list is right even after a
    // refiling.
    auto chain = [&] {
        std::vector<LevelCell*> cells;
        for (LevelCell* c = token.Cell(); c; c = c->Parent()) cells.push_back(c);
        return cells;
    };
    ASSERT_EQ(chain().size(), 5u);
    for (LevelCell* c : chain()) {
        EXPECT_EQ(c->CategoryCount("a"), 1);
        EXPECT_EQ(c->LayerBitCount(0), 1);
        EXPECT_EQ(c->LayerBitCount(1), 0);
        EXPECT_EQ(c->LayerBitCount(2), 1);
    }
    token.SetCategory("b");
    token.SetLayersMask(0b010);
    for (LevelCell* c : chain()) {
        EXPECT_EQ(c->CategoryCount("a"), 0);
        EXPECT_EQ(c->CategoryCount("b"), 1);
        EXPECT_EQ(c->LayerBitCount(0), 0);
        EXPECT_EQ(c->LayerBitCount(1), 1);
    }
    // The neighbouring quarter is not on the token's chain and must stay at 0.
    EXPECT_EQ(root->RootCell()->Children()[1]->CategoryCount("b"), 0);
    EXPECT_EQ(Names(root->Query("b")), (Names_{"token"}));
    EXPECT_TRUE(root->Query("a").empty());

    // A mask of every bit counts in all 32.
    token.SetLayersMask(-1);
    // Bit 31 is the sign bit of the mask, so this covers the case where the value is negative.
    EXPECT_EQ(root->RootCell()->LayerBitCount(31), 1);
    EXPECT_EQ(Names(root->Query(1 << 31)), (Names_{"token"}));
}

// The car's box reaches 1 unit each way. At x = 5 it spans 4 to 6 and fits the leaf 0 to 10; at x
// = 10 it spans 9 to 11 and only the parent, 0 to 20, holds it; at x = 15 it fits the second leaf.
// The parent's count is 1 at the end, because the car stayed within its subtree throughout.
TEST_F(LevelRootTest, MovingBetweenNeighbouringLeavesRefilesWithoutTouchingTheCommonAncestor) {
    auto& carObject = engine.createObject("car", &root->transform());
    carObject.transform().setPosition({5, 0, 15});
    carObject.addComponent<FollowingBox>();
    auto& car = carObject.addComponent<MovableLevelObject>("cars", 1);
    root->Initialize();
    LevelCell* first = car.Cell();
    ASSERT_EQ(CellSize(car), 10);
    LevelCell* common = first->Parent();
    // The numbers are copied out here because the car's matrix changes as the frames run. Elements
    // m30 to m32 hold the translation.
    const engine::Vec3 before = {car.LocalToWorld().m30, car.LocalToWorld().m31, car.LocalToWorld().m32};

    carObject.transform().setPosition({10, 0, 15});  // across the edge between the leaves: the parent
    frames(1);
    EXPECT_EQ(car.Cell(), common);
    carObject.transform().setPosition({15, 0, 15});
    frames(1);
    LevelCell* second = car.Cell();
    EXPECT_EQ(second->Parent(), common);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->CategoryCount("cars"), 0);
    EXPECT_EQ(second->CategoryCount("cars"), 1);
    EXPECT_EQ(common->CategoryCount("cars"), 1);
    EXPECT_TRUE(std::find(first->Objects().begin(), first->Objects().end(), &car) == first->Objects().end());
    // The matrices of the frame before are kept.
    EXPECT_EQ(before.x, 5.f);
    EXPECT_EQ(car.PrevLocalToWorld().m30, 10.f);
    EXPECT_EQ(car.LocalToWorld().m30, 15.f);
}

// Nobody calls Initialize on this object, so the frame has to do the filing. With no box component
// its bounds shrink to the point (55, 0, 55), which lies within the leaf 50 to 60 on both axes.
TEST_F(LevelRootTest, AMovableObjectCreatedLaterFilesItselfOnItsFirstFrame) {
    root->Initialize();
    auto& later = engine.createObject("later", &root->transform());
    later.transform().setPosition({55, 0, 55});
    auto& car = later.addComponent<MovableLevelObject>();
    frames(1);
    ASSERT_NE(car.Cell(), nullptr);
    EXPECT_EQ(CellSize(car), 10);
    EXPECT_EQ(car.Bounds().center(), QRTVector3(55, 0, 55));  // no renderer or collider: a point
}

// Each listener hears OnInit before any listener hears OnPostInit, so a post handler can count on
// the others having been initialised. The inactive object has no listener, but it is filed and
// queries return it.
TEST_F(LevelRootTest, InitializeSendsOnInitAsEachIsFiledThenOnPostInitAndFilesInactiveObjectsToo) {
    at("first", 5, 5).gameObject().addComponent<InitListener>();
    at("second", 25, 5).gameObject().addComponent<InitListener>();
    auto& hidden = at("hidden", 45, 5);
    hidden.gameObject().setActive(false);
    root->Initialize();
    EXPECT_EQ(initCalls, (std::vector<std::string>{"first.init", "second.init", "first.post", "second.post"}));
    EXPECT_NE(hidden.Cell(), nullptr);
    EXPECT_EQ(root->Query(-1).size(), 3u);

    root->Initialize();  // a second build files nobody twice
    EXPECT_EQ(root->Query(-1).size(), 3u);
}

// The collider is added first on purpose: the renderer's box must win by its source and not by the
// order of the components.
TEST_F(LevelRootTest, TheBoxComesFromARendererBeforeAColliderBeforeThePosition) {
    auto& both = engine.createObject("both", &root->transform());
    both.addComponent<FixedBox>(engine::WorldBounds::Source::Collider, engine::Aabb{{1, 0, 1}, {2, 1, 2}});
    both.addComponent<FixedBox>(engine::WorldBounds::Source::Renderer, engine::Aabb{{3, 0, 3}, {4, 1, 4}});
    auto& withBoth = both.addComponent<LevelObject>();
    auto& bare = engine.createObject("bare", &root->transform());
    bare.transform().setPosition({7, 1, 8});
    auto& withNone = bare.addComponent<LevelObject>();
    root->Initialize();
    EXPECT_EQ(withBoth.Bounds(), Box({3, 0, 3}, {4, 1, 4}));
    EXPECT_EQ(withNone.Bounds(), Box({7, 1, 8}, {7, 1, 8}));
    EXPECT_EQ(withNone.LocalToWorld().position(), QRTVector3(7, 1, 8));
}

// The new box starts at 151, inside the leaf 150 to 160, so the token passes from the first
// quarter to the third, and the counts of both must follow. Destroying the object must also lower
// the root's count.
TEST_F(LevelRootTest, SettingTheBoxRefilesAndADestroyedObjectLeavesTheIndex) {
    LevelObject& token = at("token", 5, 5, "tokens");
    root->Initialize();
    token.SetBounds(Box({151, 0, 151}, {152, 1, 152}));
    EXPECT_EQ(token.Cell()->Bounds().min.x, 150.f);
    EXPECT_EQ(root->RootCell()->Children()[0]->CategoryCount("tokens"), 0);
    EXPECT_EQ(root->RootCell()->Children()[2]->CategoryCount("tokens"), 1);

    engine.destroyImmediate(token.gameObject());
    EXPECT_TRUE(root->Query("tokens").empty());
    EXPECT_EQ(root->RootCell()->CategoryCount("tokens"), 0);
}

// The root is registered before Initialize runs. An object can outlive the root that filed it, so
// the root has to clear the object's cell pointer on destruction, or the pointer would dangle.
TEST_F(LevelRootTest, DestroyingTheRootReleasesItsObjectsAndItsRegistration) {
    EXPECT_EQ(LevelRoot::Instance(), root);
    auto& outsider = engine.createObject("outsider").addComponent<LevelObject>();
    root->Initialize();
    outsider.Initialize();  // filed, though not below the root
    EXPECT_NE(outsider.Cell(), nullptr);
    engine.destroyImmediate(root->gameObject());
    EXPECT_EQ(LevelRoot::Instance(), nullptr);
    EXPECT_EQ(outsider.Cell(), nullptr);
}

}  // namespace
