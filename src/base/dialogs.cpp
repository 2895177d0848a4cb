/*
 * Routes every dialog call through one replaceable implementation, which falls back to the console
 * one, and lets only one transfer hold the progress dialog at a time. A file-level flag is set by
 * the first active Uebertragung and cleared by its destructor; single exchanges read it through
 * uebertragungLaeuft, and waits reach the dialog only while it is set. The console implementation
 * prints to standard error and, while progress is open, turns SIGINT and SIGTERM into a cancel
 * request.
 */
#include "base/dialogs.h"

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace ui {

namespace {
ConsoleDialogs gConsole;
Dialogs *gCurrent = &gConsole;
} // namespace

Dialogs &dialogs() { return *gCurrent; }

namespace {
// Set only by the active Uebertragung; one constructed meanwhile stays inactive and neither opens
// nor closes the dialog.
bool sgUebertragung = false;
} // namespace

Uebertragung::Uebertragung(const std::string &title, const std::string &text) {
    if (sgUebertragung)
        return;
    sgUebertragung = true;
    aktiv_ = true;
    dialogs().progressOpen(title, text);
}

// Only the instance that opened the dialog closes it and clears the flag, so a refused nested one
// leaves the running transfer untouched.
Uebertragung::~Uebertragung() {
    if (!aktiv_)
        return;
    dialogs().progressClose();
    sgUebertragung = false;
}

// For example, fortschritt(130) shows 100 and fortschritt(-5) shows 0.
void Uebertragung::fortschritt(int percent) const {
    if (aktiv_)
        dialogs().progressUpdate(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

bool Uebertragung::abgebrochen() const { return aktiv_ && dialogs().progressCancelled(); }

bool uebertragungLaeuft() { return sgUebertragung; }

bool uebertragungAbgebrochen() { return sgUebertragung && dialogs().progressCancelled(); }

void uebertragungWarten() {
    // A wait inside the progress dialog's own event handling must not nest.
    static bool sgImWarten = false;
    if (!sgUebertragung || sgImWarten)
        return;
    sgImWarten = true;
    dialogs().progressWait();
    sgImWarten = false;
}

void setDialogs(Dialogs *impl) { gCurrent = impl ? impl : &gConsole; }

void ConsoleDialogs::message(const std::string &title, const std::string &text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

// Returns escapeButton when it names an existing button, else the last button's index, or 1 with
// no buttons; three buttons with escape 0 give 3.
int ConsoleDialogs::question(const std::string &title, const std::string &text,
                             const std::vector<std::string> &buttons, int /*enterButton*/, int escapeButton) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (escapeButton >= 1 && escapeButton <= static_cast<int>(buttons.size()))
        return escapeButton;
    return buttons.empty() ? 1 : static_cast<int>(buttons.size());
}

std::optional<std::string> ConsoleDialogs::selectFile(const std::string &, const std::string &, FileMode,
                                                      const std::string &) {
    return std::nullopt;
}

bool ConsoleDialogs::editFields(const std::string &, std::vector<Field> &, std::optional<ScreenPoint>) { return false; }

int ConsoleDialogs::popupMenu(const std::string &, const std::vector<std::string> &, int) { return -1; }

bool ConsoleDialogs::editText(const std::string &, std::string &, int) { return false; }

namespace {

volatile std::sig_atomic_t sgSignalAbbruch = 0;
constexpr int kAbbruchSignale[] = {SIGINT, SIGTERM};
using SignalHandler = void (*)(int);
SignalHandler sgVorher[2] = {SIG_DFL, SIG_DFL};

// The first signal only sets the flag; a second one while it is still set restores the default
// action and raises the signal again, ending the program.
void abbruchSignal(int sig) {
    if (sgSignalAbbruch) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    sgSignalAbbruch = 1;
}

} // namespace

void ConsoleDialogs::progressOpen(const std::string &title, const std::string &) {
    // On a terminal the transfer shows how far it is, on one line; into a
    // file or a pipe nothing goes, so scripts read only the results.
    fortschrittTitel_ = title;
    fortschritt_ = -1;
    aufTerminal_ = ::isatty(::fileno(stderr)) == 1;
    sgSignalAbbruch = 0;
    for (int i = 0; i < 2; ++i) {
        // Installing the handler first and putting SIG_IGN back afterwards keeps an ignored signal
        // ignored, while sgVorher still records the old disposition for progressClose.
        sgVorher[i] = std::signal(kAbbruchSignale[i], abbruchSignal);
        if (sgVorher[i] == SIG_IGN)
            std::signal(kAbbruchSignale[i], SIG_IGN);
    }
}

void ConsoleDialogs::progressUpdate(int percent) {
    // fortschritt_ is -1 after opening, so the first update always prints and repeats of the same
    // percentage print nothing.
    if (!aufTerminal_ || percent == fortschritt_)
        return;
    fortschritt_ = percent;
    std::fprintf(stderr, "\r%s: %3d %%", fortschrittTitel_.c_str(), percent);
    std::fflush(stderr);
}

void ConsoleDialogs::progressClose() {
    if (aufTerminal_ && fortschritt_ >= 0)
        std::fputc('\n', stderr);
    aufTerminal_ = false;
    // The previous handlers are put back unless installing failed; clearing aufTerminal_ stops
    // later updates from printing.
    for (int i = 0; i < 2; ++i)
        if (sgVorher[i] != SIG_ERR)
            std::signal(kAbbruchSignale[i], sgVorher[i]);
}

bool ConsoleDialogs::progressCancelled() { return sgSignalAbbruch != 0; }

void ConsoleDialogs::helpText(const std::string &text) { std::fprintf(stderr, "%s\n", text.c_str()); }

} // namespace ui
