#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "data/XMLNode.h"

namespace QRT::XML {

// A small scanner for the game's documents, not a conforming XML parser: it knows opening,
// closing and self-closing tags, name="value" attributes, CDATA sections, comments and
// processing instructions. A CDATA section must be followed directly by a tag (normally the
// element's closing tag). Text that ends inside markup ends the read with the tree built so far.
class XMLReader {
public:
    // Deepest nesting of elements a document may have; the top-level elements are at depth 1.
    static constexpr std::size_t maxDepth = 64;
    // Most a document may hold; more makes the read fail, so that a damaged or hostile document
    // costs a bounded amount of time and memory.
    static constexpr std::size_t maxElements = 200000;
    static constexpr std::size_t maxAttributesPerElement = 256;

    static constexpr std::string_view TAG_START = "<";
    static constexpr std::string_view TAG_END = ">";
    static constexpr std::string_view SPACE = " ";
    static constexpr std::string_view QUOTE = "\"";
    static constexpr std::string_view SLASH = "/";
    static constexpr std::string_view BEGIN_QUOTE = "=\"";

    // The synthetic root (tag name "NONE"); its children are the top-level elements.
    // Throws XMLError when an element repeats an attribute, lies deeper than maxDepth or passes
    // one of the size limits. The time taken grows linearly with the text.
    std::unique_ptr<XMLNode> read(std::string_view text) const;

private:
    static std::unique_ptr<XMLNode> parseTag(std::string_view tagText);
    static void parseAttributes(std::string_view rest, XMLNode& element);
    static void checkNewAttribute(const XMLNode& element, std::string_view name);
};

}  // namespace QRT::XML
