// The project's elementary functions beside the C runtime's, over the arguments the calculators
// pass: angles in radians to 10 (and huge ones), atan over the line, squares and cubes, real
// powers. Each iteration runs one call on the next of 4096 prepared arguments.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "numeric/elementary_functions.h"

namespace velmora {
namespace {

// A power of two, so the index step `(i + 1) & (kArguments - 1)` wraps like a modulo: 4095 + 1 =
// 4096, and 4096 & 4095 = 0.
constexpr std::size_t kArguments = 4096;

// Parallel vectors of kArguments values each, where element i of x pairs with element i of y;
// Unary reads only x.
struct Arguments {
  std::vector<double> x;
  std::vector<double> y;
};

template <class X, class Y>
Arguments Make(X x, Y y) {
  // A fixed seed, so every run and both implementations of a function see the same arguments in
  // the same order.
  std::mt19937_64 generator(2026);
  Arguments a;
  for (std::size_t i = 0; i < kArguments; ++i) {
    a.x.push_back(x(generator));
    a.y.push_back(y(generator));
  }
  return a;
}

// Draws one value from [lo, hi) with a fresh distribution object on each call.
double Uniform(std::mt19937_64& g, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(g);
}

// The function-local static is built on the first call, which happens before the timed loop. It is
// then shared by the project's benchmark and the runtime's benchmark that use it.
const Arguments& Radians() {
  static const Arguments a =
      Make([](auto& g) { return Uniform(g, -10, 10); }, [](auto&) { return 0.0; });
  return a;
}
const Arguments& HugeAngles() {
  static const Arguments a =
      Make([](auto& g) { return std::exp2(Uniform(g, 20, 996)); }, [](auto&) { return 0.0; });
  return a;
}
const Arguments& Slopes() {
  static const Arguments a =
      Make([](auto& g) { return std::exp2(Uniform(g, -10, 10)) * ((g() & 1) ? 1 : -1); },
           [](auto&) { return 0.0; });
  return a;
}
const Arguments& Cubes() {
  static const Arguments a =
      Make([](auto& g) { return Uniform(g, 0, 100); }, [](auto&) { return 3.0; });
  return a;
}
const Arguments& RealPowers() {
  static const Arguments a =
      Make([](auto& g) { return Uniform(g, 0, 100); }, [](auto& g) { return Uniform(g, -10, 10); });
  return a;
}

// The function is a template argument, so the call target is fixed at compile time. DoNotOptimize
// keeps each result from being discarded, and each iteration counts as one item.
template <double (*F)(double)>
void Unary(benchmark::State& state, const Arguments& a) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(a.x[i]));
    i = (i + 1) & (kArguments - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

template <double (*F)(double, double)>
void Binary(benchmark::State& state, const Arguments& a) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(a.x[i], a.y[i]));
    i = (i + 1) & (kArguments - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

// The wrappers give a single non-overloaded double(double) or double(double, double) function that
// can serve as the template argument.
double RuntimeSin(double x) { return std::sin(x); }
double RuntimeCos(double x) { return std::cos(x); }
double RuntimeTan(double x) { return std::tan(x); }
double RuntimeAtan(double x) { return std::atan(x); }
double RuntimePow(double x, double y) { return std::pow(x, y); }

void BM_Sin(benchmark::State& s) { Unary<elementary::Sin>(s, Radians()); }
void BM_RuntimeSin(benchmark::State& s) { Unary<RuntimeSin>(s, Radians()); }
void BM_SinHuge(benchmark::State& s) { Unary<elementary::Sin>(s, HugeAngles()); }
void BM_RuntimeSinHuge(benchmark::State& s) { Unary<RuntimeSin>(s, HugeAngles()); }
void BM_Cos(benchmark::State& s) { Unary<elementary::Cos>(s, Radians()); }
void BM_RuntimeCos(benchmark::State& s) { Unary<RuntimeCos>(s, Radians()); }
void BM_Tan(benchmark::State& s) { Unary<elementary::Tan>(s, Radians()); }
void BM_RuntimeTan(benchmark::State& s) { Unary<RuntimeTan>(s, Radians()); }
void BM_Atan(benchmark::State& s) { Unary<elementary::Atan>(s, Slopes()); }
void BM_RuntimeAtan(benchmark::State& s) { Unary<RuntimeAtan>(s, Slopes()); }
void BM_PowCube(benchmark::State& s) { Binary<elementary::Pow>(s, Cubes()); }
void BM_RuntimePowCube(benchmark::State& s) { Binary<RuntimePow>(s, Cubes()); }
void BM_Pow(benchmark::State& s) { Binary<elementary::Pow>(s, RealPowers()); }
void BM_RuntimePow(benchmark::State& s) { Binary<RuntimePow>(s, RealPowers()); }

BENCHMARK(BM_Sin);
BENCHMARK(BM_RuntimeSin);
BENCHMARK(BM_SinHuge);
BENCHMARK(BM_RuntimeSinHuge);
BENCHMARK(BM_Cos);
BENCHMARK(BM_RuntimeCos);
BENCHMARK(BM_Tan);
BENCHMARK(BM_RuntimeTan);
BENCHMARK(BM_Atan);
BENCHMARK(BM_RuntimeAtan);
BENCHMARK(BM_PowCube);
BENCHMARK(BM_RuntimePowCube);
BENCHMARK(BM_Pow);
BENCHMARK(BM_RuntimePow);

}  // namespace
}  // namespace velmora
