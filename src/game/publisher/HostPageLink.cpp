/*
 * Opens links in a new browser window and lets through only http and https addresses that name a
 * host. Escape checks the scheme and the authority, then percent-encodes what follows the scheme;
 * OpenInNewWindow hands the result to the page's window.open, or logs a warning and returns false
 * when Escape gives none.
 */
#include "game/publisher/HostPageLink.h"

#include <array>

#include "platform/engine/Log.h"
#include "platform/services/HostPage.h"

namespace HostPageLink {
namespace {

// Letters, digits and the punctuation of an address's parts; the quote, the parentheses and "*"
// are left out, so that a link can never close a quoted text or a call on the page's side.
constexpr std::string_view kKeptPunctuation = "-._~:/?#[]@!$&+,;=";

// Written out by range because std::isalnum depends on the locale and could accept bytes above
// 127.
bool IsAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        // Only the text is lowered, so the prefix must be given in lower case.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Length of the "http://" or "https://" that starts the link, 0 when neither does.
std::size_t SchemeLength(std::string_view link) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (StartsWithNoCase(link, scheme)) return scheme.size();
    return 0;
}

// The host of an authority ("user@host:port", "[::1]:8080") is not empty.
bool HasHost(std::string_view authority) {
    const std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.starts_with('[')) return host.find(']') != std::string_view::npos && host.size() > 2;
    // "user@:80" leaves ":80", whose part before the colon is empty, so it counts as having no
    // host.
    return !host.substr(0, host.find(':')).empty();
}

std::string PercentEncode(std::string_view text) {
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that the two halves of a byte above 127 index kHex from 0 to 15; "é" in
        // UTF-8 becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(text[i]);
        // An escape already in the link is kept, so "%20" does not turn into "%2520"; a "%"
        // without two hex digits after it becomes "%25".
        const bool startsEscape = c == '%' && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2]);
        if (IsAsciiAlnum(c) || kKeptPunctuation.find(static_cast<char>(c)) != std::string_view::npos || startsEscape) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> Escape(std::string_view link) {
    const std::size_t schemeLength = SchemeLength(link);
    if (schemeLength == 0) return std::nullopt;
    const std::string_view rest = link.substr(schemeLength);
    // Without a "/", "?" or "#" the search gives npos, and the whole rest is taken as the
    // authority.
    if (!HasHost(rest.substr(0, rest.find_first_of("/?#")))) return std::nullopt;
    return std::string(link.substr(0, schemeLength)) + PercentEncode(rest);
}

bool OpenInNewWindow(std::string_view link) {
    std::optional<std::string> escaped = Escape(link);
    if (!escaped) {
        // Encoded for the log as well, so a line break in a refused link shows as "%0A" and cannot
        // split the entry.
        engine::logWarning("Link not opened, not an http or https address: ", engine::clipForLog(PercentEncode(link)));
        return false;
    }
    engine::services::hostPage().externalCall("window.open", {std::move(*escaped), "_blank"});
    // True means that the call was handed to the page, not that a window opened.
    return true;
}

}  // namespace HostPageLink
