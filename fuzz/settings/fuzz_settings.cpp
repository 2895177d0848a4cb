// The settings file reader: any bytes must either be refused or give an
// object whose own text reads back; the configuration's reader runs over
// whatever the file holds.
#include "base/ini_file.h"
#include "config/konfig.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    shell::IniFile ini;
    if (ini.parse(std::string_view(reinterpret_cast<const char *>(data), size)) != shell::kIniOk)
        return 0;
    for (const auto &[section, items] : ini.sections()) {
        for (const auto &item : items) {
            int i = 0;
            double d = 0;
            char buf[9];
            if (ini.GetInt(section, item.first, i) == 0 || ini.GetDouble(section, item.first, d) == 0 ||
                ini.GetRawStringIntoBuffer(section, item.first, buf, sizeof buf) != 1)
                std::abort(); // a key that is listed must be found
        }
    }
    config::Konfig k;
    config::KonfigAusIni(ini, k);

    shell::IniFile back;
    if (back.parse(ini.text()) != shell::kIniOk)
        std::abort(); // what we write we must read
    return 0;
}
