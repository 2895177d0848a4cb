#pragma once
// Generated sections of the current curve: "Signal einfügen" (sine,
// triangle, square or ramp), repeating the marked section, and scaling and
// shifting the marked section's values. Like every edit they check first,
// refuse with a "Fehler" message through ui::dialogs() and leave the curve as
// it was, or save state (undo) and change it.
//
// A signal is digitised the way the box plays a curve: one output code per
// time unit of the chosen time base. The codes are then laid out as points
// whose straight segments give back exactly these codes in every unit (the
// box's rounding to the nearest code), so flat and straight stretches
// become long segments and cost little memory, and a curved one becomes
// points of length 1, which the memory image packs into runs. A result that
// would not fit the box's memory is refused.

#include "curves/kurven_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace curves {

enum class Signalform { Sinus, Dreieck, Rechteck, Rampe };

// The names of the menu items and dialogs: "Sinus", "Dreieck", "Rechteck",
// "Rampe".
const char *SignalformName(Signalform f);

struct Signal {
    Signalform form = Signalform::Sinus;
    double dauerMs = 1000.0; // the whole span, a whole number of time units
    int perioden = 1;        // the span holds this many equal periods
    double amplitude = 1.0;  // in the output's unit: the values lie in offset ± amplitude
    double offset = 0.0;     // in the output's unit
    int zeitbasis = 1;       // time base of the segments (1..6)
};

// Units of one period at most (about 27 hours of 10 ms).
constexpr std::int64_t kPeriodeMax = 10'000'000;

// One period as output codes, one per time unit (unit u of M):
//   Sinus    offset + amplitude × sin(2π u / M)
//   Dreieck  from offset up to offset + amplitude at M/4, down to
//            offset - amplitude at 3M/4 and back
//   Rechteck offset + amplitude for the first half (2u < M), offset -
//            amplitude for the second
//   Rampe    from offset - amplitude at u = 0 evenly up to offset +
//            amplitude at u = M - 1
// Units are converted to codes of output `ausgang` (0..3) and rounded to the
// nearest code. The caller has checked the signal (SignalPruefen).
std::vector<int> SignalPeriode(const Signal &s, int ausgang);

// Points of one time base whose segments reproduce the codes unit for unit:
// each segment reaches as far as a straight line still gives every code in
// between, at most 65535 units; the last code is a point of length 1.
Punkte CodesZuPunkten(const std::vector<int> &codes, int zeitbasis);

// The refusal text for this signal on output `ausgang`, or "" when it can be
// digitised (whole units, whole units per period, at least two units per
// period, within the output's range).
std::string SignalPruefen(const Signal &s, int ausgang);

// Inserts the signal into the current curve at the cursor: with an active
// mark at its start, else behind the last point. A cursor inside a segment
// splits it at the nearest whole unit. The mark then sits right behind the
// signal, so a further one follows it. Returns 0 (refusals included) or
// kFehlerPunkteGroesse.
int SignalEinfuegen(Kurvensatz &ks, const Signal &s);

// Puts `kopien` copies of the marked points right behind them; the mark then
// covers the section and its copies.
int MarkierungWiederholen(Kurvensatz &ks, int kopien);

// Every marked point's value v (in the output's unit) becomes
// v × faktor + verschiebung; refused when a value leaves the output's range.
int MarkierungSkalieren(Kurvensatz &ks, double faktor, double verschiebung);

// The same three with their form dialog ("Sinus einfügen - Zeitbasis 10ms",
// "Markierung wiederholen", "Markierung skalieren/verschieben") through
// ui::dialogs(); dismissing it changes nothing. The signal dialog offers
// the values entered last.
int SignalEinfuegenFragen(Kurvensatz &ks, Signalform form, int zeitbasis);
int MarkierungWiederholenFragen(Kurvensatz &ks);
int MarkierungSkalierenFragen(Kurvensatz &ks);

} // namespace curves
