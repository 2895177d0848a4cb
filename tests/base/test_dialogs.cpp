#include "scripted_dialogs.h"

#include <gtest/gtest.h>

TEST(Dialogs, ScriptedAnswersQueueThenEscape) {
    testsupport::ScriptedDialogs d;
    d.questionAnswers = {1};
    EXPECT_EQ(ui::dialogs().question("Warnung", "x", {"Ja", "Nein", "Abbrechen"}, 1, 3), 1);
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
