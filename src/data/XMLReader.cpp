#include "data/XMLReader.h"

#include <string>
#include <unordered_set>

namespace QRT::XML {
namespace {

constexpr std::string_view kCDataStart = "![CDATA[";
constexpr std::string_view kCDataEnd = "]]>";
constexpr std::string_view kCommentEnd = "-->";
// Up to this many attributes a repeated name is looked for in the list; past it, in a hash set.
constexpr std::size_t kSmallAttributeCount = 16;

[[noreturn]] void throwRepeated(const XMLNode& element, std::string_view name) {
    throw XMLError("attribute \"" + std::string(name) + "\" repeated in element \"" + element.tagName + "\"");
}

// Tag names lose carriage returns, line feeds and spaces at both ends (tabs stay).
std::string_view trimTagName(std::string_view name) {
    constexpr std::string_view trimmed = "\r\n ";
    const std::size_t first = name.find_first_not_of(trimmed);
    if (first == std::string_view::npos) return {};
    const std::size_t last = name.find_last_not_of(trimmed);
    return name.substr(first, last - first + 1);
}

}  // namespace

std::unique_ptr<XMLNode> XMLReader::read(std::string_view text) const {
    auto root = std::make_unique<XMLNode>();
    XMLNode* current = root.get();
    std::size_t depth = 0;  // of `current`; the root is at 0
    std::size_t last = 0;  // position of the end of the markup read last
    std::size_t elements = 0;

    // Handles an opening, closing or self-closing tag whose '<' stands at tagStart.
    // `textStart` is where an element's inner text would begin.
    const auto handleTag = [&](std::string_view tagText, std::size_t textStart, std::size_t tagStart) {
        if (tagText.empty()) return;  // "<>": nothing to open or close
        if (tagText.front() == SLASH.front()) {
            if (current->parentNode == nullptr) return;  // more closes than opens: stay at the root
            if (current->children.empty()) {
                current->innerText = std::string(text.substr(textStart, tagStart - textStart));
            }
            current = current->parentNode;
            --depth;
            return;
        }
        if (depth == maxDepth) {
            throw XMLError("elements nested deeper than " + std::to_string(maxDepth) + " levels");
        }
        if (++elements > maxElements) {
            throw XMLError("more than " + std::to_string(maxElements) + " elements");
        }
        const bool selfClosing = tagText.back() == SLASH.front();
        if (selfClosing) tagText.remove_suffix(1);
        XMLNode& element = current->appendChild(parseTag(tagText));
        if (!selfClosing) {
            current = &element;
            ++depth;
        }
    };

    while (true) {
        const std::size_t tagStart = text.find(TAG_START, last);
        if (tagStart == std::string_view::npos) break;
        const std::size_t tagEnd = text.find(TAG_END, tagStart + 1);
        if (tagEnd == std::string_view::npos) break;
        const std::string_view tagText = text.substr(tagStart + 1, tagEnd - tagStart - 1);
        const std::size_t textStart = last + 1;
        last = tagEnd;

        if (!tagText.empty() && tagText.front() == '?') continue;

        if (!tagText.empty() && tagText.front() == '!') {
            if (tagText.starts_with(kCDataStart)) {
                const std::size_t contentStart = tagStart + 1 + kCDataStart.size();
                const std::size_t cdataEnd = text.find(kCDataEnd, tagStart);
                if (cdataEnd == std::string_view::npos) break;
                current->cdata += text.substr(contentStart, cdataEnd - contentStart);
                // The character after "]]>" stands for the '<' of the tag that must follow.
                const std::size_t nextTagStart = cdataEnd + kCDataEnd.size();
                const std::size_t nextTagEnd = text.find(TAG_END, nextTagStart + 1);
                if (nextTagStart >= text.size() || nextTagEnd == std::string_view::npos) break;
                handleTag(text.substr(nextTagStart + 1, nextTagEnd - nextTagStart - 1), textStart, nextTagStart);
                last = nextTagEnd;
            } else {
                const std::size_t commentEnd = text.find(kCommentEnd, tagStart);
                if (commentEnd == std::string_view::npos) break;
                last = commentEnd + kCommentEnd.size() - 1;  // an element's text starts after the comment
            }
            continue;
        }

        handleTag(tagText, textStart, tagStart);
    }
    return root;
}

std::unique_ptr<XMLNode> XMLReader::parseTag(std::string_view tagText) {
    auto element = std::make_unique<XMLNode>();
    const std::size_t space = tagText.find(SPACE);
    if (space == std::string_view::npos) {
        element->tagName = std::string(trimTagName(tagText));
        return element;
    }
    element->tagName = std::string(trimTagName(tagText.substr(0, space)));
    parseAttributes(tagText.substr(space), *element);
    return element;
}

// An attribute's name runs from the last space before its "=\"" (rest starts with a space). The
// spaces are found by one forward scan, so a tag costs time in proportion to its length.
void XMLReader::parseAttributes(std::string_view rest, XMLNode& element) {
    std::size_t position = 0;
    std::size_t scanned = 0;     // every space before this position has been seen
    std::size_t lastSpace = 0;   // the last space seen
    std::unordered_set<std::string_view> names;  // used once an element has many attributes
    while (true) {
        const std::size_t pair = rest.find(BEGIN_QUOTE, position);
        if (pair == std::string_view::npos) return;
        for (; scanned < pair; ++scanned) {
            if (rest[scanned] == SPACE.front()) lastSpace = scanned;
        }
        const std::size_t nameStart = lastSpace + 1;
        const std::size_t valueStart = pair + BEGIN_QUOTE.size();
        const std::size_t valueEnd = rest.find(QUOTE, valueStart);
        if (valueEnd == std::string_view::npos) return;
        const std::string_view name = rest.substr(nameStart, pair - nameStart);
        checkNewAttribute(element, name);
        std::string value(rest.substr(valueStart, valueEnd - valueStart));
        if (element.attributes.size() < kSmallAttributeCount) {
            element.addAttribute(std::string(name), std::move(value));  // looks through the short list
        } else {
            if (names.empty()) {
                // The list never grows past this, so the names seen through the set stay in place.
                element.attributes.reserve(maxAttributesPerElement);
                for (const auto& attribute : element.attributes) names.insert(attribute.first);
            }
            if (!names.insert(name).second) throwRepeated(element, name);
            element.attributes.emplace_back(std::string(name), std::move(value));
        }
        position = valueEnd;
    }
}

void XMLReader::checkNewAttribute(const XMLNode& element, std::string_view name) {
    if (element.attributes.size() == maxAttributesPerElement) {
        throw XMLError("element \"" + element.tagName + "\" has more than " + std::to_string(maxAttributesPerElement) +
                       " attributes (at \"" + std::string(name.substr(0, 40)) + "\")");
    }
}

}  // namespace QRT::XML
