#pragma once
// "Ausgabe-Vorschau": a window beside the curve generator that shows what
// the box will put out for the current curve: every pass it plays, in steps
// of the time units, and then the rest state, over one time axis. The wheel
// zooms about the mouse, the middle button (or Ctrl and the left) drags.

#include "curves/kurven_model.h"
#include "ui/grafik_navigation.h"

#include <QDialog>

class QCustomPlot;
class QLabel;

namespace curves {

class KurvenVorschau : public QDialog {
  public:
    explicit KurvenVorschau(QWidget *parent = nullptr);

    // Shows curve nummer (1..4) with the output's scale: value = offset +
    // gain * code, in einheit. The view covers the whole output again, or,
    // with sichtBehalten, stays where the user zoomed it (moved inside the
    // new output where it would reach beyond it).
    void zeigen(const Kurve &k, int nummer, double gain, double offset, const QString &einheit,
                bool sichtBehalten = false);

    QCustomPlot *grafik() const { return grafik_; }
    QLabel *beschreibung() const { return text_; }
    ui::Ausschnitt sicht() const { return sicht_; }
    // The shown span's last millisecond.
    double ende() const;

  protected:
    void resizeEvent(QResizeEvent *ev) override;

  private:
    void zeichnen();

    QCustomPlot *grafik_ = nullptr;
    QLabel *text_ = nullptr;
    ui::GrafikNavigation *navigation_ = nullptr;
    Kurve kurve_;
    ui::Ausschnitt sicht_, sichtBeiDruck_;
};

} // namespace curves
