// The ".vxo" loader: any bytes are refused with a code or give a record that
// survives its own byte image unchanged.
#include "config/konfig.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    config::Konfig k;
    int r = config::VxoParsen(std::span<const std::uint8_t>(data, size), k);
    if (r == 0) {
        auto bytes = config::VxoBytes(k);
        config::Konfig again;
        if (config::VxoParsen(bytes, again) != 0 || config::VxoBytes(again) != bytes)
            std::abort();
        for (const auto &e : k.outeinheit)
            if (config::EinheitText(e).size() > 8)
                std::abort();
    } else if (r != config::kFehlerVxoLadenLesen && r != config::kFehlerVxoKennung && r != config::kFehlerVxoVersion) {
        std::abort();
    }
    return 0;
}
