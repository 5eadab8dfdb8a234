/*
 * Implements the element tree: strict number parsing, ownership of children, and typed access to
 * attributes. The typed getters go through findAttribute and use their default only when the
 * attribute is absent; a malformed number throws instead.
 */
#include "data/XMLNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace QRT::XML {
namespace {

std::string_view trimWhiteSpace(std::string_view text) {
    // std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes no leading "+"; a "+" followed by another sign is still malformed.
std::string_view withoutPlusSign(std::string_view text) {
    // "+5" becomes "5", while "+-5" keeps its plus so that from_chars refuses it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class Number>
Number parseNumber(std::string_view text, const char* kind) {
    const std::string_view digits = withoutPlusSign(trimWhiteSpace(text));
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Requiring the parse to reach the end refuses "12px", and "3.5" as an integer. A value too
    // large for the type is reported through error.
    if (digits.empty() || error != std::errc() || stop != end) {
        throw XMLError(std::string("not a valid ") + kind + ": \"" + std::string(text) + "\"");
    }
    return value;
}

}  // namespace

int parseInt(std::string_view text) { return parseNumber<int>(text, "integer"); }

float parseFloat(std::string_view text) { return parseNumber<float>(text, "number"); }

XMLNode::~XMLNode() {
    std::vector<std::unique_ptr<XMLNode>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<XMLNode> node = std::move(pending.back());
        pending.pop_back();
        // The children move to the pending list before their parent is destroyed, so each nested
        // destructor finds nothing left to descend into.
        for (auto& child : node->children) pending.push_back(std::move(child));
        node->children.clear();
    }  // each node goes here without children of its own
}

void XMLNode::addAttribute(std::string name, std::string value) {
    if (findAttribute(name) != nullptr) {
        throw XMLError("attribute \"" + name + "\" repeated in element \"" + tagName + "\"");
    }
    attributes.emplace_back(std::move(name), std::move(value));
}

XMLNode& XMLNode::appendChild(std::unique_ptr<XMLNode> child) {
    child->parentNode = this;
    // The vector holds pointers, so the returned reference stays valid when later children make it
    // grow.
    children.push_back(std::move(child));
    return *children.back();
}

const XMLNode* XMLNode::operator[](std::string_view name) const {
    for (const auto& child : children) {
        if (child->tagName == name) return child.get();
    }
    return nullptr;
}

const std::string* XMLNode::findAttribute(std::string_view name) const {
    for (const auto& [attributeName, value] : attributes) {
        // The pointer leads into the attributes vector, so adding an attribute may invalidate it.
        if (attributeName == name) return &value;
    }
    return nullptr;
}

std::optional<std::string> XMLNode::GetAttributeAsString(std::string_view name) const {
    const std::string* value = findAttribute(name);
    if (value == nullptr) return std::nullopt;
    return *value;
}

std::string XMLNode::GetAttributeAsString(std::string_view name, std::string_view defaultValue) const {
    const std::string* value = findAttribute(name);
    return value != nullptr ? *value : std::string(defaultValue);
}

int XMLNode::GetAttributeAsInt(std::string_view name, int defaultValue) const {
    const std::string* value = findAttribute(name);
    return value != nullptr ? parseInt(*value) : defaultValue;
}

float XMLNode::GetAttributeAsFloat(std::string_view name, float defaultValue) const {
    const std::string* value = findAttribute(name);
    return value != nullptr ? parseFloat(*value) : defaultValue;
}

bool XMLNode::GetAttributeAsBool(std::string_view name, bool defaultValue) const {
    const std::string* value = findAttribute(name);
    if (value == nullptr) return defaultValue;
    std::string lower = *value;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "TRUE" and "1" are true. Any other text present, such as "yes" or an empty value, is false,
    // even when the default is true.
    return lower == "true" || *value == "1";
}

std::array<float, 3> XMLNode::parseVector3Components(std::string_view value) {
    std::array<float, 3> xyz{0.0f, 0.0f, 0.0f};
    for (float& component : xyz) {
        const std::size_t comma = value.find(',');
        // Without a comma, substr takes the whole remainder. "1,2" gives 1, 2, 0, but "1,,3"
        // throws, because an empty piece is not a missing one.
        component = parseFloat(value.substr(0, comma));
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return xyz;
}

}  // namespace QRT::XML
