#pragma once
// The characteristic in the box: ten fixed slots of 3264 bytes, each holding
// a big-endian image (checksum, point count, output-2 code, time constant in
// ms, 24 reserved bytes, then X and Y of every point as 16-bit numbers).
//
// Writing and reading talk to the box through the driver calls; the window
// passes the open port (-1 when none) and the box address.

#include "characteristic/kennlinie.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kennlinie {

constexpr int kSlots = 10;
constexpr int kSlotGroesse = 3264;
constexpr int kSlotKopf = 32;
constexpr int kMaxSchreibPunkte = 807; // what fits into one slot
constexpr int kMaxLesePunkte = 808;    // what a read still accepts

// Building the image (returned to the window, shown as a pop-up).
constexpr int kFehlerZuVielePunkte = -1023504;
constexpr int kFehlerXUngueltig = -1022505;
constexpr int kFehlerYUngueltig = -1022506;
constexpr int kFehlerAnzahl = -1011507;
constexpr int kFehlerSlotSchreiben = -1024508;
// The box dialogue (through ComFehlerSetzen).
constexpr int kFehlerPortSchreiben = -122511;
constexpr int kFehlerPortLesen = -122528;
constexpr int kFehlerKeineKennlinien = -1026514;
constexpr int kFehlerKeineKennlinienLesen = -1026529;
constexpr int kFehlerSlotLesen = -1024513;
constexpr int kFehlerPruefsumme = -897517;
constexpr int kFehlerAusgang2Code = -1019518;
constexpr int kFehlerPufferKopf = -600515;
constexpr int kFehlerPuffer = -600516;
constexpr int kFehlerPortAusgang4 = -122550;
// "Abbrechen" in the progress dialog, and a verification that found the
// slot different from what was sent.
constexpr int kFehlerSchreibenAbgebrochen = -1030574;
constexpr int kFehlerLesenAbgebrochen = -1030575;
constexpr int kFehlerPruefen = -1031576;
// Decoding the points (pop-up; the points stay as they were).
constexpr int kFehlerSlotZuVielePunkte = -1019530;
constexpr int kFehlerSlotErstesX = -1019532;
constexpr int kFehlerSlotXNichtSteigend = -1019533;
constexpr int kFehlerSlotPuffer = -600531;
// A slot without a point, or with an X beyond the input range, would give a
// characteristic that the editor and the files cannot hold.
constexpr int kFehlerSlotKeinPunkt = -1019551;
constexpr int kFehlerSlotXZuGross = -1019552;

// Box address of slot 1..10.
constexpr int SlotAdresse(int slot) { return (slot - 1) * kSlotGroesse; }

// True when the mode register says the memory holds characteristics.
bool HaeltKennlinien(int modus);

// (sum of bytes 2..end, unsigned 16 bit) + 1.
std::uint16_t SlotPruefsumme(std::span<const std::uint8_t> bild);

// The output-2 field as the code the box gets: clamped into the range of
// output 2 and rounded. The time constant in ms: 0..65535.
int Ausgang2Code(double wert);
int ZeitkonstanteMs(double sekunden);

// The 32 + 4N byte image of the points and the two fields. 0 or one of the
// building codes above; bild is only valid on 0.
int SlotBildErzeugen(const Punkte &p, double ausgang2, double zeitkonstante, std::vector<std::uint8_t> &bild);
// The 36-byte image with which every slot is filled when the memory held
// curves: one point X 0, Y 205.
std::vector<std::uint8_t> LeeresSlotBild();

struct SlotKopf {
    std::uint16_t pruefsumme = 0;
    int anzahl = 0;
    int ausgang2Code = 0;
    int zeitkonstanteMs = 0;
};
SlotKopf SlotKopfLesen(std::span<const std::uint8_t> kopf); // at least 32 bytes

// The points of a slot from their 4N bytes. 0 and out filled, or a decoding
// code and out untouched. Y above 4095 becomes 4095; the last length is 0.
int SlotPunkteDecodieren(std::span<const std::uint8_t> daten, int anzahl, Punkte &out);

// "zur VRX-2 schreiben": builds the image (a building error is returned for a
// pop-up), prepares the memory with ten empty slots when it held no
// characteristics, writes slot f.kurveNr in chunks that end on 64-byte box
// addresses under the progress dialog "Daten senden", then marks the memory
// as holding characteristics. Errors of the box dialogue go to
// ComFehlerSetzen and the result is 0. With pruefen the slot is read back
// before the mode bits change; a difference is shown with its first address
// and reported as kFehlerPruefen. A write cancelled in the progress dialog
// reports kFehlerSchreibenAbgebrochen and leaves the mode bits alone.
int KennlinieSenden(const Kennlinie &k, const Felder &f, int port, char address, bool pruefen = false);

// "von VRX-2 lesen": reads slot f.kurveNr. The characteristic and the fields
// change only after the checksum was verified; the points, the output-2 and
// time-constant fields are replaced, with no undo state and the modified
// flag unchanged. The current file path is cleared in every case but a read
// cancelled in the progress dialog (kFehlerLesenAbgebrochen), which changes
// nothing. Codes found
// before the box dialogue are returned; the dialogue's go to ComFehlerSetzen.
// Points that cannot be decoded are shown as a pop-up and, for callers that
// need to know (vrx2ctl), also stored in *punkteFehler.
int KennlinieLesen(Kennlinie &k, Felder &f, int port, char address, int *punkteFehler = nullptr);

// The select voltage: output 4 at kurveNr on the driver's 0..10 scale. The
// result also went to ComFehlerSetzen when it is an error.
int Ausgang4Setzen(int port, char address, int kurveNr);

} // namespace kennlinie
