/*
 * Checks how a road piece turns world points into track coordinates and back, and how the
 * containers around pieces build on that. TokenTest makes the pieces, straight or curved, and its
 * helpers wrap the two conversions so that each test can compare plain numbers. Later tests string
 * pieces into a TrackBranch, link them for TokensManager to search, and register one in a level
 * for a search without a start piece. The last test follows a marker's pixel on the map through a
 * message listener.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "EngineFixture.h"
#include "core/level/LevelObject.h"
#include "core/level/LevelRoot.h"
#include "game/run/Token.h"
#include "game/run/TokensManager.h"
#include "game/run/TrackBranch.h"
#include "game/run/TrackMap.h"
#include "game/run/TrackMapMarker.h"
#include "platform/engine/Engine.h"

namespace {

using QRT::Math::QRTVector3;
using QRT::Racing::TrackBranch;

class TokenTest : public testing_support::EngineTest {
protected:
    // Makes a new object on every call, so a test may hold several pieces at once. A piece begins
    // at its object's position and runs along its local +z; yaw is in degrees.
    Token& Straight(float length, float width, engine::Vec3 at = {}, float yaw = 0) {
        auto& object = engine.createObject("piece");
        object.transform().setPosition(at);
        object.transform().setLocalEulerAngles({0, yaw, 0});
        auto& token = object.addComponent<Token>();
        token.type = Token::TokenType::Rect;
        token.lengthOrRadius = length;
        token.width = width;
        return token;
    }
    // Starts from a straight of length 0 and then changes its type. The shared field
    // lengthOrRadius holds the radius from then on, and the length follows from radius and angle.
    Token& Arc(float radius, float angle, float dir, float width, engine::Vec3 at = {}, float yaw = 0) {
        Token& token = Straight(0, width, at, yaw);
        token.type = Token::TokenType::Curve;
        token.lengthOrRadius = radius;
        token.arcAngle = angle;
        token.curveDir = dir;
        return token;
    }
    // Returns longitudinal, 0 at the start and 1 at the end, then trasversal, -1 to 1 from edge to
    // edge with 0 on the centre line.
    static std::pair<float, float> Coordinates(const Token& token, QRTVector3 world) {
        float longitudinal = 0, trasversal = 0;
        token.WorldToToken(world, longitudinal, trasversal);
        return {longitudinal, trasversal};
    }
    static QRTVector3 World(const Token& token, float longitudinal, float trasversal) {
        QRTVector3 pos, tang;
        token.TokenToWorld(longitudinal, trasversal, pos, tang);
        return pos;
    }
};

TEST_F(TokenTest, StraightPieceCoordinatesRunFromStartToEndAndEdgeToEdge) {
    Token& piece = Straight(20, 10);
    auto [endL, endT] = Coordinates(piece, {0, 0, 20});
    EXPECT_NEAR(endL, 1, 1e-5f);
    EXPECT_NEAR(endT, 0, 1e-5f);
    // The width of 10 puts the edge 5 from the centre line, so x = 5 gives 5 / 5 = 1.
    auto [edgeL, edgeT] = Coordinates(piece, {5, 0, 0});
    EXPECT_NEAR(edgeL, 0, 1e-5f);
    EXPECT_NEAR(edgeT, 1, 1e-5f);
    EXPECT_FLOAT_EQ(piece.Length(), 20);
}

TEST_F(TokenTest, ArcLengthAndItsMiddleLieOnTheCentreLineCircle) {
    Token& arc = Arc(50, 90, 1, 10);
    // A quarter circle of radius 50: 50 * pi / 2 = 78.54.
    EXPECT_NEAR(arc.Length(), 78.54f, 0.01f);
    const QRTVector3 centre = arc.Center();
    const QRTVector3 middle = World(arc, 0.5f, 0);
    const QRTVector3 fromCentre = middle - centre;
    EXPECT_NEAR(fromCentre.magnitude(), 50, 1e-3f);
    // The piece starts at the origin, so this is the angle swept from start to middle: half of 90
    // degrees.
    EXPECT_NEAR(QRTVector3::Angle(QRTVector3(0, 0, 0) - centre, fromCentre), 45, 1e-2f);
    // A new length changes the angle and leaves the radius: 39.27 / 50 = 0.785 rad, which is 45
    // degrees.
    arc.SetLength(arc.Length() / 2);
    EXPECT_NEAR(arc.arcAngle, 45, 1e-3f);
}

// Track and world coordinates are inverse to each other on the road surface, wherever the piece lies.
TEST_F(TokenTest, TrackAndWorldCoordinatesRoundTrip) {
    struct Case {
        const char* name;
        bool arc;
        float dir;
        engine::Vec3 at;
        float yaw;
    };
    const Case cases[] = {
        {"straight at the origin", false, 1, {0, 0, 0}, 0},
        {"straight moved and turned", false, 1, {30, 2, -40}, 35},
        {"left arc", true, 1, {0, 0, 0}, 0},
        {"right arc moved and turned", true, -1, {-12, 0, 80}, -70},
    };
    for (const Case& c : cases) {
        // Straights ignore dir. The pieces of earlier cases stay in the engine, which does no harm
        // here because each conversion asks one piece alone.
        Token& piece = c.arc ? Arc(40, 60, c.dir, 12, c.at, c.yaw) : Straight(25, 12, c.at, c.yaw);
        for (float longitudinal : {0.0f, 0.3f, 0.75f, 1.0f})
            for (float trasversal : {-1.0f, -0.4f, 0.0f, 0.9f}) {
                auto [l, t] = Coordinates(piece, World(piece, longitudinal, trasversal));
                EXPECT_NEAR(l, longitudinal, 1e-3f) << c.name;
                EXPECT_NEAR(t, trasversal, 1e-3f) << c.name;
            }
    }
}

TEST_F(TokenTest, BoundsContainTheWholeSurfaceOfAnArc) {
    // At 170 degrees the arc bulges past the line between its ends, so a box made from the end
    // points alone would fail.
    Token& arc = Arc(30, 170, -1, 14, {5, 0, 5}, 20);
    const auto box = arc.ComputeBounds();
    for (int i = 0; i <= 200; ++i)
        for (float side : {-1.0f, 1.0f}) {
            // Both edges are sampled at 201 places, since the extremes lie on the edges and not on
            // the centre line.
            const QRTVector3 p = World(arc, static_cast<float>(i) / 200.0f, side);
            EXPECT_GE(p.x, box.min.x - 1e-3f);
            EXPECT_LE(p.x, box.max.x + 1e-3f);
            EXPECT_GE(p.z, box.min.z - 1e-3f);
            EXPECT_LE(p.z, box.max.z + 1e-3f);
        }
}

TEST_F(TokenTest, BranchAddsUpLengthsAndKeepsIndicesWhenItsFrontIsDropped) {
    TrackBranch branch;
    branch.startLength = 100;
    Token& a = Straight(20, 10);
    Token& b = Straight(30, 10);
    Token& c = Straight(10, 10);
    for (Token* piece : {&a, &b, &c}) branch.AddToken(*piece);
    EXPECT_FLOAT_EQ(branch.Length(), 60);
    EXPECT_EQ(branch.Count(), 3);
    EXPECT_EQ(c.TrackBranch(), &branch);
    EXPECT_EQ(c.TrackBranchIndex(), 2);
    // 100 for the branch start, 20 + 30 for the pieces before c, and half of c's 10: 155.
    EXPECT_FLOAT_EQ(branch.GetTrackPosition(c, 0.5f), 155);

    // The argument is the index of the first piece to keep, not a number to remove from what is
    // left. Dropped indices answer null while later ones stay valid.
    branch.DropFront(2);
    EXPECT_EQ(branch[0], nullptr);
    EXPECT_EQ(branch[2], &c);
    EXPECT_EQ(branch.FirstIndex(), 2);
    // Dropped pieces still count towards positions: 100 + 60 at the end of c.
    EXPECT_FLOAT_EQ(branch.GetTrackPosition(c, 1), 160);

    // A long run through a short window reuses its storage.
    for (int i = 0; i < 1000; ++i) {
        branch.AddToken(a);
        // Keeps the last two pieces each time. Count and length go on growing, to 3 + 1000 pieces
        // and 60 + 1000 * 20 = 20060.
        branch.DropFront(branch.Count() - 2);
    }
    EXPECT_EQ(branch.Count(), 1003);
    EXPECT_EQ(branch[1002], &a);
    EXPECT_FLOAT_EQ(branch.Length(), 20060);
}

TEST_F(TokenTest, TokensManagerFindsThePiecesHoldingAPoint) {
    Token& first = Straight(20, 10, {0, 0, 0});
    Token& second = Straight(20, 10, {0, 0, 20});
    Token& third = Straight(20, 10, {0, 0, 40});
    // Links are set in both directions, because the searches below start from either end of the
    // road.
    first.nextLinks.emplace_back(second);
    second.prevLinks.emplace_back(first);
    second.nextLinks.emplace_back(third);
    third.prevLinks.emplace_back(second);
    auto& manager = engine.createObject("tokens").addComponent<TokensManager>();
    EXPECT_EQ(manager.Tokens().size(), 3u);

    TokensManager::TokenHit hit;
    // z = 50 lies halfway through the third piece (40 to 60), and x = 2.5 is half of the 5 to its
    // edge.
    ASSERT_TRUE(manager.GetToken({2.5f, 0, 50}, &first, hit));
    EXPECT_EQ(hit.token, &third);
    EXPECT_NEAR(hit.longitudinal, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.trasversal, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.position.z, 50, 1e-4f);

    // A point on the seam belongs to both pieces.
    EXPECT_EQ(manager.GetTokens({0, 0, 20}, &third).size(), 2u);
    EXPECT_FALSE(manager.GetToken({8, 0, 30}, &first, hit));  // beside the road
    EXPECT_TRUE(manager.GetTokens({0, 0, 30}).empty());      // no start piece, no level root

    TrackBranch branch;
    branch.mask = 2;
    // Adding the piece makes the branch its owner, which is how the search can reach the mask.
    branch.AddToken(second);
    // The last argument is a bit mask. -1 has every bit set and accepts branch mask 2, while 1
    // shares no bit with 2.
    EXPECT_EQ(manager.GetTokens({0, 0, 30}, &first, &branch, false, -1).size(), 1u);
    EXPECT_TRUE(manager.GetTokens({0, 0, 30}, &first, nullptr, false, 1).empty());  // the branch mask filters it out
}

TEST_F(TokenTest, TokensManagerStartsFromTheLevelsTokenObjects) {
    auto& level = engine.createObject("level");
    auto& root = level.addComponent<LevelRoot>();
    root.worldBoundsMin = {-100, -10, -100};
    root.worldBoundsMax = {100, 10, 100};
    auto& object = engine.createObject("piece", &level.transform());
    auto& piece = object.addComponent<Token>();
    piece.lengthOrRadius = 20;
    piece.width = 10;
    object.addComponent<LevelObject>("tokens");
    root.Initialize();  // "OnInit" gives the level object the piece's box
    // Created once the level is initialized. The search below gets no start piece, so it depends
    // on the level's "tokens" objects.
    auto& manager = engine.createObject("tokens").addComponent<TokensManager>();
    TokensManager::TokenHit hit;
    ASSERT_TRUE(manager.GetToken({1, 0, 10}, hit));
    EXPECT_EQ(hit.token, &piece);
}

class MapPositions : public engine::Component {
public:
    // Ties the message name to the private handler.
    static void describe(auto& c) { c.message("OnMapPosChanged", &MapPositions::OnMapPosChanged); }
    std::vector<std::pair<int, int>> received;

private:
    void OnMapPosChanged(std::pair<int, int> pixel) { received.push_back(pixel); }
};

TEST_F(TokenTest, MapMarkerSendsItsPixelOnlyWhenItChanges) {
    auto& mapObject = engine.createObject("map");
    auto& map = mapObject.addComponent<TrackMap>();
    // Centre and size: the map spans -40 to 60 on both axes, so the marker at 10 is in the middle,
    // at 0.5 * 256 = 128.
    map.bounds = QRT::Math::QRTBounds({10, 0, 10}, {100, 10, 100});
    map.imageWidth = map.imageHeight = 256;
    auto& markerObject = engine.createObject("marker");
    markerObject.transform().setPosition({10, 0, 10});
    auto& positions = markerObject.addComponent<MapPositions>();
    markerObject.addComponent<TrackMapMarker>().map = &map;
    // Three frames without movement must give one message, not three.
    frames(3);
    ASSERT_EQ(positions.received.size(), 1u);
    EXPECT_EQ(positions.received[0], std::make_pair(128, 128));
    markerObject.transform().setPosition({60, 0, 60});  // the map's far corner: right edge, top row
    frames(1);
    ASSERT_EQ(positions.received.size(), 2u);
    // Pixel rows count down from the top, so the largest z gives 0. The column reaches the full
    // width, 256, rather than stopping at 255.
    EXPECT_EQ(positions.received[1], std::make_pair(256, 0));
}

}  // namespace
