/*
 * Builds a row of marks from a template and activates the one for the current page. ShowMarks
 * checks its arguments, rebuilds the row and then sets the page, in that order because new marks
 * start inactive. The list of marks drives both the switching and the removal of the old row.
 */
#include "game/ui/widgets/UIPageMarks.h"

#include "game/ui/widgets/UIMark.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void UIPageMarks::ShowMarks(int pagesNumber, int currentPage) {
    if (pagesNumber <= 0) {
        engine::logWarning("Impossible to set marks with number of page = 0");
        return;
    }
    if (currentPage < 0) {
        engine::logWarning("WARNING: currentPage can't be < 0");
        return;
    }
    CreateMarks(pagesNumber);
    SetPageMark(currentPage);
}

void UIPageMarks::CreateMarks(int marksNumber) {
    // The old row goes before the template is checked, so a missing template leaves an empty row
    // rather than a stale one.
    DestroyMarks();
    if (!markPrefab) {
        engine::logWarning("UIPageMarks on ", gameObject().name(), ": no mark template, no marks");
        return;
    }
    const float w = markWidth;
    const auto n = static_cast<float>(marksNumber);
    for (int i = 0; i < marksNumber; ++i) {
        engine::GameObject& copy = engine::instantiate(*markPrefab, &transform());
        auto* mark = copy.getComponent<UIMark>();
        if (!mark) {
            engine::logError("UIPageMarks on ", gameObject().name(), ": the mark template has no UIMark");
            // The copy has not joined the list, so DestroyMarks would miss it; marks made before
            // it stay.
            engine::Engine::current().destroyImmediate(copy);
            return;
        }
        // With width 26 and three marks the first x is 39 + 26 = 65, and the next ones are 91 and
        // 117.
        copy.transform().setPosition({w * n * 0.5f + w * (n - 1) * 0.5f + w * static_cast<float>(i), 0, 0});
        copy.setActive(true);
        mark->SetMarkActive(false);
        marks.emplace_back(mark);
    }
}

void UIPageMarks::SetPageMark(int page) {
    // Clearing the whole row first means at most one mark is active afterwards, whichever was
    // active before.
    for (const auto& mark : marks)
        if (mark) mark->SetMarkActive(false);
    if (page >= 0 && page < static_cast<int>(marks.size()) && marks[static_cast<std::size_t>(page)])
        marks[static_cast<std::size_t>(page)]->SetMarkActive(true);
}

void UIPageMarks::DestroyMarks() {
    for (const auto& mark : marks)
        if (mark) engine::Engine::current().destroyImmediate(mark->gameObject());
    marks.clear();
}
