// Memory-cost walk of a full-size curve set: what the editor pays to update
// its memory display after every edit. Prints figures; never fails.

#include "curves/kurven_model.h"

#include <benchmark/benchmark.h>

namespace {

enum class Art { Laeufe, Punktsaetze, WechselndeZeitbasis };

// Fills the four curves round-robin until the memory image would pass its
// 32 767-byte limit, so the set is as large as the box can hold.
curves::Kurvensatz VollerSatz(Art art) {
    curves::Kurvensatz ks;
    for (auto &k : ks.kurven) {
        k.punkte.clear();
    }
    constexpr int kGrenze = 32767;
    int bytes = curves::kKopfGroesse;
    for (int n = 0;; ++n) {
        curves::Kurve &k = ks.kurven[static_cast<size_t>(n % curves::kAnzahlKurven)];
        curves::Kurvenpunkt p{n % 4096, 1, 1};
        if (art == Art::Punktsaetze) {
            p.laenge = 2;
        } else if (art == Art::WechselndeZeitbasis) {
            p.zeitbasis = static_cast<uint8_t>(1 + (k.punkte.size() % 2));
        }
        const int vorher = curves::Speicherbedarf(k);
        k.punkte.push_back(p);
        const int zuwachs = curves::Speicherbedarf(k) - vorher;
        if (bytes + zuwachs > kGrenze) {
            k.punkte.pop_back();
            break;
        }
        bytes += zuwachs;
    }
    return ks;
}

void Walk(benchmark::State &state, Art art) {
    const curves::Kurvensatz ks = VollerSatz(art);
    size_t punkte = 0;
    int bytes = curves::kKopfGroesse;
    for (const auto &k : ks.kurven) {
        punkte += k.punkte.size();
        bytes += curves::Speicherbedarf(k);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(curves::Speicherbelegung(ks));
    }
    state.counters["image_bytes"] = bytes;
    state.counters["points"] = static_cast<double>(punkte);
    state.counters["percent"] = curves::Speicherbelegung(ks);
    state.counters["points_per_s"] =
        benchmark::Counter(static_cast<double>(punkte), benchmark::Counter::kIsIterationInvariantRate);
}

void Undo(benchmark::State &state) {
    // One edit's snapshot of the largest curve, then undo and redo (swaps).
    curves::Kurvensatz ks = VollerSatz(Art::Laeufe);
    for (auto _ : state) {
        curves::ZustandSichern(ks);
        curves::Rueckgaengig(ks);
        curves::Wiederherstellen(ks);
    }
    state.counters["points"] = static_cast<double>(ks.kurve().punkte.size());
}

} // namespace

BENCHMARK_CAPTURE(Walk, runs_of_unit_segments, Art::Laeufe);
BENCHMARK_CAPTURE(Walk, point_records, Art::Punktsaetze);
BENCHMARK_CAPTURE(Walk, alternating_time_bases, Art::WechselndeZeitbasis);
BENCHMARK(Undo);
