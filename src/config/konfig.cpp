/*
 * Holds the program's scaling record gKonfig and moves it between a fixed 352-byte little-endian
 * image, a 392-byte .vxo file wrapped around that image, and keys of an ini section. The
 * conversions read gKonfig at each call and chain two linear maps: counts to volts by a full-scale
 * voltage, then volts to engineering value by each channel's two-point mapping. The window is
 * reached only through two std::function hooks that do nothing until set.
 */
#include "config/konfig.h"

#include "base/dialogs.h"
#include "base/ini_file.h"

#include <QFile>
#include <QSaveFile>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

// Starts with the defaults rather than a zero record, whose conversions would divide by zero.
config::Konfig gKonfig = config::KonfigStandard();

namespace config {

namespace {

// Function-local statics, empty until setKonfigpanelHooks fills them.
KonfigpanelFn &lesenHook()
{
    static KonfigpanelFn f;
    return f;
}

KonfigpanelFn &schreibenHook()
{
    static KonfigpanelFn f;
    return f;
}

// Little-endian byte writer / reader over a fixed buffer; offsets follow the
// record's layout because fields are visited in layout order.
class Schreiber {
public:
    // Writes forward from p with no bound; the caller's buffer must hold everything written, 352
    // bytes for a record.
    explicit Schreiber(std::uint8_t *p) : p_(p) {}
    void doppel(double v)
    {
        // The bit pattern goes out lowest byte first whatever the host's byte order; 10.0
        // (0x4024000000000000) becomes 00 00 00 00 00 00 24 40.
        auto bits = std::bit_cast<std::uint64_t>(v);
        for (int b = 0; b < 8; ++b)
            *p_++ = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    void ganz32(std::int32_t v)
    {
        auto bits = static_cast<std::uint32_t>(v);
        for (int b = 0; b < 4; ++b)
            *p_++ = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    template <std::size_t N> void bytes(const std::array<char, N> &a)
    {
        for (char c : a)
            *p_++ = static_cast<std::uint8_t>(c);
    }
    template <std::size_t N> void bytes(const std::array<std::uint8_t, N> &a)
    {
        for (auto c : a)
            *p_++ = c;
    }
    template <std::size_t N> void doppel(const std::array<double, N> &a)
    {
        for (double v : a)
            doppel(v);
    }
    // Each unit field is written whole, all 9 bytes including any after the NUL.
    template <std::size_t N> void einheiten(const std::array<Einheit, N> &a)
    {
        for (const auto &e : a)
            bytes(e);
    }

private:
    std::uint8_t *p_;
};

class Leser {
public:
    explicit Leser(const std::uint8_t *p) : p_(p) {}
    double doppel()
    {
        std::uint64_t bits = 0;
        for (int b = 0; b < 8; ++b)
            bits |= static_cast<std::uint64_t>(*p_++) << (8 * b);
        return std::bit_cast<double>(bits);
    }
    std::int32_t ganz32()
    {
        std::uint32_t bits = 0;
        for (int b = 0; b < 4; ++b)
            bits |= static_cast<std::uint32_t>(*p_++) << (8 * b);
        return static_cast<std::int32_t>(bits);
    }
    template <std::size_t N> void bytes(std::array<char, N> &a)
    {
        for (char &c : a)
            c = static_cast<char>(*p_++);
    }
    template <std::size_t N> void bytes(std::array<std::uint8_t, N> &a)
    {
        for (auto &c : a)
            c = *p_++;
    }
    template <std::size_t N> void doppel(std::array<double, N> &a)
    {
        for (double &v : a)
            v = doppel();
    }
    template <std::size_t N> void einheiten(std::array<Einheit, N> &a)
    {
        for (auto &e : a) {
            bytes(e);
            e[kEinheitGroesse - 1] = '\0';
        }
    }

private:
    const std::uint8_t *p_;
};

// strncmp stops at the first NUL, so bytes after the text do not matter, and it never reads past
// the 9 bytes.
bool einheitGleich(const Einheit &a, const Einheit &b)
{
    return std::strncmp(a.data(), b.data(), kEinheitGroesse) == 0;
}

// k and e of the mapping volts -> engineering value of one channel.
struct Gerade {
    double e;
    double offset;
};

// Two-point form: e is the slope and offset the value at 0 V. 0..10 V onto 0..100 gives e = 10 and
// offset 0, so 2.5 V is 25; with vmin 2 it gives e = 12.5 and offset -25.
Gerade gerade(double vmin, double vmax, double smin, double smax)
{
    double e = (smax - smin) / (vmax - vmin);
    return Gerade{e, smin - vmin * e};
}

// Built from gKonfig at every call, so a change to gKonfig takes effect at once; i must be 0..3,
// as std::array's operator[] does not check it.
Gerade ausgang(int i)
{
    return gerade(gKonfig.outmin[i], gKonfig.outmax[i], gKonfig.outskalamin[i], gKonfig.outskalamax[i]);
}

Gerade eingang(int i)
{
    return gerade(gKonfig.inmin[i], gKonfig.inmax[i], gKonfig.inskalamin[i], gKonfig.inskalamax[i]);
}

// counts -> volts: k = (vmax - 0) / 4095, volts = k * n + (0 - 0 * k).
double rohZuVolt(double vmax, double n)
{
    // With vmax 10, count 4095 gives 10 V and 2048 about 5.0012 V; the zero terms fix the lower
    // end at count 0 = 0 V.
    double k = (vmax - 0.0) / kVollausschlag;
    return k * n + (0.0 - 0.0 * k);
}

double voltZuRoh(double vmax, double u)
{
    // The inverse divides by k, so vmax must be positive; KonfigAusIni keeps the default for any
    // value that is not.
    double k = (vmax - 0.0) / kVollausschlag;
    return (u - (0.0 - 0.0 * k)) / k;
}

double voltZuSkala(const Gerade &g, double u) { return g.e * u + g.offset; }
// Divides by the slope, which is zero when both scale ends are equal.
double skalaZuVolt(const Gerade &g, double w) { return (w - g.offset) / g.e; }

std::string key(const char *name, int i) { return name + std::to_string(i); }

} // namespace

std::string EinheitText(const Einheit &e)
{
    // Without a NUL all 9 bytes are taken; a record read through Leser always has one.
    const char *end = static_cast<const char *>(std::memchr(e.data(), '\0', e.size()));
    return std::string(e.data(), end ? end : e.data() + e.size());
}

void EinheitSetzen(Einheit &e, const std::string &text)
{
    // Clearing first makes the bytes after the text zero, so equal texts give equal images;
    // "ABCDEFGHIJ" is cut to "ABCDEFGH".
    e.fill('\0');
    std::size_t n = std::min(text.size(), kEinheitGroesse - 1);
    std::memcpy(e.data(), text.data(), n);
}

void KonfigStandardwerteSetzen(Konfig &k)
{
    // Every byte of the record, reserved ones included, so that a reset
    // record saves the same bytes whatever was loaded before.
    k.reserviert1 = {};
    k.reserviert2 = {};
    k.voutmax = 10.0;
    k.vinmax = 10.0;
    for (int i = 0; i < kKanaele; ++i) {
        k.outmin[i] = 0.0;
        k.outmax[i] = 10.0;
        k.outskalamin[i] = 0.0;
        k.outskalamax[i] = 10.0;
        EinheitSetzen(k.outeinheit[i], "V");
        k.inmin[i] = 0.0;
        k.inmax[i] = 10.0;
        k.inskalamin[i] = 0.0;
        k.inskalamax[i] = 10.0;
        EinheitSetzen(k.ineinheit[i], "V");
    }
}

Konfig KonfigStandard()
{
    Konfig k;
    KonfigStandardwerteSetzen(k);
    return k;
}

// The write order is the field order of the layout and must match KonfigDeserialisieren exactly;
// each half is 8 + 4 × 32 + 4 × 9 + 4 = 176 bytes, 352 in all.
void KonfigSerialisieren(const Konfig &k, std::span<std::uint8_t, kKonfigGroesse> out)
{
    Schreiber s(out.data());
    s.doppel(k.voutmax);
    s.doppel(k.outmin);
    s.doppel(k.outmax);
    s.doppel(k.outskalamin);
    s.doppel(k.outskalamax);
    s.einheiten(k.outeinheit);
    s.bytes(k.reserviert1);
    s.doppel(k.vinmax);
    s.doppel(k.inmin);
    s.doppel(k.inmax);
    s.doppel(k.inskalamin);
    s.doppel(k.inskalamax);
    s.einheiten(k.ineinheit);
    s.bytes(k.reserviert2);
}

std::array<std::uint8_t, kKonfigGroesse> KonfigSerialisieren(const Konfig &k)
{
    std::array<std::uint8_t, kKonfigGroesse> out{};
    KonfigSerialisieren(k, std::span<std::uint8_t, kKonfigGroesse>(out));
    return out;
}

Konfig KonfigDeserialisieren(std::span<const std::uint8_t, kKonfigGroesse> in)
{
    Konfig k;
    Leser l(in.data());
    k.voutmax = l.doppel();
    l.doppel(k.outmin);
    l.doppel(k.outmax);
    l.doppel(k.outskalamin);
    l.doppel(k.outskalamax);
    l.einheiten(k.outeinheit);
    l.bytes(k.reserviert1);
    k.vinmax = l.doppel();
    l.doppel(k.inmin);
    l.doppel(k.inmax);
    l.doppel(k.inskalamin);
    l.doppel(k.inskalamax);
    l.einheiten(k.ineinheit);
    l.bytes(k.reserviert2);
    return k;
}

// Returns at the first difference; the doubles are compared with !=, so a NaN never equals itself
// and 0.0 equals -0.0.
int KonfigurationenVergleichen(const Konfig &a, const Konfig &b)
{
    for (int i = 0; i < kKanaele; ++i) {
        if (a.outmin[i] != b.outmin[i] || a.outmax[i] != b.outmax[i] || a.outskalamin[i] != b.outskalamin[i] ||
            a.outskalamax[i] != b.outskalamax[i] || !einheitGleich(a.outeinheit[i], b.outeinheit[i]))
            return 0;
        if (a.inmin[i] != b.inmin[i] || a.inmax[i] != b.inmax[i] || a.inskalamin[i] != b.inskalamin[i] ||
            a.inskalamax[i] != b.inskalamax[i] || !einheitGleich(a.ineinheit[i], b.ineinheit[i]))
            return 0;
    }
    return (a.voutmax == b.voutmax && a.vinmax == b.vinmax) ? 1 : 0;
}

int KonfigurationSetzen(const Konfig &k)
{
    // gKonfig is replaced before the window is told, and stays replaced whatever the hook returns.
    gKonfig = k;
    return KonfigpanelSchreiben();
}

double AusgangRohZuVolt(double n) { return rohZuVolt(gKonfig.voutmax, n); }
double AusgangVoltZuRoh(double u) { return voltZuRoh(gKonfig.voutmax, u); }
double AusgangVoltZuSkala(int i, double u) { return voltZuSkala(ausgang(i), u); }
double AusgangSkalaZuVolt(int i, double w) { return skalaZuVolt(ausgang(i), w); }
// Chains the two maps: with voutmax 10 and a channel mapping 0..10 V onto 0..100, count 4095 gives
// 10 V and then 100.
double AusgangRohZuSkala(int i, double n) { return AusgangVoltZuSkala(i, AusgangRohZuVolt(n)); }
double AusgangSkalaZuRoh(int i, double w) { return AusgangVoltZuRoh(AusgangSkalaZuVolt(i, w)); }
double EingangRohZuVolt(double n) { return rohZuVolt(gKonfig.vinmax, n); }
double EingangVoltZuRoh(double u) { return voltZuRoh(gKonfig.vinmax, u); }
double EingangVoltZuSkala(int i, double u) { return voltZuSkala(eingang(i), u); }
double EingangSkalaZuVolt(int i, double w) { return skalaZuVolt(eingang(i), w); }
double EingangRohZuSkala(int i, double n) { return EingangVoltZuSkala(i, EingangRohZuVolt(n)); }
double EingangSkalaZuRoh(int i, double w) { return EingangVoltZuRoh(EingangSkalaZuVolt(i, w)); }

// One key per field and channel, named like outmin0..outmin3; the reserved bytes are not stored,
// so a record read back from the ini file has them zero.
void KonfigNachIni(shell::IniFile &ini, const Konfig &k)
{
    ini.PutDouble(kIniSektion, "voutmax", k.voutmax);
    ini.PutDouble(kIniSektion, "vinmax", k.vinmax);
    for (int i = 0; i < kKanaele; ++i) {
        ini.PutDouble(kIniSektion, key("outmin", i), k.outmin[i]);
        ini.PutDouble(kIniSektion, key("outmax", i), k.outmax[i]);
        ini.PutDouble(kIniSektion, key("outskalamin", i), k.outskalamin[i]);
        ini.PutDouble(kIniSektion, key("outskalamax", i), k.outskalamax[i]);
        ini.PutRawString(kIniSektion, key("outeinheit", i), EinheitText(k.outeinheit[i]));
        ini.PutDouble(kIniSektion, key("inmin", i), k.inmin[i]);
        ini.PutDouble(kIniSektion, key("inmax", i), k.inmax[i]);
        ini.PutDouble(kIniSektion, key("inskalamin", i), k.inskalamin[i]);
        ini.PutDouble(kIniSektion, key("inskalamax", i), k.inskalamax[i]);
        ini.PutRawString(kIniSektion, key("ineinheit", i), EinheitText(k.ineinheit[i]));
    }
}

void KonfigAusIni(shell::IniFile &ini, Konfig &k)
{
    // Resetting first is what lets absent or refused keys keep the defaults, reserved bytes zero
    // included.
    KonfigStandardwerteSetzen(k);
    // A malformed number keeps the default, like an absent one; so does a
    // number the window could not have written: NaN, an infinity, a
    // full-scale voltage of zero or less, an output voltage outside the
    // 0..10 V its fields take. Conversions with such a value would show
    // nonsense or send it to the box.
    auto zahl = [&](const std::string &name, double &ziel, double min = -std::numeric_limits<double>::infinity(),
                    double max = std::numeric_limits<double>::infinity()) {
        double v = ziel;
        // Only a positive result from GetDouble counts as a read; a refused value leaves ziel
        // untouched.
        if (ini.GetDouble(kIniSektion, name, v) > 0 && std::isfinite(v) && v >= min && v <= max)
            ziel = v;
    };
    // The smallest positive normal double, so a full-scale voltage of 0 or below is refused.
    constexpr double kPositiv = std::numeric_limits<double>::min();
    zahl("voutmax", k.voutmax, kPositiv);
    zahl("vinmax", k.vinmax, kPositiv);
    auto einheit = [&](const std::string &name, Einheit &e) {
        // The default "V" is cleared before the read, and the buffer size passed is the whole
        // 9-byte field.
        e.fill('\0');
        ini.GetRawStringIntoBuffer(kIniSektion, name, e.data(), e.size());
    };
    for (int i = 0; i < kKanaele; ++i) {
        // Only output voltages are bounded to 0..10 V; input voltages and all scale ends take any
        // finite value.
        zahl(key("outmin", i), k.outmin[i], 0.0, kAusgangsspannungMax);
        zahl(key("outmax", i), k.outmax[i], 0.0, kAusgangsspannungMax);
        zahl(key("outskalamin", i), k.outskalamin[i]);
        zahl(key("outskalamax", i), k.outskalamax[i]);
        einheit(key("outeinheit", i), k.outeinheit[i]);
        zahl(key("inmin", i), k.inmin[i]);
        zahl(key("inmax", i), k.inmax[i]);
        zahl(key("inskalamin", i), k.inskalamin[i]);
        zahl(key("inskalamax", i), k.inskalamax[i]);
        einheit(key("ineinheit", i), k.ineinheit[i]);
    }
}

std::array<std::uint8_t, kVxoGroesse> VxoBytes(const Konfig &k)
{
    std::array<std::uint8_t, kVxoGroesse> out{};
    std::memcpy(out.data(), kVxoKennung, std::strlen(kVxoKennung)); // rest of the 32 bytes stays 0
    // The version goes at bytes 32..35; bytes 36..39 stay zero from out{}, and the record follows
    // at 40, ending at 392.
    Schreiber s(out.data() + 32);
    s.ganz32(kVxoVersion);
    KonfigSerialisieren(k, std::span<std::uint8_t, kKonfigGroesse>(out.data() + 40, kKonfigGroesse));
    return out;
}

int VxoParsen(std::span<const std::uint8_t> bytes, Konfig &k)
{
    if (bytes.size() < kVxoGroesse)
        return kFehlerVxoLadenLesen;
    // The identification is a NUL-terminated text in 32 bytes; what follows
    // the NUL is not looked at.
    const std::size_t len = std::strlen(kVxoKennung);
    // Comparing len + 1 bytes includes the NUL, so a longer text that begins with the
    // identification is refused.
    if (std::memcmp(bytes.data(), kVxoKennung, len + 1) != 0)
        return kFehlerVxoKennung;
    if (Leser(bytes.data() + 32).ganz32() != kVxoVersion)
        return kFehlerVxoVersion;
    k = KonfigDeserialisieren(std::span<const std::uint8_t, kKonfigGroesse>(bytes.data() + 40, kKonfigGroesse));
    return 0;
}

int KonfigDateiLesen(const std::string &path, Konfig &k)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return kFehlerVxoLadenOeffnen;
    // Only the first 392 bytes are the file; a longer file is read like the
    // program always has, as its first 392 bytes.
    QByteArray data = f.read(static_cast<qint64>(kVxoGroesse));
    if (data.size() < static_cast<qsizetype>(kVxoGroesse))
        return kFehlerVxoLadenLesen;
    return VxoParsen(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(data.constData()),
                                                   static_cast<std::size_t>(data.size())),
                     k);
}

int KonfigDateiSchreiben(const std::string &path, const Konfig &k)
{
    QSaveFile f(QString::fromStdString(path));
    // Without the fallback, a directory where no temporary file can be made makes open fail
    // instead of writing straight over the old file.
    f.setDirectWriteFallback(false);
    // Unbuffered, so that write() reports a short write (a full disk) itself
    // instead of a buffer flush at commit() passing it over.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return kFehlerVxoSpeichernOeffnen;
    auto bytes = VxoBytes(k);
    if (f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        // Discards the temporary file so the old one stays as it was.
        f.cancelWriting();
        return kFehlerVxoSpeichernSchreiben;
    }
    // The old file is replaced only here, once all 392 bytes are on disk.
    return f.commit() ? 0 : kFehlerVxoSpeichernSchreiben;
}

int KonfigDateiSpeichern()
{
    auto path = ui::dialogs().selectFile("Konfiguration speichern", "*.vxo", ui::FileMode::Save);
    // A cancelled dialog returns 0, the same as a successful save.
    if (!path)
        return 0;
    // The hook's result is not checked; the save goes ahead with whatever gKonfig then holds.
    KonfigpanelLesen();
    return KonfigDateiSchreiben(*path, gKonfig);
}

int KonfigDateiLaden()
{
    auto path = ui::dialogs().selectFile("Konfiguration laden", "*.vxo", ui::FileMode::Load);
    if (!path)
        return 0;
    Konfig k;
    // Loading into a local record leaves gKonfig unchanged when reading fails.
    int r = KonfigDateiLesen(*path, k);
    if (r != 0)
        return r;
    gKonfig = k;
    // Its result is dropped; a successful load returns 0 regardless.
    KonfigpanelSchreiben();
    return 0;
}

void setKonfigpanelHooks(KonfigpanelFn lesen, KonfigpanelFn schreiben)
{
    lesenHook() = std::move(lesen);
    schreibenHook() = std::move(schreiben);
}

int KonfigpanelLesen() { return lesenHook() ? lesenHook()() : 0; }
int KonfigpanelSchreiben() { return schreibenHook() ? schreibenHook()() : 0; }

} // namespace config
