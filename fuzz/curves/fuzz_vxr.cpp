// The ".vxr" curve file loader: parse, then take the content over by loading
// and by appending. Whatever the bytes, every curve must keep the model's
// limits afterwards.
#include "curves/kurven_datei.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static fuzzcurves::StilleDialoge stille;
    curves::VxrInhalt inhalt;
    if (curves::VxrParsen(std::span<const std::uint8_t>(data, size), inhalt) != 0) {
        return 0;
    }
    for (bool anhaengen : {false, true}) {
        curves::Kurvensatz ks;
        if (curves::VxrUebernehmen(ks, inhalt, anhaengen) == 0) {
            fuzzcurves::PruefeSatz(ks);
        }
    }
    return 0;
}
