/*
 * Times the codecs at the sizes the game uses them: one enciphered setting, a signature, a request
 * body and a picture. Inputs are built before each loop, so only the codec call is measured.
 */
#include <benchmark/benchmark.h>

#include "platform/codec/Base64.h"
#include "platform/codec/Blowfish.h"
#include "platform/codec/Hmac.h"
#include "platform/codec/Json.h"

using namespace engine::codec;

// One stored setting: an int padded to one block.
static void BM_BlowfishOneBlock(benchmark::State& state) {
    // The key is expanded here, outside the loop, so a pass costs the block alone.
    Blowfish cipher(Bytes{0xa1, 0xc4, 0xe7, 0xf9, 0x0b, 0x3d, 0x5e, 0x26});
    Bytes block(8, 0x2a);
    for (auto _ : state) benchmark::DoNotOptimize(cipher.encryptBlocks(block));
}
BENCHMARK(BM_BlowfishOneBlock);

// Builds the cipher anew on each pass. Blowfish's key setup runs the cipher hundreds of times, so
// it costs far more than one block.
static void BM_BlowfishKeySchedule(benchmark::State& state) {
    Bytes key{0xa1, 0xc4, 0xe7, 0xf9, 0x0b, 0x3d, 0x5e, 0x26};
    for (auto _ : state) benchmark::DoNotOptimize(Blowfish(key));
}
BENCHMARK(BM_BlowfishKeySchedule);

// A score signature.
static void BM_HmacMd5Hex(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(hmacMd5Hex("hmac-key", "3f2a9c1e-0b7d-4e21:123456"));
}
BENCHMARK(BM_HmacMd5Hex);

// A back-end request body.
static void BM_WriteJsonBody(benchmark::State& state) {
    Json body = Json::object();
    body["token"] = "0123456789abcdefghijkl";
    body["score"] = 123456;
    body["bacon"] = "9294727a3638bb1c13f48ef8158bfc9d";
    body["leaderboard"] = "MAP_0";
    body["country"] = "current";
    for (auto _ : state) benchmark::DoNotOptimize(writeJson(body));
}
BENCHMARK(BM_WriteJsonBody);

// A quarter-screen PNG for a screen grab.
static void BM_Base64Encode64KiB(benchmark::State& state) {
    Bytes data(64 * 1024, 0x5c);
    for (auto _ : state) benchmark::DoNotOptimize(base64Encode(data));
    // Counts the 65536 input bytes of a pass, not the longer encoded text, for the bytes per
    // second shown.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Base64Encode64KiB);
