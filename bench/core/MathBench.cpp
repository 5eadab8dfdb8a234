/*
 * Times the matrix, bounds and easing functions on two fixed transforms: a turned and moved block,
 * and a tilted, scaled piece.
 */
#include <benchmark/benchmark.h>

#include "core/math/QRTBounds.h"
#include "core/math/QRTEasing.h"
#include "core/math/QRTMatrix4x4.h"

using namespace QRT::Math;

namespace {

const QRTMatrix4x4 kBlock = QRTMatrix4x4::TRS({12, 0, 340}, QRTQuaternion::AngleAxis(17.0f, {0, 1, 0}), {1, 1, 1});
const QRTMatrix4x4 kPiece = QRTMatrix4x4::TRS({-3, 0.5f, 20}, QRTQuaternion::AngleAxis(-4.0f, {1, 0, 0}), {2, 1, 2});

void MatrixProduct(benchmark::State& state) {
    QRTMatrix4x4 m = kBlock;
    for (auto _ : state) {
        // The product is the next pass's input, so the passes form a chain; the position is put
        // back to the block's after each.
        benchmark::DoNotOptimize(m = kPiece * m);
        m.setPosition(kBlock.position());
    }
}
BENCHMARK(MatrixProduct);

void MatrixInvertFast(benchmark::State& state) {
    QRTMatrix4x4 m = kBlock * kPiece;
    for (auto _ : state) {
        // Works in place, so each pass inverts the result of the one before.
        m.InvertFast();
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(MatrixInvertFast);

void MatrixInverse(benchmark::State& state) {
    QRTMatrix4x4 m = kBlock * kPiece;
    for (auto _ : state) benchmark::DoNotOptimize(m = m.inverse());
}
BENCHMARK(MatrixInverse);

void BoundsTransform(benchmark::State& state) {
    QRTBounds box({0, 1, 0}, {4, 2, 8});
    for (auto _ : state) benchmark::DoNotOptimize(box.Transform(kBlock));
}
BENCHMARK(BoundsTransform);

void EaseOutElastic(benchmark::State& state) {
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QRTEasing::EaseOutElastic(t, 1.0f, 0.3f, 0.5f));
        // Walks t from 0 to about 0.5 in steps of 0.001, some 500 different inputs, before it
        // starts over.
        t = t < 0.5f ? t + 0.001f : 0.0f;
    }
}
BENCHMARK(EaseOutElastic);

}  // namespace
