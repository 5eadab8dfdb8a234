/*
 * Turns a document element into ConfigurationTables by looking up each child's tag in a map of
 * functions and letting the one found write into the shared tables. "general" is a section like
 * the others, but its reader does a second lookup for each of its own children. Sections run in
 * document order, and a repeated one is read again into the same tables.
 */
#include <initializer_list>

#include "data/ConfigReading.h"

namespace configuration {
namespace {

StringMap<Reader> readerMap(std::initializer_list<std::span<const NamedReader>> groups) {
    StringMap<Reader> map;
    for (const auto group : groups) {
        for (const NamedReader& entry : group) map.emplace(entry.name, entry.read);
    }
    return map;
}

const StringMap<Reader>& generalReaders() {
    // Built on the first call and kept; the language makes this initialization happen once even
    // when two threads parse together.
    static const StringMap<Reader> readers =
        readerMap({carsGeneralReaders(), shopGeneralReaders(), rewardsGeneralReaders(), roadGeneralReaders(),
                   socialGeneralReaders()});
    return readers;
}

// Children of "general" are single settings; names it does not know are skipped.
void readGeneral(const XMLNode& general, ConfigurationTables& tables) {
    for (const auto& setting : general.children) {
        if (const auto reader = generalReaders().find(setting->tagName); reader != generalReaders().end()) {
            reader->second(*setting, tables);
        }
    }
}

constexpr NamedReader generalSection[] = {{"general", readGeneral}};

const StringMap<Reader>& sectionReaders() {
    static const StringMap<Reader> readers =
        readerMap({carsSectionReaders(), shopSectionReaders(), rewardsSectionReaders(), roadSectionReaders(),
                   socialSectionReaders(), generalSection});
    return readers;
}

}  // namespace

// An exception from a reader passes straight through, and the half-filled local tables go with it.
ConfigurationTables readDocument(const XMLNode& document) {
    ConfigurationTables tables;
    for (const auto& section : document.children) {
        if (const auto reader = sectionReaders().find(section->tagName); reader != sectionReaders().end()) {
            reader->second(*section, tables);
        }
    }
    return tables;
}

}  // namespace configuration
