#pragma once

#include <optional>
#include <string>

#include "platform/codec/Json.h"

namespace com::tavrix {

// The variables with which the page embedded the game. A known key whose value is not text
// leaves its field with no text at all.
class EmbedVariables {
public:
    // None when the text is no JSON object.
    static std::optional<EmbedVariables> FromJson(const std::string& json);

    const engine::codec::Json& Dictionary() const { return _dictionary; }
    const std::optional<std::string>& SessionId() const { return _sessionId; }
    const std::optional<std::string>& GeoCode() const { return _geoCode; }
    const std::optional<std::string>& Language() const { return _language; }
    bool IsWebmasterGame() const { return _isWebmasterGame; }

private:
    engine::codec::Json _dictionary;
    std::optional<std::string> _sessionId, _geoCode, _language;
    bool _isWebmasterGame = false;
};

}  // namespace com::tavrix
