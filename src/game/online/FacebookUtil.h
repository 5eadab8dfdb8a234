#pragma once

#include <optional>
#include <string>
#include <string_view>

// Addresses of social-network pictures.
namespace FacebookUtil {

// "/{id}/picture", with "?g" and "&width=", "&height=", "&type=" for the values given.
std::string GetPictureURL(std::string_view facebookId, std::optional<int> width = {},
                          std::optional<int> height = {}, std::optional<std::string> type = {});

// An id that may go into an address: 1 to 64 bytes, printable, not "." or "..".
bool IsValidUserId(std::string_view id);
// Every byte outside the unreserved characters as %XX.
std::string PercentEncode(std::string_view text);

// The public picture of a user, edge x edge pixels, under the network's graph address; none when
// the id is not valid or the graph address is neither https nor a local file.
std::optional<std::string> PublicPictureAddress(std::string_view graphAddress, std::string_view userId, int edge);
// An address of a picture as an answer gives it: http is upgraded to https; other schemes than
// https and file give none.
std::optional<std::string> SecurePictureAddress(std::string_view address);

}  // namespace FacebookUtil
