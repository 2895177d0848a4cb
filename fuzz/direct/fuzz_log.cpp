// Reading a measurement log: any bytes give runs that each hold samples, and
// their CSV has one row per sample plus the headers.
#include "direct/log_lesen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const direct::LogInhalt log = direct::LogParsen(std::string_view(reinterpret_cast<const char *>(data), size));
    std::size_t kopfzeilen = 0;
    const std::array<std::string, direct::kLogSpalten> *vorher = nullptr;
    for (const auto &l : log.laeufe) {
        if (l.proben.empty())
            std::abort();
        for (const auto &p : l.proben)
            if (direct::LogDatumText(p.zeit).size() != 10 || direct::LogUhrzeitText(p.zeit).size() != 8)
                std::abort();
        if (!vorher || *vorher != l.spalten)
            kopfzeilen += vorher ? 2 : 1; // an empty line before a later header
        vorher = &l.spalten;
    }
    const std::string csv = direct::LogAlsCsv(log, direct::CsvFormat{';', ','});
    if (static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')) < log.probenAnzahl() + kopfzeilen)
        std::abort();
    return 0;
}
