#pragma once
// Sending the curves into the box ("Kurven senden") and reading them back
// ("Daten lesen"). The caller passes the open port (-1 when none is open) and
// the box address; the connection window owns both.

#include "curves/kurven_model.h"

#include <optional>
#include <string>

namespace curves {

constexpr int kFehlerSendenKeinPort = -122419;
constexpr int kFehlerLesenKeinPort = -122418;
constexpr int kFehlerLesenKeinPortBlock = -122420; // the block read's own mode check
constexpr int kFehlerKeineKurven = -1018404;
constexpr int kFehlerKeineKurvenBlock = -1018421;
constexpr int kFehlerLesepufferKopf = -600405;
constexpr int kFehlerLesepufferBild = -600406;
constexpr int kFehlerSendenAbgebrochen = -1030571; // "Abbrechen" in the progress dialog
constexpr int kFehlerLesenAbgebrochen = -1030572;
constexpr int kFehlerPruefen = -1031573; // the box's memory differs after the write

// What KurvenSenden ended with, besides 0 and the negative transfer codes.
constexpr int kSendenAbgebrochen = 1; // the user chose "zurück" at the length warning
constexpr int kSendenZuGross = 2;     // the image does not fit; the refusal was shown

inline constexpr const char *kTitelSenden = "Daten senden";
inline constexpr const char *kTitelLesen = "Daten lesen";

// The text of the length warning when the curves with more than one point
// differ in duration (whole milliseconds); nullopt when they do not.
std::optional<std::string> LaengenWarnung(const Kurvensatz &ks);

// Warns about unequal lengths (buttons "Kurven senden" / "zurück"), builds the
// image (refusing it when too large), clears the error display, writes the
// image in 64-byte blocks under the progress dialog "Daten senden" and then
// switches the box's mode to curves. The transfer result goes to
// ComFehlerSetzen and is also returned: 0, a negative code,
// kSendenAbgebrochen or kSendenZuGross. Nothing reaches the box before the
// image is known to fit. With pruefen the image is read back after the write
// and compared; a difference is shown with its first address and fails the
// send (kFehlerPruefen). A send cancelled in the progress dialog ends with
// kFehlerSendenAbgebrochen; in both cases the mode bits stay as they were.
int KurvenSenden(const Kurvensatz &ks, int port, char adresse, bool pruefen = false);

// Checks that the box holds curves, reads header and image (progress dialog
// "Daten lesen" for the image), verifies and decodes it into ks. Follows the
// program's reporting split: the port and mode-read codes and the buffer
// allocation codes are returned (the window pops them up); everything found
// after the mode check goes to ComFehlerSetzen and 0 is returned, except
// running out of memory while decoding, which is returned as well. A read
// cancelled in the progress dialog reports kFehlerLesenAbgebrochen and
// changes nothing. When any
// curve got new content the file path is emptied (the curves no longer come
// from that file); the modified flag stays and no undo snapshot is taken.
int KurvenLesen(Kurvensatz &ks, int port, char adresse);

} // namespace curves
