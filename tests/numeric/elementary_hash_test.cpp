// The hashes of the elementary functions' results over fixed arguments: the same test binary
// built for another platform (Windows, run under Wine) must print and match the same hashes,
// which proves the functions give the same bits there.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "numeric/elementary_functions.h"
#include "numeric/elementary_hash_arguments.h"

namespace velmora::elementary_hash {
namespace {

void ExpectHash(const char* name, std::uint64_t actual, std::uint64_t expected) {
  std::printf("%s: %016llx\n", name, static_cast<unsigned long long>(actual));
  EXPECT_EQ(actual, expected) << name;
}

TEST(ElementaryHash, IsTheSameOnEveryPlatform) {
  ExpectHash("sin", HashOfAngles(elementary::Sin), kSinHash);
  ExpectHash("cos", HashOfAngles(elementary::Cos), kCosHash);
  ExpectHash("tan", HashOfAngles(elementary::Tan), kTanHash);
  ExpectHash("atan", HashOfAngles(elementary::Atan), kAtanHash);
  ExpectHash("pow", HashOfPowers(elementary::Pow), kPowHash);
}

}  // namespace
}  // namespace velmora::elementary_hash
