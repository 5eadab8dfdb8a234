#include "data/EncryptedPlayerPrefs.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/codec/Blowfish.h"
#include "platform/engine/Log.h"
#include "platform/settings/CurrentSettings.h"

namespace {

using engine::codec::Blowfish;
using engine::codec::Bytes;

constexpr std::size_t dataKeySize = 8;

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct PrefsState {
    Blowfish bfForKey{EncryptedPlayerPrefs::HexToBytes(DURVANT_PREFS_WRAPPING_KEY)};
    std::optional<Blowfish> bfForData;
    std::string wrappedDataKey;  // the stored entry text bfForData was made from
    std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> encodedKeys;
    // Reused by every write, so that a steady save allocates nothing.
    Bytes padded, cipher;
    std::string hex;

    void forgetDataKey() {
        bfForData.reset();
        wrappedDataKey.clear();
        encodedKeys.clear();
    }
};

PrefsState& state() {
    static PrefsState prefs;
    return prefs;
}

Bytes drawDataKey() {
    Bytes key(dataKeySize);
    std::size_t filled = 0;
    while (filled < key.size()) {
        const ssize_t got = getrandom(key.data() + filled, key.size() - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            break;
        }
    }
    if (filled == key.size()) return key;
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    if (urandom.read(reinterpret_cast<char*>(key.data()), static_cast<std::streamsize>(key.size()))) return key;
    throw std::system_error(errno, std::generic_category(), "no operating-system random source for the data key");
}

bool isHexText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// The data key held by a wrapped-key entry text (hex digits of whole blocks, no longer than a key);
// empty when the text cannot hold one.
Bytes unwrapDataKey(const Blowfish& bfForKey, std::string_view wrapped) {
    const std::size_t blockDigits = 2 * Blowfish::blockSize;
    if (wrapped.empty() || wrapped.size() % blockDigits != 0 || wrapped.size() > 2 * Blowfish::maxKeySize ||
        !isHexText(wrapped))
        return {};
    return bfForKey.decryptBlocks(EncryptedPlayerPrefs::HexToBytes(wrapped));
}

// The stored proof that a data key is the one that enciphered the entries: a fixed block in it.
std::string checkValueOf(const Blowfish& bfForData) {
    static constexpr std::string_view plain = "DVKCHECK";
    return EncryptedPlayerPrefs::BytesToHex(bfForData.encryptBlocks(Bytes(plain.begin(), plain.end())));
}

// An entry name this store writes: lower-case hex of whole enciphered blocks.
bool looksEnciphered(std::string_view name) {
    return !name.empty() && name.size() % (2 * Blowfish::blockSize) == 0 &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A name deciphers to text (7-bit ASCII without control characters, then only padding).
bool readsAsName(const Blowfish& bfForData, std::string_view name) {
    const Bytes plain = bfForData.decryptBlocks(EncryptedPlayerPrefs::HexToBytes(name));
    const auto end = std::find(plain.begin(), plain.end(), std::uint8_t{0});
    return end != plain.begin() && std::all_of(plain.begin(), end, [](std::uint8_t b) { return b >= 0x20 && b < 0x7f; }) &&
           std::all_of(end, plain.end(), [](std::uint8_t b) { return b == 0; });
}

// A store written before the check value: the key must read most of the entry names.
bool readsTheNames(const engine::SettingsStore& store, const Blowfish& bfForData) {
    int names = 0, read = 0;
    for (const std::string& name : store.keys()) {
        if (name == EncryptedPlayerPrefs::keyString || !looksEnciphered(name)) continue;
        ++names;
        if (readsAsName(bfForData, name)) ++read;
    }
    return 2 * read > names || names == 0;
}

// Why the store holds a profile whose data key cannot be read; empty when it holds none or the key is fine.
std::string unreadableProfile(const engine::SettingsStore& store, const Bytes& dataKey) {
    if (store.hasKey(EncryptedPlayerPrefs::keyString) && !store.hasString(EncryptedPlayerPrefs::keyString))
        return "the entry of the data key holds no text";
    if (store.hasKey(EncryptedPlayerPrefs::keyString)) {
        if (dataKey.empty()) return "the data key is damaged";
        const Blowfish bfForData(dataKey);
        if (const std::string* check = store.findString(EncryptedPlayerPrefs::keyCheckString))
            return *check == checkValueOf(bfForData) ? "" : "the data key fails its check value";
        return readsTheNames(store, bfForData) ? "" : "the data key does not read the stored names";
    }
    for (const std::string& name : store.keys())
        if (looksEnciphered(name)) return "the data key is missing";
    return {};
}

// A profile whose data key is lost is kept aside whole, so that it can still be recovered, and a new
// profile starts in a fresh store; nothing of the old one is written over.
void setAsideUnreadableProfile(engine::SettingsStore& store, const std::string& why) {
    std::string error;
    if (const auto aside = store.setAside(error)) {
        engine::logError("Encrypted prefs: the stored profile cannot be read (", why, "); kept it aside as ",
                         aside->string(), " and started a new profile");
    } else {
        engine::logError("Encrypted prefs: the stored profile cannot be read (", why,
                         ") and could not be kept aside (", error,
                         "); a new profile is played in memory and the store is left untouched");
    }
}

// Sets up the data cipher from the stored data key, drawing and storing a new key when there is
// none. Also notices a store that changed underneath (another store installed, or every setting
// deleted): the cached cipher and names then belong to a key that is no longer there.
void initialize() {
    PrefsState& prefs = state();
    engine::SettingsStore& store = engine::settings();
    const std::string* stored = store.findString(EncryptedPlayerPrefs::keyString);
    if (prefs.bfForData && stored && *stored == prefs.wrappedDataKey) {
        if (!store.hasKey(EncryptedPlayerPrefs::keyCheckString))  // a store from before the check value
            store.setString(EncryptedPlayerPrefs::keyCheckString, checkValueOf(*prefs.bfForData));
        return;
    }
    std::string wrapped = stored ? *stored : std::string();

    prefs.forgetDataKey();
    Bytes dataKey = wrapped.empty() ? Bytes() : unwrapDataKey(prefs.bfForKey, wrapped);
    if (const std::string why = unreadableProfile(store, dataKey); !why.empty()) {
        setAsideUnreadableProfile(store, why);
        dataKey.clear();
    }
    if (dataKey.empty()) {
        dataKey = drawDataKey();
        wrapped = EncryptedPlayerPrefs::BytesToHex(prefs.bfForKey.encryptBlocks(dataKey));
        store.setString(EncryptedPlayerPrefs::keyString, wrapped);
    }
    prefs.bfForData.emplace(dataKey);
    // A store from before the check value gets it with the next flush.
    if (const std::string check = checkValueOf(*prefs.bfForData); store.getString(EncryptedPlayerPrefs::keyCheckString) != check)
        store.setString(EncryptedPlayerPrefs::keyCheckString, check);
    prefs.wrappedDataKey = std::move(wrapped);
}

// 7-bit ASCII, one byte per character; each other UTF-8 character (or stray byte) becomes "?".
Bytes asciiBytes(std::string_view text) {
    Bytes bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 1;
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        bytes.push_back('?');
        i += length;
    }
    return bytes;
}

// Deciphered bytes as text: NUL characters dropped, bytes outside 7-bit ASCII read as "?".
std::string asciiText(const Bytes& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::uint8_t byte : bytes) {
        if (byte == 0) continue;
        text.push_back(byte < 0x80 ? static_cast<char>(byte) : '?');
    }
    return text;
}

std::array<std::uint8_t, 4> littleEndian(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

std::uint32_t readLittleEndian(const Bytes& bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void writeHex(std::span<const std::uint8_t> bytes, std::string& hex) {
    static constexpr char digits[] = "0123456789abcdef";
    hex.clear();
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0x0F]);
    }
}

// The stored text of a value; the returned text is overwritten by the next call.
const std::string& encipher(std::span<const std::uint8_t> plain) {
    PrefsState& prefs = state();
    prefs.padded.assign(plain.begin(), plain.end());
    prefs.padded.resize((plain.size() + Blowfish::blockSize - 1) / Blowfish::blockSize * Blowfish::blockSize, 0);
    prefs.cipher.resize(prefs.padded.size());
    prefs.bfForData->encryptBlocksInto(prefs.padded, prefs.cipher);
    writeHex(prefs.cipher, prefs.hex);
    return prefs.hex;
}

const std::string& encodedKey(std::string_view key) {
    initialize();
    PrefsState& prefs = state();
    if (auto known = prefs.encodedKeys.find(key); known != prefs.encodedKeys.end()) return known->second;
    return prefs.encodedKeys.emplace(std::string(key), encipher(asciiBytes(key))).first->second;
}

// The deciphered bytes of an existing entry; nothing for an empty text or one this store did
// not write (not whole blocks, or fewer than `minimumSize` bytes).
std::optional<Bytes> readEntry(const std::string& entry, std::string_view key, std::size_t minimumSize) {
    const std::string text = engine::settings().getString(entry);
    if (text.empty()) return std::nullopt;
    const Bytes cipher = EncryptedPlayerPrefs::HexToBytes(text);
    if (cipher.empty() || cipher.size() % Blowfish::blockSize != 0 || cipher.size() < minimumSize) {
        engine::logWarning("Encrypted prefs: the stored value of \"", key, "\" is damaged; using the default");
        return std::nullopt;
    }
    return state().bfForData->decryptBlocks(cipher);
}

// Decimal digits with an optional leading minus sign, nothing else.
std::optional<std::int64_t> parseDecimal(std::string_view text) {
    const std::size_t firstDigit = !text.empty() && text.front() == '-' ? 1 : 0;
    if (firstDigit == text.size()) return std::nullopt;
    for (std::size_t i = firstDigit; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Number>
Number inRange(std::string_view key, Number value, Number defaultValue, Number least, Number most) {
    if (value >= least && value <= most) return value;  // false for a NaN too
    engine::logWarning("Encrypted prefs: the stored \"", key, "\" (", value, ") lies outside ", least, " to ", most,
                       "; using ", defaultValue);
    return defaultValue;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int EncryptedPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const std::string& entry = encodedKey(key);
    engine::SettingsStore& store = engine::settings();
    if (store.hasKey(entry)) {
        const auto plain = readEntry(entry, key, 4);
        return plain ? static_cast<int>(readLittleEndian(*plain)) : defaultValue;
    }
    if (!store.hasKey(key)) return defaultValue;
    const int value = store.getInt(key, defaultValue);
    store.deleteKey(key);
    store.setString(entry, encipher(littleEndian(static_cast<std::uint32_t>(value))));
    return value;
}

float EncryptedPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const std::string& entry = encodedKey(key);
    engine::SettingsStore& store = engine::settings();
    if (store.hasKey(entry)) {
        const auto plain = readEntry(entry, key, 4);
        return plain ? std::bit_cast<float>(readLittleEndian(*plain)) : defaultValue;
    }
    if (!store.hasKey(key)) return defaultValue;
    const float value = store.getFloat(key, defaultValue);
    store.deleteKey(key);
    store.setString(entry, encipher(littleEndian(std::bit_cast<std::uint32_t>(value))));
    return value;
}

int EncryptedPlayerPrefs::GetIntInRange(std::string_view key, int defaultValue, int least, int most) {
    return inRange(key, GetInt(key, defaultValue), defaultValue, least, most);
}

float EncryptedPlayerPrefs::GetFloatInRange(std::string_view key, float defaultValue, float least, float most) {
    return inRange(key, GetFloat(key, defaultValue), defaultValue, least, most);
}

std::string EncryptedPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string& entry = encodedKey(key);
    engine::SettingsStore& store = engine::settings();
    if (store.hasKey(entry)) {
        const auto plain = readEntry(entry, key, 0);
        return plain ? asciiText(*plain) : std::string(defaultValue);
    }
    if (!store.hasKey(key)) return std::string(defaultValue);
    std::string value = store.getString(key, defaultValue);
    store.deleteKey(key);
    store.setString(entry, encipher(asciiBytes(value)));
    return value;
}

std::int64_t EncryptedPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return parseDecimal(GetString(key)).value_or(defaultValue);
}

UtcDateTime EncryptedPlayerPrefs::GetUtcDate(std::string_view key) {
    const auto ticks = parseDecimal(GetString(key));
    if (!ticks || *ticks < 0 || *ticks > maxDateTicks) return minDate;
    return DateFromTicks(*ticks);
}

void EncryptedPlayerPrefs::SetInt(std::string_view key, int value) {
    engine::settings().deleteKey(key);
    const std::string& entry = encodedKey(key);
    engine::settings().setString(entry, encipher(littleEndian(static_cast<std::uint32_t>(value))));
}

void EncryptedPlayerPrefs::SetFloat(std::string_view key, float value) {
    engine::settings().deleteKey(key);
    const std::string& entry = encodedKey(key);
    engine::settings().setString(entry, encipher(littleEndian(std::bit_cast<std::uint32_t>(value))));
}

void EncryptedPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    engine::settings().deleteKey(key);
    const std::string& entry = encodedKey(key);
    engine::settings().setString(entry, encipher(asciiBytes(value)));
}

void EncryptedPlayerPrefs::SetLong(std::string_view key, std::int64_t value) { SetString(key, std::to_string(value)); }

void EncryptedPlayerPrefs::SetUtcDate(std::string_view key, UtcDateTime date) {
    SetString(key, std::to_string(TicksOf(date)));
}

bool EncryptedPlayerPrefs::HasKey(std::string_view key) { return engine::settings().hasKey(encodedKey(key)); }

void EncryptedPlayerPrefs::DeleteKey(std::string_view key) {
    engine::settings().deleteKey(key);
    engine::settings().deleteKey(encodedKey(key));
}

void EncryptedPlayerPrefs::DeleteAll() {
    state().forgetDataKey();
    engine::settings().deleteAll();
}

bool EncryptedPlayerPrefs::Save() { return engine::settings().save(); }

bool EncryptedPlayerPrefs::SetWrappingKey(std::string_view hexKey) {
    const bool wellFormed = hexKey.size() == 2 * dataKeySize && std::all_of(hexKey.begin(), hexKey.end(), [](char c) {
                                return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                            });
    if (!wellFormed) {
        engine::logError("Encrypted prefs: the wrapping key must be 16 hex digits; keeping the current one");
        return false;
    }
    PrefsState& prefs = state();
    prefs.bfForKey = Blowfish(HexToBytes(hexKey));
    prefs.forgetDataKey();
    return true;
}

std::string EncryptedPlayerPrefs::BytesToHex(std::span<const std::uint8_t> bytes) {
    std::string hex;
    writeHex(bytes, hex);
    return hex;
}

Bytes EncryptedPlayerPrefs::HexToBytes(std::string_view hex) {
    if (hex.size() % 2 != 0) return {};
    Bytes bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = hexDigitValue(hex[2 * i]), low = hexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return {};
        bytes[i] = static_cast<std::uint8_t>(16 * high + low);
    }
    return bytes;
}
