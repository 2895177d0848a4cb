// vrx2ctl config FILE.vxo: the stored configuration as the settings file's
// "konfig" section would hold it, in the settings file's sorted order, as
// UTF-8 text.

#include "base/ini_file.h"
#include "base/text1252.h"
#include "cli/commands.h"
#include "config/konfig.h"

#include <iostream>

namespace {

int configCommand(const cli::Options &, const cli::Args &args)
{
    if (args.size() != 1)
        return cli::usageError("config FILE.vxo");
    config::Konfig k;
    if (int code = config::KonfigDateiLesen(args[0], k))
        return cli::fehler(code);
    shell::IniFile ini;
    config::KonfigNachIni(ini, k);
    std::cout << "[" << config::kIniSektion << "]\n";
    for (const auto &[key, value] : ini.sections().at(config::kIniSektion))
        std::cout << key << " = " << config::cp1252ZuUtf8(value) << "\n";
    return std::cout.flush() ? cli::kExitOk : cli::kExitFehler;
}

const cli::Command kConfig("config", "config FILE.vxo", configCommand);

} // namespace
