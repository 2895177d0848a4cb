/*
 * Checks the dialog service: a ScriptedDialogs answers from queues and records each dialog while
 * it exists, and its destruction brings the console dialogs back. The console's progress output is
 * captured by pointing standard error at a pseudo terminal or a pipe.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <string>

TEST(Dialogs, ScriptedAnswersQueueThenEscape) {
    testsupport::ScriptedDialogs d;
    d.questionAnswers = {1};
    EXPECT_EQ(ui::dialogs().question("Warnung", "x", {"Ja", "Nein", "Abbrechen"}, 1, 3), 1);
    // The queue held a single answer, so this second question gets 3, the last value passed.
    EXPECT_EQ(ui::dialogs().question("Warnung", "x", {"Ja", "Nein", "Abbrechen"}, 1, 3), 3);
    EXPECT_FALSE(ui::dialogs().selectFile("Kurve laden", "*.vxr", ui::FileMode::Load).has_value());
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[2].text, "*.vxr load");
}

TEST(Dialogs, UninstallRestoresConsole) {
    {
        testsupport::ScriptedDialogs d;
        EXPECT_EQ(&ui::dialogs(), &d);
    }
    EXPECT_NE(dynamic_cast<ui::ConsoleDialogs *>(&ui::dialogs()), nullptr);
}

namespace {

// What the console's progress calls write to standard error when it is the
// given descriptor.
std::string fortschrittAuf(int fd, int lesen) {
    // Flushed here and after the calls so no buffered text lands on the wrong descriptor.
    std::fflush(stderr);
    const int vorher = ::dup(2);
    ::dup2(fd, 2);
    ui::ConsoleDialogs c;
    c.progressOpen("Daten senden", "");
    // The repeated 0 shows up only once in the expected terminal text, so an unchanged percentage
    // writes nothing.
    for (int p : {0, 0, 50, 100})
        c.progressUpdate(p);
    c.progressClose();
    std::fflush(stderr);
    ::dup2(vorher, 2);
    ::close(vorher);
    std::string aus;
    pollfd pf{lesen, POLLIN, 0};
    char puffer[256];
    // Reads until nothing arrives for 100 ms; into the pipe nothing was written, so poll times out
    // and the result stays empty.
    while (::poll(&pf, 1, 100) > 0 && (pf.revents & POLLIN)) {
        const ssize_t n = ::read(lesen, puffer, sizeof puffer);
        if (n <= 0)
            break;
        aus.append(puffer, static_cast<std::size_t>(n));
    }
    return aus;
}

} // namespace

// vrx2ctl shows a transfer's progress on one line of a terminal, and writes
// nothing of it into a pipe or a file.
TEST(Dialogs, ConsoleShowsProgressOnATerminalOnly) {
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(fortschrittAuf(slave, master), "\rDaten senden:   0 %\rDaten senden:  50 %\rDaten senden: 100 %\r\n");
    ::close(slave);
    ::close(master);

    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    EXPECT_EQ(fortschrittAuf(rohr[1], rohr[0]), "");
    ::close(rohr[0]);
    ::close(rohr[1]);
}
