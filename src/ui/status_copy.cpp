/*
 * Keeps every status copy in one list so that the free functions below can update them all at
 * once. Each of those functions first stores its value in a file-level global, and a copy built
 * later reads these globals in its constructor, so it starts out showing the current bits, dim
 * state and port. A click on any connection picture calls one shared action, which does nothing
 * until it is set. The error display registers a callback with the shell when it is built, shows
 * the last error at once, and removes the callback in its destructor.
 */
#include "ui/status_copy.h"

#include "base/services.h"
#include "device/errors.h"
#include "ui/help.h"
#include "ui/led.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace ui {

namespace {
// A function-local static, so the list exists before any copy is built, whatever order statics are
// initialised in; copies add and remove themselves.
std::vector<StatusKopie *> &kopien() {
    static std::vector<StatusKopie *> v;
    return v;
}
// One action for all pictures; it stays empty until setVerbindungsbildAktion runs, and a click
// does nothing until then.
std::function<void()> &bildAktion() {
    static std::function<void()> f;
    return f;
}
// The last values sent to the copies. A port of -1 means not connected, and dimmed starts true, so
// copies built before the first update show no bits, dimmed and unconnected.
int gBits1 = 0, gBits2 = 0, gPort = -1;
const QColor kFehlerRot(230, 0, 0);
bool gDimmed = true;

const char *kKopieHilfe = "Eine verkleinerte Darstellung der LED's 'VRX-2 Status'\nund 'VRX-2 Fehler' aus dem Fenster "
                          "'COM-Einstellung'.";
const char *kBildHilfe = "Öffnet bzw. trennt die serielle Verbindung zur VRX-2.\nCOM-Port Nummer und Geräteadresse "
                         "müssen im\nFenster 'COM-Einstellung' eingestellt werden.";
const char *kFehlerHilfe = "Zeigt an, ob bei der Datenübertragung zur VRX-2 ein\nFehler aufgetreten ist. Die "
                           "Fehleranzeige besteht aus\nFehler-LED, Fehlertext, und Fehlernummer.";
} // namespace

Verbindungsbild::Verbindungsbild(QWidget *parent) : QWidget(parent) {
    setObjectName("PICTURERING");
    setHelpText(this, QString::fromUtf8(kBildHilfe));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumSize(36, 18);
}

QSize Verbindungsbild::sizeHint() const {
    // Twice the font height tall and twice that wide; for example, a 16-pixel font gives 64 by 32.
    int h = fontMetrics().height() * 2;
    return {h * 2, h};
}

void Verbindungsbild::setPort(int port) {
    port_ = port;
    // Only positive ports count as connected, so 0 and -1 both show as not connected, the same
    // test paintEvent uses.
    setToolTip(port > 0 ? QString("COM%1").arg(port) : QString("nicht verbunden"));
    update();
}

void Verbindungsbild::paintEvent(QPaintEvent *) {
    // A small box with a plug: connected when the plug sits in the box.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A one-pixel margin on every side; the box spans 45% to 95% of the width.
    double h = height() - 2, w = width() - 2;
    QRectF box(1 + w * 0.45, 1 + h * 0.15, w * 0.5, h * 0.7);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(70, 90, 140));
    p.drawRoundedRect(box, 2, 2);
    bool connected = port_ > 0;
    // When disconnected, the plug sits a further 12% of the width left of the box, which leaves a
    // visible gap.
    double plugRight = connected ? box.left() : box.left() - w * 0.12;
    QRectF plug(plugRight - w * 0.12, 1 + h * 0.35, w * 0.12, h * 0.3);
    p.setBrush(connected ? QColor(0, 170, 0) : QColor(200, 0, 0));
    p.drawRect(plug);
    // The cable runs from the left edge to the plug and is at least 1.5 pixels thick.
    p.setPen(QPen(Qt::black, std::max(1.5, h / 12)));
    p.drawLine(QPointF(1, 1 + h * 0.5), QPointF(plug.left(), 1 + h * 0.5));
    if (connected) {
        p.setPen(Qt::white);
        QFont f = font();
        // The font is at least 6 pixels, so the number stays readable in a very small picture.
        f.setPixelSize(std::max(6, static_cast<int>(box.height() * 0.55)));
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, QString::number(port_));
    }
}

void Verbindungsbild::mousePressEvent(QMouseEvent *ev) {
    // Checks that the action is set before calling it, since calling an empty std::function
    // throws.
    if (ev->button() == Qt::LeftButton && bildAktion())
        bildAktion()();
}

StatusKopie::StatusKopie(QWidget *parent, const QString &suffix) : QWidget(parent) {
    setObjectName("STATUSKOPIE" + suffix);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    auto *ls = new QLabel("Status", this);
    auto *lf = new QLabel("Fehler", this);
    grid->addWidget(ls, 0, 0);
    grid->addWidget(lf, 1, 0);
    // Like the connection window's large LEDs: a dark shade of the on-colour
    // while the poll runs, so that "bit clear" is plainly different from the
    // washed-out grey of a dimmed copy (poll off).
    for (int i = 0; i < 4; ++i) {
        status_[i] = new Led(this, QString("LED_STATUS%1%2").arg(i).arg(suffix));
        status_[i]->setOffColor(status_[i]->onColor().darker(300));
        grid->addWidget(status_[i], 0, 1 + i);
    }
    for (int i = 0; i < 5; ++i) {
        fehler_[i] = new Led(this, QString("LED_FEHLER%1%2").arg(i).arg(suffix));
        fehler_[i]->setOnColor(kFehlerRot);
        fehler_[i]->setOffColor(kFehlerRot.darker(300));
        grid->addWidget(fehler_[i], 1, 1 + i);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{this, ls, lf})
        setHelpText(w, QString::fromUtf8(kKopieHilfe));
    bild_ = new Verbindungsbild(this);
    grid->addWidget(bild_, 0, 6, 2, 1);
    grid->setColumnStretch(6, 1);
    // Registers first and then shows the last values set, so a copy opened late matches the
    // others.
    kopien().push_back(this);
    setBits(gBits1, gBits2);
    setDimmed(gDimmed);
    bild_->setPort(gPort);
}

// Takes itself off the list so that later updates skip it.
StatusKopie::~StatusKopie() { std::erase(kopien(), this); }

void StatusKopie::setBits(int reg1, int reg2) {
    // Bit i of reg1 drives status LED i; only the low four bits of reg1 and the low five of reg2
    // are used. For example, reg2 = 0x11 lights error LEDs 0 and 4.
    for (int i = 0; i < 4; ++i)
        status_[i]->setOn((reg1 >> i) & 1);
    for (int i = 0; i < 5; ++i)
        fehler_[i]->setOn((reg2 >> i) & 1);
}

void StatusKopie::setDimmed(bool dimmed) {
    // Dimming disables the LEDs and leaves the on state from setBits untouched.
    for (Led *l : status_)
        l->setEnabled(!dimmed);
    for (Led *l : fehler_)
        l->setEnabled(!dimmed);
}

void statusKopienSetzen(int reg1, int reg2) {
    // Stored first, so copies created afterwards start with these bits.
    gBits1 = reg1;
    gBits2 = reg2;
    for (StatusKopie *k : kopien())
        k->setBits(reg1, reg2);
}

void statusKopienDimmen(bool dimmed) {
    gDimmed = dimmed;
    for (StatusKopie *k : kopien())
        k->setDimmed(dimmed);
}

void verbindungsbildSetzen(int port) {
    gPort = port;
    for (StatusKopie *k : kopien())
        k->bild()->setPort(port);
}

void setVerbindungsbildAktion(std::function<void()> action) { bildAktion() = std::move(action); }

FehlerAnzeige::FehlerAnzeige(QWidget *parent) : QWidget(parent) {
    setObjectName("FEHLERANZEIGE");
    led_ = new Led(this, "FEHLERLED");
    led_->setOnColor(kFehlerRot);
    text_ = new QLineEdit(this);
    text_->setObjectName("FEHLERSTRING");
    text_->setReadOnly(true);
    text_->setMinimumWidth(160);
    nummer_ = new QLineEdit("0", this);
    nummer_->setObjectName("FEHLERNR");
    nummer_->setReadOnly(true);
    nummer_->setAlignment(Qt::AlignRight);
    nummer_->setMaximumWidth(nummer_->fontMetrics().horizontalAdvance("0000000000"));
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(3);
    lay->addWidget(led_);
    lay->addWidget(text_, 1);
    lay->addWidget(nummer_);
    for (QWidget *w : std::initializer_list<QWidget *>{this, led_, text_, nummer_})
        setHelpText(w, QString::fromUtf8(kFehlerHilfe));
    // The callback captures this; the destructor removes it by id so it is not called after the
    // display is gone.
    id_ = shell::addFehlerAnzeige([this](int code) { anzeigen(code); });
    // Shows any error already pending when the display opens.
    anzeigen(shell::letzterComFehler());
}

FehlerAnzeige::~FehlerAnzeige() { shell::removeFehlerAnzeige(id_); }

void FehlerAnzeige::anzeigen(int code) {
    led_->setOn(code != 0);
    // One line: a detail (device and reason) follows the message after a dash;
    // the tooltip keeps the line breaks.
    const QString voll = code != 0 ? QString::fromStdString(QEL_Fehlertext(code)) : QString();
    text_->setText(QString(voll).replace(QLatin1Char('\n'), QStringLiteral(" – ")));
    text_->setCursorPosition(0);
    text_->setToolTip(voll);
    // Shows the code negated, so code 5 appears as -5. Widening to long long first keeps the
    // negation of the lowest int from overflowing.
    nummer_->setText(QString::number(code != 0 ? -static_cast<long long>(code) : 0));
}

} // namespace ui
