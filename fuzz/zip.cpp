// A password-protected archive from memory, read as the data loader reads the configuration
// archive: both documents must be there, and each is read whole and checked.

#include <string_view>

#include "FuzzSupport.h"
#include "platform/codec/ZipArchive.h"

using engine::codec::ZipArchive;

namespace {

// The seeds under tests/fuzz/zip are enciphered with this password.
constexpr std::string_view password = "fuzz-archive-key";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ZipArchive archive = ZipArchive::openMemory(engine::codec::Bytes(data, data + size), password);
    if (!archive.isOpen()) {
        fuzz::require(!archive.error().empty(), "a failed open says why");
        return 0;
    }
    for (const std::string_view name : {"config.xml", "translations.xml"}) {
        if (!archive.contains(name)) return 0;
        const auto entry = archive.read(name);
        if (!entry.ok()) {
            fuzz::require(entry.bytes.empty(), "a damaged entry gives no bytes");
            return 0;
        }
    }
    return 0;
}
