// The translations document as the data loader reads it: the scanner, then the tables of the
// first element. Every key then reads as the text of its first occurrence in its language's
// first occurrence.

#include <memory>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "QuietLog.h"
#include "data/Translations.h"
#include "data/XMLReader.h"

using QRT::XML::XMLNode;

namespace {

void checkLanguage(const Translations& translations, const std::string& id, const XMLNode& language) {
    std::set<std::string, std::less<>> keysSeen;
    for (const auto& text : language.children) {
        if (!keysSeen.insert(text->tagName).second) continue;
        fuzz::require(translations.lookup(id, text->tagName) == text->cdata, "a key reads as its first text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<XMLNode> root;
    try {
        root = QRT::XML::XMLReader().read(fuzz::asText(data, size));
    } catch (const QRT::XML::XMLError&) {
        return 0;
    }
    if (root->children.empty()) return 0;
    const XMLNode& document = *root->children.front();
    const Translations translations = Translations::fromDocument(document);
    std::set<std::string, std::less<>> languagesSeen;
    for (const auto& language : document.children) {
        const std::string* id = language->findAttribute("id");
        if (id == nullptr || !languagesSeen.insert(*id).second) continue;
        checkLanguage(translations, *id, *language);
    }
    return 0;
}
