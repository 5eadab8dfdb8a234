/*
 * Builds and checks picture addresses by string work alone, keeping no state and sending nothing.
 * PublicPictureAddress chains the helpers: it validates the id, accepts only an https or file
 * base, then encodes the id into the path. GetPictureURL and SecurePictureAddress stand apart from
 * that chain and do not check ids.
 */
#include "game/online/FacebookUtil.h"

namespace FacebookUtil {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

}  // namespace

std::string GetPictureURL(std::string_view facebookId, std::optional<int> width, std::optional<int> height,
                          std::optional<std::string> type) {
    std::string path = "/";
    path += facebookId;
    path += "/picture";
    std::string query;
    if (width) {
        query += "&width=";
        query += std::to_string(*width);
    }
    if (height) {
        query += "&height=";
        query += std::to_string(*height);
    }
    if (type) {
        query += "&type=";
        query += *type;
    }
    if (!query.empty()) {
        // The bare g fills the place after the question mark, so every value can start with an
        // ampersand: id 42 with width 50 gives /42/picture?g&width=50.
        path += "?g";
        path += query;
    }
    return path;
}

bool IsValidUserId(std::string_view id) {
    // Dots are unreserved, so PercentEncode would leave these two unchanged and they would act as
    // path steps.
    if (id.empty() || id.size() > 64 || id == "." || id == "..") return false;
    // Read as unsigned, bytes from 0x80 up pass, so UTF-8 ids are accepted; space, control bytes
    // and DEL are not.
    for (const unsigned char c : id)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const unsigned char c : text) {
        if (IsUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High half first: a slash, 0x2F, becomes %2F.
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xf];
        }
    }
    return encoded;
}

std::optional<std::string> PublicPictureAddress(std::string_view graphAddress, std::string_view userId, int edge) {
    if (!IsValidUserId(userId)) return std::nullopt;
    if (!StartsWith(graphAddress, "https://") && !StartsWith(graphAddress, "file://")) return std::nullopt;
    std::string address(graphAddress);
    address += "/";
    address += PercentEncode(userId);
    address += "/picture?width=";
    address += std::to_string(edge);
    address += "&height=";
    address += std::to_string(edge);
    return address;
}

std::optional<std::string> SecurePictureAddress(std::string_view address) {
    if (StartsWith(address, "https://") || StartsWith(address, "file://")) return std::string(address);
    if (StartsWith(address, "http://")) {
        std::string secure = "https://";
        secure += address.substr(7);
        return secure;
    }
    return std::nullopt;
}

}  // namespace FacebookUtil
