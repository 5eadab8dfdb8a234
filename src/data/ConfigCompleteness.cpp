/*
 * Walks the built-in tree and the candidate side by side and returns a sentence about the first
 * gap met. whatIsMissing keeps a stack of matched node pairs; for a pair it first compares
 * attributes, then finds a partner for every built-in child and pushes the new pairs. The built-in
 * value decides what is expected of the candidate's, and whatever the candidate holds beyond the
 * built-in one is ignored.
 */
#include "data/ConfigCompleteness.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace configuration {
namespace {

using QRT::XML::XMLNode;

// The numbers of a value that is a number or a comma-separated list of them; nothing otherwise.
std::optional<std::vector<float>> numbersOf(std::string_view text) {
    std::vector<float> numbers;
    while (true) {
        const std::size_t comma = text.find(',');
        try {
            numbers.push_back(QRT::XML::parseFloat(text.substr(0, comma)));
        } catch (const QRT::XML::XMLError&) {
            // One bad piece makes the whole value count as text, so "1,abc" gives nothing rather
            // than a list of one.
            return std::nullopt;
        }
        if (comma == std::string_view::npos) return numbers;
        text.remove_prefix(comma + 1);
    }
}

std::string describe(const XMLNode& element) {
    std::string text = "\"" + element.tagName + "\"";
    if (const std::string* id = element.findAttribute("id")) text += " id \"" + *id + "\"";
    return text;
}

std::string valueProblem(const XMLNode& element, const std::string& name, std::string_view builtInValue,
                         std::string_view value) {
    const auto expected = numbersOf(builtInValue);
    // A built-in value that is plain text accepts any text from the candidate.
    if (!expected) return {};
    const auto numbers = numbersOf(value);
    if (!numbers) return describe(element) + " \"" + name + "\" is no number";
    // The sign rule covers the list as a whole: a built-in "-1,2" lets every candidate number be
    // negative, while "1,2" lets none. List lengths are not compared.
    const bool mayBeNegative = std::any_of(expected->begin(), expected->end(), [](float n) { return n < 0.f; });
    for (const float number : *numbers) {
        if (!std::isfinite(number) || (number < 0.f && !mayBeNegative))
            return describe(element) + " \"" + name + "\" is out of range";
    }
    return {};
}

std::string attributesProblem(const XMLNode& candidate, const XMLNode& builtIn) {
    for (const auto& [name, builtInValue] : builtIn.attributes) {
        const std::string* value = candidate.findAttribute(name);
        if (value == nullptr) return describe(builtIn) + " lacks \"" + name + "\"";
        if (std::string problem = valueProblem(builtIn, name, builtInValue, *value); !problem.empty()) return problem;
    }
    return {};
}

// Children are matched by tag and id, or by tag and how many of that tag came before.
std::string childKey(const XMLNode& child, std::unordered_map<std::string, int>& seenPerTag) {
    // The "#" keeps an id of 0 ("car\n#0") apart from the first child without an id ("car\n0").
    // Children with an id do not advance the count.
    if (const std::string* id = child.findAttribute("id")) return child.tagName + "\n#" + *id;
    return child.tagName + "\n" + std::to_string(seenPerTag[child.tagName]++);
}

}  // namespace

std::string whatIsMissing(const XMLNode& candidate, const XMLNode& builtIn) {
    std::vector<std::pair<const XMLNode*, const XMLNode*>> pending{{&candidate, &builtIn}};
    while (!pending.empty()) {
        const auto [have, need] = pending.back();
        pending.pop_back();
        if (std::string problem = attributesProblem(*have, *need); !problem.empty()) return problem;
        if (need->children.empty()) continue;
        std::unordered_map<std::string, const XMLNode*> offered;
        std::unordered_map<std::string, int> seenPerTag;
        // With duplicate keys try_emplace keeps the first child.
        for (const auto& child : have->children) offered.try_emplace(childKey(*child, seenPerTag), child.get());
        // Counting must restart at 0 for the built-in children, or their places would not line up
        // with the candidate's.
        seenPerTag.clear();
        for (const auto& child : need->children) {
            const auto match = offered.find(childKey(*child, seenPerTag));
            if (match == offered.end()) return describe(*need) + " lacks " + describe(*child);
            pending.emplace_back(match->second, child.get());
        }
    }
    return {};
}

}  // namespace configuration
