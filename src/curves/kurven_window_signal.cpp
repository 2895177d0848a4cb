/*
 * Builds the "Bearbeiten" items whose actions each run a function that returns an error code. A
 * nonzero code is shown with QEL_Fehlerpopup, and the window is redrawn in every case. The four
 * signal forms share one item builder and differ only in form and object name.
 */
#include "curves/kurven_window_signal.h"

#include "base/services.h"
#include "curves/kurven_signal.h"
#include "curves/kurven_window.h"
#include "device/errors.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace curves {

void SignalMenueAufbauen(KurvenWindow &fenster, QMenu *bearbeiten) {
    // Every item: nothing in direct-help mode; a code shown with the error
    // pop-up; the graph redrawn (undo and redo follow the model's report).
    auto eintrag = [&fenster](QMenu *menu, const char *text, const char *name, std::function<int()> tun) {
        QAction *a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        // tun is moved into the slot, so each action owns its own copy of the function.
        QObject::connect(a, &QAction::triggered, &fenster, [&fenster, tun = std::move(tun)] {
            if (gHilfeAktiv)
                return;
            if (const int fehler = tun(); fehler != 0)
                QEL_Fehlerpopup(fehler);
            fenster.neuZeichnen();
        });
    };
    bearbeiten->addSeparator();
    QMenu *signal = bearbeiten->addMenu(QString::fromUtf8("Signal einfügen"));
    signal->setObjectName("SIGNALEINFUEGEN");
    const std::pair<Signalform, const char *> formen[] = {{Signalform::Sinus, "SIGNALSINUS"},
                                                          {Signalform::Dreieck, "SIGNALDREIECK"},
                                                          {Signalform::Rechteck, "SIGNALRECHTECK"},
                                                          {Signalform::Rampe, "SIGNALRAMPE"}};
    for (auto [form, name] : formen)
        eintrag(signal, (std::string(SignalformName(form)) + " ...").c_str(), name, [&fenster, form] {
            // The time base is read when the item is triggered, not when the menu is built.
            return SignalEinfuegenFragen(gKurvensatz, form, fenster.zeitbasis());
        });
    eintrag(bearbeiten, "Markierung wiederholen ...", "WIEDERHOLEN",
            [] { return MarkierungWiederholenFragen(gKurvensatz); });
    eintrag(bearbeiten, "Markierung skalieren/verschieben ...", "SKALIEREN",
            [] { return MarkierungSkalierenFragen(gKurvensatz); });
}

} // namespace curves
