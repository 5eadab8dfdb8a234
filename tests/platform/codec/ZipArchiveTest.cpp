/*
 * Checks ZipArchive against archives that libzip itself writes into a temporary folder.
 * makeArchive and archiveStatingSize write a zip to disk and hand back its bytes; a test then
 * opens the path or the bytes, or first cuts, flips or rewrites some of them to stand for damage
 * or a misleading header. Reads are judged by the returned entry: its bytes on success, its error
 * text or empty bytes on failure. Opening and reading are checked apart, because an archive can
 * open while one of its entries is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <zip.h>

#include "TempDir.h"
#include "platform/codec/ZipArchive.h"

using engine::codec::Bytes;
using engine::codec::ZipArchive;

namespace {

// Encryption for the entries of one archive: a libzip ZIP_EM_ value and the password. makeArchive
// takes it as an optional, and an empty optional leaves the entries unencrypted.
struct Protection {
    zip_uint16_t method;
    const char* password;
};

// The long run of one letter makes 2029 bytes of text (20 + 2000 + 9) that deflate well, so
// reading it back exercises inflation.
const std::string config = "<config version=\"8\">" + std::string(2000, 'x') + "</config>";
const std::string translations = "<translations version=\"3\"/>";

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    // The stream is a temporary, so it is flushed and closed when this statement ends, and the
    // file is complete before a test opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Builds an archive with libzip itself, each entry protected as asked.
Bytes makeArchive(const std::filesystem::path& path, std::optional<Protection> protection) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto* entry : {&config, &translations}) {
        const char* name = entry == &config ? "config.xml" : "translations.xml";
        // The last argument 0 leaves ownership of the buffer with the caller. libzip reads the
        // data when zip_close writes the archive, so it must live until then; the two
        // namespace-level strings do.
        zip_source_t* source = zip_source_buffer(archive, entry->data(), entry->size(), 0);
        zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0);
        if (protection) {
            EXPECT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), protection->method,
                                              protection->password),
                      0);
        }
    }
    EXPECT_EQ(zip_close(archive), 0);
    return readFile(path);
}

// An archive of one deflated entry, whose stated size is then rewritten in both of its headers.
Bytes archiveStatingSize(const std::filesystem::path& path, const std::string& content, std::uint32_t statedSize) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_file_add(archive, "config.xml", zip_source_buffer(archive, content.data(), content.size(), 0), 0);
    EXPECT_EQ(zip_close(archive), 0);
    Bytes bytes = readFile(path);
    // Writes the value low byte first, as zip headers store numbers: 100 becomes 64 00 00 00 in
    // hex.
    const auto put32 = [&bytes](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    put32(22, statedSize);  // the local header
    const Bytes centralSignature{0x50, 0x4b, 0x01, 0x02};
    // With a single entry the first match is its central header, where the uncompressed size lies
    // 24 bytes in, against 22 in the local header. Both copies are changed so that they agree.
    const auto central = std::search(bytes.begin(), bytes.end(), centralSignature.begin(), centralSignature.end());
    EXPECT_NE(central, bytes.end());
    put32(static_cast<std::size_t>(central - bytes.begin()) + 24, statedSize);
    return bytes;
}

std::string text(const engine::codec::ZipEntry& entry) { return std::string(entry.bytes.begin(), entry.bytes.end()); }

}  // namespace

class ZipArchiveTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

TEST_F(ZipArchiveTest, ReadsEntriesFromAFileAndFromMemory) {
    Bytes bytes = makeArchive(dir / "plain.zip", std::nullopt);
    // Growing the vector may relocate the first archive, so the reads below also cover objects
    // that have changed place since they were opened.
    std::vector<ZipArchive> archives;
    archives.push_back(ZipArchive::openFile(dir / "plain.zip"));
    archives.push_back(ZipArchive::openMemory(bytes));
    for (const ZipArchive& archive : archives) {
        ASSERT_TRUE(archive.isOpen()) << archive.error();
        EXPECT_TRUE(archive.contains("config.xml"));
        EXPECT_FALSE(archive.contains("versions.txt"));
        EXPECT_EQ(text(archive.read("config.xml")), config);
        EXPECT_EQ(text(archive.read("translations.xml")), translations);

        auto missing = archive.read("versions.txt");
        EXPECT_FALSE(missing.ok());
        EXPECT_NE(missing.error.find("versions.txt"), std::string::npos);
    }
}

class EncryptedZipTest : public ZipArchiveTest, public ::testing::WithParamInterface<zip_uint16_t> {};

TEST_P(EncryptedZipTest, OpensWithTheRightPasswordOnly) {
    Bytes bytes = makeArchive(dir / "locked.zip", Protection{GetParam(), "s3cret-Pass#1"});

    auto right = ZipArchive::openMemory(bytes, "s3cret-Pass#1");
    EXPECT_EQ(text(right.read("config.xml")), config);
    EXPECT_EQ(text(right.read("translations.xml")), translations);

    for (const char* wrong : {"s3cret-Pass#2", "", "x"}) {
        auto archive = ZipArchive::openMemory(bytes, wrong);
        ASSERT_TRUE(archive.isOpen());  // names are readable without the password
        EXPECT_TRUE(archive.contains("config.xml"));
        auto entry = archive.read("config.xml");
        EXPECT_FALSE(entry.ok()) << wrong;
        EXPECT_TRUE(entry.bytes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, EncryptedZipTest, ::testing::Values(ZIP_EM_TRAD_PKWARE, ZIP_EM_AES_256),
                         [](const auto& info) { return info.param == ZIP_EM_AES_256 ? "Aes256" : "Pkware"; });

TEST_F(ZipArchiveTest, ReportsDamagedOrMissingArchives) {
    Bytes bytes = makeArchive(dir / "whole.zip", Protection{ZIP_EM_AES_256, "pw"});

    // A zip is found through the end record at its tail, so cutting the file in half loses it and
    // opening fails before a password matters.
    Bytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    writeFile(dir / "truncated.zip", truncated);
    auto fromFile = ZipArchive::openFile(dir / "truncated.zip", "pw");
    EXPECT_FALSE(fromFile.isOpen());
    EXPECT_FALSE(fromFile.error().empty());
    // A failed archive still takes calls: it contains nothing and its reads fail.
    EXPECT_FALSE(fromFile.contains("config.xml"));
    EXPECT_FALSE(fromFile.read("config.xml").ok());

    EXPECT_FALSE(ZipArchive::openMemory(truncated, "pw").isOpen());
    EXPECT_FALSE(ZipArchive::openMemory(Bytes{'n', 'o', 't', ' ', 'z', 'i', 'p'}).isOpen());
    EXPECT_FALSE(ZipArchive::openMemory({}).isOpen());
    writeFile(dir / "empty.zip", {});
    EXPECT_FALSE(ZipArchive::openFile(dir / "empty.zip").isOpen());

    auto absent = ZipArchive::openFile(dir / "absent.zip");
    EXPECT_FALSE(absent.isOpen());
    EXPECT_NE(absent.error().find("absent.zip"), std::string::npos);
}

TEST_F(ZipArchiveTest, ReportsAnEntryWhoseDataWasDamaged) {
    Bytes bytes = makeArchive(dir / "plain.zip", std::nullopt);
    // The first entry's data follows its 30-byte local header, name and extra field.
    std::size_t dataStart = 30 + (bytes[26] | bytes[27] << 8) + (bytes[28] | bytes[29] << 8);
    // With the ten-letter name and no extra field the data starts at 30 + 10 + 0 = 40, so bytes 44
    // and 45 are flipped. The headers stay intact, which is why the archive opens and the second
    // entry still reads.
    bytes[dataStart + 4] ^= 0xff;
    bytes[dataStart + 5] ^= 0xff;

    auto archive = ZipArchive::openMemory(bytes);
    ASSERT_TRUE(archive.isOpen());
    EXPECT_FALSE(archive.read("config.xml").ok());
    EXPECT_EQ(text(archive.read("translations.xml")), translations);
}

TEST_F(ZipArchiveTest, RefusesAnEntryUnderAnUnsupportedEncryptionMethod) {
    Bytes bytes = makeArchive(dir / "protected.zip", Protection{ZIP_EM_TRAD_PKWARE, "secret"});
    // Flag every entry as strongly encrypted (bits 0 and 6) in its central header.
    const Bytes centralSignature{0x50, 0x4b, 0x01, 0x02};
    // Stepping on by one after a match keeps the search from finding the same header again; it
    // ends when no signature is left.
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), centralSignature.begin(),
                                                    centralSignature.end())) != bytes.end();
         ++at) {
        at[8] = 0x41;
        at[9] = 0x00;
    }
    auto archive = ZipArchive::openMemory(bytes, "secret");
    ASSERT_TRUE(archive.isOpen()) << archive.error();
    auto entry = archive.read("config.xml");
    EXPECT_EQ(entry.error, "config.xml: encryption method not supported");
    EXPECT_TRUE(entry.bytes.empty());
}

TEST_F(ZipArchiveTest, RefusesAnEntryThatInflatesBeyondTheCapWhateverItsHeaderStates) {
    constexpr std::uint64_t cap = 64 * 1024;
    const std::string small(cap, 'x');
    const std::string large(2 * 1024 * 1024, 'x');  // a few kilobytes once deflated
    struct Case {
        const char* name;
        Bytes archive;
        bool accepted;
    };
    // The cap is 65536 bytes and is inclusive: 65536 pass, while 2097152 fail whether the header
    // admits that size or states 100. The bytes that really come out have to decide, since the
    // third header gives no warning.
    const Case cases[] = {
        {"at the cap", archiveStatingSize(dir / "a.zip", small, static_cast<std::uint32_t>(small.size())), true},
        {"stated above the cap", archiveStatingSize(dir / "b.zip", large, static_cast<std::uint32_t>(large.size())),
         false},
        {"stated small, inflating large", archiveStatingSize(dir / "c.zip", large, 100), false},
    };
    for (const Case& c : cases) {
        auto archive = ZipArchive::openMemory(c.archive);
        ASSERT_TRUE(archive.isOpen()) << c.name;
        auto entry = archive.read("config.xml", cap);
        EXPECT_EQ(entry.ok(), c.accepted) << c.name << ": " << entry.error;
        if (c.accepted) {
            EXPECT_EQ(text(entry), small);
        } else {
            EXPECT_EQ(entry.error, "config.xml: inflates to more than 65536 bytes") << c.name;
            EXPECT_TRUE(entry.bytes.empty());
        }
    }
    EXPECT_TRUE(ZipArchive::openMemory(cases[2].archive).read("config.xml").ok());  // the default cap is larger
}
