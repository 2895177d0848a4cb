// The tab-separated text import. A refused file must leave the curves as
// they were; an accepted one must give curves within the model's limits.
#include "curves/kurven_text.h"
#include "fuzz_common.h"

#include <QBuffer>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static fuzzcurves::StilleDialoge stille;
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer quelle(&bytes);
    quelle.open(QIODevice::ReadOnly);
    curves::Kurvensatz ks;
    const curves::Punkte vorher = ks.kurven[0].punkte;
    if (curves::KurvenTextLesen(quelle, ks) != 0) {
        if (ks.kurven[0].punkte != vorher || ks.geaendert) {
            std::abort();
        }
        return 0;
    }
    fuzzcurves::PruefeSatz(ks);
    return 0;
}
