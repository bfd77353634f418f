/*
 * Compares the project's JSON parser with nlohmann's on the same generated text. Both benchmarks
 * pass their parse function to one shared routine, which builds the text before the timing starts
 * and reports the bytes parsed.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "serialization/json/json_parser.h"

namespace Quarn::Corvane {
namespace {

/// One megabyte that looks like game data: records with short keys, texts, numbers and small lists.
std::string MakeDocument() {
    std::string text = "{";
    // The size is tested before each record, so the text passes a million bytes by less than one
    // record.
    for (int index = 0; text.size() < 1'000'000; ++index) {
        text += fmt::format(
            R"("product_{0}": {{"id": "product_{0}", "title": "Caf\u00e9 offer number {0}", "featured": {1}, )"
            R"("price": {{"currency": "Coins", "value": {2}}}, "chance": {3}, "expires": null, )"
            R"("rewards": [{{"type": 3, "amount": {0}}}, {{"type": 4, "amount": 1}}], "tags": []}},)"
            "\n",
            index, index % 3 == 0, index * 250, index / 977.0);
    }
    // Each record ends in a comma, so a last member must follow: JSON allows no trailing comma.
    return text + R"("version": 1})";
}

template <class Parse>
void Measure(benchmark::State& state, Parse parse) {
    const std::string text = MakeDocument();
    // Keeps the compiler from dropping a parse whose result goes unused.
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ParseOneMegabyte(benchmark::State& state) { Measure(state, JsonParser::DeserializeDom); }
BENCHMARK(ParseOneMegabyte)->Unit(benchmark::kMillisecond);

void ParseOneMegabyteWithNlohmann(benchmark::State& state) {
    Measure(state, [](const std::string& text) { return nlohmann::json::parse(text); });
}
BENCHMARK(ParseOneMegabyteWithNlohmann)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Quarn::Corvane
