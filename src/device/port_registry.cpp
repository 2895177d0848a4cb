/*
 * Routes the number-based driver calls for ports 1..8 to ComPort objects held in one static slot
 * per number. A slot's device path is worked out at each use: from the settings value, else the
 * VRX2_COMn variable, else a default. OpenComConfig uses the bound object if there is one, else
 * creates one through the factory. Only a successful open is kept as the slot's open port, and
 * that also clears the saved error text. Every later call goes through openPort and returns -1 for
 * invalid numbers and for ports never opened or no longer open.
 */
#include "device/port_registry.h"

#include "base/ini_file.h"
#include "device/qt_com_port.h"

#include <array>
#include <cstdlib>

namespace device {

namespace {

struct Slot {
    std::string settingsPath;          // from setDevicePath
    std::shared_ptr<ComPort> bound;    // tests, built-in simulator
    std::shared_ptr<ComPort> open;     // the port opened by OpenComConfig
    std::string openError;             // why the last open failed
};

// kMaxPort + 1 entries, so a port number indexes the array directly.
std::array<Slot, kMaxPort + 1> gSlots; // index 0 unused
PortFactory gFactory;

bool gueltig(int port) { return port >= kMinPort && port <= kMaxPort; }

// The factory may return null; OpenComConfig reports that as -3.
std::unique_ptr<ComPort> erzeuge(const std::string &path) {
    if (gFactory)
        return gFactory(path);
    return std::make_unique<QtComPort>(path);
}

// A variable that is set but empty counts as unset in devicePathSource.
std::string umgebung(int port) {
    const std::string name = "VRX2_COM" + std::to_string(port);
    const char *value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

} // namespace

namespace registry {

std::string portName(int port) { return gueltig(port) ? "com" + std::to_string(port) : std::string(); }

// Settings take precedence over the environment, which takes precedence over the default; invalid
// numbers report Default.
PathSource devicePathSource(int port) {
    if (!gueltig(port))
        return PathSource::Default;
    if (!gSlots[port].settingsPath.empty())
        return PathSource::Settings;
    if (!umgebung(port).empty())
        return PathSource::Environment;
    return PathSource::Default;
}

std::string devicePath(int port) {
    if (!gueltig(port))
        return {};
#ifdef _WIN32
    // On Windows a port without a setting is COMn; the environment is not consulted.
    if (gSlots[port].settingsPath.empty())
        return "COM" + std::to_string(port);
#endif
    switch (devicePathSource(port)) {
    case PathSource::Settings:
        return gSlots[port].settingsPath;
    case PathSource::Environment:
        return umgebung(port);
    case PathSource::Default:
        break;
    }
    // The default counts from 0: port 1 gives /dev/ttyS0, port 8 gives /dev/ttyS7.
    return "/dev/ttyS" + std::to_string(port - 1);
}

void setDevicePath(int port, const std::string &path) {
    if (gueltig(port))
        gSlots[port].settingsPath = path;
}

void clearDevicePaths() {
    for (auto &s : gSlots)
        s.settingsPath.clear();
}

void bind(int port, std::shared_ptr<ComPort> comPort) {
    if (!gueltig(port))
        return;
    Slot &s = gSlots[port];
    // An open port other than the object being bound is released from the slot; rebinding the
    // object that is already open keeps it open.
    if (s.open && s.open != comPort)
        s.open.reset();
    s.bound = std::move(comPort);
}

std::string boundDeviceName(int port) {
    if (!gueltig(port) || !gSlots[port].bound)
        return {};
    return gSlots[port].bound->deviceName();
}

void setFactory(PortFactory factory) { gFactory = std::move(factory); }

int OpenComConfig(int port, const std::string &deviceName, int baud, int parity, int dataBits, int stopBits,
                  int inQueue, int outQueue) {
    if (!gueltig(port))
        return -1;
    // Parity codes are 0 none, 1 odd, 2 even; an out-of-range code returns -2 before the slot is
    // touched, so an open port stays open.
    if (parity < 0 || parity > 2)
        return -2;
    LineSettings ls;
    ls.baud = baud;
    ls.parity = parity == 1 ? Parity::Odd : parity == 2 ? Parity::Even : Parity::None;
    ls.dataBits = dataBits;
    ls.stopBits = stopBits;
    ls.inQueue = inQueue;
    ls.outQueue = outQueue;

    Slot &s = gSlots[port];
    // Opening an open port reopens it: the old device is let go first, or
    // its lock would keep the new open from succeeding.
    if (s.open) {
        s.open->close();
        s.open.reset();
    }
    // A bound object takes precedence, and deviceName is then ignored.
    std::shared_ptr<ComPort> p = s.bound;
    if (!p) {
        // "comN" means the path configured for N; anything else is taken as
        // a device path of its own.
        const std::string path = deviceName.empty() || deviceName == portName(port) ? devicePath(port) : deviceName;
        p = erzeuge(path);
        if (!p)
            return -3;
    }
    const int r = p->open(ls);
    if (r != 0) {
        OpenError e = p->openError();
        // A port that failed without saying why still gets a text naming its device, as Other with
        // no system text: "<device>: Fehler beim Öffnen.".
        if (e.reason == OpenReason::None)
            e = OpenError{OpenReason::Other, p->deviceName(), {}, {}};
        s.openError = openErrorText(e);
        // Positive failure codes become -4, so every failure is negative. The earlier open port
        // was already released, so after a failed reopen the slot has none.
        return r < 0 ? r : -4;
    }
    s.openError.clear();
    s.open = std::move(p);
    return 0;
}

ComPort *openPort(int port) {
    if (!gueltig(port))
        return nullptr;
    ComPort *p = gSlots[port].open.get();
    // An object that is no longer open counts as absent, so every driver call on it gives -1.
    return p && p->isOpen() ? p : nullptr;
}

std::string openErrorText(int port) { return gueltig(port) ? gSlots[port].openError : std::string(); }

bool deviceLost(int port) {
    const ComPort *p = gueltig(port) ? gSlots[port].open.get() : nullptr;
    return p && p->deviceLost();
}

std::string lostDeviceText(int port) {
    const ComPort *p = gueltig(port) ? gSlots[port].open.get() : nullptr;
    // With nothing open, the text names the path the port would resolve to.
    return device::lostDeviceText(p ? p->deviceName() : devicePath(port));
}

int CloseCom(int port) {
    ComPort *p = openPort(port);
    if (!p)
        return -1;
    const int r = p->close();
    // If close fails the object stays in the slot, and openPort still returns it while it reports
    // itself open.
    if (r == 0)
        gSlots[port].open.reset();
    return r;
}

int SetComTime(int port, double seconds) {
    ComPort *p = openPort(port);
    return p ? p->setTimeout(seconds) : -1;
}

int ComWrt(int port, const char *buffer, int count) {
    ComPort *p = openPort(port);
    return p ? p->write(buffer, count) : -1;
}

int GetOutQLen(int port) {
    ComPort *p = openPort(port);
    return p ? p->outQueueLength() : -1;
}

int DrainOutQ(int port, double maxSeconds) {
    ComPort *p = openPort(port);
    return p ? p->drain(maxSeconds) : -1;
}

int ComBaud(int port) {
    ComPort *p = openPort(port);
    return p ? p->baud() : -1;
}

int ComRdByte(int port) {
    ComPort *p = openPort(port);
    return p ? p->readByte() : -1;
}

int ComRdTerm(int port, char end, std::size_t maxBytes, std::string &out) {
    ComPort *p = openPort(port);
    return p ? p->readUntil(end, maxBytes, out) : -1;
}

int FlushInQ(int port) {
    ComPort *p = openPort(port);
    return p ? p->flushIn() : -1;
}

int FlushOutQ(int port) {
    ComPort *p = openPort(port);
    return p ? p->flushOut() : -1;
}

namespace {
constexpr const char *kComSektion = "com";
std::string pfadKey(int port) { return "pfad" + std::to_string(port); }
} // namespace

void ReadIniComPfade(shell::IniFile &ini) {
    for (int port = kMinPort; port <= kMaxPort; ++port) {
        std::string pfad;
        // Only a value that is found and non-empty sets a path; a missing key leaves any path set
        // earlier unchanged.
        if (ini.GetRawString(kComSektion, pfadKey(port), pfad) == 1 && !pfad.empty())
            setDevicePath(port, pfad);
    }
}

void WriteIniComPfade(shell::IniFile &ini) {
    // Only paths the user set are kept; environment and default paths are
    // worked out anew on every start.
    for (int port = kMinPort; port <= kMaxPort; ++port)
        if (devicePathSource(port) == PathSource::Settings)
            ini.PutRawString(kComSektion, pfadKey(port), devicePath(port));
}

} // namespace registry
} // namespace device
