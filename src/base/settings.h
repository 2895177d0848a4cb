#pragma once
// The program's settings file "vrx2Dadaduvad.ini" in the working directory.
//
// Each window registers its read/write pair under its slot; ReadIni and
// WriteIni call them in the fixed slot order (configuration, connection,
// direct I/O, curves, characteristic). A slot without a registered pair is
// skipped, so the program runs before every window exists.

#include "base/ini_file.h"

#include <functional>
#include <string>

namespace shell {

inline constexpr const char *kIniDateiName = "vrx2Dadaduvad.ini";

constexpr int kFehlerIniNichtGefunden = -802201;
constexpr int kFehlerIniLesen = -801202;
constexpr int kFehlerIniSchreiben = -800203;

// Slots in calling order.
enum class IniFenster { Konfig = 0, Com = 1, Direkt = 2, Kurven = 3, Kennlinie = 4 };

using IniHandler = std::function<int(IniFile &ini)>;

// Registers (or replaces) the pair of a window. An empty function leaves
// that direction out.
void registerIniHandler(IniFenster slot, IniHandler read, IniHandler write);
void unregisterIniHandler(IniFenster slot);

// Reads the file and hands it to every registered reader in slot order:
// 0, -802201 (no file) or -801202 (unreadable or malformed; no reader runs).
int ReadIni(const std::string &path = kIniDateiName);
// Collects every registered writer's section in slot order and replaces the
// file atomically: 0 or -800203 (the old file stays as it was).
int WriteIni(const std::string &path = kIniDateiName);

} // namespace shell
