#pragma once
// Why a serial device could not be opened, and the German text that tells the
// user (device path, reason and, where the user can mend it, what to do).
// The reasons are found out here, behind the port layer, so that the rest of
// the program never deals with device paths or system error numbers.

#include <string>

namespace device {

enum class OpenReason {
    None,         // opened (or nothing known)
    NotFound,     // no such device
    NoPermission, // the user may not open it
    Busy,         // another program holds it
    LineSettings, // it opened but refused the line settings
    Other,        // anything else; systemText says what
};

struct OpenError {
    OpenReason reason = OpenReason::None;
    std::string path;
    std::string group;      // the group owning the device (NoPermission), "" when unknown
    std::string systemText; // the system's own words (Other)
};

// The reason for an errno value of a failed open(2).
OpenReason openReasonFromErrno(int err);

// Finds out why `path` could not be opened: tries to open it once more to see
// the system's answer, and whether another program holds its lock. lockHeld
// says that the serial-port library already found the device locked.
OpenError diagnoseOpenError(const std::string &path, bool lockHeld, const std::string &systemText);

// The German text for the pop-up, the error displays and vrx2ctl, e.g.
// "/dev/ttyUSB0: Gerät nicht gefunden. ...". Empty for OpenReason::None.
std::string openErrorText(const OpenError &error);

// The German text for a device that went away under an open port.
std::string lostDeviceText(const std::string &path);

// Takes the device's lock for this open file (an advisory lock every copy of
// this program respects, whatever name the device was opened under). False
// when another program holds it.
bool lockDevice(int fd);

} // namespace device
