#pragma once
// The log viewer ("Log-Datei anzeigen ..." in the direct I/O window's
// "Datei" menu): a saved measurement log drawn against time (wheel zoom and
// drag on the time axis), the columns to show chosen by check boxes, and the
// log exported as CSV with the chosen separator and decimal sign, or the
// graph saved as PNG or PDF.

#include "direct/log_grafik.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QPushButton;

namespace direct {

class LogAnsicht : public QWidget {
    Q_OBJECT
  public:
    // A window of its own beside parent (deleted when closed).
    LogAnsicht(LogInhalt log, const std::string &pfad, QWidget *parent);

    QCustomPlot *grafik() const { return grafik_; }
    const LogInhalt &inhalt() const { return log_; }
    CsvFormat csvFormat() const;

    // The commands behind the buttons.
    void csvExportieren();
    void bildSpeichern();

  private:
    void zeichnen();

    LogInhalt log_;
    std::string pfad_;
    std::array<QCheckBox *, kLogSpalten> spalte_{};
    QCustomPlot *grafik_ = nullptr;
    QComboBox *trenner_ = nullptr;
    QComboBox *dezimal_ = nullptr;
};

// "Log-Datei anzeigen ...": asks for a log file, reads it and opens a viewer
// beside parent (a file without samples or one that cannot be read is
// refused with the error pop-up).
void LogDateiAnzeigen(QWidget *parent);

} // namespace direct
