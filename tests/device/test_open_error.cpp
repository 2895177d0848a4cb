// Why a port does not open (device and reason in the text), the lock that
// keeps a second program off an open device, a device that goes away under
// an open port, and the list of serial devices with their stable names.
#include "device/errors.h"
#include "device/open_error.h"
#include "device/port_list.h"
#include "device/port_registry.h"
#include "device/qt_com_port.h"
#include "device/vrx2_commands.h"
#include "pty_pair.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int kPort = 6;
using porttest::Pty;

bool enthaelt(const std::string &text, const std::string &teil) {
    return text.find(teil) != std::string::npos;
}

struct TempDir {
    fs::path path;
    TempDir() {
        char vorlage[] = "/tmp/vrx2-open-XXXXXX";
        path = ::mkdtemp(vorlage);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(OpenError, EachReasonNamesTheDeviceAndSaysWhatItMeans) {
    const struct {
        int err;
        device::OpenReason reason;
        std::vector<std::string> imText;
    } faelle[] = {
        {ENOENT, device::OpenReason::NotFound, {"nicht gefunden"}},
        {ENXIO, device::OpenReason::NotFound, {"nicht gefunden"}},
        {EACCES,
         device::OpenReason::NoPermission,
         {"Zugriff verweigert", "„uucp“", "usermod -aG uucp", "anmelden"}},
        {EBUSY, device::OpenReason::Busy, {"belegt", "anderes Programm"}},
        {EIO, device::OpenReason::Other, {"Input/output error"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.err);
        EXPECT_EQ(device::openReasonFromErrno(f.err), f.reason);
        const device::OpenError e{f.reason, "/dev/ttyUSB3", "uucp", std::strerror(f.err)};
        const std::string text = device::openErrorText(e);
        EXPECT_EQ(text.rfind("/dev/ttyUSB3: ", 0), 0u) << text;
        for (const auto &teil : f.imText)
            EXPECT_TRUE(enthaelt(text, teil)) << text;
    }
    // A device owned by root (or of unknown group) points to the usual group.
    EXPECT_TRUE(
        enthaelt(device::openErrorText({device::OpenReason::NoPermission, "/dev/x", "root", {}}), "dialout"));
    EXPECT_EQ(device::openErrorText({}), "");
}

TEST(OpenError, AMissingDeviceKeepsItsCodeAndTellsPathAndReason) {
    device::registry::setDevicePath(kPort, "/dev/vrx2-no-such-port");
    EXPECT_EQ(QELVRX2_Open(kPort, 9600), -100003);
    const std::string text = QEL_Fehlertext(-100003);
    EXPECT_EQ(
        text.rfind(
            "Fehler beim öffnen der seriellen Schnittstelle\n/dev/vrx2-no-such-port: Gerät nicht gefunden",
            0),
        0u)
        << text;
    // The class text itself stays as it is; other codes get no detail.
    EXPECT_STREQ(QEL_Fehlermeldung(-100003), "Fehler beim öffnen der seriellen Schnittstelle");
    EXPECT_EQ(QEL_Fehlertext(-100002), "Fehler beim öffnen der seriellen Schnittstelle");
    device::registry::setDevicePath(kPort, "");
}

TEST(OpenError, APathThatRefusesEvenRootIsAPermissionProblem) {
    // Read-only kernel settings refuse a read-write open to root as well.
    const std::string pfad = "/proc/sys/kernel/osrelease";
    const int fd = ::open(pfad.c_str(), O_RDWR);
    if (fd >= 0 || errno != EACCES) {
        if (fd >= 0)
            ::close(fd);
        GTEST_SKIP() << pfad << " opens read-write here";
    }
    device::registry::setDevicePath(kPort, pfad);
    EXPECT_EQ(QELVRX2_Open(kPort, 9600), -100003);
    const std::string text = QEL_Fehlertext(-100003);
    EXPECT_TRUE(enthaelt(text, pfad + ": Zugriff verweigert")) << text;
    EXPECT_TRUE(enthaelt(text, "dialout")) << text;
    device::registry::setDevicePath(kPort, "");
}

TEST(OpenError, ASecondOpenOfTheSameDeviceIsBusyUnderAnyName) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    TempDir dir;
    const fs::path link = dir.path / "adapter";
    fs::create_symlink(pty.path, link);

    device::QtComPort erster(pty.path);
    ASSERT_EQ(erster.open({}), 0);
    for (const std::string &name : {pty.path, link.string()}) {
        SCOPED_TRACE(name);
        device::QtComPort zweiter(name);
        EXPECT_NE(zweiter.open({}), 0);
        EXPECT_EQ(zweiter.openError().reason, device::OpenReason::Busy);
        EXPECT_TRUE(
            enthaelt(device::openErrorText(zweiter.openError()), name + ": Die Schnittstelle ist belegt"));
    }
    // Let go, and the other name opens.
    erster.close();
    device::QtComPort zweiter(link.string());
    EXPECT_EQ(zweiter.open({}), 0);
}

// Qt looks for a bare name in /dev (so "ttyUSB0" works): the reason and the
// path in the text are those of that file, not of one in the working
// directory that happens to have the name; "./name" is the local one.
TEST(OpenError, ABareNameIsTheDeviceInDev) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    TempDir dir;
    fs::create_symlink(pty.path, dir.path / "vrx2-bare");
    const fs::path vorher = fs::current_path();
    fs::current_path(dir.path);

    device::QtComPort bloss("vrx2-bare");
    EXPECT_NE(bloss.open({}), 0);
    EXPECT_EQ(bloss.openError().reason, device::OpenReason::NotFound);
    EXPECT_EQ(device::openErrorText(bloss.openError()).rfind("/dev/vrx2-bare: Gerät nicht gefunden", 0), 0u)
        << device::openErrorText(bloss.openError());
    device::QtComPort hier("./vrx2-bare");
    EXPECT_EQ(hier.open({}), 0);
    fs::current_path(vorher);
}

TEST(OpenError, APortWhoseDeviceWentAwayKnowsIt) {
    Pty pty;
    device::QtComPort port(pty.path);
    ASSERT_EQ(port.open({}), 0);
    EXPECT_FALSE(port.deviceLost());
    pty.closeMaster(); // the other end is gone, as with a pulled adapter
    EXPECT_TRUE(port.deviceLost());
    port.close();
    EXPECT_FALSE(port.deviceLost());
}

TEST(PortList, PrefersTheStableNameAndDescribesTheDevice) {
    TempDir dev;
    TempDir byId;
    for (const char *n : {"ttyUSB0", "ttyUSB1", "ttyS0"})
        std::ofstream(dev.path / n).put('\n');
    fs::create_symlink(dev.path / "ttyUSB1", byId.path / "usb-FTDI_FT232R_USB_UART_A10K3-if00-port0");
    // Relative, as udev makes them.
    fs::create_symlink(fs::relative(dev.path / "ttyUSB0", byId.path),
                       byId.path / "usb-Prolific_PL2303-if00-port0");
    fs::create_symlink(dev.path / "nirgends", byId.path / "usb-dangling");

    const std::string usb0 = (dev.path / "ttyUSB0").string();
    const std::string usb1 = (dev.path / "ttyUSB1").string();
    const std::string s0 = (dev.path / "ttyS0").string();
    const auto liste = device::listSerialDevices(
        {{usb1, "FTDI", "FT232R USB UART", "A10K3"}, {s0, "", "", ""}, {usb0, "Prolific", "Prolific", ""}},
        byId.path.string());
    ASSERT_EQ(liste.size(), 3u);
    const auto *ftdi = device::findSerialDevice(liste, usb1);
    ASSERT_NE(ftdi, nullptr);
    EXPECT_EQ(ftdi->path, (byId.path / "usb-FTDI_FT232R_USB_UART_A10K3-if00-port0").string());
    EXPECT_EQ(ftdi->systemPath, usb1);
    EXPECT_EQ(ftdi->description, "FTDI FT232R USB UART, Seriennummer A10K3");
    // The stable name finds the same entry.
    EXPECT_EQ(device::findSerialDevice(liste, ftdi->path), ftdi);

    const auto *pl = device::findSerialDevice(liste, usb0);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->path, (byId.path / "usb-Prolific_PL2303-if00-port0").string());
    EXPECT_EQ(pl->description, "Prolific");

    // Without a stable name the kernel's name is used.
    const auto *uart = device::findSerialDevice(liste, s0);
    ASSERT_NE(uart, nullptr);
    EXPECT_EQ(uart->path, s0);
    EXPECT_EQ(uart->description, "");
    EXPECT_EQ(device::findSerialDevice(liste, (dev.path / "ttyACM0").string()), nullptr);

    // A missing by-id directory (no USB adapter ever plugged in) is no error.
    EXPECT_EQ(device::listSerialDevices({{s0, "", "", ""}}, (byId.path / "fehlt").string()).at(0).path, s0);

    EXPECT_TRUE(device::devicePresent(ftdi->path));
    EXPECT_FALSE(device::devicePresent((byId.path / "usb-dangling").string()));
}

} // namespace
