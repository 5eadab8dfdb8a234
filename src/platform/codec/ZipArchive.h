#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"

struct zip;

namespace engine::codec {

// The bytes of one entry, or why they could not be read.
struct ZipEntry {
    Bytes bytes;
    std::string error;  // empty when the bytes are whole and checked

    bool ok() const { return error.empty(); }
};

// A zip archive opened for reading, from a file or from memory. Entries may be
// protected by a password (traditional PKWARE or AES); an empty password means
// none. A damaged archive or a wrong password gives an error, never a crash.
class ZipArchive {
public:
    static constexpr std::uint64_t defaultMaxEntrySize = 16 * 1024 * 1024;

    static ZipArchive openFile(const std::filesystem::path& path, std::string_view password = {});
    static ZipArchive openMemory(Bytes archive, std::string_view password = {});

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    bool isOpen() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }  // why opening failed

    bool contains(std::string_view entryName) const;
    // The whole entry, checked against its stored checksum. An entry that inflates to more
    // than maxSize bytes is refused, whatever size its header states, and is read no further.
    ZipEntry read(std::string_view entryName, std::uint64_t maxSize = defaultMaxEntrySize) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };

    ZipArchive() = default;
    void usePassword(std::string_view password);

    Bytes memory_;  // the archive's bytes when opened from memory; outlives the handle
    std::unique_ptr<zip, Closer> handle_;
    std::string error_;
};

}  // namespace engine::codec
