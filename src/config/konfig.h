#pragma once
// The scaling record: how counts 0..4095 map to volts and volts to the user's
// engineering units, for the four outputs and the four inputs.
//
// The record is also a file format: it is stored whole in ".vxo", ".vxe" and
// ".vxr" files. KonfigSerialisieren / KonfigDeserialisieren are the only way
// to and from bytes (352 bytes, little-endian IEEE-754 doubles, unit texts
// Windows-1252, NUL-terminated in 9-byte fields).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace shell {
class IniFile;
}

namespace config {

constexpr int kKanaele = 4;
constexpr double kVollausschlag = 4095.0; // full-scale count, inputs and outputs alike
// The output voltage fields of the window take 0 to this many volts.
constexpr double kAusgangsspannungMax = 10.0;
constexpr std::size_t kEinheitGroesse = 9; // 8 characters + NUL
constexpr std::size_t kKonfigGroesse = 352;

using Einheit = std::array<char, kEinheitGroesse>;

struct Konfig {
    double voutmax = 0.0;
    std::array<double, kKanaele> outmin{};
    std::array<double, kKanaele> outmax{};
    std::array<double, kKanaele> outskalamin{};
    std::array<double, kKanaele> outskalamax{};
    std::array<Einheit, kKanaele> outeinheit{};
    std::array<std::uint8_t, 4> reserviert1{}; // kept as read, never interpreted
    double vinmax = 0.0;
    std::array<double, kKanaele> inmin{};
    std::array<double, kKanaele> inmax{};
    std::array<double, kKanaele> inskalamin{};
    std::array<double, kKanaele> inskalamax{};
    std::array<Einheit, kKanaele> ineinheit{};
    std::array<std::uint8_t, 4> reserviert2{};
};

// Unit text of a field as a std::string (Windows-1252 bytes up to the NUL).
std::string EinheitText(const Einheit &e);
// Stores up to 8 bytes of text (Windows-1252) and NUL-fills the rest.
void EinheitSetzen(Einheit &e, const std::string &text);

// The defaults: every channel 0..10 V onto 0..10 "V", both full scales 10 V.
// (A value-initialised Konfig is all zeros; gKonfig starts with the defaults.)
void KonfigStandardwerteSetzen(Konfig &k);
Konfig KonfigStandard();

// Byte image of the record (352 bytes).
std::array<std::uint8_t, kKonfigGroesse> KonfigSerialisieren(const Konfig &k);
void KonfigSerialisieren(const Konfig &k, std::span<std::uint8_t, kKonfigGroesse> out);
// Reads the 352 bytes; the ninth byte of every unit field is forced to NUL so
// a stored unit can never run into the next field.
Konfig KonfigDeserialisieren(std::span<const std::uint8_t, kKonfigGroesse> in);

// 1 when equal (exact doubles, units compared byte-wise up to the NUL,
// reserved bytes ignored), 0 otherwise.
int KonfigurationenVergleichen(const Konfig &a, const Konfig &b);

// Copies k into gKonfig and shows it in the window (KonfigpanelSchreiben).
int KonfigurationSetzen(const Konfig &k);

// Conversions with gKonfig as it is at the moment of the call; i is the
// channel index 0..3. Unrounded; an equal pair of voltages in a mapping gives
// inf or NaN, which the callers must not send to the box.
double AusgangRohZuVolt(double n);
double AusgangVoltZuRoh(double u);
double AusgangVoltZuSkala(int i, double u);
double AusgangSkalaZuVolt(int i, double w);
double AusgangRohZuSkala(int i, double n);
double AusgangSkalaZuRoh(int i, double w);
double EingangRohZuVolt(double n);
double EingangVoltZuRoh(double u);
double EingangVoltZuSkala(int i, double u);
double EingangSkalaZuVolt(int i, double w);
double EingangRohZuSkala(int i, double n);
double EingangSkalaZuRoh(int i, double w);

// The "konfig" section of the settings file. KonfigNachIni writes the keys in
// the program's order; KonfigAusIni starts from the defaults, empties the
// units and reads every key that is present (absent keys, malformed ones and
// values no window could have written keep the default).
// The window's ReadIniKonfigpanel / WriteIniKonfigpanel wrap these with
// KonfigpanelSchreiben / KonfigpanelLesen.
inline constexpr const char *kIniSektion = "konfig";
void KonfigNachIni(shell::IniFile &ini, const Konfig &k);
void KonfigAusIni(shell::IniFile &ini, Konfig &k);

// ".vxo" configuration file: 32-byte identification, version 2, 4 reserved
// bytes, then the record.
constexpr std::size_t kVxoGroesse = 392;
constexpr std::int32_t kVxoVersion = 2;
inline constexpr const char *kVxoKennung = "vrx2 Konfigurations Datei";

constexpr int kFehlerVxoSpeichernOeffnen = -308261;
constexpr int kFehlerVxoSpeichernSchreiben = -301262;
constexpr int kFehlerVxoLadenOeffnen = -308263;
constexpr int kFehlerVxoLadenLesen = -304264;
constexpr int kFehlerVxoKennung = -1021265;
constexpr int kFehlerVxoVersion = -303266;

std::array<std::uint8_t, kVxoGroesse> VxoBytes(const Konfig &k);
// Checks size, identification and version of a whole file's bytes; k is
// written only on success. Returns 0 or one of the loading codes above.
int VxoParsen(std::span<const std::uint8_t> bytes, Konfig &k);
// File level: no dialogs. Saving replaces the file atomically, so a failed
// save leaves the old file as it was.
int KonfigDateiLesen(const std::string &path, Konfig &k);
int KonfigDateiSchreiben(const std::string &path, const Konfig &k);

// Menu operations: ask for the file name through ui::dialogs() (cancel
// returns 0), then save gKonfig (after KonfigpanelLesen) or load into gKonfig
// (then KonfigpanelSchreiben). 0 or a negative code.
int KonfigDateiSpeichern();
int KonfigDateiLaden();

// The configuration window plugs in here: KonfigpanelLesen copies the
// controls into gKonfig, KonfigpanelSchreiben gKonfig into the controls.
// Without a window both do nothing and return 0.
using KonfigpanelFn = std::function<int()>;
void setKonfigpanelHooks(KonfigpanelFn lesen, KonfigpanelFn schreiben);
int KonfigpanelLesen();
int KonfigpanelSchreiben();

} // namespace config

// The one scaling record of the program.
extern config::Konfig gKonfig;
