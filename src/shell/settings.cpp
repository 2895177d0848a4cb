/*
 * Keeps one read/write handler pair per IniFenster value and runs them over a single IniFile.
 * ReadIni loads the file first and then passes it to each registered reader in slot order;
 * WriteIni lets each registered writer fill a fresh IniFile and then saves it once. The per-port
 * device paths under section "com" are read and written by their own pair of functions.
 */
#include "shell/settings.h"

#include "device/port_registry.h"

#include <array>

namespace shell {

namespace {

struct Paar {
    IniHandler read;
    IniHandler write;
};

// One pair per IniFenster value; the enum's value is used directly as the array index.
constexpr int kSlots = 5;

// The function-local static is built on first use, so handlers can be registered regardless of
// start-up order.
std::array<Paar, kSlots> &paare()
{
    static std::array<Paar, kSlots> p;
    return p;
}

// Port 3 gives the key "pfad3".
std::string pfadKey(int port) { return "pfad" + std::to_string(port); }

constexpr const char *kComSektion = "com";

} // namespace

void registerIniHandler(IniFenster slot, IniHandler read, IniHandler write)
{
    paare()[static_cast<int>(slot)] = Paar{std::move(read), std::move(write)};
}

void unregisterIniHandler(IniFenster slot) { paare()[static_cast<int>(slot)] = Paar{}; }

int ReadIni(const std::string &path)
{
    IniFile ini;
    int r = ini.readFromFile(path);
    // A missing file and an unreadable file give different error codes; in both cases no reader
    // runs, so the windows keep their present values.
    if (r == kIniDateiFehlt)
        return kFehlerIniNichtGefunden;
    if (r != kIniOk)
        return kFehlerIniLesen;
    for (auto &p : paare())
        if (p.read)
            p.read(ini);
    return 0;
}

int WriteIni(const std::string &path)
{
    IniFile ini;
    for (auto &p : paare())
        if (p.write)
            p.write(ini);
    return ini.writeToFile(path) == kIniOk ? 0 : kFehlerIniSchreiben;
}

void ReadIniComPfade(IniFile &ini)
{
    for (int port = device::kMinPort; port <= device::kMaxPort; ++port) {
        std::string pfad;
        // Only a result of 1 with a non-empty value replaces the registry's path for that port.
        if (ini.GetRawString(kComSektion, pfadKey(port), pfad) == 1 && !pfad.empty())
            device::registry::setDevicePath(port, pfad);
    }
}

void WriteIniComPfade(IniFile &ini)
{
    // Only paths the user set are kept; environment and default paths are
    // worked out anew on every start.
    for (int port = device::kMinPort; port <= device::kMaxPort; ++port)
        if (device::registry::devicePathSource(port) == device::registry::PathSource::Settings)
            ini.PutRawString(kComSektion, pfadKey(port), device::registry::devicePath(port));
}

} // namespace shell
