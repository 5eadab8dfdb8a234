/*
 * Times one step of the tween system with a thousand tweens running; since they loop without end,
 * each iteration has the same number to advance.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace {

using engine::tween::Ease;
using engine::tween::Loop;

// A thousand endless tweens of the kinds a busy menu runs: moves, scales and value fades.
void StepThousandTweens(benchmark::State& state) {
    engine::Engine e;
    auto& tweens = engine::tween::tweens();
    float sink = 0;
    for (int i = 0; i < 1000; ++i) {
        auto& object = e.createObject("item");
        // The remainder splits the thousand into 334 moves, 333 scales and 333 value tweens.
        switch (i % 3) {
            case 0: tweens.moveLocalX(object, 10, 0.5f).ease(Ease::OutBack).loop(Loop::PingPong); break;
            case 1: tweens.scale(object, {2, 2, 2}, 0.7f).ease(Ease::OutBounce).loop(Loop::Restart); break;
            default:
                tweens.value(object, 0, 1, 0.3f, [&sink](float v) { sink += v; })
                    .ease(Ease::InOutSine)
                    .loop(Loop::PingPong);
        }
    }
    for (auto _ : state) {
        tweens.step(1.f / 60, 1.f / 60);
        // The callbacks write into sink, and this keeps the sum from being optimized away as
        // unused.
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(StepThousandTweens);

}  // namespace
