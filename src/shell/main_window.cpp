#include "shell/main_window.h"

#include "base/services.h"
#include "shell/panels.h"
#include "ui/drop_down.h"
#include "ui/help.h"
#include "ui/status_copy.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

namespace {

struct Mainbutton {
    const char *name;
    const char *text;
    const char *hilfe; // nullptr: none (INFO, ENDE)
};

const Mainbutton kButtons[] = {
    {"COM", "COM-Einstellung",
     "Öffnen, Schließen und Einstellen der\nSeriellen Schnittstelle, an der das\nVRX-2 Gerät angeschlossen ist."},
    {"KONFIG", "Konfiguration",
     "Konfiguration der VRX-2 Ein-/Ausgänge:\nDie VRX-2 besitzt jeweils vier 0 bis 10 Volt\nEin- und Ausgänge. "
     "Jeder dieser Ein-/Ausgänge\nkann auf eine beliebige andere Einheit skaliert\nwerden."},
    {"DIREKT", "Direkte Ein-/Ausgabe",
     "Direktes Lesen/Schreiben der Ein-/Ausgänge:\nHier können die Ausgänge der VRX-2 direkt gesetzt,\nund die "
     "Eingänge abgefragt werden. Die Eingänge\nkönnen in einem Diagramm dargestellt und als Text-\ndatei "
     "gespeichert werden."},
    {"KURVEN", "Kurvengenerator",
     "Die VRX-2 kann vier unabhängige Kurven ausgeben.\nHier können die Kurvenformen erstellt und in die\nVRX-2 "
     "übertragen werden."},
    {"KENNLINIE", "Kennlinienregler",
     "Hier können Kennlinien erstellt und in die VRX-2 über-\ntragen werden.\nBei der Kennlinienregelung wird "
     "abhängig von einem\nEingangssignal aufgrund einer beliebigen Kennlinie\nein Ausgangssignal erzeugt.\nDie "
     "VRX-2 kann bis zu 10 Kennlinien speichern. Die\nAuswahl der Kennlinie erfolgt über eine Analogspannung."},
    {"INFO", "Info", nullptr},
    {"ENDE", "Ende", nullptr},
};

} // namespace

Geraetebild::Geraetebild(QWidget *parent) : QWidget(parent) {
    setObjectName("PICTURE");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 60);
}

void Geraetebild::paintEvent(QPaintEvent *) {
    // The box seen from the front: a grey case with its name and the
    // sockets of its four outputs and four inputs.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    double w = width(), h = height();
    double bw = std::min(w - 4, h * 2.4), bh = bw / 2.4;
    QRectF box((w - bw) / 2, (h - bh) / 2, bw, bh);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(215, 218, 225));
    g.setColorAt(1, QColor(150, 155, 165));
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(box, bh * 0.08, bh * 0.08);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(8, static_cast<int>(bh * 0.28)));
    p.setFont(f);
    p.setPen(QColor(30, 50, 120));
    p.drawText(QRectF(box.left(), box.top() + bh * 0.05, bw, bh * 0.4), Qt::AlignCenter, "VRX-2");
    double r = bh * 0.07;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            QPointF c(box.left() + bw * (0.2 + 0.2 * i), box.top() + bh * (0.58 + 0.22 * row));
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(row == 0 ? QColor(200, 40, 40) : QColor(40, 40, 200));
            p.drawEllipse(c, r, r);
        }
}

Hauptfenster::Hauptfenster(QWidget *parent) : QWidget(parent) {
    setObjectName("MAINPANEL");
    setWindowTitle("VRX2A-Dadaduvad");
    ui::markHelpScope(this);
    ui::installHelpFilter();
    ui::installDropDownRule();
    setLocale(QLocale::c());

    // The window's own controls sit on a page of their own, which the shell
    // hides while a child window covers the client area: a child painted over
    // live buttons lets them show through wherever it does not reach for a
    // moment (the resize rule corrects the size a step after the user's
    // drag), and their shortcuts and focus would stay reachable.
    auto *seite = new QWidget(this);
    seite->setObjectName("HAUPTSEITE");
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(seite);
    setHauptseite(seite);

    auto *lay = new QVBoxLayout(seite);
    auto *kopf = new QHBoxLayout;
    // Rich text so that the title grows with the window's scaled font.
    auto *titel = new QLabel("<b><big>VRX2A-Dadaduvad</big></b>", this);
    titel->setObjectName("TITEL");
    kopf->addWidget(titel);
    kopf->addStretch(1);
    kopf->addWidget(new ui::StatusKopie(this));
    kopf->addWidget(ui::makeHelpToggle(this));
    lay->addLayout(kopf);

    auto *mitte = new QHBoxLayout;
    mitte->setSpacing(16);
    mitte->addWidget(new Geraetebild(this), 1);
    auto *spalte = new QVBoxLayout;
    spalte->setSpacing(8);
    auto *unten = new QHBoxLayout;
    unten->setSpacing(8);
    std::vector<QWidget *> buttons;
    int i = 0;
    for (const Mainbutton &b : kButtons) {
        auto *pb = new QPushButton(QString::fromUtf8(b.text), this);
        pb->setObjectName(b.name);
        pb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        if (b.hilfe)
            ui::setHelpText(pb, QString::fromUtf8(b.hilfe));
        QString name = b.name;
        connect(pb, &QPushButton::clicked, this, [this, name] { mainbutton(name); });
        // The five windows one below the other, info and end side by side.
        if (i < 5)
            spalte->addWidget(pb);
        else
            unten->addWidget(pb);
        buttons.push_back(pb);
        ++i;
    }
    setHauptbuttons({buttons[0], buttons[1], buttons[2], buttons[3], buttons[4], buttons[5], buttons[6]});
    spalte->addSpacing(12);
    spalte->addLayout(unten);
    // The buttons take two thirds of the height and grow with the window.
    auto *spaltenRahmen = new QVBoxLayout;
    spaltenRahmen->addStretch(1);
    spaltenRahmen->addLayout(spalte, 4);
    spaltenRahmen->addStretch(1);
    mitte->addLayout(spaltenRahmen, 1);
    lay->addLayout(mitte, 1);
}

QPushButton *Hauptfenster::button(const char *name) const { return findChild<QPushButton *>(name); }

void Hauptfenster::mainbutton(const QString &name) {
    if (gHilfeAktiv)
        return;
    if (name == "COM")
        ZeigeChildpanel(gCompanel);
    else if (name == "KONFIG")
        ZeigeChildpanel(gKonfigpanel);
    else if (name == "DIREKT")
        ZeigeChildpanel(gDirektpanel);
    else if (name == "KURVEN")
        ZeigeChildpanel(gKurvenpanel);
    else if (name == "KENNLINIE")
        ZeigeChildpanel(gKennlinienpanel);
    else if (name == "INFO")
        ZeigeInfopanel();
    else if (name == "ENDE")
        ProgrammendeFallsAllesGespeichert();
}

void Hauptfenster::closeEvent(QCloseEvent *ev) {
    // The close box takes the same path as ENDE; the loop's end closes us.
    ev->ignore();
    ProgrammendeFallsAllesGespeichert();
}

void Hauptfenster::changeEvent(QEvent *ev) {
    QWidget::changeEvent(ev);
    // Back from maximised: the resize rule holds again.
    if (ev->type() == QEvent::WindowStateChange && !startgroesse().isEmpty())
        PanelgroesseAendern(0);
}

void Hauptfenster::resizeEvent(QResizeEvent *ev) {
    QWidget::resizeEvent(ev);
    if (!startgroesse().isEmpty()) {
        PanelgroesseAendern(0);
        if (grundschrift_ > 0) {
            // The smaller factor: a maximised window need not keep the
            // start-up proportions, and its contents must still fit.
            const double f = std::min(static_cast<double>(width()) / startgroesse().width(),
                                      static_cast<double>(height()) / startgroesse().height());
            QFont font = this->font();
            font.setPointSizeF(grundschrift_ * std::max(1.0, f));
            setFont(font);
        }
    }
    if (QWidget *child = AktivesChildpanel(); child && child->parentWidget() == this)
        child->setGeometry(rect());
}

Infofenster::Infofenster(QWidget *parent) : QDialog(parent) {
    setObjectName("INFOPNL");
    setWindowTitle("Info");
    setModal(true);
    // A title without a close box: OK is the one way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *lay = new QVBoxLayout(this);
    auto *name = new QLabel("VRX2A-Dadaduvad", this);
    QFont f = name->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    name->setFont(f);
    name->setAlignment(Qt::AlignCenter);
    lay->addWidget(name);
    auto *beschreibung =
        new QLabel(QString::fromUtf8("Steuerprogramm für die VRX-2\nAnaloge Ein-/Ausgabe über RS-232"), this);
    beschreibung->setAlignment(Qt::AlignCenter);
    lay->addWidget(beschreibung);
    lay->addWidget(new Geraetebild(this), 1);
    auto *zeile = new QHBoxLayout;
    auto *version = new QLabel("V 0.9.13", this);
    version->setObjectName("VERSION");
    auto *datum = new QLabel("05/2011", this);
    datum->setObjectName("DATUM");
    zeile->addWidget(new QLabel("Version:", this));
    zeile->addWidget(version);
    zeile->addStretch(1);
    zeile->addWidget(new QLabel("Datum:", this));
    zeile->addWidget(datum);
    lay->addLayout(zeile);
    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(ok, 0, Qt::AlignHCenter);
    resize(340, 300);
}

} // namespace shell
