/*
 * Checks how EncryptedPlayerPrefs keeps values in the installed settings store, both through its
 * own getters and by enciphering names and values independently and comparing the raw entries. A
 * random data key, wrapped with the wrapping key, lives in the same store as the entries it
 * protects, so many tests come down to what happens when that key is new, replaced, damaged or
 * missing. The fixture gives each test a new store without a file; tests about persistence install
 * one on a file in a temporary directory. Tests that compare raw text must plant the known data
 * key before their first Prefs call, because first use draws a key of its own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "data/EncryptedPlayerPrefs.h"
#include "platform/codec/Blowfish.h"
#include "platform/settings/CurrentSettings.h"

namespace {

// The hex text with its first digit changed to another hex digit.
std::string FlippedDigit(std::string text) {
    // The result is still a hex digit and the length is unchanged, so a flipped key passes the
    // format checks and has to be caught by its content. The text must not be empty.
    text[0] = text[0] == '0' ? '1' : '0';
    return text;
}


using engine::codec::Blowfish;
using engine::codec::Bytes;
using Prefs = EncryptedPlayerPrefs;

// Sixteen hex digits, which is the length SetWrappingKey accepts.
constexpr std::string_view kShippedWrappingKey = "A1C4E7F90B3D5E26";
// Eight bytes fill one Blowfish block exactly, so the wrapped key comes out as 16 hex digits with
// no padding.
const Bytes kDataKey = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};

// Copies byte for byte without replacing anything, so it matches what the store enciphers only for
// plain ASCII text.
Bytes ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The members are built before the constructor body and destroyed after the destructor body, so
// the log capture also covers installing and removing the store.
class EncryptedPlayerPrefsTest : public testing::Test {
protected:
    // The wrapping key is static state that outlives a test, and one test changes it, so it is set
    // again here before a store is installed.
    EncryptedPlayerPrefsTest() {
        Prefs::SetWrappingKey(kShippedWrappingKey);
        engine::installSettings(std::make_unique<engine::SettingsStore>());
    }
    // Removes the store so that no entries or data key reach the next test.
    ~EncryptedPlayerPrefsTest() override { engine::installSettings(nullptr); }

    // Stores kDataKey wrapped as the store itself would, so entries can be checked byte for byte.
    void plantDataKey() {
        // No zeroPad is needed because the key is a whole block. No check value is written, so the
        // store is accepted here in the form that has none.
        const Blowfish wrapping(Prefs::HexToBytes(kShippedWrappingKey));
        engine::settings().setString(Prefs::keyString, Prefs::BytesToHex(wrapping.encryptBlocks(kDataKey)));
    }
    // Follows the same path as a stored value: pad with zeros to whole 8-byte blocks, encipher,
    // then write lower-case hex. Four bytes become eight, and so 16 digits.
    std::string encipheredHex(const Bytes& plain) const {
        return Prefs::BytesToHex(data.encryptBlocks(Blowfish::zeroPad(plain)));
    }
    // Names are enciphered too, and the same key text gives the same name each time; without that
    // an entry could not be found again.
    std::string entryName(std::string_view key) const { return encipheredHex(ascii(key)); }
    // Reads around Prefs, straight from the settings, so a test sees the enciphered text and not
    // the decoded value.
    std::string storedText(std::string_view key) const { return engine::settings().getString(entryName(key)); }

    // Agrees with the cipher used by Prefs only after plantDataKey has run; otherwise Prefs works
    // with a random key.
    Blowfish data{kDataKey};
    testing_support::LogCapture log;
};

// Fixes the stored format byte by byte, since a change to it would make existing profiles
// unreadable even if writing and reading back still agreed.
TEST_F(EncryptedPlayerPrefsTest, EntriesFollowTheStoredLayout) {
    plantDataKey();
    Prefs::SetInt("pl", -2);
    Prefs::SetFloat("coins", 1.5f);
    Prefs::SetString("name", "hello world");
    Prefs::SetLong("big", 1234);
    Prefs::SetUtcDate("when", DateFromTicks(638000000000000000));

    // Ints and floats are stored as their four bytes, lowest first: -2 is 0xfffffffe and gives fe
    // ff ff ff, and 1.5f is 0x3fc00000 and gives 00 00 c0 3f.
    EXPECT_EQ(storedText("pl"), encipheredHex({0xfe, 0xff, 0xff, 0xff}));
    EXPECT_EQ(storedText("coins"), encipheredHex({0x00, 0x00, 0xc0, 0x3f}));
    EXPECT_EQ(storedText("name"), encipheredHex(ascii("hello world")));
    // Longs and the ticks of dates are stored as decimal text and not as raw bytes, which is why
    // GetLong has to parse.
    EXPECT_EQ(storedText("big"), encipheredHex(ascii("1234")));
    EXPECT_EQ(storedText("when"), encipheredHex(ascii("638000000000000000")));
    EXPECT_FALSE(engine::settings().hasKey("pl"));

    // Reading back must also drop the padding: the 11 bytes of "hello world" were stored as 16.
    EXPECT_EQ(Prefs::GetInt("pl"), -2);
    EXPECT_EQ(Prefs::GetFloat("coins"), 1.5f);
    EXPECT_EQ(Prefs::GetString("name"), "hello world");
    EXPECT_EQ(Prefs::GetLong("big"), 1234);
    EXPECT_EQ(TicksOf(Prefs::GetUtcDate("when")), 638000000000000000);
}

// The digits are 16 for each started block of 8 bytes. Seven and eight bytes both take 16 digits,
// because a full block gets no extra padding block; nine bytes take 32.
TEST_F(EncryptedPlayerPrefsTest, LengthsGrowByWholeBlocks) {
    plantDataKey();
    struct Case {
        std::string key;
        std::string value;
        std::size_t nameDigits, valueDigits;
    };
    const std::vector<Case> cases = {
        {"a", "1234567", 16, 16},
        {"abcdefgh", "12345678", 16, 16},
        {"abcdefghi", "123456789", 32, 32},
        {"abcdefghijklmnop", std::string(16, 'x'), 32, 32},
    };
    for (const Case& c : cases) {
        Prefs::SetString(c.key, c.value);
        EXPECT_EQ(entryName(c.key).size(), c.nameDigits) << c.key;
        EXPECT_EQ(storedText(c.key).size(), c.valueDigits) << c.key;
        // The int replaces the text under the same name, so even a 32-digit entry shrinks to one
        // block.
        Prefs::SetInt(c.key, 1);
        EXPECT_EQ(storedText(c.key).size(), 16u) << c.key;
    }
}

// No key is planted here. The test unwraps the key that Prefs drew and then decodes the entry by
// hand.
TEST_F(EncryptedPlayerPrefsTest, FirstUseStoresAFreshDataKeyWrapped) {
    Prefs::SetInt("pl", 3);
    const std::string wrapped = engine::settings().getString(Prefs::keyString);
    ASSERT_EQ(wrapped.size(), 16u);
    EXPECT_EQ(wrapped.find_first_not_of("0123456789abcdef"), std::string::npos);

    // Two layers: the wrapping key opens the data key, and the data key opens names and values.
    const Blowfish wrapping(Prefs::HexToBytes(kShippedWrappingKey));
    const Blowfish dataCipher(wrapping.decryptBlocks(Prefs::HexToBytes(wrapped)));
    const std::string name = Prefs::BytesToHex(dataCipher.encryptBlocks(Blowfish::zeroPad(ascii("pl"))));
    const Bytes value = dataCipher.decryptBlocks(Prefs::HexToBytes(engine::settings().getString(name)));
    // All eight bytes are compared: the int 3 with its lowest byte first, then four bytes of zero
    // padding.
    EXPECT_EQ(value, (Bytes{3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(log.contains(wrapped));
}

// Bad text gives no bytes at all, not the part before the error: "00g0" yields nothing although
// its first pair is valid. An odd number of digits and a sign are refused as well, while both
// letter cases are accepted.
TEST_F(EncryptedPlayerPrefsTest, HexRule) {
    struct Case {
        std::string_view text;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"", {}},   {"0aFf", {0x0a, 0xff}}, {"abc", {}}, {"zz", {}},
        {"g!", {}}, {"-1", {}},             {"Zz00", {}}, {"00g0", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Prefs::HexToBytes(c.text), c.bytes) << c.text;
    EXPECT_EQ(Prefs::BytesToHex(Bytes{0x00, 0xab, 0x0f, 0xff}), "00ab0fff");
}

// Just the value is turned to upper case. The entry name stays as Prefs writes it, because the
// entry is looked up by that exact text.
TEST_F(EncryptedPlayerPrefsTest, UpperCaseEntriesStillRead) {
    plantDataKey();
    std::string text = encipheredHex({42, 0, 0, 0});
    // The cast to unsigned char is needed because std::toupper is undefined for negative char
    // values other than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    engine::settings().setString(entryName("pl"), text);
    EXPECT_EQ(Prefs::GetInt("pl"), 42);
}

// A value stored under its plain name is moved by the first getter that asks for it: read, written
// enciphered, and deleted under the old name.
TEST_F(EncryptedPlayerPrefsTest, PlainEntriesAreTakenOverOnFirstRead) {
    plantDataKey();
    auto& store = engine::settings();
    store.setInt("pl", 7);
    store.setFloat("coins", 2.5f);
    store.setString("name", "ann");
    // HasKey looks for the enciphered entry alone, so a value that has not been taken over yet
    // counts as absent.
    EXPECT_FALSE(Prefs::HasKey("pl"));

    EXPECT_EQ(Prefs::GetInt("pl", -1), 7);
    EXPECT_EQ(Prefs::GetFloat("coins", -1.f), 2.5f);
    EXPECT_EQ(Prefs::GetString("name", "x"), "ann");
    for (std::string_view key : {"pl", "coins", "name"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
    }
    EXPECT_EQ(storedText("pl"), encipheredHex({7, 0, 0, 0}));
    // The second read can no longer fall back on the plain entry, so it proves that the enciphered
    // copy works.
    EXPECT_EQ(Prefs::GetInt("pl", -1), 7);

    // A write must drop the plain entry too. Otherwise the old 9 would stay in the store and could
    // come back once the new entry was deleted.
    store.setInt("diamonds", 9);
    Prefs::SetInt("diamonds", 3);
    EXPECT_FALSE(store.hasKey("diamonds"));
    EXPECT_EQ(Prefs::GetInt("diamonds"), 3);

    // The case the previous rule guards against: after write and delete, neither form is left and
    // the default comes back.
    store.setInt("gone", 1);
    Prefs::SetInt("gone", 2);
    Prefs::DeleteKey("gone");
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(Prefs::GetInt("gone", -1), -1);
}

// Empty text enciphers to no blocks and is stored as an empty entry. The key therefore exists, yet
// the getters treat it as holding no value and return the default.
TEST_F(EncryptedPlayerPrefsTest, EmptyTextReadsAsTheDefault) {
    plantDataKey();
    Prefs::SetString("name", "");
    EXPECT_TRUE(Prefs::HasKey("name"));
    EXPECT_EQ(storedText("name"), "");
    EXPECT_EQ(Prefs::GetString("name", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetInt("name", 5), 5);
    EXPECT_EQ(Prefs::GetLong("name", 6), 6);
}

TEST_F(EncryptedPlayerPrefsTest, TextIsSevenBitAscii) {
    // The length is passed explicitly because a plain literal would end at the first zero byte.
    // Zero bytes are dropped in the middle as well as at the end.
    Prefs::SetString("nul", std::string("a\0b\0\0", 5));
    EXPECT_EQ(Prefs::GetString("nul"), "ab");
    // One question mark stands for each character, not each byte: the sequences of two, three and
    // four bytes give one each, and so does the stray 0xff.
    Prefs::SetString("accents", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97 \xff!");
    EXPECT_EQ(Prefs::GetString("accents"), "caf? ? ? ?!");

    // Key names go through the same replacement, so both keys become "car_?" and the second write
    // overwrites the first. Callers need key names that differ in their ASCII part.
    Prefs::SetInt("car_\xc3\xa9", 1);
    Prefs::SetInt("car_\xc3\xbc", 2);
    EXPECT_EQ(Prefs::GetInt("car_\xc3\xa9"), 2);
    EXPECT_EQ(Prefs::GetInt("car_?"), 2);
    EXPECT_EQ(Prefs::GetInt("CAR_?", -1), -1);
}

TEST_F(EncryptedPlayerPrefsTest, LongsKeepTheirSign) {
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{-5}, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max()}) {
        // The default 77 is none of the tested values, so a failed parse cannot pass for a correct
        // read.
        Prefs::SetLong("value", value);
        EXPECT_EQ(Prefs::GetLong("value", 77), value);
    }
}

// The whole text must be a decimal number that fits 64 bits. A plus sign, spaces, separators, a
// fraction or trailing letters make it unreadable, and no leading part such as the 12 of "12a" is
// used.
TEST_F(EncryptedPlayerPrefsTest, TextThatIsNoNumberReadsAsTheDefault) {
    for (std::string_view text : {"", "-", "+5", " 5", "5 ", "1,000", "12a", "0x10", "99999999999999999999", "1.5"}) {
        Prefs::SetString("value", text);
        EXPECT_EQ(Prefs::GetLong("value", 77), 77) << text;
        EXPECT_EQ(Prefs::GetUtcDate("value"), minDate) << text;
    }
}

TEST_F(EncryptedPlayerPrefsTest, DatesOutsideTheCalendarReadAsTheEarliest) {
    EXPECT_EQ(Prefs::GetUtcDate("absent"), minDate);
    // These texts parse as numbers but lie one tick outside the calendar on either side, so a
    // range check must follow the parse. The last valid tick itself is accepted.
    Prefs::SetString("when", "-1");
    EXPECT_EQ(Prefs::GetUtcDate("when"), minDate);
    Prefs::SetString("when", std::to_string(maxDateTicks + 1));
    EXPECT_EQ(Prefs::GetUtcDate("when"), minDate);
    Prefs::SetUtcDate("when", DateFromTicks(maxDateTicks));
    EXPECT_EQ(TicksOf(Prefs::GetUtcDate("when")), maxDateTicks);
}

TEST_F(EncryptedPlayerPrefsTest, DeleteAllDrawsANewDataKey) {
    Prefs::SetInt("pl", 4);
    engine::settings().setInt("plain", 1);
    const std::string firstKey = engine::settings().getString(Prefs::keyString);

    // Clears the whole settings store, including entries that were not written through Prefs.
    Prefs::DeleteAll();
    // Must be checked before the next Prefs call, since even a read draws and stores a new data
    // key, as the lookup of secondKey shows.
    EXPECT_FALSE(engine::settings().hasKey(Prefs::keyString));
    EXPECT_FALSE(engine::settings().hasKey("plain"));
    EXPECT_FALSE(Prefs::HasKey("pl"));
    EXPECT_EQ(Prefs::GetInt("pl", -1), -1);

    const std::string secondKey = engine::settings().getString(Prefs::keyString);
    EXPECT_EQ(secondKey.size(), 16u);
    EXPECT_NE(secondKey, firstKey);
}

TEST_F(EncryptedPlayerPrefsTest, DamagedEntriesGiveTheDefault) {
    plantDataKey();
    // Two kinds of damage: three digits are not whole bytes, and 22 digits are 11 bytes, which is
    // not a whole number of 8-byte blocks.
    for (std::string_view text : {"abc", "0011223344556677889900"}) {
        engine::settings().setString(entryName("pl"), text);
        EXPECT_EQ(Prefs::GetInt("pl", -1), -1) << text;
        EXPECT_EQ(Prefs::GetString("pl", "d"), "d") << text;
    }
    // The warning carries the plain key, since the enciphered entry name would tell a reader of
    // the log nothing.
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "\"pl\" is damaged"));

    engine::settings().setInt(entryName("pl"), 5);  // an entry of the wrong type
    EXPECT_EQ(Prefs::GetInt("pl", -1), -1);
}

// A profile whose data key is lost is kept aside whole and a new one starts in a fresh store.
TEST_F(EncryptedPlayerPrefsTest, AProfileWithoutAReadableDataKeyIsKeptAsideAndANewOneStarts) {
    // The damage functions capture nothing, so they convert to plain function pointers. The reason
    // is the text expected inside the brackets of the error message.
    struct Case {
        const char* name;
        void (*damage)(engine::SettingsStore& store);
        const char* reason;
    };
    const Case cases[] = {
        {"damaged key", [](engine::SettingsStore& s) { s.setString(Prefs::keyString, "not a key"); },
         "the data key is damaged"},
        {"key of another type", [](engine::SettingsStore& s) { s.setInt(Prefs::keyString, 7); },
         "the entry of the data key holds no text"},
        {"key deleted", [](engine::SettingsStore& s) { s.deleteKey(Prefs::keyString); }, "the data key is missing"},
        {"letters past f", [](engine::SettingsStore& s) { s.setString(Prefs::keyString, "zz" + s.getString(Prefs::keyString).substr(2)); },
         "the data key is damaged"},
        {"a key of the wrong length", [](engine::SettingsStore& s) { s.setString(Prefs::keyString, s.getString(Prefs::keyString) + "00"); },
         "the data key is damaged"},
        {"one digit flipped", [](engine::SettingsStore& s) { s.setString(Prefs::keyString, FlippedDigit(s.getString(Prefs::keyString))); },
         "the data key fails its check value"},
        {"one digit flipped, written before the check value",
         [](engine::SettingsStore& s) {
             // With the check value gone, the flipped key can be recognised only by trying it on
             // the stored entry names.
             s.setString(Prefs::keyString, FlippedDigit(s.getString(Prefs::keyString)));
             s.deleteKey(Prefs::keyCheckString);
         },
         "the data key does not read the stored names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const auto file = dir / "prefs.db";
        engine::installSettings(std::make_unique<engine::SettingsStore>(file));
        Prefs::SetInt("pl", 12);
        engine::settings().setInt("plain", 3);
        // Damages the raw entries after Prefs has used them; the Save that follows writes the
        // damage to the file.
        c.damage(engine::settings());
        ASSERT_TRUE(Prefs::Save());
        // Counted after the damage, because some cases delete entries and the count differs from
        // case to case.
        const std::size_t entriesBefore = engine::settings().keys().size();

        log.clear();
        // A new store object on the same file makes Prefs read the data key again, as after a
        // restart.
        engine::installSettings(std::make_unique<engine::SettingsStore>(file));
        EXPECT_EQ(Prefs::GetInt("pl", -1), -1);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, std::string("profile cannot be read (") + c.reason));
        EXPECT_EQ(engine::settings().keys().size(), 2u);  // the new data key and its check value alone
        Prefs::SetInt("pl", 1);
        ASSERT_TRUE(Prefs::Save());

        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) aside.push_back(entry.path());
        // Exactly one: the profile was set aside once, and the later write and save did not do it
        // again.
        ASSERT_EQ(aside.size(), 1u);
        // Opened and read through the settings alone. A Prefs call here would find the bad key and
        // set this file aside as well.
        engine::installSettings(std::make_unique<engine::SettingsStore>(aside[0]));
        EXPECT_EQ(engine::settings().keys().size(), entriesBefore);  // every old entry, untouched
        EXPECT_EQ(engine::settings().getInt("plain"), 3);
        engine::installSettings(std::make_unique<engine::SettingsStore>(file));
        EXPECT_EQ(Prefs::GetInt("pl", -1), 1);
    }
}

// A store written before the check value reads as before and gets the check value with the next
// flush; a wrong key is then told from the right one.
TEST_F(EncryptedPlayerPrefsTest, AStoreWrittenBeforeTheCheckValueStaysReadableAndGetsIt) {
    testing_support::TempDir dir;
    const auto file = dir / "prefs.db";
    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    Prefs::SetInt("pl", 12);
    Prefs::SetString("name", "Player");
    // Remembered so that it can be compared with the value written later; the same data key must
    // give the same check value.
    const std::string check = engine::settings().getString(Prefs::keyCheckString);
    ASSERT_EQ(check.size(), 16u);
    engine::settings().deleteKey(Prefs::keyCheckString);
    ASSERT_TRUE(Prefs::Save());

    log.clear();
    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    EXPECT_EQ(Prefs::GetInt("pl", -1), 12);
    EXPECT_EQ(Prefs::GetString("name"), "Player");
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, ""));
    // This flush adds the check value although the test has changed nothing since opening the
    // store.
    ASSERT_TRUE(Prefs::Save());
    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    EXPECT_EQ(engine::settings().getString(Prefs::keyCheckString), check);
    EXPECT_EQ(Prefs::GetInt("pl", -1), 12);
}

// Differs from the "key deleted" case above: a plain entry does not count as part of a profile, so
// a missing data key is normal here and logs no error.
TEST_F(EncryptedPlayerPrefsTest, AStoreWithoutProfileStartsOneQuietly) {
    engine::settings().setInt("plain", 3);
    Prefs::SetInt("pl", 2);
    EXPECT_EQ(Prefs::GetInt("pl"), 2);
    EXPECT_EQ(engine::settings().getInt("plain"), 3);
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, ""));
}

// The data key belongs to the store that holds it. If Prefs kept the key of the previous store,
// the enciphered names would not match and the last read would give -1.
TEST_F(EncryptedPlayerPrefsTest, AnotherStoreBringsItsOwnKey) {
    testing_support::TempDir dir;
    const auto file = dir / "prefs.db";
    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    Prefs::SetInt("pl", 12);
    ASSERT_TRUE(Prefs::Save());

    engine::installSettings(std::make_unique<engine::SettingsStore>());
    EXPECT_EQ(Prefs::GetInt("pl", -1), -1);
    Prefs::SetInt("pl", 1);

    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    EXPECT_EQ(Prefs::GetInt("pl", -1), 12);
}

TEST_F(EncryptedPlayerPrefsTest, ValuesSurviveAProcessRestart) {
    testing_support::TempDir dir;
    const auto file = dir / "prefs.db";
    // The child opens its own store after the fork, so the parent shares no open file with it and
    // can read the values only from disk.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        engine::installSettings(std::make_unique<engine::SettingsStore>(file));
        Prefs::SetInt("pl", 9);
        Prefs::SetFloat("coins", 120.25f);
        Prefs::SetString("name", "driver");
        Prefs::SetLong("span", -3600);
        Prefs::SetUtcDate("when", DateFromTicks(638400000000000000));
        // _exit skips destructors and exit handlers; a normal return would let the child delete
        // the temporary directory and carry on running tests. The save result becomes the exit
        // status.
        _exit(Prefs::Save() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only when WIFEXITED holds, so the order of the two tests matters.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    EXPECT_EQ(Prefs::GetInt("pl"), 9);
    EXPECT_EQ(Prefs::GetFloat("coins"), 120.25f);
    EXPECT_EQ(Prefs::GetString("name"), "driver");
    EXPECT_EQ(Prefs::GetLong("span"), -3600);
    EXPECT_EQ(TicksOf(Prefs::GetUtcDate("when")), 638400000000000000);
}

TEST_F(EncryptedPlayerPrefsTest, AFailedSaveIsReportedAndValuesStayReadable) {
    testing_support::TempDir dir;
    // An ordinary file takes the place of a directory in the path, so the settings file cannot be
    // created. The temporary stream closes at the end of the statement.
    std::ofstream(dir / "file") << "x";
    engine::installSettings(std::make_unique<engine::SettingsStore>(dir / "file" / "prefs.db"));
    Prefs::SetInt("pl", 5);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("pl"), 5);
}

TEST_F(EncryptedPlayerPrefsTest, TheWrappingKeyIsASetting) {
    // Wrong length and wrong digits are refused separately: the second text has 16 characters but
    // ends in letters that are not hex.
    EXPECT_FALSE(Prefs::SetWrappingKey("1234"));
    EXPECT_FALSE(Prefs::SetWrappingKey("00112233445566zz"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "wrapping key must be 16 hex digits"));

    // Set before the first use, so the data key drawn by SetInt is wrapped with this key. It stays
    // in force until the next fixture sets its own.
    ASSERT_TRUE(Prefs::SetWrappingKey("0011223344556677"));
    Prefs::SetInt("pl", 6);
    const Blowfish wrapping(Prefs::HexToBytes("0011223344556677"));
    const Bytes dataKey = wrapping.decryptBlocks(Prefs::HexToBytes(engine::settings().getString(Prefs::keyString)));
    const Blowfish dataCipher(dataKey);
    const std::string name = Prefs::BytesToHex(dataCipher.encryptBlocks(Blowfish::zeroPad(ascii("pl"))));
    // The name can match only if the data key was unwrapped correctly, so this proves which
    // wrapping key was used.
    EXPECT_TRUE(engine::settings().hasKey(name));
    EXPECT_EQ(Prefs::GetInt("pl"), 6);
}

}  // namespace
