#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class UIMark;

// A row of page marks with one of them active.
class UIPageMarks : public engine::Component {
public:
    static void describe(auto& c) { c.reference(&UIPageMarks::markPrefab); }

    // Scene data: the mark template, an object with a UIMark.
    engine::Ref<engine::GameObject> markPrefab;
    float markWidth = 26;

    // Builds pagesNumber marks and activates the current page's; warns and does nothing when
    // there are no pages or the page is negative.
    void ShowMarks(int pagesNumber, int currentPage);
    // A new row of inactive marks in place of the old one.
    void CreateMarks(int marksNumber);
    // A page outside the row leaves every mark inactive.
    void SetPageMark(int page);

    const std::vector<engine::Ref<UIMark>>& Marks() const { return marks; }

private:
    void DestroyMarks();

    std::vector<engine::Ref<UIMark>> marks;
};
