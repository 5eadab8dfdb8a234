#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// Logs the first few warnings of each kind and counts the rest, so that a damaged document
// cannot flood the log: summarise() (also run on destruction) writes one line per kind that had
// more. A quiet tally only counts.
class WarningTally {
public:
    static constexpr std::size_t shownPerKind = 5;

    explicit WarningTally(std::string source, bool quiet = false);
    ~WarningTally();
    WarningTally(const WarningTally&) = delete;
    WarningTally& operator=(const WarningTally&) = delete;

    // `kind` names the warning's sort ("repeated key"); `message` is the full line.
    void warn(std::string_view kind, const std::string& message);
    std::size_t Count(std::string_view kind) const;
    void summarise();

private:
    std::string source_;
    bool quiet_;
    std::unordered_map<std::string, std::size_t> counts_;
};
