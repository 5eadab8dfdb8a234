/*
 * Hands out category numbers in order of first use from one table shared by the whole process;
 * numbers are never reused.
 */
#include "core/level/CategoryIds.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace QRT::Level {
namespace {

struct Table {
    // The map's keys are views into these strings. A deque leaves its elements in place when it
    // grows at the end, so the views stay valid.
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, int> ids{{names.front(), 0}};
};

Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

int CategoryId(std::string_view name) {
    Table& t = table();
    if (auto found = t.ids.find(name); found != t.ids.end()) return found->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

int FindCategoryId(std::string_view name) {
    const Table& t = table();
    auto found = t.ids.find(name);
    return found == t.ids.end() ? -1 : found->second;
}

}  // namespace QRT::Level
