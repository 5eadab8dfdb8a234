/*
 * Drives a two-row rank display through its public calls and checks what ends up in the texts,
 * colours and active flags of the row objects. The fixture builds the rows, the swap clip and then
 * the component, and the checks find each child by its path below the component, so the object
 * names used here matter. The swap test steps frames by hand and reads the outcome from the rows
 * and from the shared progression object, which counts finished swaps.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "SharedUIWorld.h"
#include "game/ui/shared/UIIngameRanks.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace shared_ui_test;
using Position = UIIngameRanks::Position;

class IngameRanksTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        Built(Object("Ranks"), [&](engine::GameObject& box) {
            for (const char* rowName : {"focus_rank", "new_rank"}) {
                auto& row = Object(rowName, &box);
                row.transform().setLocalPosition({0, rowName[0] == 'f' ? 0.0f : -1.0f, 0});
                for (const char* text : {"tfRank", "tfName", "tfMeters"}) Text(text, row);
                Object("fb_user", &row).addComponent<engine::render::SpriteRenderer>();
                Object("frame_avatar_facebook", &row).addComponent<engine::render::SpriteRenderer>().setColor(kFrame);
            }
            auto clip = std::make_shared<engine::render::AnimationClip>("RankSwap");
            // The last key puts the row one unit above its start, so finding focus_rank at the
            // origin after the swap means that it was put back.
            clip->track(engine::render::AnimatedProperty::LocalPosition, "focus_rank").key(0, engine::Vec3{0, 0, 0}).key(1, engine::Vec3{0, 1, 0});
            auto& animation = box.addComponent<engine::render::Animation>();
            animation.playAutomatically = false;
            animation.addClip(clip);
            ranks = &box.addComponent<UIIngameRanks>();
        });
    }
    // The row and text must be names built in SetUp, because the lookup result is dereferenced
    // directly.
    UITextField& RowText(const char* row, const char* text) const {
        return *ranks->transform().find(std::string(row) + "/" + text)->gameObject().getComponent<UITextField>();
    }
    engine::render::SpriteRenderer& RowSprite(const char* row, const char* sprite) const {
        return *ranks->transform().find(std::string(row) + "/" + sprite)->gameObject().getComponent<engine::render::SpriteRenderer>();
    }

    static constexpr engine::render::Color kFrame{1, 0, 0, 1};
    UIIngameRanks* ranks = nullptr;
};

struct NameCase {
    std::string name;
    std::string shown;
};

// Length is counted in code points, not bytes: the Japanese name has 19 of them in 57 bytes and
// keeps 17 before the dots. A name of 18 stays whole, so a cut drops at least two.
TEST_F(IngameRanksTest, NamesAreShownAsTheyAreAndCutAfterSeventeenCodePoints) {
    const NameCase cases[] = {
        {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},      // 18: whole
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQ..."},   // 19: cut
        {"ÅÄÖÅÄÖÅÄÖÅÄÖÅÄÖÅÄ", "ÅÄÖÅÄÖÅÄÖÅÄÖÅÄÖÅÄ"},      // 18 code points, 36 bytes: whole
        {"日本語日本語日本語日本語日本語日本語日", "日本語日本語日本語日本語日本語日本..."},
        {"yes", "yes"},  // a translation key, but a player's name
        {"", ""},
    };
    for (const NameCase& c : cases) {
        // The cases all write to the same row, so the last one also checks that an empty name
        // clears the "yes" left before it.
        ranks->SetRank(Position::Focus, 4, c.name, 0, {});
        EXPECT_EQ(RowText("focus_rank", "tfName").text, c.shown) << c.name;
    }
}

TEST_F(IngameRanksTest, RanksAndMetersAreWrittenInFull) {
    // The widening comes before the addition, which would overflow in 32 bits. 2147483647 + 10
    // prints correctly only if the rank stays wide all the way to the text.
    const std::int64_t rank = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 10;
    ranks->SetRank(Position::Enter, rank, "Ana", 12345, {});
    EXPECT_EQ(RowText("new_rank", "tfRank").text, "2147483657");
    EXPECT_EQ(RowText("new_rank", "tfMeters").text, "12,345 " + Translated("meters_short"));
    ranks->UpdateMeters(Position::Enter, 7);
    EXPECT_EQ(RowText("new_rank", "tfMeters").text, "7 " + Translated("meters_short"));
    ranks->HideMeters(Position::Enter);
    EXPECT_FALSE(RowText("new_rank", "tfMeters").gameObject().activeSelf());
    ranks->HideRank(Position::Focus);
    EXPECT_FALSE(ranks->transform().find("focus_rank")->gameObject().activeSelf());
    ranks->ShowRank(Position::Focus);
    ranks->ShowMeters(Position::Enter);
    // activeInHierarchy also requires the parent row to be active, which activeSelf would not
    // show.
    EXPECT_TRUE(RowText("new_rank", "tfMeters").gameObject().activeInHierarchy());
}

TEST_F(IngameRanksTest, TheSwapCrossFadesTheRowsAndHandsBackToTheChase) {
    ranks->PlayTransitionAnimation();
    EXPECT_FLOAT_EQ(RowText("new_rank", "tfName").color.a, 0);
    frames(31);  // half of the one-second clip
    // Halfway, the row fading out and the row fading in meet at 0.5, so one expected value fits
    // both.
    for (const char* row : {"focus_rank", "new_rank"}) {
        EXPECT_NEAR(RowText(row, "tfRank").color.a, 0.5f, 0.02f) << row;
        EXPECT_NEAR(RowSprite(row, "fb_user").color().a, 0.5f, 0.02f) << row;
    }
    EXPECT_EQ(RowSprite("focus_rank", "frame_avatar_facebook").color().r, kFrame.r) << "the frame keeps its colour";
    EXPECT_EQ(progression.swapsFinished, 0);

    // Together with the 31 frames above this makes 71, beyond the 60 that the clip lasts at 60
    // frames a second.
    frames(40);
    EXPECT_FALSE(ranks->IsPlayingAnimation());
    EXPECT_EQ(progression.swapsFinished, 1);
    EXPECT_EQ(ranks->transform().find("focus_rank")->localPosition(), engine::Vec3(0, 0, 0));
    for (const char* row : {"focus_rank", "new_rank"}) EXPECT_FLOAT_EQ(RowText(row, "tfMeters").color.a, 1) << row;
}

}  // namespace
