/*
 * Records each dialog call as a Shown entry (kind, title, text) in call order and answers it from
 * the front of the matching queue. When a queue is empty, every call falls back to a cancel-like
 * answer. The constructor installs the object through ui::setDialogs and the destructor removes
 * it. The progress calls share a little state: progressOpen clears a pending cancel,
 * progressUpdate may set one, and progressCancelled reports it only while the progress is open.
 */
#include "scripted_dialogs.h"

namespace testsupport {

ScriptedDialogs::ScriptedDialogs() { ui::setDialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { ui::setDialogs(nullptr); }

std::vector<std::string> ScriptedDialogs::messageTexts() const {
    std::vector<std::string> out;
    for (const auto &s : shown)
        if (s.kind == "message")
            out.push_back(s.text);
    return out;
}

std::vector<std::string> ScriptedDialogs::titles() const {
    std::vector<std::string> out;
    for (const auto &s : shown)
        out.push_back(s.title);
    return out;
}

int ScriptedDialogs::count(const std::string &kind) const {
    int n = 0;
    for (const auto &s : shown)
        n += s.kind == kind;
    return n;
}

void ScriptedDialogs::message(const std::string &title, const std::string &text) {
    shown.push_back({"message", title, text});
}

int ScriptedDialogs::question(const std::string &title, const std::string &text,
                              const std::vector<std::string> &buttons, int /*enterButton*/, int escapeButton) {
    shown.push_back({"question", title, text});
    if (!questionAnswers.empty()) {
        int a = questionAnswers.front();
        questionAnswers.pop_front();
        return a;
    }
    // With the queue empty the answer is the escape button (1-based) if there is one, else the
    // last button. For example, buttons {"Ja","Nein"} with escapeButton 0 give 2; no buttons give
    // 1.
    if (escapeButton >= 1)
        return escapeButton;
    return buttons.empty() ? 1 : static_cast<int>(buttons.size());
}

std::optional<std::string> ScriptedDialogs::selectFile(const std::string &title, const std::string &pattern,
                                                       ui::FileMode mode, const std::string &) {
    // The mode is appended to the recorded pattern, so "*.vxr" in Save mode is recorded as "*.vxr
    // save".
    const char *art = mode == ui::FileMode::Save ? " save" : mode == ui::FileMode::Append ? " append" : " load";
    shown.push_back({"file", title, pattern + art});
    if (fileAnswers.empty())
        return std::nullopt;
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

bool ScriptedDialogs::editFields(const std::string &title, std::vector<ui::Field> &fields,
                                 std::optional<ui::ScreenPoint> beside) {
    fieldsBeside = beside;
    std::string text;
    // Each field is recorded as label=value; std::to_string prints six decimals, so 2.5 becomes
    // "2.500000".
    for (const auto &f : fields)
        text += f.label + "=" + std::to_string(f.value) + ";";
    shown.push_back({"fields", title, text});
    if (fieldAnswers.empty())
        return false;
    auto a = fieldAnswers.front();
    fieldAnswers.pop_front();
    // A nullopt entry cancels the form. A shorter answer overwrites only the leading fields, and
    // extra values are ignored.
    if (!a)
        return false;
    for (size_t i = 0; i < fields.size() && i < a->size(); ++i)
        fields[i].value = (*a)[i];
    return true;
}

int ScriptedDialogs::popupMenu(const std::string &title, const std::vector<std::string> &items, int checked) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (static_cast<int>(i) == checked ? "*" : "") + items[i] + ";";
    shown.push_back({"menu", title, text});
    if (menuAnswers.empty())
        return -1;
    int a = menuAnswers.front();
    menuAnswers.pop_front();
    return a;
}

bool ScriptedDialogs::editText(const std::string &title, std::string &text, int maxLength) {
    return antworteText("text", title, text, maxLength);
}

bool ScriptedDialogs::editLine(const std::string &title, std::string &text, int maxLength) {
    return antworteText("line", title, text, maxLength);
}

// maxLength is ignored. The text is recorded before it is replaced, so shown holds the value the
// dialog opened with.
bool ScriptedDialogs::antworteText(const std::string &kind, const std::string &title, std::string &text, int) {
    shown.push_back({kind, title, text});
    if (textAnswers.empty())
        return false;
    auto a = textAnswers.front();
    textAnswers.pop_front();
    if (!a)
        return false;
    text = *a;
    return true;
}

void ScriptedDialogs::progressOpen(const std::string &title, const std::string &text) {
    shown.push_back({"progress", title, text});
    progressIsOpen = true;
    cancelRequested = false;
}

void ScriptedDialogs::progressUpdate(int percent) {
    progressPercents.push_back(percent);
    // With cancelAfterUpdates 3, the third update sets cancelRequested, and it stays set until the
    // next progressOpen. The count includes updates from earlier progress dialogs, because
    // progressPercents is never cleared here.
    if (cancelAfterUpdates >= 0 && static_cast<int>(progressPercents.size()) >= cancelAfterUpdates)
        cancelRequested = true;
}

void ScriptedDialogs::progressClose() { progressIsOpen = false; }

// After progressClose this is false even when a cancel was requested.
bool ScriptedDialogs::progressCancelled() { return progressIsOpen && cancelRequested; }

void ScriptedDialogs::progressWait() {
    // This gives the test a hook that runs while a transfer waits, for example to set
    // cancelRequested or to drive events.
    if (duringWait)
        duringWait();
}

void ScriptedDialogs::helpText(const std::string &text) { shown.push_back({"help", "", text}); }

} // namespace testsupport
