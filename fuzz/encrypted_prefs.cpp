// The enciphered settings store reading values it did not write. The first byte picks what the
// rest stands for: the stored text of one value (under a known data key), or the stored wrapped
// data key itself. The store is a fresh memory-only one for each input.

#include <algorithm>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "QuietLog.h"
#include "data/EncryptedPlayerPrefs.h"
#include "platform/codec/Blowfish.h"
#include "platform/settings/CurrentSettings.h"

using engine::codec::Blowfish;
using engine::codec::Bytes;
using Prefs = EncryptedPlayerPrefs;

namespace {

constexpr std::string_view wrappingKey = "0123456789ABCDEF";
constexpr std::string_view valueKey = "value";
const Bytes dataKey = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};

// The stored texts as the store writes them (the layout EncryptedPlayerPrefs.h describes).
std::string wrappedDataKey() {
    return Prefs::BytesToHex(Blowfish(Prefs::HexToBytes(wrappingKey)).encryptBlocks(dataKey));
}
std::string valueEntryName() {
    const auto name = engine::codec::asBytes(valueKey);
    return Prefs::BytesToHex(Blowfish(dataKey).encryptBlocks(Blowfish::zeroPad(Bytes(name.begin(), name.end()))));
}

void readValueEveryWay() {
    Prefs::GetInt(valueKey);
    Prefs::GetFloat(valueKey);
    Prefs::GetLong(valueKey);
    Prefs::GetUtcDate(valueKey);
    const std::string text = Prefs::GetString(valueKey);
    fuzz::require(std::all_of(text.begin(), text.end(), [](char c) { return c > 0; }),
                  "a stored text reads as ASCII without NUL");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    Prefs::SetWrappingKey(wrappingKey);
    // The layout above must still be the store's own, or the value mode reads only defaults.
    engine::settings().setString(Prefs::keyString, wrappedDataKey());
    Prefs::SetString(valueKey, "layout check");
    fuzz::require(engine::settings().hasKey(valueEntryName()), "the fuzzer's copy of the stored layout holds");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::string wrapped = wrappedDataKey();
    static const std::string entryName = valueEntryName();
    const std::string_view text = fuzz::asText(data + 1, size - 1);

    engine::installSettings(std::make_unique<engine::SettingsStore>());
    engine::SettingsStore& store = engine::settings();
    if (data[0] % 2 == 0) {
        store.setString(Prefs::keyString, wrapped);
        store.setString(entryName, text);
    } else {
        store.setString(Prefs::keyString, text);
    }
    readValueEveryWay();
    fuzz::require(!store.getString(Prefs::keyString).empty(), "a data key is stored after a read");
    return 0;
}
