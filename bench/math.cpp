// Costs of the math the per-character text effects run every frame: a TRS matrix applied to a quad's
// four corners, Euler rotations, Euler read-back (Transform) and random draws.

#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "engine/math/Math.h"

namespace {

using namespace engine;

void BM_TrsQuad(benchmark::State& state) {
  Vector3 quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  float tilt = 0.0f;
  for (auto _ : state) {
    const Matrix4x4 m = Matrix4x4::TRS({0.1f, 0.2f, 0}, Quaternion::Euler(0, 0, tilt), Vector3::one());
    for (Vector3& v : quad) v = m.MultiplyPoint3x4(v);
    tilt += 0.5f;
    benchmark::DoNotOptimize(quad);
  }
}
BENCHMARK(BM_TrsQuad);

void BM_EulerRoundTrip(benchmark::State& state) {
  Vector3 angles(30, 45, 60);
  for (auto _ : state) {
    angles = Quaternion::Euler(angles).eulerAngles();
    benchmark::DoNotOptimize(angles);
  }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_MatrixInverse(benchmark::State& state) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  for (auto _ : state) {
    m = m.inverse();
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_MatrixInverse);

void BM_RandomRange(benchmark::State& state) {
  Random::InitState(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Random::Range(-0.25f, 0.25f));
    benchmark::DoNotOptimize(Random::Range(0, 255));
  }
}
BENCHMARK(BM_RandomRange);

}  // namespace

// Report lines only, in repetitions that take turns like the other benches'.
int main(int argc, char** argv) { return bench_support::RunWithRatios(argc, argv, {}); }
