// A password-protected archive read as the data loader reads the configuration archive: opened
// from a file, both documents must be there, each read whole and checked. The same bytes opened
// from memory must read the same.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/codec/ZipArchive.h"

using engine::codec::ZipArchive;

namespace {

// The seeds under tests/fuzz/zip are enciphered with this password.
constexpr std::string_view password = "fuzz-archive-key";

const std::filesystem::path& archiveFile() {
    static const std::filesystem::path path = [] {
        std::string name = (std::filesystem::temp_directory_path() / "fuzz_zip_XXXXXX").string();
        const int descriptor = mkstemp(name.data());
        fuzz::require(descriptor >= 0, "a scratch file can be made");
        close(descriptor);
        return std::filesystem::path(name);
    }();
    return path;
}

void removeArchiveFile() {
    std::error_code ignored;
    std::filesystem::remove(archiveFile(), ignored);
}

ZipArchive openAsFile(const std::uint8_t* data, std::size_t size) {
    std::ofstream(archiveFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return ZipArchive::openFile(archiveFile(), password);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    archiveFile();
    std::atexit(removeArchiveFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ZipArchive archive = openAsFile(data, size);
    const ZipArchive inMemory = ZipArchive::openMemory(engine::codec::Bytes(data, data + size), password);
    fuzz::require(archive.isOpen() == inMemory.isOpen(), "file and memory open alike");
    if (!archive.isOpen()) {
        fuzz::require(!archive.error().empty(), "a failed open says why");
        return 0;
    }
    for (const std::string_view name : {"config.xml", "translations.xml"}) {
        fuzz::require(archive.contains(name) == inMemory.contains(name), "file and memory hold the same entries");
        if (!archive.contains(name)) return 0;
        const auto entry = archive.read(name);
        const auto again = inMemory.read(name);
        fuzz::require(entry.ok() == again.ok() && entry.bytes == again.bytes, "file and memory read alike");
        if (!entry.ok()) {
            fuzz::require(entry.bytes.empty(), "a damaged entry gives no bytes");
            return 0;
        }
    }
    return 0;
}
