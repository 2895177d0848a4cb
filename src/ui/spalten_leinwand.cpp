#include "ui/spalten_leinwand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ui {

namespace {

// Far outside any picture, small enough to count in a long; rounded down
// without a call into the maths library (this runs for every segment end).
long boden(double v) {
    v = std::clamp(v, -1.0e8, 1.0e8);
    const long i = static_cast<long>(v);
    return i - (static_cast<double>(i) > v);
}

// Eight columns at a time, in GCC's and Clang's vector types: one AVX2
// register where the processor has it (see zeilenSchreiben), two SSE2
// registers otherwise, plain words on other targets. The helpers that pass
// such vectors are always inlined, so no call ever passes one and GCC's
// note on the calling convention of 32-byte vectors does not apply.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
using V = std::int32_t __attribute__((vector_size(32)));

#define VRX2_IMMER_INLINE inline __attribute__((always_inline))

VRX2_IMMER_INLINE V alle(std::int32_t v) { return V{v, v, v, v, v, v, v, v}; }

// Where the column's run [von, bis] covers row r: all ones, else zero.
VRX2_IMMER_INLINE V deckt(const int *von, const int *bis, int c, V zeile) {
    V o, u;
    std::memcpy(&o, von + c, sizeof o);
    std::memcpy(&u, bis + c, sizeof u);
    return (o <= zeile) & (zeile <= u);
}

// Row r of one layer over columns a to before e, in its colour where the
// column's run [von, bis] covers the row. The first layer of a row writes
// every pixel (clear where it does not cover), the ones above it only
// where they cover.
template <bool kErste>
VRX2_IMMER_INLINE void lageAuftragen(QRgb *z, const int *von, const int *bis, int a, int e, int r, QRgb farbe) {
    constexpr int n = sizeof(V) / sizeof(std::int32_t);
    const V zeile = alle(r), f = alle(static_cast<std::int32_t>(farbe));
    int c = a;
    for (; c + n <= e; c += n) {
        const V m = deckt(von, bis, c, zeile);
        V w = f & m;
        if constexpr (!kErste) {
            V alt;
            std::memcpy(&alt, z + c, sizeof alt);
            w |= alt & ~m;
        }
        std::memcpy(z + c, &w, sizeof w);
    }
    for (; c < e; ++c) {
        const bool an = von[c] <= r && r <= bis[c];
        if (kErste || an)
            z[c] = an ? farbe : 0u;
    }
}

// A layer as the rows see it: its runs and the part it covers.
struct Teil {
    const int *oben, *unten;
    QRgb farbe;
    int links, rechts, obenMin, untenMax;
};

// Every row of `alles`, each pixel written once: row by row, so that each
// pixel is written where its neighbour was; going down the columns instead
// touches a new cache line every pixel.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void zeilenSchreiben(uchar *bits, qsizetype zeile, const Teil *teile, std::size_t anzahl, QRect alles) {
    for (int r = alles.top(); r <= alles.bottom(); ++r) {
        QRgb *z = reinterpret_cast<QRgb *>(bits + r * zeile);
        const Teil *erste = nullptr;
        for (std::size_t i = 0; i < anzahl; ++i) {
            const Teil &t = teile[i];
            if (r < t.obenMin || r > t.untenMax)
                continue;
            if (!erste) {
                // Clear beside the first layer, which writes its own columns.
                erste = &t;
                std::fill(z + alles.left(), z + t.links, QRgb(0));
                std::fill(z + t.rechts + 1, z + alles.right() + 1, QRgb(0));
                lageAuftragen<true>(z, t.oben, t.unten, t.links, t.rechts + 1, r, t.farbe);
            } else {
                lageAuftragen<false>(z, t.oben, t.unten, t.links, t.rechts + 1, r, t.farbe);
            }
        }
        if (!erste)
            std::fill(z + alles.left(), z + alles.right() + 1, QRgb(0));
    }
}

} // namespace

void SpaltenLeinwand::Lage::zeilen(long spalte, long von, long bis) {
    if (spalte < 0 || spalte >= static_cast<long>(oben_.size()))
        return;
    if (von > bis)
        std::swap(von, bis);
    const auto i = static_cast<std::size_t>(spalte);
    oben_[i] = static_cast<int>(std::min<long>(oben_[i], std::max(von, -1L)));
    unten_[i] = static_cast<int>(std::max<long>(unten_[i], std::min(bis, static_cast<long>(hoehe_))));
}

// The end pixels, and along the longer axis one pixel per step, taken where
// the line passes the step's middle.
void SpaltenLeinwand::Lage::strecke(double x0, double y0, double x1, double y1) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const long c0 = boden(x0), c1 = boden(x1), r0 = boden(y0), r1 = boden(y1);
    const long breite = static_cast<long>(oben_.size());
    if (c1 < 0 || c0 >= breite)
        return;
    if (c0 == c1) {
        zeilen(c0, r0, r1);
        return;
    }
    const double dx = x1 - x0, dy = y1 - y0;
    const long rMin = std::min(r0, r1), rMax = std::max(r0, r1);
    const long von = std::max(c0, 0L), bis = std::min(c1, breite - 1);
    if (std::fabs(dx) >= std::fabs(dy)) {
        const double m = dy / dx;
        for (long c = von; c <= bis; ++c) {
            const long r = std::clamp(boden(y0 + (static_cast<double>(c) + 0.5 - x0) * m), rMin, rMax);
            zeilen(c, r, r);
        }
    } else {
        // Steep: the rows whose middle the line crosses inside the column.
        const double m = dy / dx;
        for (long c = von; c <= bis; ++c) {
            const double ya = y0 + (std::max(static_cast<double>(c), x0) - x0) * m;
            const double yb = y0 + (std::min(static_cast<double>(c + 1), x1) - x0) * m;
            long a = boden(std::min(ya, yb) + 0.5), b = boden(std::max(ya, yb) - 0.5);
            if (c == c0 || c == c1) {
                const long ende = c == c0 ? r0 : r1;
                a = std::min(a, ende);
                b = std::max(b, ende);
            }
            a = std::clamp(a, rMin, rMax);
            b = std::clamp(b, rMin, rMax);
            if (a <= b)
                zeilen(c, a, b);
        }
    }
    zeilen(c0, r0, r0);
    zeilen(c1, r1, r1);
}

void SpaltenLeinwand::beginnen(int breite, int hoehe) {
    breite_ = std::max(breite, 0);
    hoehe_ = std::max(hoehe, 0);
    benutzt_ = 0;
}

SpaltenLeinwand::Lage &SpaltenLeinwand::neueLage(QRgb farbe) {
    if (benutzt_ == lagen_.size())
        lagen_.emplace_back();
    Lage &l = lagen_[benutzt_++];
    l.farbe_ = farbe;
    l.hoehe_ = hoehe_;
    l.oben_.assign(static_cast<std::size_t>(breite_), std::numeric_limits<int>::max());
    l.unten_.assign(static_cast<std::size_t>(breite_), std::numeric_limits<int>::min());
    return l;
}

QRect SpaltenLeinwand::schreiben(QImage &bild) {
    // Each layer's runs cut to the canvas, and the part it covers.
    std::vector<Teil> teile;
    teile.reserve(benutzt_);
    QRect alles;
    for (std::size_t i = 0; i < benutzt_; ++i) {
        Lage &l = lagen_[i];
        Teil t{l.oben_.data(), l.unten_.data(), l.farbe_, breite_, -1, hoehe_, -1};
        for (std::size_t c = 0; c < l.oben_.size(); ++c) {
            l.oben_[c] = std::max(l.oben_[c], 0);
            l.unten_[c] = std::min(l.unten_[c], hoehe_ - 1);
            if (l.oben_[c] > l.unten_[c])
                continue;
            t.links = std::min(t.links, static_cast<int>(c));
            t.rechts = static_cast<int>(c);
            t.obenMin = std::min(t.obenMin, l.oben_[c]);
            t.untenMax = std::max(t.untenMax, l.unten_[c]);
        }
        if (t.rechts < t.links)
            continue;
        teile.push_back(t);
        alles |= QRect(QPoint(t.links, t.obenMin), QPoint(t.rechts, t.untenMax));
    }
    if (alles.isEmpty() || bild.width() < breite_ || bild.height() < hoehe_)
        return {};
    zeilenSchreiben(bild.bits(), bild.bytesPerLine(), teile.data(), teile.size(), alles);
    return alles;
}

} // namespace ui
