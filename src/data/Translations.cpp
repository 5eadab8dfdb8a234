/*
 * Builds a table of texts per language from a parsed document and answers lookups from it.
 * Problems in the document go to a local tally, which writes its summary when the function
 * returns, and loading carries on past them.
 */
#include "data/Translations.h"

#include "data/WarningTally.h"
#include "platform/engine/Log.h"

Translations Translations::fromDocument(const QRT::XML::XMLNode& document, Warnings warnings) {
    WarningTally tally("Translations", warnings == Warnings::Quiet);
    Translations translations;
    for (const auto& language : document.children) {
        const std::string* id = language->findAttribute("id");
        if (id == nullptr) {
            tally.warn("language without id", "language element \"" + engine::clipForLog(language->tagName) +
                                                  "\" has no id; skipped");
            continue;
        }
        StringMap<std::string> texts;
        for (const auto& text : language->children) {
            if (!texts.try_emplace(text->tagName, text->cdata).second) {
                tally.warn("repeated key", "key \"" + engine::clipForLog(text->tagName) + "\" repeated in language \"" +
                                               engine::clipForLog(*id) + "\"");
            }
        }
        // A repeated language is dropped whole, not merged: keys found only in its second element
        // are lost.
        if (!translations.strings.try_emplace(*id, std::move(texts)).second) {
            tally.warn("repeated language",
                       "language \"" + engine::clipForLog(*id) + "\" repeated; the first one is kept");
        }
    }
    return translations;
}

std::string Translations::lookup(std::string_view locale, std::string_view key) const {
    auto table = strings.find(locale);
    if (table == strings.end()) table = strings.find(std::string_view("en"));
    if (table == strings.end()) return std::string(key);
    // The fallback to "en" is per table, not per key. If "fr" exists but lacks "play", the result
    // is "play", even when "en" has a text for it.
    const auto text = table->second.find(key);
    return text != table->second.end() ? text->second : std::string(key);
}
