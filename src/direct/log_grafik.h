#pragma once
// The columns of a measurement log drawn against the time of day, on a
// QCustomPlot: shared by the log viewer window and `vrx2ctl log plot`.

#include "direct/log_lesen.h"

#include <array>
#include <string>

class QCustomPlot;

namespace direct {

// The shortest time axis, in seconds: the log counts whole seconds, and a
// shorter axis would label fractions of one with the same time.
constexpr double kLogMinSpanne = 10.0;

// Which of the eight columns (Eing1..Ausg4) are drawn.
using LogAuswahl = std::array<bool, kLogSpalten>;

// The columns that hold at least one value (input 4 may hold only "-----").
LogAuswahl LogSpaltenMitWerten(const LogInhalt &log);

// The legend text of a column: its names in the runs, different ones joined
// by " / " (UTF-8).
std::string LogSpaltenTitel(const LogInhalt &log, int spalte);

// Replaces the plot's graphs by the chosen columns: one line per column
// (inputs solid, outputs dashed, in the strip chart's colours), broken
// between runs and where input 4 was not sampled. X is the logged date and
// time, Y the engineering value, labelled with the unit when the chosen
// columns share one.
void LogGrafikZeichnen(QCustomPlot &plot, const LogInhalt &log, const LogAuswahl &auswahl);

// Writes the plot as PDF when the path ends in ".pdf", else as PNG, at
// breite x hoehe pixels (0: the plot's size). 0 or kFehlerLogBild.
int LogGrafikSpeichern(QCustomPlot &plot, const std::string &pfad, int breite = 0, int hoehe = 0);

} // namespace direct
