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

    static constexpr std::string_view TAG_START = "<";
    static constexpr std::string_view TAG_END = ">";
    static constexpr std::string_view SPACE = " ";
    static constexpr std::string_view QUOTE = "\"";
    static constexpr std::string_view SLASH = "/";
    static constexpr std::string_view BEGIN_QUOTE = "=\"";

    // The synthetic root (tag name "NONE"); its children are the top-level elements.
    // Throws XMLError when an element repeats an attribute or lies deeper than maxDepth.
    std::unique_ptr<XMLNode> read(std::string_view text) const;

private:
    static std::unique_ptr<XMLNode> parseTag(std::string_view tagText);
    static void parseAttributes(std::string_view rest, XMLNode& element);
};

}  // namespace QRT::XML
