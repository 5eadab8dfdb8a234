/*
 * Counts warnings by kind and logs those within the limit as they come. The totals of the rest are
 * held until summarise, which the destructor also runs.
 */
#include "data/WarningTally.h"

#include <utility>

#include "platform/engine/Log.h"

WarningTally::WarningTally(std::string source, bool quiet) : source_(std::move(source)), quiet_(quiet) {}

WarningTally::~WarningTally() { summarise(); }

void WarningTally::warn(std::string_view kind, const std::string& message) {
    auto count = counts_.find(std::string(kind));
    if (count == counts_.end()) count = counts_.emplace(std::string(kind), 0).first;
    // Counting comes first, so Count includes quiet and unshown warnings; the sixth of a kind is
    // the first held back.
    if (++count->second <= shownPerKind && !quiet_) engine::logWarning(source_, ": ", message);
}

std::size_t WarningTally::Count(std::string_view kind) const {
    const auto count = counts_.find(std::string(kind));
    return count == counts_.end() ? 0 : count->second;
}

void WarningTally::summarise() {
    for (const auto& [kind, count] : counts_) {
        if (count > shownPerKind && !quiet_)
            engine::logWarning(source_, ": ", count - shownPerKind, " more warnings of the kind \"", kind,
                               "\" not shown (", count, " in all)");
    }
    // Keeps the destructor from repeating the summary, and gives each kind a fresh allowance if
    // the tally is used again.
    counts_.clear();
}
