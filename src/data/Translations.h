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
    // keeps its first occurrence. Each is a warning; past a few of one kind they are only counted
    // and summarised in one line. Quiet: nothing is logged (a check off the main thread).
    enum class Warnings { Logged, Quiet };
    static Translations fromDocument(const QRT::XML::XMLNode& document, Warnings warnings = Warnings::Logged);

    // The table of `locale`, or of "en" when the document lacks that language; a key the chosen
    // table lacks gives the key itself.
    std::string lookup(std::string_view locale, std::string_view key) const;

private:
    StringMap<StringMap<std::string>> strings;
};
