#pragma once
// Port numbers 1..8 ("com1".."com8") mapped to ComPort objects.
//
// The driver functions take port numbers, as the program always has. On
// Windows "comN" is COMN; on Linux each number resolves to a device path:
// the path set by setDevicePath (the settings file's "com" section or
// vrx2ctl --port), else the environment variable VRX2_COMn, else the default
// /dev/ttyS<n-1>. Tests bind a number to a fake port or to the simulator's
// pseudo-terminal.

#include "device/com_port.h"

#include <functional>
#include <memory>
#include <string>

namespace shell {
class IniFile;
}

namespace device {

constexpr int kMinPort = 1;
constexpr int kMaxPort = 8;

// Creates the port object for a device path (default: over QSerialPort).
using PortFactory = std::function<std::unique_ptr<ComPort>(const std::string &devicePath)>;

namespace registry {

// "com1".."com8" for 1..8, "" otherwise.
std::string portName(int port);

// The device path that comN opens on this machine, and where it came from.
std::string devicePath(int port);
enum class PathSource { Default, Environment, Settings };
PathSource devicePathSource(int port);
void setDevicePath(int port, const std::string &path); // "" forgets the setting
void clearDevicePaths();

// The paths set by setDevicePath kept in the settings file's "com" section as
// "pfad1".."pfad8"; paths from the environment or the default are not written.
// The connection's ReadIniCompanel / WriteIniCompanel call these.
void ReadIniComPfade(shell::IniFile &ini);
void WriteIniComPfade(shell::IniFile &ini);

// Binds a port number to a ready-made port object (tests, the built-in
// simulator). A bound port is used instead of the device path; opening and
// closing go to that object. nullptr removes the binding.
void bind(int port, std::shared_ptr<ComPort> comPort);
// The device name of the port object bound to comN, or "" when none is bound
// (so a window can show where a bound port leads while it is closed).
std::string boundDeviceName(int port);

// Replaces the factory used for unbound ports (nullptr restores the default).
void setFactory(PortFactory factory);

// The run-time operations the driver is written against. Port numbers outside
// 1..8 or ports that are not open give negative results.
int OpenComConfig(int port, const std::string &deviceName, int baud, int parity, int dataBits, int stopBits,
                  int inQueue, int outQueue);
int CloseCom(int port);
int SetComTime(int port, double seconds);
int ComWrt(int port, const char *buffer, int count);
int GetOutQLen(int port);
// Waits without spinning until the output queue is empty, at most maxSeconds;
// 0 when drained, negative otherwise (also when the length cannot be told).
int DrainOutQ(int port, double maxSeconds);
// The line rate the port was opened with, or negative.
int ComBaud(int port);
int ComRdByte(int port);
// Reads bytes into `out` up to and including `end`, or maxBytes of them,
// each awaited for at most the time-out; 0, or negative on a time-out.
int ComRdTerm(int port, char end, std::size_t maxBytes, std::string &out);
int FlushInQ(int port);
int FlushOutQ(int port);

// The open port object for a number, or nullptr.
ComPort *openPort(int port);

// Why the last OpenComConfig of comN failed, as a text naming the device and
// the reason (open_error.h); "" after a successful open.
std::string openErrorText(int port);
// True when comN is open but its device has gone away (adapter pulled).
bool deviceLost(int port);
// The text saying that comN's device went away, naming it.
std::string lostDeviceText(int port);

} // namespace registry
} // namespace device
