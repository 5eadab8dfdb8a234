/*
 * Opens zip archives through libzip, from a path or from bytes in memory, and inflates single
 * entries under a size limit. Both ways of opening return an object even on failure, then without
 * a handle and with the reason as text; a password is set only once opening has succeeded. Reading
 * finds the entry by name, screens its header, then inflates it chunk by chunk. An archive opened
 * from memory keeps reading from the buffer it holds, so that buffer must last as long as the
 * handle.
 */
#include "platform/codec/ZipArchive.h"

#include <array>
#include <optional>
#include <string>

#include <zip.h>

namespace engine::codec {
namespace {

// Copies the message out first, because zip_error_fini frees the text libzip keeps inside the
// error. The error is finished afterwards, so a caller must not use it again.
std::string describe(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string describeOpenFailure(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    return describe(error);
}

// libzip reads empty data as an empty archive; here it is no archive at all.
const char* const emptyDataError = "empty data is no zip archive";

std::string tooLargeError(const std::string& name, std::uint64_t maxSize) {
    return name + ": inflates to more than " + std::to_string(maxSize) + " bytes";
}

// What the entry's header states.
struct EntryHeader {
    // Empty when libzip cannot tell the size; read then relies on its running count alone.
    std::optional<std::uint64_t> size;
    bool encryptionSupported = true;
};

EntryHeader entryHeader(zip* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    EntryHeader header;
    // A failed stat leaves the defaults, so read goes on to open the entry and reports libzip's
    // own error from there.
    if (zip_stat_index(archive, index, 0, &stat) != 0) return header;
    if (stat.valid & ZIP_STAT_SIZE) header.size = stat.size;
    // libzip leaks when asked to open an entry under a method it cannot decrypt.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        header.encryptionSupported = zip_encryption_method_supported(stat.encryption_method, 0) != 0;
    return header;
}

}  // namespace

// The archive is only read, so its handle is discarded: nothing has to be written back.
void ZipArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }

ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
    handle_.reset();  // before the bytes it may read from go
    // The handle taken over next may read from these bytes, so the two have to move together.
    memory_ = std::move(other.memory_);
    handle_ = std::move(other.handle_);
    error_ = std::move(other.error_);
    return *this;
}
ZipArchive::~ZipArchive() = default;

ZipArchive ZipArchive::openFile(const std::filesystem::path& path, std::string_view password) {
    ZipArchive archive;
    std::error_code sizeError;
    // When the size cannot be read, as for a missing file, this test fails and zip_open supplies
    // the error text.
    if (std::filesystem::file_size(path, sizeError) == 0 && !sizeError) {
        archive.error_ = path.string() + ": " + emptyDataError;
        return archive;
    }
    int code = ZIP_ER_OK;
    archive.handle_.reset(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (!archive.handle_) {
        archive.error_ = path.string() + ": " + describeOpenFailure(code);
        return archive;
    }
    archive.usePassword(password);
    return archive;
}

ZipArchive ZipArchive::openMemory(Bytes bytes, std::string_view password) {
    ZipArchive archive;
    if (bytes.empty()) {
        archive.error_ = emptyDataError;
        return archive;
    }
    archive.memory_ = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It stays owned by memory_, which is why the bytes
    // are moved there before the source is made.
    zip_source_t* source = zip_source_buffer_create(archive.memory_.data(), archive.memory_.size(), 0, &error);
    if (source == nullptr) {
        archive.error_ = describe(error);
        return archive;
    }
    archive.handle_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive.handle_) {
        zip_source_free(source);  // still ours when opening fails
        archive.error_ = describe(error);
        return archive;
    }
    zip_error_fini(&error);
    archive.usePassword(password);
    return archive;
}

void ZipArchive::usePassword(std::string_view password) {
    if (password.empty()) return;
    // A string_view need not end in a zero byte, which libzip expects, hence the copy.
    zip_set_default_password(handle_.get(), std::string(password).c_str());
}

bool ZipArchive::contains(std::string_view entryName) const {
    return handle_ && zip_name_locate(handle_.get(), std::string(entryName).c_str(), 0) >= 0;
}

ZipEntry ZipArchive::read(std::string_view entryName, std::uint64_t maxSize) const {
    ZipEntry entry;
    if (!handle_) {
        entry.error = "archive not open: " + error_;
        return entry;
    }
    const std::string name(entryName);
    zip_int64_t index = zip_name_locate(handle_.get(), name.c_str(), 0);
    if (index < 0) {
        entry.error = "no entry " + name;
        return entry;
    }
    const EntryHeader header = entryHeader(handle_.get(), static_cast<zip_uint64_t>(index));
    if (!header.encryptionSupported) {
        entry.error = name + ": encryption method not supported";
        return entry;
    }
    const auto& stated = header.size;
    // Refuses before anything is inflated. A stated size equal to maxSize still passes.
    if (stated && *stated > maxSize) {
        entry.error = tooLargeError(name, maxSize);
        return entry;
    }
    zip_file_t* file = zip_fopen_index(handle_.get(), static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        entry.error = name + ": " + zip_strerror(handle_.get());
        return entry;
    }
    if (stated) entry.bytes.reserve(*stated);
    // Read to the end: the checksum is only checked there, and it is what
    // catches damaged data and a wrong password that slipped past the
    // one-byte check of traditional encryption. The stated size is not
    // trusted: the data may inflate to more.
    std::array<std::uint8_t, 64 * 1024> chunk;
    zip_int64_t count = 0;
    while ((count = zip_fread(file, chunk.data(), chunk.size())) > 0) {
        // Tested before appending, so the result never exceeds maxSize. With a limit of 100000, a
        // first full chunk of 65536 fits; a second would make 131072 and ends the loop.
        if (entry.bytes.size() + static_cast<std::uint64_t>(count) > maxSize) {
            entry.error = tooLargeError(name, maxSize);
            break;
        }
        entry.bytes.insert(entry.bytes.end(), chunk.begin(), chunk.begin() + count);
    }
    // After the break above count is positive, so the size error is not overwritten; a negative
    // count means that reading or the checksum failed.
    if (count < 0) entry.error = name + ": " + zip_file_strerror(file);
    zip_fclose(file);
    // Drops what was read before the failure, so a caller gets the whole entry or no bytes.
    if (!entry.ok()) entry.bytes.clear();
    return entry;
}

}  // namespace engine::codec
