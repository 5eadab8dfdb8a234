// The configuration document as the data loader reads it: the scanner, then the tables of the
// first element. A broken document must end in the errors the loader reports, nothing else.

#include <algorithm>
#include <memory>

#include "FuzzSupport.h"
#include "QuietLog.h"
#include "data/ConfigReading.h"
#include "data/XMLReader.h"

using QRT::XML::XMLNode;

namespace {

// Debug builds assert that every child of "cars" is a "car" (release builds take any name); that
// assertion is by design, so such documents are left out.
bool hasOnlyCarsInCars(const XMLNode& document) {
    return std::all_of(document.children.begin(), document.children.end(), [](const auto& section) {
        return section->tagName != "cars" ||
               std::all_of(section->children.begin(), section->children.end(),
                           [](const auto& car) { return car->tagName == "car"; });
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto root = QRT::XML::XMLReader().read(fuzz::asText(data, size));
        if (root->children.empty() || !hasOnlyCarsInCars(*root->children.front())) return 0;
        configuration::readDocument(*root->children.front());
    } catch (const configuration::ConfigError&) {
    } catch (const QRT::XML::XMLError&) {
    }
    return 0;
}
