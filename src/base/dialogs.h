#pragma once
// Every pop-up, question, file chooser, progress dialog and help text of the
// program goes through this one interface. Windows install the Qt
// implementation (QtDialogs); tests install ScriptedDialogs (tests/support),
// which records what was shown and answers from a queue; command-line tools
// keep the console implementation, which prints to standard error.
//
// Model code that must ask the user calls ui::dialogs(), never Qt directly.
// Texts are UTF-8.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// One numeric field of a small form dialog ("Gerade %d", "Punkt %d", ...).
struct Field {
    std::string label;
    double value = 0.0;
    double min = 0.0;
    double max = 0.0;
    int decimals = 0;
};

// A point on the screen in pixels (global coordinates), such as where the
// mouse was clicked.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// Load: an existing file. Save: a new file or one to be replaced (the user
// is asked before an existing file is replaced). Append: a file to write or
// extend; choosing an existing one asks nothing, as its content stays.
enum class FileMode { Load, Save, Append };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // MessagePopup: modal text under a title.
    virtual void message(const std::string &title, const std::string &text) = 0;

    // GenericMessagePopup: up to three buttons (empty labels are left out).
    // enterButton / escapeButton are 1-based indices of the buttons that Enter
    // and Escape press (0: none). Returns the 1-based button pressed.
    virtual int question(const std::string &title, const std::string &text, const std::vector<std::string> &buttons,
                         int enterButton, int escapeButton) = 0;

    // FileSelectPopup: pattern like "*.vxr", or several types "*.png;*.pdf"
    // (a name written gets the first unless it has one of them). Returns the chosen path, or
    // nullopt when the user cancelled. defaultDir may be empty.
    virtual std::optional<std::string> selectFile(const std::string &title, const std::string &pattern,
                                                  FileMode mode, const std::string &defaultDir = {}) = 0;

    // A modal form of numeric fields with one OK control. The fields hold the
    // values shown on entry and receive the values on OK. Returns false when
    // the dialog was dismissed without OK. With a point (where the mouse
    // clicked) the form opens beside it, 20 pixels to its right, so that it
    // does not hide what was clicked; without one it is centred on its parent.
    virtual bool editFields(const std::string &title, std::vector<Field> &fields,
                            std::optional<ScreenPoint> beside = std::nullopt) = 0;

    // A pop-up menu at the mouse: returns the 0-based index chosen, or -1 when
    // it was dismissed. checked is the index shown with a check mark (-1: none).
    virtual int popupMenu(const std::string &title, const std::vector<std::string> &items, int checked) = 0;

    // A modal text box (comments); returns false when cancelled. The text is
    // kept in the files' one-byte code page (Windows-1252): it holds at most
    // maxLength characters, and a typed character the code page cannot hold
    // shows as "?" at once, as it will be stored.
    virtual bool editText(const std::string &title, std::string &text, int maxLength) = 0;

    // A modal one-line field (a device path, at most maxLength bytes of
    // UTF-8): Enter accepts it. Returns false when cancelled. Implementations without a field of their own ask through
    // editText.
    virtual bool editLine(const std::string &title, std::string &text, int maxLength) {
        return editText(title, text, maxLength);
    }

    // A one-line field with a list of suggestions to pick from (the serial
    // devices present: value to put in the field, label to show); typing a
    // value of one's own stays possible. Without a list of its own it is
    // editLine.
    virtual bool chooseLine(const std::string &title, std::string &text,
                            const std::vector<std::pair<std::string, std::string>> &choices, int maxLength) {
        (void)choices;
        return editLine(title, text, maxLength);
    }

    // Progress dialog: a title, a text and a percentage 0..100, updated
    // between blocks of a transfer, closed at the end. It is modal, cannot be
    // hidden, and offers "Abbrechen" (Escape means the same). Transfer code
    // does not call these itself: it holds a ui::Uebertragung (below), which
    // allows one transfer at a time.
    virtual void progressOpen(const std::string &title, const std::string &text) = 0;
    virtual void progressUpdate(int percent) = 0;
    virtual void progressClose() = 0;
    // True once the user asked the open progress dialog to stop.
    virtual bool progressCancelled() { return false; }
    // Called while a transfer waits for the line (see uebertragungWarten).
    virtual void progressWait() {}

    // Direct help: the text next to the mouse, until the next click.
    virtual void helpText(const std::string &text) = 0;
};

// The installed implementation (never null: the console one by default).
Dialogs &dialogs();

// One transfer with the box under the progress dialog, from its first
// exchange to its last. Only one runs at a time: while one is open, a second
// is refused (it shows nothing, and operator bool is false), so whatever
// might still act during the dialog can never start a nested transfer on the
// port. Ordinary single exchanges (a status poll, reading an input) ask
// uebertragungLaeuft() and keep off the line meanwhile.
class Uebertragung {
public:
    Uebertragung(const std::string &title, const std::string &text);
    ~Uebertragung();
    Uebertragung(const Uebertragung &) = delete;
    Uebertragung &operator=(const Uebertragung &) = delete;

    explicit operator bool() const { return aktiv_; }
    // Percentage 0..100 (clamped).
    void fortschritt(int percent) const;
    // The user pressed "Abbrechen" (or Escape); the transfer stops after the
    // block on the line.
    bool abgebrochen() const;

private:
    bool aktiv_ = false;
};

// True while a transfer holds the progress dialog.
bool uebertragungLaeuft();
// True while a transfer runs and its user asked it to stop.
bool uebertragungAbgebrochen();
// The port calls this between short slices of its waits: while a transfer
// runs, the window repaints and the dialog takes "Abbrechen"; at any other
// time (a status poll, a single command) it does nothing, so no event can
// start a second exchange in the middle of one.
void uebertragungWarten();
// The longest slice of a wait between two calls of uebertragungWarten.
constexpr int kWarteScheibeMs = 10;

// The code of a transfer refused because another one runs. Silent (class -6):
// nobody asked for it in a way that deserves a message.
constexpr int kUebertragungLaeuft = -6577;
// Installs an implementation; nullptr restores the console one. The caller
// keeps ownership.
void setDialogs(Dialogs *impl);

// Prints messages and questions to standard error; a question is answered with
// its Escape button (or its last button), file selection and forms are
// cancelled, menus dismissed. While a transfer runs, Ctrl+C (SIGINT) or
// SIGTERM is its "Abbrechen": the transfer stops after the block on the line
// and leaves the box safe; a second signal ends the program at once. A
// signal the caller ignores stays ignored.
class ConsoleDialogs : public Dialogs {
public:
    void message(const std::string &title, const std::string &text) override;
    int question(const std::string &title, const std::string &text, const std::vector<std::string> &buttons,
                 int enterButton, int escapeButton) override;
    std::optional<std::string> selectFile(const std::string &title, const std::string &pattern, FileMode mode,
                                          const std::string &defaultDir) override;
    bool editFields(const std::string &title, std::vector<Field> &fields,
                    std::optional<ScreenPoint> beside) override;
    int popupMenu(const std::string &title, const std::vector<std::string> &items, int checked) override;
    bool editText(const std::string &title, std::string &text, int maxLength) override;
    void progressOpen(const std::string &title, const std::string &text) override;
    void progressUpdate(int percent) override;
    void progressClose() override;
    bool progressCancelled() override;
    void helpText(const std::string &text) override;

private:
    std::string fortschrittTitel_;
    int fortschritt_ = -1;     // the percentage shown last
    bool aufTerminal_ = false; // standard error is a terminal: progress is shown
};

} // namespace ui
