#pragma once

// A fixed set of arguments for each elementary function, from an integer generator (so the set
// is the same on every platform), and a hash of the results' bits. The expected hashes are
// those of the correctly rounded results: the MPFR test recomputes them from MPFR's values, and
// the plain test from the project's functions, on every platform the tool is built for.

#include <bit>
#include <cstdint>

namespace velmora::elementary_hash {

inline constexpr std::uint64_t kSinHash = 0x1570ad22e8208037u;
inline constexpr std::uint64_t kCosHash = 0xfaa76c704e575295u;
inline constexpr std::uint64_t kTanHash = 0x12492f1ff6f6942du;
inline constexpr std::uint64_t kAtanHash = 0x7aea18e20ce3c12du;
inline constexpr std::uint64_t kPowHash = 0x2f0da7e97991210cu;

class SplitMix64 {
public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi) from 53 random bits.
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(Next() >> 11) * 0x1p-53);
  }
  // Random mantissa, binary exponent uniform in [lo, hi] (within -1022..1023), positive.
  double Binades(int lo, int hi) {
    const std::uint64_t bits = Next();
    const auto exponent = static_cast<std::uint64_t>(
        lo + static_cast<int>((bits >> 12) % static_cast<std::uint64_t>(hi - lo + 1)) + 1023);
    return std::bit_cast<double>((bits & 0x000fffffffffffffu) | (exponent << 52));
  }

private:
  std::uint64_t state_;
};

class Fnv1a {
public:
  void Add(double value) {
    // Every NaN hashes alike: their payloads are not part of the contract.
    const std::uint64_t bits =
        value != value ? 0x7ff8000000000000u : std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (bits >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3u;
    }
  }
  std::uint64_t value() const { return hash_; }

private:
  std::uint64_t hash_ = 0xcbf29ce484222325u;
};

inline constexpr int kSamples = 5000;

// Angles in radians to 10, angles in degrees to 3600 converted as the cores convert them, and
// huge ones of either sign.
template <class Function>
std::uint64_t HashOfAngles(Function function) {
  SplitMix64 generator(14);
  Fnv1a hash;
  for (int i = 0; i < kSamples; ++i) {
    hash.Add(function(generator.Uniform(-10, 10)));
    hash.Add(function(generator.Uniform(-3600, 3600) * 3.14159265 / 180));
    const double huge = generator.Binades(-40, 1023);
    hash.Add(function(i % 2 == 0 ? huge : -huge));
  }
  return hash.value();
}

// Squares and cubes as the cores take them, real exponents, negative bases with integral
// exponents, and bases over the whole range.
template <class Function>
std::uint64_t HashOfPowers(Function pow) {
  SplitMix64 generator(15);
  Fnv1a hash;
  // One draw per statement: the order in which a call's arguments are evaluated differs
  // between compilers.
  for (int i = 0; i < kSamples; ++i) {
    const double base = generator.Uniform(-100, 100);
    hash.Add(pow(base, 2.0));
    hash.Add(pow(base, 3.0));
    const double exponent = generator.Uniform(-10, 10);
    hash.Add(pow(base < 0 ? -base : base, exponent));
    const double negativeBase = -generator.Uniform(0, 10);
    hash.Add(pow(negativeBase, static_cast<double>(i % 41) - 20));
    const double wideBase = generator.Binades(-1022, 1023);
    const double smallExponent = generator.Uniform(-1.5, 1.5);
    hash.Add(pow(wideBase, smallExponent));
    const double subnormalBase = generator.Binades(-1022, -1000) * 0x1p-52;
    const double fractionalExponent = generator.Uniform(0.5, 1.5);
    hash.Add(pow(subnormalBase, fractionalExponent));
  }
  return hash.value();
}

}  // namespace velmora::elementary_hash
