#pragma once
// Dialogs for tests: records every pop-up as a line of text and answers from
// queues that the test fills beforehand. An empty queue answers like a user
// who presses Escape / Cancel.

#include "base/dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct Shown {
    std::string kind;  // "message", "question", "file", "fields", "menu", "text", "line", "progress", "help"
    std::string title;
    std::string text;
};

class ScriptedDialogs : public ui::Dialogs {
public:
    // Installs itself for the lifetime of the object.
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    std::vector<Shown> shown;
    std::deque<int> questionAnswers;                    // 1-based buttons
    std::deque<std::optional<std::string>> fileAnswers; // nullopt = cancel
    std::deque<std::optional<std::vector<double>>> fieldAnswers;
    std::optional<ui::ScreenPoint> fieldsBeside; // where the last form was to open
    std::deque<int> menuAnswers;
    std::deque<std::optional<std::string>> textAnswers; // editText and editLine
    std::vector<int> progressPercents;
    bool progressIsOpen = false;
    // "Abbrechen": set by the test (or by duringWait), or pressed by itself
    // once the progress has shown this many updates (-1: never).
    bool cancelRequested = false;
    int cancelAfterUpdates = -1;
    // Runs whenever a transfer waits for the line (window tests drive events
    // here, as a user would act during the transfer).
    std::function<void()> duringWait;

    // Titles / texts of all messages shown so far (convenience for asserts).
    std::vector<std::string> messageTexts() const;
    std::vector<std::string> titles() const;
    int count(const std::string &kind) const;

    void message(const std::string &title, const std::string &text) override;
    int question(const std::string &title, const std::string &text, const std::vector<std::string> &buttons,
                 int enterButton, int escapeButton) override;
    std::optional<std::string> selectFile(const std::string &title, const std::string &pattern, ui::FileMode mode,
                                          const std::string &defaultDir) override;
    bool editFields(const std::string &title, std::vector<ui::Field> &fields,
                    std::optional<ui::ScreenPoint> beside = std::nullopt) override;
    int popupMenu(const std::string &title, const std::vector<std::string> &items, int checked) override;
    bool editText(const std::string &title, std::string &text, int maxLength) override;
    bool editLine(const std::string &title, std::string &text, int maxLength) override;
    void progressOpen(const std::string &title, const std::string &text) override;
    void progressUpdate(int percent) override;
    void progressClose() override;
    bool progressCancelled() override;
    void progressWait() override;
    void helpText(const std::string &text) override;

private:
    bool antworteText(const std::string &kind, const std::string &title, std::string &text, int maxLength);
};

} // namespace testsupport
