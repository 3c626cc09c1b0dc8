// The cost of one distance: the program's computation (double with an
// extended fallback), all in extended precision, and all in double precision,
// on the same random locator pairs; and the cost of one course.
#include "distance_precision.h"
#include "locator.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> RandomPairs() {
  std::mt19937 random(42);
  auto locator = [&] {
    return std::string{static_cast<char>('A' + random() % 18), static_cast<char>('A' + random() % 18),
                       static_cast<char>('0' + random() % 10), static_cast<char>('0' + random() % 10),
                       static_cast<char>('A' + random() % 24), static_cast<char>('A' + random() % 24)};
  };
  std::vector<std::pair<std::string, std::string>> pairs(4096);
  for (auto& pair : pairs) pair = {locator(), locator()};
  return pairs;
}

template <std::int32_t (*Distance)(std::string_view, std::string_view)>
void BM_Distance(benchmark::State& state) {
  const auto pairs = RandomPairs();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [a, b] = pairs[i++ % pairs.size()];
    benchmark::DoNotOptimize(Distance(a, b));
  }
}

void BM_Bearing(benchmark::State& state) {
  const auto pairs = RandomPairs();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [a, b] = pairs[i++ % pairs.size()];
    benchmark::DoNotOptimize(zemlan::LocatorBearing(a, b));
  }
}

BENCHMARK(BM_Distance<zemlan::LocatorDistance>)->Name("LocatorDistance");
BENCHMARK(BM_Distance<zemlan::LocatorDistanceExtended>)->Name("LocatorDistance/all-extended");
BENCHMARK(BM_Distance<zemlan::LocatorDistanceDouble>)->Name("LocatorDistance/all-double");
BENCHMARK(BM_Bearing)->Name("LocatorBearing");

}  // namespace
