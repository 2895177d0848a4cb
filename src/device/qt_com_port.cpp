#include "device/qt_com_port.h"

#include "base/dialogs.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <termios.h>
#endif
#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace device {

namespace {

constexpr int kNichtOffen = -1;
constexpr int kFehler = -2;

// The longest frame on the line, request or reply (a 64-byte memory block),
// with a few characters to spare.
constexpr std::size_t kLaengsterRahmen = 150;
// How long the line must stay quiet before a late answer is ruled out: a box
// still taking in the longest frame answers when it is through, plus time
// for the box and the machine to react.
constexpr auto kRuheZugabe = std::chrono::milliseconds(50);
// A line that never goes quiet for that long is not waited for beyond this.
constexpr auto kRuheHoechstens = std::chrono::seconds(2);

int millisBis(std::chrono::steady_clock::duration d) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return ms < 0 ? 0 : static_cast<int>(std::min<long long>(ms, 1000000000));
}

int millis(double seconds) {
    if (!(seconds > 0.0))
        return 0;
    const double ms = std::ceil(seconds * 1000.0);
    return ms > 1e9 ? 1000000000 : static_cast<int>(ms);
}

QSerialPort::Parity qtParity(Parity p) {
    switch (p) {
    case Parity::Odd:
        return QSerialPort::OddParity;
    case Parity::Even:
        return QSerialPort::EvenParity;
    case Parity::None:
        break;
    }
    return QSerialPort::NoParity;
}

// While a transfer runs under the progress dialog, a wait is cut into slices
// so that the window stays alive in between (ui::uebertragungWarten); any
// other exchange waits in one piece.
qint64 scheibe(qint64 ms) {
    if (!ui::uebertragungLaeuft())
        return ms;
    return ms < 0 || ms > ui::kWarteScheibeMs ? ui::kWarteScheibeMs : ms;
}

} // namespace

// Some drivers accept tcsetattr and quietly keep their old framing; read the
// settings back so that such a port fails to open instead of talking garbage.
bool QtComPort::framingApplied(const LineSettings &settings) const {
#ifdef Q_OS_UNIX
    termios t {};
    if (::tcgetattr(static_cast<int>(port_->handle()), &t) != 0)
        return false;
    tcflag_t size = CS8;
    switch (settings.dataBits) {
    case 5:
        size = CS5;
        break;
    case 6:
        size = CS6;
        break;
    case 7:
        size = CS7;
        break;
    default:
        break;
    }
    const bool parity = settings.parity != Parity::None;
    return (t.c_cflag & CSIZE) == size && ((t.c_cflag & PARENB) != 0) == parity &&
           (!parity || ((t.c_cflag & PARODD) != 0) == (settings.parity == Parity::Odd)) &&
           ((t.c_cflag & CSTOPB) != 0) == (settings.stopBits == 2);
#else
    (void)settings;
    return true;
#endif
}

bool isPseudoTerminalPath(const std::string &devicePath) {
    if (devicePath.rfind("/dev/pts/", 0) == 0)
        return true;
#ifdef Q_OS_LINUX
    struct stat st {};
    if (::stat(devicePath.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) {
        // Unix98 pty slaves use majors 136..143.
        const unsigned m = major(st.st_rdev);
        return m >= 136 && m <= 143;
    }
#endif
    return false;
}

std::string systemLocation(const std::string &portName) {
#ifdef Q_OS_UNIX
    if (portName.empty() || portName.rfind('/', 0) == 0 || portName.rfind("./", 0) == 0 ||
        portName.rfind("../", 0) == 0)
        return portName;
    return "/dev/" + portName;
#else
    return portName;
#endif
}

QtComPort::QtComPort(std::string devicePath, bool detectPseudoTerminal)
    : path_(std::move(devicePath)), ort_(systemLocation(path_)), detectPty_(detectPseudoTerminal) {}

QtComPort::~QtComPort() { close(); }

int QtComPort::open(const LineSettings &settings) {
    close();
    pty_ = detectPty_ && isPseudoTerminalPath(ort_);
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(QString::fromStdString(path_));
    // Open with settings every device accepts, then apply the real line
    // settings one by one so that a refusal can be told apart.
    port_->setBaudRate(9600);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    openError_ = OpenError{};
    if (!port_->open(QIODevice::ReadWrite)) {
        // Qt reports a device locked by another program as a permission error.
        const bool gesperrt = port_->error() == QSerialPort::PermissionError &&
                              port_->errorString().contains(QLatin1String("lock"), Qt::CaseInsensitive);
        // Diagnosed on the file Qt tried, which the text names.
        openError_ = diagnoseOpenError(ort_, gesperrt, port_->errorString().toStdString());
        port_.reset();
        return kFehler;
    }
    // Qt's own lock and TIOCEXCL do not hold against the same device opened
    // under another name (a /dev/serial/by-id link) or by root; this lock does.
    if (!lockDevice(static_cast<int>(port_->handle()))) {
        openError_ = OpenError{OpenReason::Busy, path_, {}, {}};
        port_->close();
        port_.reset();
        return kFehler;
    }
    bool ok = port_->setBaudRate(settings.baud);
    // A pseudo-terminal carries bytes without framing; Linux refuses 7-bit
    // characters and parity on it, so only there are these settings optional.
    const bool dataOk = port_->setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits));
    const bool parityOk = port_->setParity(qtParity(settings.parity));
    const bool stopOk =
        port_->setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    if (!pty_)
        ok = ok && dataOk && parityOk && stopOk && framingApplied(settings);
    if (!ok || (settings.stopBits != 1 && settings.stopBits != 2) || settings.dataBits < 5 ||
        settings.dataBits > 8) {
        openError_ = OpenError{OpenReason::LineSettings, path_, {}, {}};
        port_->close();
        port_.reset();
        return kFehler;
    }
    baud_ = settings.baud;
    port_->clear();
    // The framing a pseudo-terminal refused leaves an error behind; it must
    // not be taken for a failure of the first drain or read.
    port_->clearError();
    // A box may still answer a frame of a program that had the port before.
    sendeEnde_ = Uhr::time_point{};
    spaeteAntwortMoeglich();
    return 0;
}

int QtComPort::close() {
    if (!port_)
        return kNichtOffen;
    port_->close();
    port_.reset();
    return 0;
}

bool QtComPort::isOpen() const { return port_ && port_->isOpen(); }

int QtComPort::setTimeout(double seconds) {
    if (!(seconds >= 0.0) || !isOpen())
        return kFehler;
    timeout_ = seconds;
    return 0;
}

double QtComPort::timeout() const { return timeout_; }

int QtComPort::write(const char *data, int count) {
    if (!isOpen())
        return kNichtOffen;
    if (count < 0 || (count > 0 && !data))
        return kFehler;
    // A pseudo-terminal has no transmitter: what is written has reached the
    // other end at once.
    if (!pty_)
        sendeEnde_ = std::max(Uhr::now(), sendeEnde_) + zeichenZeit(static_cast<std::size_t>(count));
    const qint64 n = port_->write(data, count);
    if (n < 0)
        return kFehler;
    // Hand the bytes to the OS now; without an event loop nothing else would.
    port_->waitForBytesWritten(0);
    return static_cast<int>(n);
}

int QtComPort::osQueueLength() const {
#ifdef Q_OS_UNIX
    int queued = 0;
    if (::ioctl(static_cast<int>(port_->handle()), TIOCOUTQ, &queued) != 0)
        return kFehler;
    return queued;
#else
    return 0;
#endif
}

int QtComPort::outQueueLength() {
    if (!isOpen())
        return kNichtOffen;
    const int os = osQueueLength();
    if (os < 0)
        return os;
    return static_cast<int>(port_->bytesToWrite()) + os;
}

int QtComPort::drain(double maxSeconds) {
    if (!isOpen())
        return kNichtOffen;
    QDeadlineTimer deadline(millis(maxSeconds));
    // Qt's own buffer first: waitForBytesWritten sleeps in poll() until the
    // descriptor takes more bytes.
    while (port_->bytesToWrite() > 0) {
        if (deadline.hasExpired()) {
            spaeteAntwortMoeglich(); // the frame may still go out and be answered
            return kFehler;
        }
        if (!port_->waitForBytesWritten(static_cast<int>(scheibe(deadline.remainingTime()))) &&
            port_->bytesToWrite() > 0 && port_->error() != QSerialPort::NoError &&
            port_->error() != QSerialPort::TimeoutError)
            return kFehler;
        ui::uebertragungWarten();
    }
    // Then the driver's queue: sleep for the wire time of what is still
    // queued (10 bits per character), never spin.
    for (;;) {
        const int queued = osQueueLength();
        if (queued < 0)
            return queued;
        if (queued == 0)
            return 0;
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            spaeteAntwortMoeglich();
            return kFehler;
        }
        auto wire = zeichenZeit(static_cast<std::size_t>(queued));
        wire = std::max(wire, std::chrono::microseconds(200));
        if (left > 0)
            wire = std::min<std::chrono::microseconds>(wire, std::chrono::milliseconds(left));
        if (ui::uebertragungLaeuft())
            wire = std::min<std::chrono::microseconds>(wire, std::chrono::milliseconds(ui::kWarteScheibeMs));
        std::this_thread::sleep_for(wire);
        ui::uebertragungWarten();
    }
}

std::chrono::microseconds QtComPort::zeichenZeit(std::size_t n) const {
    return std::chrono::microseconds(static_cast<long long>(n) * 10 * 1000000 / (baud_ > 0 ? baud_ : 9600));
}

int QtComPort::osInputLength() const {
#ifdef Q_OS_UNIX
    int waiting = 0;
    if (::ioctl(static_cast<int>(port_->handle()), FIONREAD, &waiting) != 0)
        return 0;
    return waiting;
#else
    return 0;
#endif
}

void QtComPort::spaeteAntwortMoeglich() {
    ruheNoetig_ = true;
    ruheSeit_ = Uhr::now();
}

bool QtComPort::eingangAbwarten(const QDeadlineTimer &deadline) {
    for (;;) {
        // Input seen before the frame just written can have left the port is
        // left over from an earlier exchange.
        if (!pty_ && Uhr::now() < sendeEnde_)
            port_->clear(QSerialPort::Input);
        else if (port_->bytesAvailable() > 0)
            return true;
        // Once the time is up the driver is still asked once more, so a byte
        // already waiting there is taken even with a time-out of 0.
        const bool letzterBlick = deadline.hasExpired();
        // Blocks in poll(); returns early when bytes arrive.
        const bool bereit = port_->waitForReadyRead(static_cast<int>(scheibe(deadline.remainingTime())));
        ui::uebertragungWarten();
        if (!bereit && port_->bytesAvailable() == 0) {
            if (letzterBlick)
                return false;
            const auto e = port_->error();
            if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError) {
                port_->clearError();
                // A pseudo-terminal whose master went away reports errors at
                // once; wait out the time-out like a silent line would, not
                // spin, but do not block past the deadline.
                if (!deadline.hasExpired())
                    std::this_thread::sleep_for(std::chrono::milliseconds(
                        std::min<qint64>(deadline.remainingTime(), 10)));
            }
        }
    }
}

int QtComPort::readByte() {
    if (!isOpen())
        return kNichtOffen;
    char c = 0;
    if (!eingangAbwarten(QDeadlineTimer(millis(timeout_))) || port_->read(&c, 1) != 1) {
        spaeteAntwortMoeglich();
        return kFehler;
    }
    return static_cast<unsigned char>(c);
}

int QtComPort::readUntil(char end, std::size_t maxBytes, std::string &out) {
    if (!isOpen())
        return kNichtOffen;
    std::size_t got = 0;
    QDeadlineTimer deadline(millis(timeout_));
    while (got < maxBytes) {
        // The rest of the reply comes at the line rate: while nothing is
        // there, let it gather for the wire time of what may still come
        // instead of waking for every character. The time-out of the next
        // byte includes the sleep.
        if (port_->bytesAvailable() == 0 && osInputLength() == 0)
            std::this_thread::sleep_for(std::min<std::chrono::microseconds>(
                zeichenZeit(maxBytes - got), std::chrono::milliseconds(deadline.remainingTime())));
        if (!eingangAbwarten(deadline)) {
            spaeteAntwortMoeglich();
            return kFehler;
        }
        char c = 0;
        while (got < maxBytes && port_->bytesAvailable() > 0 && port_->getChar(&c)) {
            out.push_back(c);
            ++got;
            if (c == end)
                return 0;
        }
        deadline = QDeadlineTimer(millis(timeout_));
    }
    return 0;
}

int QtComPort::ruheAbwarten() {
    const auto ruhe = zeichenZeit(kLaengsterRahmen) + kRuheZugabe;
    const auto grenze = Uhr::now() + ruhe + kRuheHoechstens;
    for (;;) {
        const auto jetzt = Uhr::now();
        if (port_->bytesAvailable() > 0 || osInputLength() > 0) {
            port_->clear(QSerialPort::Input);
            ruheSeit_ = jetzt;
        }
        if (jetzt - ruheSeit_ >= ruhe) {
            ruheNoetig_ = false;
            return 0;
        }
        if (jetzt >= grenze)
            return kFehler;
        const int warten = millisBis(std::min(ruheSeit_ + ruhe, grenze) - jetzt);
        if (!port_->waitForReadyRead(warten) && port_->bytesAvailable() == 0) {
            const auto e = port_->error();
            if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError) {
                port_->clearError();
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min(warten, 10)));
            }
        }
    }
}

int QtComPort::flushIn() {
    if (!isOpen())
        return kNichtOffen;
    if (ruheNoetig_)
        return ruheAbwarten();
    return port_->clear(QSerialPort::Input) ? 0 : kFehler;
}

int QtComPort::flushOut() {
    if (!isOpen())
        return kNichtOffen;
    // A pseudo-terminal has no transmitter: bytes written are already the other side's input, and
    // TCOFLUSH would destroy an unacknowledged collective ("&") frame the simulator has not read yet.
    if (pty_ && port_->bytesToWrite() == 0)
        return 0;
    return port_->clear(QSerialPort::Output) ? 0 : kFehler;
}

int QtComPort::baud() const { return baud_; }

std::string QtComPort::deviceName() const { return path_; }

bool QtComPort::deviceLost() const {
    if (!isOpen())
        return false;
#ifdef Q_OS_LINUX
    // A tty whose device is gone is hung up: poll reports POLLHUP (a pulled
    // USB adapter, a pseudo-terminal whose other end closed). A pulled
    // RS-232 cable is not: that is a silent box, not a lost device.
    pollfd p {static_cast<int>(port_->handle()), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return true;
    struct stat st {};
    return ::stat(ort_.c_str(), &st) != 0 && errno == ENOENT;
#else
    return port_->error() == QSerialPort::ResourceError;
#endif
}

} // namespace device
