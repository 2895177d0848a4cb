/*
 * Implements the Dialogs interface with Qt widgets: each call builds a modal dialog, runs it and
 * returns the answer. The progress calls are the exception and share state across calls.
 * progressOpen must come first: it disables the visible top-level windows and creates the progress
 * window. progressUpdate, progressWait and progressCancelled act only while that window exists,
 * and progressClose destroys it and re-enables the windows.
 */
#pragma once
// The Qt implementation of the dialogs interface: QMessageBox, QFileDialog,
// QProgressDialog, QMenu, small form dialogs and the direct-help text.

#include "base/dialogs.h"

#include <QPointer>

#include <memory>
#include <vector>

class QWidget;

namespace ui {

class QtDialogs : public Dialogs {
public:
    QtDialogs();
    ~QtDialogs() override;

    void message(const std::string &title, const std::string &text) override;
    int question(const std::string &title, const std::string &text, const std::vector<std::string> &buttons,
                 int enterButton, int escapeButton) override;
    std::optional<std::string> selectFile(const std::string &title, const std::string &pattern, FileMode mode,
                                          const std::string &defaultDir) override;
    bool editFields(const std::string &title, std::vector<Field> &fields,
                    std::optional<ScreenPoint> beside) override;
    int popupMenu(const std::string &title, const std::vector<std::string> &items, int checked) override;
    bool editText(const std::string &title, std::string &text, int maxLength) override;
    bool editLine(const std::string &title, std::string &text, int maxLength) override;
    // In device_path_dialog.cpp.
    bool chooseLine(const std::string &title, std::string &text,
                    const std::vector<std::pair<std::string, std::string>> &choices, int maxLength) override;
    void progressOpen(const std::string &title, const std::string &text) override;
    void progressUpdate(int percent) override;
    void progressClose() override;
    bool progressCancelled() override;
    void progressWait() override;
    void helpText(const std::string &text) override;

private:
    // Null outside the span from progressOpen to progressClose; the progress calls check it before
    // use.
    std::unique_ptr<class FortschrittDialog> progress_;
    // The windows dimmed for the length of a transfer.
    std::vector<QPointer<QWidget>> gedimmt_;
};

} // namespace ui
