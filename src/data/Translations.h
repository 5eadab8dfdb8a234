#pragma once

#include <string>
#include <string_view>

#include "data/StringMap.h"
#include "data/XMLNode.h"

// The texts of a translations document: one table of keys per language code.
class Translations {
public:
    Translations() = default;

    // Each child of the document element is a language (attribute "id"); each of its children is a
    // key whose text is its CDATA. A language without "id" is skipped; a repeated language or key
    // keeps its first occurrence. Each is logged as a warning.
    static Translations fromDocument(const QRT::XML::XMLNode& document);

    // The table of `locale`, or of "en" when the document lacks that language; a key the chosen
    // table lacks gives the key itself.
    std::string lookup(std::string_view locale, std::string_view key) const;

private:
    StringMap<StringMap<std::string>> strings;
};
