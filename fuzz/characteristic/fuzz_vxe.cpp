// The ".vxe" loader: any bytes are refused with a loading code or give a
// characteristic the editor can hold, which survives its own file image.
#include "characteristic/kennlinie_datei.h"

#include <cstdint>
#include <cstdlib>

using namespace kennlinie;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    VxeInhalt in;
    const int r = VxeParsen(std::span<const std::uint8_t>(data, size), in);
    // A refusal passes only with one of the nine listed loading codes; any other nonzero result
    // aborts.
    if (r != 0) {
        for (int code : {kFehlerLadenKopf, kFehlerLadenKennung, kFehlerLadenVersion, kFehlerLadenKeinPunkt,
                         kFehlerLadenZuVielePunkte, kFehlerLadenXBereich, kFehlerLadenXNichtSteigend,
                         kFehlerLadenYBereich, kFehlerLadenPunkteFehlen})
            if (r == code)
                return 0;
        std::abort();
    }
    // An accepted file holds at least one point, at most kVxeMaxPunkte, and a comment within
    // kKommentarMax.
    if (in.points.empty() || in.points.size() > std::size_t(kVxeMaxPunkte) || in.comment.size() > kKommentarMax)
        std::abort();
    // X comes from XWerte over the points, so the checks test the derived positions, which must
    // rise strictly.
    const auto xs = XWerte(in.points);
    for (std::size_t i = 0; i < in.points.size(); ++i) {
        if (in.points[i].y < 0 || in.points[i].y > kMaxCode || xs[i] > kMaxCode || (i > 0 && xs[i] <= xs[i - 1]))
            std::abort();
    }
    // The round trip writes a fresh characteristic with the parsed points, comment and
    // configuration and default fields, then parses it again; point count and comment must match.
    Kennlinie k = KennlinieErzeugen();
    k.points = in.points;
    k.comment = in.comment;
    const auto bytes = VxeBytes(k, Felder{}, in.konfig);
    VxeInhalt again;
    if (VxeParsen(bytes, again) != 0 || again.points.size() != in.points.size() || again.comment != in.comment)
        std::abort();
    return 0;
}
