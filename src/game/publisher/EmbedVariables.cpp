/*
 * Reads the page's JSON variables into typed fields, then keeps the whole object as the
 * dictionary.
 */
#include "game/publisher/EmbedVariables.h"

namespace com::tavrix {
namespace {

using engine::codec::Json;

std::optional<std::string> TextOf(const Json& object, const char* key) {
    const Json* value = engine::codec::findMember(object, key);
    // A missing key gives empty text, which callers can tell from the none returned for a value
    // that is not text.
    if (!value) return std::string();
    if (!value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

}  // namespace

std::optional<EmbedVariables> EmbedVariables::FromJson(const std::string& json) {
    std::optional<Json> parsed = engine::codec::parseJson(json);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    EmbedVariables variables;
    variables._sessionId = TextOf(*parsed, "qx_sessid");
    variables._geoCode = TextOf(*parsed, "qx_geoCode");
    variables._language = TextOf(*parsed, "qx_lang");
    const Json* webmaster = engine::codec::findMember(*parsed, "qx_webmaster");
    // Only the text "1" counts; the number 1 or true gives false.
    variables._isWebmasterGame = webmaster && webmaster->is_string() && webmaster->get<std::string>() == "1";
    // Must come after the lookups: they read parsed, and webmaster points into it.
    variables._dictionary = std::move(*parsed);
    return variables;
}

}  // namespace com::tavrix
