/*
 * Checks how error codes map to German and English messages and popups. QEL_Fehlersprache sets a
 * language that stays set across calls. QEL_Fehlermeldung returns that language's text for a code,
 * and the popup functions send a title and text to ScriptedDialogs, which records them. The
 * fixture restores German after each test so a switched language cannot leak into the next test.
 */
#include "device/errors.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

const char *kUnbekannt = "Ein unbekannter Fehler ist aufgetreten";
const char *kUnknown = "A unknown error occured";

struct Sprache : ::testing::Test {
    void TearDown() override { QEL_Fehlersprache(1); }
};

TEST_F(Sprache, TextsByClassInBothLanguages) {
    struct Fall {
        int code;
        const char *deutsch;
        const char *englisch;
    };
    // Cases cover codes at both ends of a range: 0, -999 and 999 all give the no-error text, while
    // -1000, -407001 and INT_MIN give the unknown-error text.
    const Fall faelle[] = {
        {-404013, "Fehlerhafte Antwort vom Gerät", "Wrong answer from device"},
        {-403012, "Keine Antwort vom Gerät", "No answer from device"},
        {-100003, "Fehler beim öffnen der seriellen Schnittstelle", "Error opening com-port"},
        {-112046, "Fehler beim Leeren des Schreib- oder Leesepuffers der seriellen Schnittstelle",
         "Error flushing read- or writebuffer for com-port"},
        {-1023999, "Nicht genug Speicherplatz auf der VRX-2.\nReduzieren Sie die Anzahl der Kurvenpunkte.",
         "Not enought memory in VRX-2.\nReduce amount of datapoints in curve."},
        {-1026000, "Im VRX-2 sind keine Kennlinien gespeichert.", "There are no curves in VRX-2 memory."},
        {0, "Es ist kein Fehler aufgetreten", "No error"},
        {-1, "Es ist kein Fehler aufgetreten", "No error"},
        {-999, "Es ist kein Fehler aufgetreten", "No error"},
        {999, "Es ist kein Fehler aufgetreten", "No error"},
        {-1000, kUnbekannt, kUnknown},
        {-1999, kUnbekannt, kUnknown},
        {5000, kUnbekannt, kUnknown},
        {-407001, kUnbekannt, kUnknown},
        {INT_MIN, kUnbekannt, kUnknown},
        {-6000, "", ""},
        {-6999, "", ""},
    };
    for (const Fall &f : faelle) {
        QEL_Fehlersprache(1);
        EXPECT_STREQ(QEL_Fehlermeldung(f.code), f.deutsch) << f.code;
        QEL_Fehlersprache(2);
        EXPECT_STREQ(QEL_Fehlermeldung(f.code), f.englisch) << f.code;
        // Language 0 is expected to give the German texts, the same as language 1.
        QEL_Fehlersprache(0);
        EXPECT_STREQ(QEL_Fehlermeldung(f.code), f.deutsch) << f.code;
    }
}

TEST_F(Sprache, PopupsShowTheNumberWithoutSign) {
    testsupport::ScriptedDialogs dialogs;
    // The title is the word for error in the current language followed by the code without its
    // sign, for example -404013 gives "Fehler #404013".
    QEL_Fehlerpopup(-404013);
    QEL_Fehlersprache(2);
    QEL_Fehlerpopup(-403012);
    QEL_Fehlersprache(1);
    // The caller's title replaces the word. -403101 shows the same text as -403012, so the text
    // follows the code's class rather than its exact value.
    QEL_Fehlerpopup2(-403101, "Fehler");
    QEL_Fehlerpopup2(-1000, "Kurve senden");
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[0].title, "Fehler #404013");
    EXPECT_EQ(dialogs.shown[0].text, "Fehlerhafte Antwort vom Gerät");
    EXPECT_EQ(dialogs.shown[1].title, "Error #403012");
    EXPECT_EQ(dialogs.shown[1].text, "No answer from device");
    EXPECT_EQ(dialogs.shown[2].title, "Fehler #403101");
    EXPECT_EQ(dialogs.shown[2].text, "Keine Antwort vom Gerät");
    EXPECT_EQ(dialogs.shown[3].title, "Kurve senden #1000");
    EXPECT_EQ(dialogs.shown[3].text, kUnbekannt);
}

TEST_F(Sprache, SilentClassShowsNothing) {
    testsupport::ScriptedDialogs dialogs;
    // Codes from -6000 to -6999 have empty text and open no dialog from either popup function.
    QEL_Fehlerpopup(-6000);
    QEL_Fehlerpopup(-6999);
    QEL_Fehlerpopup2(-6123, "Fehler");
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
