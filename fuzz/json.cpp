// Both JSON readers on any text. They must agree on what is JSON and on the value read; what the
// writer makes of a value must read again; every number keeps a text. (Not the indented writer:
// its output grows with the square of the depth.)

#include <vector>

#include "FuzzSupport.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonDocument.h"

using engine::codec::Json;
using engine::codec::JsonDocument;

namespace {

// A walk of its own instead of recursion: the readers' depth is under test, not this walk's.
void readNumberTexts(const JsonDocument& document) {
    std::vector<const Json*> pending{&document.root()};
    while (!pending.empty()) {
        const Json* node = pending.back();
        pending.pop_back();
        if (node->is_number()) fuzz::require(!document.numberText(*node).empty(), "a number has a text");
        if (node->is_structured()) {
            for (const Json& child : *node) pending.push_back(&child);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    const auto value = engine::codec::parseJson(text);
    const JsonDocument document = JsonDocument::parse(text);
    fuzz::require(value.has_value() == document.isValid(), "both readers accept the same texts");
    if (!value) return 0;
    fuzz::require(*value == document.root(), "both readers read the same value");
    readNumberTexts(document);
    fuzz::require(engine::codec::parseJson(engine::codec::writeJson(*value)).has_value(), "written JSON reads");
    return 0;
}
