#pragma once
// Qt's own texts (the file chooser's "Suchen in", "Dateiname", "Abbrechen",
// the OK / Cancel of dialog button boxes, the context menus of text fields)
// in German, whatever language the desktop speaks: every text of the program
// is German.

class QCoreApplication;

namespace ui {

// Installs Qt's German translations into the running application. Returns
// false when they are not installed on this machine (Debian package
// qt6-translations-l10n); Qt's English texts then stay.
bool qtTexteDeutsch();

} // namespace ui
