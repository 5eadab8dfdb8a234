/*
 * Checks two widgets that show which page of a set is current: a centred row of dots with one
 * highlighted, and a row of marks rebuilt for each showing. Both fixtures make an inactive
 * template object, hand it to the widget as its prefab and read the result back from the copies
 * the widget lists. Expected positions are worked out from the spacing and the number of pages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "game/ui/widgets/UIMark.h"
#include "game/ui/widgets/UIPageIndicators.h"
#include "game/ui/widgets/UIPageMarks.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::render::Color;
using engine::render::SpriteRenderer;

class PageIndicators : public testing_support::EngineTest {
protected:
    void SetUp() override {
        auto& dot = engine.createObject("dot");
        dot.addComponent<SpriteRenderer>();
        dot.setActive(false);  // a template: only its copies show
        auto& object = engine.createObject("Indicators");
        // Away from the origin, so a mix-up of local and world positions shows in the centring
        // test.
        object.transform().setPosition({2, -1, 0});
        indicators = &object.addComponent<UIPageIndicators>();
        indicators->indicatorPrefab = &dot;
    }

    std::vector<float> DotXs() const {
        std::vector<float> xs;
        // Relative to the offset node, so the first dot is at 0 whatever the length of the row.
        for (const auto& dot : indicators->Indicators()) xs.push_back(dot->transform().localPosition().x);
        return xs;
    }
    static bool IsSelected(const SpriteRenderer& dot) {
        // Colour and size must both match. A dot with just one of them right counts as neither
        // selected nor normal.
        return dot.color() == Color::white() && dot.transform().localScale().x == 1.f;
    }
    static bool IsNormal(const SpriteRenderer& dot) {
        return dot.color() == Color(1, 1, 1, 0.5f) && dot.transform().localScale().x == 0.7f;
    }
    std::vector<bool> Selection() const {
        std::vector<bool> selected;
        for (const auto& dot : indicators->Indicators()) {
            // Catches half-updated dots, which would otherwise pass as unselected in the returned
            // list.
            EXPECT_TRUE(IsSelected(*dot) || IsNormal(*dot));
            selected.push_back(IsSelected(*dot));
        }
        return selected;
    }

    UIPageIndicators* indicators = nullptr;
};

TEST_F(PageIndicators, ThreeDotsAreCentredUnderTheWidget) {
    indicators->InitIndicators(3);
    ASSERT_NE(indicators->OffsetNode(), nullptr);
    // Three dots 0.35 apart span 0.7, so the node moves left by half of that. The middle dot then
    // lies at -0.35 + 0.35 = 0 from the widget, which is world x 2.
    EXPECT_FLOAT_EQ(indicators->OffsetNode()->transform().localPosition().x, -0.35f);
    const std::vector<float> xs = DotXs();
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_FLOAT_EQ(xs[0], 0);
    EXPECT_FLOAT_EQ(xs[1], 0.35f);
    EXPECT_FLOAT_EQ(xs[2], 0.7f);
    const engine::Vec3 middle = indicators->Indicators()[1]->transform().position();
    EXPECT_NEAR(middle.x, 2, 1e-5f);
    EXPECT_NEAR(middle.y, -1, 1e-5f);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));  // all start unselected
    for (const auto& dot : indicators->Indicators()) EXPECT_TRUE(dot->gameObject().activeInHierarchy());
}

TEST_F(PageIndicators, SelectingMovesTheHighlightAndEnablingRestoresIt) {
    indicators->InitIndicators(4);
    indicators->SetSelected(2);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, true, false}));
    indicators->SetSelected(0);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, false}));
    indicators->SetSelected(7);  // outside the row
    // The request is ignored and not clamped; clamping to the four dots would have given 3.
    EXPECT_EQ(indicators->SelectedId(), 0);

    // Leaves dot 3 white but at the small size, a state that Selection() reports as a failure
    // unless enabling repairs it.
    indicators->Indicators()[3]->setColor(Color::white());  // disturbed while hidden
    indicators->gameObject().setActive(false);
    indicators->gameObject().setActive(true);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(PageIndicators, ReinitialisingRemovesEveryOldDotAtOnce) {
    indicators->InitIndicators(5);
    indicators->SetSelected(4);
    // A copy of the references, because the widget's own list is replaced by the next call.
    std::vector<engine::Ref<SpriteRenderer>> old = indicators->Indicators();
    indicators->InitIndicators(2);
    for (const auto& dot : old) EXPECT_FALSE(dot);  // gone now, not at the end of the frame
    EXPECT_EQ(indicators->OffsetNode()->transform().childCount(), 2);
    // Two dots span 0.35, half of which is 0.175.
    EXPECT_FLOAT_EQ(indicators->OffsetNode()->transform().localPosition().x, -0.175f);
    // The id returns to 0 although no dot is highlighted yet; the highlight comes with the next
    // SetSelected.
    EXPECT_EQ(indicators->SelectedId(), 0);
    EXPECT_EQ(indicators->CurrentPagesNum(), 2);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false}));
}

class PageMarks : public testing_support::EngineTest {
protected:
    void SetUp() override {
        auto& mark = engine.createObject("mark");
        // The child names matter: Shown() looks up "active" by name.
        engine.createObject("active", &mark.transform());
        engine.createObject("inactive", &mark.transform());
        mark.addComponent<UIMark>();
        mark.setActive(false);
        marks = &engine.createObject("Marks").addComponent<UIPageMarks>();
        marks->markPrefab = &mark;
    }
    // Whether each mark shows its children.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& mark : marks->Marks())
            shown.push_back(mark->transform().find("active")->gameObject().activeSelf());
        return shown;
    }

    UIPageMarks* marks = nullptr;
};

TEST_F(PageMarks, ShowingMarksBuildsTheRowWithTheCurrentPageActive) {
    marks->ShowMarks(3, 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    const float w = 26;
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(marks->Marks()[i]->transform().position().x, w * 3 * 0.5f + w * 2 * 0.5f + w * i);
    EXPECT_EQ(marks->transform().childCount(), 3);
}

TEST_F(PageMarks, ShowingAgainReplacesTheOldRow) {
    marks->ShowMarks(4, 3);
    marks->ShowMarks(2, 0);
    // Read with no frame in between, so the four old marks must already have left the parent.
    EXPECT_EQ(marks->transform().childCount(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
}

TEST_F(PageMarks, NoPagesOrANegativePageWarnAndBuildNothing) {
    testing_support::LogCapture log;
    marks->ShowMarks(0, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Impossible to set marks with number of page = 0"));
    marks->ShowMarks(3, -1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "WARNING: currentPage can't be < 0"));
    // Neither refused call may leave a partial row, either in the list or below the widget.
    EXPECT_TRUE(marks->Marks().empty());
    EXPECT_EQ(marks->transform().childCount(), 0);
}

}  // namespace
