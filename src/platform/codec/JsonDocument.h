#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/codec/Json.h"

namespace engine::codec {

// A parsed JSON document that also remembers how each number with a fraction
// or an exponent was written, for callers that need the decimals as written
// ("0.00" keeps its two places, which a double cannot tell). Text nested deeper
// than maxJsonDepth is no valid document.
class JsonDocument {
public:
    static JsonDocument parse(std::string_view text);

    bool isValid() const { return error_.empty(); }
    const std::string& error() const { return error_; }  // why the text is not JSON
    const Json& root() const { return *root_; }           // null when the text is not JSON

    // The number as written in the text, for a node reached by reference from
    // root(). Integers and copied nodes give their compact writing instead.
    std::string numberText(const Json& node) const;

private:
    class Builder;

    std::unique_ptr<Json> root_ = std::make_unique<Json>();  // on the heap: node addresses survive moves
    std::unordered_map<const Json*, std::string> decimalTexts_;
    std::string error_;
};

}  // namespace engine::codec
