// The text import: any text is refused with an import code and a message, or
// gives points with rising X inside the code range and the last length 0.
#include "characteristic/kennlinie_datei.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kennlinie;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Punkte p;
    ImportFehler fehler;
    const int r = ImportParsen(std::string_view(reinterpret_cast<const char *>(data), size), p, fehler);
    if (r != 0) {
        if (fehler.meldung.empty() || !p.empty())
            std::abort();
        for (int code : {kFehlerImportWerte, kFehlerImportY, kFehlerImportX, kFehlerImportStart,
                         kFehlerImportFortlaufend, kFehlerImportAbstand, kFehlerImportLeer})
            if (r == code)
                return 0;
        std::abort();
    }
    if (p.empty() || p.back().length != 0)
        std::abort();
    const auto xs = XWerte(p);
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].y < 0 || p[i].y > kMaxCode || xs[i] > kMaxCode || (i + 1 < p.size() && p[i].length < 1))
            std::abort();
    return 0;
}
