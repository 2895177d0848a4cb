#pragma once
// The serial devices present on this machine, for the device-path choice:
// what the system knows of each (USB maker, product, serial number) and the
// name to use for it, which is the stable link under /dev/serial/by-id when
// there is one (a USB adapter keeps that name when it is plugged into another
// socket or comes back after /dev/ttyUSB0 was taken by another adapter).

#include <string>
#include <vector>

namespace device {

// Where Linux keeps the stable names of serial devices.
inline constexpr const char *kSerialByIdDir = "/dev/serial/by-id";

// What the system reports of one port (Qt SerialPort's port information).
struct PortInfo {
    std::string systemPath; // /dev/ttyUSB0
    std::string manufacturer;
    std::string product;
    std::string serialNumber;
};

struct SerialDevice {
    std::string path;        // the name to open: the by-id link if any, else systemPath
    std::string systemPath;  // the kernel's name
    std::string description; // "FTDI FT232R USB UART, Seriennummer A10K3" ("" when nothing is known)
};

// The devices for the given port information, the stable name looked up in
// byIdDir; sorted by path.
std::vector<SerialDevice> listSerialDevices(const std::vector<PortInfo> &ports,
                                            const std::string &byIdDir = kSerialByIdDir);
// The same for the ports present on this machine.
std::vector<SerialDevice> serialDevices(const std::string &byIdDir = kSerialByIdDir);

// The entry of `devices` that `path` leads to (a by-id link and the kernel
// name both find it), or nullptr.
const SerialDevice *findSerialDevice(const std::vector<SerialDevice> &devices, const std::string &path);

// Whether a device path names something that exists (a dangling link does not).
bool devicePresent(const std::string &path);

} // namespace device
