/*
 * Holds one read/write handler pair per window slot in a function-local static array indexed by
 * the slot's value. ReadIni parses the file into one IniFile and hands it to each registered
 * reader in array order. WriteIni lets each registered writer fill one fresh IniFile and then
 * writes it.
 */
#include "base/settings.h"

#include <array>

namespace shell {

namespace {

struct Paar {
    IniHandler read;
    IniHandler write;
};

constexpr int kSlots = 5;

std::array<Paar, kSlots> &paare()
{
    static std::array<Paar, kSlots> p;
    return p;
}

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

} // namespace shell
