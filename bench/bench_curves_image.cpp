// Building and decoding the memory image of a full-size curve set (32 767
// bytes, the most the box takes): what "Kurven senden" pays before the first
// block goes out and "Daten lesen" after the last one came in. Prints
// figures; never fails.

#include "curves/kurven_image.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

enum class Art { Punktsaetze, Laeufe };

// Both sets make an image of exactly 32 767 bytes: curves 2..4 hold one
// point (5 bytes each), curve 1 takes the rest.
curves::Kurvensatz VollerSatz(Art art) {
    curves::Kurvensatz ks;
    curves::Punkte &p = ks.kurven[0].punkte;
    p.clear();
    if (art == Art::Punktsaetze) {
        // 6543 records of 5 bytes, then a run start of 5: 32 720 bytes.
        for (int i = 0; i < 6543; ++i) {
            p.push_back({i % 4096, 2 + i % 1000, static_cast<std::uint8_t>(1 + i % 6)});
        }
        p.push_back({0, 1, 1});
    } else {
        // One record, then one run of 16 356 points (5 + 2 × 16 355 bytes).
        p.push_back({0, 2, 1});
        for (int i = 0; i < 16356; ++i) {
            p.push_back({i % 4096, 1, 1});
        }
    }
    return ks;
}

std::vector<std::uint8_t> Bild(const curves::Kurvensatz &ks) {
    std::vector<std::uint8_t> bild;
    if (!curves::KurvenBildBauen(ks, bild) || bild.size() != 32767) {
        std::fprintf(stderr, "bench_curves_image: set does not give a full image (%zu bytes)\n", bild.size());
        std::exit(1);
    }
    return bild;
}

void Bauen(benchmark::State &state, Art art) {
    const curves::Kurvensatz ks = VollerSatz(art);
    const std::size_t groesse = Bild(ks).size();
    std::vector<std::uint8_t> bild;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curves::KurvenBildBauen(ks, bild));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * groesse));
    state.counters["punkte"] = static_cast<double>(ks.kurven[0].punkte.size() + 3);
    state.counters["bytes"] = static_cast<double>(groesse);
}

void Dekodieren(benchmark::State &state, Art art) {
    const curves::Kurvensatz quelle = VollerSatz(art);
    const std::vector<std::uint8_t> bild = Bild(quelle);
    curves::Kurvensatz ks;
    for (auto _ : state) {
        if (curves::KurvenBildAnwenden(bild, ks) != 0) {
            state.SkipWithError("image did not decode");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bild.size()));
    state.counters["punkte"] = static_cast<double>(quelle.kurven[0].punkte.size() + 3);
}

BENCHMARK_CAPTURE(Bauen, punktsaetze, Art::Punktsaetze)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Bauen, laeufe, Art::Laeufe)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Dekodieren, punktsaetze, Art::Punktsaetze)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Dekodieren, laeufe, Art::Laeufe)->Unit(benchmark::kMicrosecond);

} // namespace
