#pragma once

#include <optional>
#include <string>
#include <string_view>

// Web links handed to the hosting web page. The page receives a link as a text argument; escaping
// it first keeps any character of the link from changing what the page is asked to do.
namespace HostPageLink {

// The link as the page may receive it: an http or https address with a host, every byte outside
// the address characters percent-encoded (quotes, parentheses, angle brackets, backslashes, spaces,
// control and non-ASCII bytes, and a "%" that starts no escape). None for any other link.
std::optional<std::string> Escape(std::string_view link);

// Asks the hosting page to open the escaped link in a new browser window. A link that Escape
// refuses is logged and dropped; false then.
bool OpenInNewWindow(std::string_view link);

}  // namespace HostPageLink
