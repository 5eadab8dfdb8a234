#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/DateTimeManager.h"
#include "platform/codec/Bytes.h"

// The player's progress, kept in the current settings store with key names and values
// enciphered (Blowfish ECB) under a per-install data key. The data key lives in one plain entry,
// enciphered under the wrapping key. Main thread only.
//
// Stored layout: every entry is a string of lower-case hex. An entry name is the key name's
// ASCII bytes, zero-padded to whole 8-byte blocks and enciphered; ints and floats are their 4
// little-endian bytes padded to 8; strings their ASCII bytes padded (an empty text stays empty);
// longs and dates are stored as strings of decimal digits (dates as ticks since 0001-01-01).
// Text is 7-bit ASCII: any other character is stored as "?", and NUL characters do not survive.
class EncryptedPlayerPrefs {
public:
    EncryptedPlayerPrefs() = delete;

    // Name of the plain entry holding the wrapped data key.
    static constexpr std::string_view keyString = "c71f4a08e6b29d5c";
    // Name of the plain entry holding the data key's check value (a fixed block enciphered with it).
    static constexpr std::string_view keyCheckString = "c71f4a08e6b29d5c_check";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    // A stored number outside [least, most] (a NaN too) is damage: it is logged as a warning and
    // the default is given instead.
    static int GetIntInRange(std::string_view key, int defaultValue, int least, int most);
    // A bound for stored counts and amounts no play can reach: a larger one is damage.
    static constexpr int kMostStoredCount = 100'000'000;
    static float GetFloatInRange(std::string_view key, float defaultValue, float least, float most);
    // An entry holding an empty text reads as the default.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    // The earliest date (tick 0) when the key is absent or its text is not a date.
    static UtcDateTime GetUtcDate(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetUtcDate(std::string_view key, UtcDateTime date);

    // Whether the enciphered entry exists; a plain entry of the same name does not count.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Removes every stored setting, the data key included: the next use draws a new one.
    static void DeleteAll();
    // Flushes the settings store; false (logged by the store) when it could not be written.
    static bool Save();

    // Replaces the wrapping key (16 hex digits; the build setting DURVANT_PREFS_WRAPPING_KEY is
    // the default). Anything else is refused with an error line and false.
    static bool SetWrappingKey(std::string_view hexKey);

    // The stored hex form: two lower-case digits per byte.
    static std::string BytesToHex(std::span<const std::uint8_t> bytes);
    // One byte per two hex digits (0-9, a-f, A-F); nothing for an odd length or any other character.
    static engine::codec::Bytes HexToBytes(std::string_view hex);
};
