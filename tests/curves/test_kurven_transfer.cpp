// Sending and reading the curves against the simulated box on a real
// pseudo-terminal, through the real serial port layer.

#include "base/dialogs.h"
#include "base/services.h"
#include "curves/kurven_image.h"
#include "curves/kurven_transfer.h"
#include "device/errors.h"
#include "device/port_registry.h"
#include "device/speicher_transfer.h"
#include "device/vrx2_commands.h"
#include "fake_port.h"
#include "scripted_dialogs.h"
#include "sim_box.h"
#include "sim/simulator.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <string>
#include <vector>

using namespace curves;

namespace {

constexpr int kPort = testsupport::SimBox::kPort;

class KurvenTransfer : public ::testing::Test {
  protected:
    testsupport::ScriptedDialogs dialoge;
    testsupport::SimBox box;
};

Kurvensatz Beispielsatz() {
    Kurvensatz ks;
    // Equal durations (2.5 s), so no length warning.
    ks.kurven[0].punkte = {{0, 100, 1}, {4095, 150, 1}};
    ks.kurven[1].punkte.clear();
    for (int i = 0; i < 250; ++i) {
        ks.kurven[1].punkte.push_back({i * 16, 1, 1}); // one long run
    }
    ks.kurven[2].punkte = {{100, 2, 3}, {200, 5, 2}};
    ks.kurven[2].zyklen = 0;
    ks.kurven[3].ruhezustand = 1234;
    ks.kurven[3].zyklen = 3;
    return ks;
}

void ErwarteGleicheKurven(const Kurvensatz &a, const Kurvensatz &b) {
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        EXPECT_EQ(a.kurven[i].punkte, b.kurven[i].punkte) << "Kurve " << i + 1;
        EXPECT_EQ(a.kurven[i].zyklen, b.kurven[i].zyklen) << "Kurve " << i + 1;
        EXPECT_EQ(a.kurven[i].ruhezustand, b.kurven[i].ruhezustand) << "Kurve " << i + 1;
    }
}

} // namespace

TEST_F(KurvenTransfer, SendenUndZuruecklesen) {
    ASSERT_NO_FATAL_FAILURE(box.starten());
    box.modusSetzen(0x03); // characteristics and input 4 as start/stop
    const Kurvensatz ks = Beispielsatz();
    ASSERT_EQ(KurvenSenden(ks, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt, (std::vector<int>{0, 0}));

    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(ks, bild));
    EXPECT_EQ(box.speicher(0, static_cast<int>(bild.size())), bild);
    EXPECT_EQ(box.modus(), 0x05); // curves set, characteristics cleared, bit 0 untouched
    EXPECT_EQ(dialoge.titles(), (std::vector<std::string>{kTitelSenden}));
    ASSERT_FALSE(dialoge.progressPercents.empty());
    EXPECT_EQ(dialoge.progressPercents.back(), 100);
    EXPECT_FALSE(dialoge.progressIsOpen);

    Kurvensatz gelesen;
    gelesen.dateipfad = "/tmp/alt.vxr";
    gelesen.geaendert = true;
    box.angezeigt.clear();
    EXPECT_EQ(KurvenLesen(gelesen, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt, (std::vector<int>{0}));
    ErwarteGleicheKurven(gelesen, ks);
    EXPECT_TRUE(gelesen.dateipfad.empty());
    EXPECT_TRUE(gelesen.geaendert);
    EXPECT_EQ(gelesen.kurven[0].undo.undoAnzahl, 0);
}

TEST_F(KurvenTransfer, VollerSpeicherHinUndZurueck) {
    ASSERT_NO_FATAL_FAILURE(box.starten());
    Kurvensatz ks;
    // 6543 records of 5 bytes + one run start: the image fills 32 767 bytes.
    ks.kurven[0].punkte.assign(6543, Kurvenpunkt{4000, 2, 1});
    ks.kurven[0].punkte.push_back(Kurvenpunkt{1, 1, 1});
    ASSERT_EQ(KurvenSenden(ks, kPort, '1'), 0);
    Kurvensatz gelesen;
    ASSERT_EQ(KurvenLesen(gelesen, kPort, '1'), 0);
    EXPECT_EQ(shell::letzterComFehler(), 0);
    ErwarteGleicheKurven(gelesen, ks);
}

TEST_F(KurvenTransfer, LaengenwarnungUndZuGrossSendenNichts) {
    ASSERT_NO_FATAL_FAILURE(box.starten());
    Kurvensatz ks;
    ks.kurven[0].punkte = {{0, 250, 1}, {1, 1, 3}};  // 3.5 s
    ks.kurven[1].punkte = {{0, 200, 1}, {1, 50, 1}}; // 2.5 s
    dialoge.questionAnswers.push_back(2);            // "zurück"
    EXPECT_EQ(KurvenSenden(ks, kPort, '1'), kSendenAbgebrochen);
    ASSERT_EQ(dialoge.shown.size(), 1u);
    EXPECT_EQ(dialoge.shown[0].title, "Warnung");
    EXPECT_EQ(dialoge.shown[0].text, "Kurven sind nicht gleich lang, und laufen daher nicht synchron.\n\n"
                                     "Kurve 1: 3.500 sek\nKurve 2: 2.500 sek\n");

    Kurvensatz gross;
    gross.kurven[0].punkte.assign(6600, Kurvenpunkt{1, 2, 1});
    EXPECT_EQ(KurvenSenden(gross, kPort, '1'), kSendenZuGross);
    EXPECT_EQ(dialoge.shown.back().title, "Fehler");
    EXPECT_EQ(dialoge.shown.back().text, kTextKeinPlatz);
    EXPECT_TRUE(box.angezeigt.empty());
    EXPECT_EQ(box.modus(), 0);
    EXPECT_EQ(box.speicher(0, 4), (std::vector<std::uint8_t>(4, 0)));
}

TEST(KurvenLaengenwarnung, NurKurvenMitMehrAlsEinemPunkt) {
    Kurvensatz ks; // curve 1 stays a single point of 10 ms
    ks.kurven[1].punkte = {{0, 200, 1}, {1, 50, 1}};
    ks.kurven[2].punkte = {{0, 1, 3}, {1, 150, 1}};
    EXPECT_FALSE(LaengenWarnung(ks).has_value());
    ks.kurven[3].punkte = {{0, 2, 3}, {1, 100, 1}};
    EXPECT_EQ(LaengenWarnung(ks).value_or(""),
              "Kurven sind nicht gleich lang, und laufen daher nicht synchron.\n\n"
              "Kurve 2: 2.500 sek\nKurve 3: 2.500 sek\nKurve 4: 3.000 sek\n");
}

TEST_F(KurvenTransfer, OhneOffenenPort) {
    ASSERT_NO_FATAL_FAILURE(box.starten());
    EXPECT_EQ(KurvenSenden(Kurvensatz{}, -1, '1'), kFehlerSendenKeinPort);
    EXPECT_EQ(box.angezeigt, (std::vector<int>{0, kFehlerSendenKeinPort}));
    EXPECT_EQ(dialoge.count("progress"), 0);
    Kurvensatz ks;
    EXPECT_EQ(KurvenLesen(ks, -1, '1'), kFehlerLesenKeinPort);
}

TEST_F(KurvenTransfer, AbgebrochenesSendenSetztKeinenModus) {
    sim::Options optionen;
    optionen.fault = {sim::FaultKind::Nak, 5}; // the 6th block is refused
    ASSERT_NO_FATAL_FAILURE(box.starten(optionen));
    const int r = KurvenSenden(Beispielsatz(), kPort, '1');
    EXPECT_EQ(QEL_Fehlerklasse(r), -402) << r;
    EXPECT_EQ(box.angezeigt.back(), r);
    EXPECT_EQ(box.modus(), 0);
    EXPECT_FALSE(dialoge.progressIsOpen);
}

// "Abbrechen" in the progress dialog: the send stops after the block on the
// line, and the memory, whose first slot now holds curve bytes, no longer
// claims characteristics; a cancelled read changes nothing; the port goes on
// working.
TEST_F(KurvenTransfer, AbbrechenStopptNachDemBlockUndLaesstDieBoxSicher) {
    ASSERT_NO_FATAL_FAILURE(box.starten());
    box.modusSetzen(0x02);
    box.speicherSetzen(0, std::vector<std::uint8_t>(1024, 0xEE));
    const Kurvensatz ks = Beispielsatz();
    dialoge.cancelAfterUpdates = 2;
    EXPECT_EQ(KurvenSenden(ks, kPort, '1'), kFehlerSendenAbgebrochen);
    EXPECT_EQ(box.angezeigt.back(), kFehlerSendenAbgebrochen);
    EXPECT_EQ(QEL_Fehlerklasse(kFehlerSendenAbgebrochen), -1030);
    EXPECT_STREQ(QEL_Fehlermeldung(kFehlerSendenAbgebrochen), "Die Übertragung wurde abgebrochen.");
    EXPECT_EQ(dialoge.progressPercents.size(), 2u);
    EXPECT_EQ(box.modus(), 0x00);
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(ks, bild));
    EXPECT_EQ(box.speicher(0, 128), std::vector<std::uint8_t>(bild.begin(), bild.begin() + 128));
    EXPECT_EQ(box.speicher(128, 1), std::vector<std::uint8_t>{0xEE});
    EXPECT_FALSE(dialoge.progressIsOpen);

    // The same port, uncancelled, then a read cancelled after its first block.
    dialoge.cancelAfterUpdates = -1;
    ASSERT_EQ(KurvenSenden(ks, kPort, '1'), 0);
    EXPECT_EQ(box.modus(), 0x04);
    Kurvensatz gelesen;
    gelesen.kurven[0].punkte = {{7, 7, 1}};
    gelesen.dateipfad = "/tmp/alt.vxr";
    const Kurvensatz vorher = gelesen;
    dialoge.cancelAfterUpdates = static_cast<int>(dialoge.progressPercents.size()) + 1;
    EXPECT_EQ(KurvenLesen(gelesen, kPort, '1'), 0);
    EXPECT_EQ(box.angezeigt.back(), kFehlerLesenAbgebrochen);
    ErwarteGleicheKurven(gelesen, vorher);
    EXPECT_EQ(gelesen.dateipfad, "/tmp/alt.vxr");
}

// A send that does not finish into a box that held curves leaves part of a
// new image over the old one: afterwards the box must not claim to hold
// curves (or characteristics), so a start plays nothing and a read says there
// are none. Bit 0 (input 4 as start/stop) is not the transfer's and stays.
// When the box stops answering, the mode change times out as well; the
// block's time-out stays the one reported.
TEST(KurvenTransferUnvollstaendig, BoxHaeltDanachKeineKurvenMehr) {
    struct Fall {
        const char *name;
        sim::Fault fehler;
        int abbrechenNach;  // progress updates; -1: never
        bool pruefen;       // verify, with a byte changed in the box meanwhile
        int klasse;         // of the code that ended the send
        int modusDanach;
    };
    const std::vector<Fall> faelle = {
        {"Abbrechen", {}, 2, false, -1030, 0x01},
        {"NAK beim 6. Block", {sim::FaultKind::Nak, 5}, -1, false, -402, 0x01},
        {"Abweichung beim Prüfen", {}, -1, true, -1031, 0x01},
        {"Box antwortet nicht mehr", {sim::FaultKind::Silent, 5}, -1, false, -403, 0x01},
    };
    const Kurvensatz alt = Beispielsatz();
    Kurvensatz neu = Beispielsatz();
    for (auto &p : neu.kurven[1].punkte) {
        p.y = 4095 - p.y;
    }
    std::vector<std::uint8_t> altBild;
    std::vector<std::uint8_t> neuBild;
    ASSERT_TRUE(KurvenBildBauen(alt, altBild));
    ASSERT_TRUE(KurvenBildBauen(neu, neuBild));
    ASSERT_GT(neuBild.size(), 6u * 64u);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        testsupport::ScriptedDialogs dialoge;
        testsupport::SimBox box;
        sim::Options optionen;
        optionen.fault = f.fehler;
        ASSERT_NO_FATAL_FAILURE(box.starten(optionen));
        box.speicherSetzen(0, altBild);
        box.modusSetzen(0x05); // curves, input 4 as start/stop
        dialoge.cancelAfterUpdates = f.abbrechenNach;
        if (f.pruefen) {
            const std::size_t bloecke = (neuBild.size() + 63) / 64;
            dialoge.duringWait = [&] {
                if (dialoge.progressPercents.size() == bloecke) {
                    box.speicherSetzen(200, {static_cast<std::uint8_t>(neuBild[200] ^ 0x01)});
                }
            };
        }
        const int r = KurvenSenden(neu, kPort, '1', f.pruefen);
        EXPECT_EQ(QEL_Fehlerklasse(r), f.klasse) << r;
        if (f.fehler.kind == sim::FaultKind::Silent) {
            EXPECT_EQ(r, -403129) << "the block's time-out, not the mode change's";
        }
        EXPECT_EQ(box.angezeigt.back(), r);
        EXPECT_EQ(box.modus(), f.modusDanach);
        EXPECT_FALSE(dialoge.progressIsOpen);
        // The memory really is half new: the first block went out.
        EXPECT_EQ(box.speicher(0, 64), std::vector<std::uint8_t>(neuBild.begin(), neuBild.begin() + 64));
        if (f.fehler.kind != sim::FaultKind::None) {
            continue; // the faulty line stays faulty
        }
        box.modusSetzen(0x00); // a level on input 4 must not start it meanwhile
        ASSERT_EQ(QELVRX2_DeviceFunction(kPort, '1', "start"), 0);
        int status = -1;
        ASSERT_EQ(QELVRX2_StatusLesen(kPort, '1', 1, &status), 0);
        EXPECT_EQ(status & 0x03, 0) << "the box plays something";
        Kurvensatz gelesen;
        gelesen.kurven[0].punkte = {{7, 7, 1}};
        const Kurvensatz vorher = gelesen;
        ASSERT_EQ(KurvenLesen(gelesen, kPort, '1'), 0);
        EXPECT_EQ(box.angezeigt.back(), kFehlerKeineKurven);
        EXPECT_STREQ(QEL_Fehlermeldung(kFehlerKeineKurven), "Im VRX-2 sind keine Kurven gespeichert.");
        ErwarteGleicheKurven(gelesen, vorher);
    }
}

// From the command line, SIGTERM or Ctrl+C during a send is its "Abbrechen":
// the send stops after the block on the line, the box no longer claims
// curves, and afterwards the signal does what it did before.
TEST(KurvenTransferKonsole, SignalBrichtDasSendenAb) {
    ui::setDialogs(nullptr); // the console's dialogs, as vrx2ctl has them
    testsupport::SimBox box;
    sim::Options optionen;
    optionen.baud = 9600; // a block takes about 150 ms on the line
    ASSERT_NO_FATAL_FAILURE(box.starten(optionen));
    box.modusSetzen(0x04);
    box.speicherSetzen(0, std::vector<std::uint8_t>(1024, 0xEE));
    const Kurvensatz ks = Beispielsatz();
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(ks, bild));
    ASSERT_GT(bild.size(), 4u * 64u);
    std::thread signal([&] {
        // Once the first block is in the box, as a user's Ctrl+C would come.
        while (box.speicher(0, 1) != std::vector<std::uint8_t>{bild[0]}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(::getpid(), SIGTERM);
    });
    const int r = KurvenSenden(ks, kPort, '1');
    signal.join();
    EXPECT_EQ(r, kFehlerSendenAbgebrochen);
    EXPECT_EQ(box.modus(), 0);
    EXPECT_EQ(box.speicher(static_cast<int>(bild.size()) - 1, 1), std::vector<std::uint8_t>{0xEE});
    const auto vorher = std::signal(SIGTERM, SIG_DFL);
    EXPECT_EQ(vorher, SIG_DFL);
}

// Verify after write reads the image back; a byte that the box holds
// differently fails the send with its address, and no mode bit stays set.
TEST_F(KurvenTransfer, PruefenNachDemSchreiben) {
    ASSERT_NO_FATAL_FAILURE(box.starten());
    const Kurvensatz ks = Beispielsatz();
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(ks, bild));
    ASSERT_EQ(KurvenSenden(ks, kPort, '1', true), 0);
    EXPECT_EQ(box.modus(), 0x04);
    const std::size_t bloecke = (bild.size() + 63) / 64;
    EXPECT_EQ(dialoge.progressPercents.size(), 2 * bloecke); // written, then read back
    EXPECT_EQ(dialoge.progressPercents.back(), 100);
    EXPECT_EQ(dialoge.count("message"), 0);

    // A box that keeps one byte differently: changed once the write is through.
    box.modusSetzen(0x02);
    dialoge.progressPercents.clear();
    bool veraendert = false;
    dialoge.duringWait = [&] {
        if (!veraendert && dialoge.progressPercents.size() == bloecke) {
            veraendert = true;
            box.speicherSetzen(100, {static_cast<std::uint8_t>(bild[100] ^ 0xFF)});
        }
    };
    EXPECT_EQ(KurvenSenden(ks, kPort, '1', true), kFehlerPruefen);
    EXPECT_TRUE(veraendert);
    EXPECT_EQ(box.angezeigt.back(), kFehlerPruefen);
    EXPECT_EQ(box.modus(), 0x00);
    ASSERT_EQ(dialoge.messageTexts().size(), 1u);
    EXPECT_EQ(dialoge.shown.back().title, "Fehler #1031573");
    char adresse[120];
    std::snprintf(adresse, sizeof adresse, "Erste abweichende Adresse: 100 (0x0064), gesendet 0x%02X, gelesen 0x%02X.",
                  bild[100], bild[100] ^ 0xFF);
    EXPECT_NE(dialoge.messageTexts()[0].find(adresse), std::string::npos) << dialoge.messageTexts()[0];
}

// One transfer at a time: whatever tries to start another while one runs
// (here from inside the transfer's waits) is refused before it touches the
// line, and the running one completes untouched.
TEST_F(KurvenTransfer, ZweiteUebertragungWirdAbgewiesen) {
    ASSERT_NO_FATAL_FAILURE(box.starten());
    const Kurvensatz ks = Beispielsatz();
    std::vector<int> versuche;
    dialoge.duringWait = [&] {
        if (versuche.empty()) {
            Kurvensatz anderer;
            versuche.push_back(KurvenLesen(anderer, kPort, '1'));
            versuche.push_back(KurvenSenden(anderer, kPort, '1'));
        }
    };
    ASSERT_EQ(KurvenSenden(ks, kPort, '1'), 0);
    EXPECT_EQ(versuche, (std::vector<int>{ui::kUebertragungLaeuft, ui::kUebertragungLaeuft}));
    EXPECT_EQ(dialoge.count("progress"), 1);
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(ks, bild));
    EXPECT_EQ(box.speicher(0, static_cast<int>(bild.size())), bild);
    EXPECT_EQ(box.modus(), 0x04);
}

TEST_F(KurvenTransfer, BoxOhneKurven) {
    ASSERT_NO_FATAL_FAILURE(box.starten());
    const Kurvensatz ks = Beispielsatz();
    for (int modus : {0x00, 0x02, 0x06}) {
        box.modusSetzen(modus);
        Kurvensatz gelesen = ks;
        gelesen.kurven[0].punkte = {{7, 7, 1}};
        const Kurvensatz vorher = gelesen;
        box.angezeigt.clear();
        EXPECT_EQ(KurvenLesen(gelesen, kPort, '1'), 0) << modus;
        EXPECT_EQ(box.angezeigt, (std::vector<int>{0, kFehlerKeineKurven})) << modus;
        ErwarteGleicheKurven(gelesen, vorher);
    }
}

TEST_F(KurvenTransfer, DefektesBildImSpeicher) {
    ASSERT_NO_FATAL_FAILURE(box.starten());
    Kurvensatz quelle = Beispielsatz();
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(quelle, bild));
    struct Fall {
        const char *name;
        std::size_t offset;
        std::uint8_t wert;
        int code;
    };
    // Changed bytes without a new checksum: the checksum check comes first;
    // an end address beyond the memory is refused before the image is read.
    const std::vector<Fall> faelle = {
        {"Datenbyte", 40, 0x55, kFehlerBildChecksumme},
        {"Ende 4 hinter dem Speicher", 8, 0x80, kFehlerBildGrenze},
    };
    for (const Fall &f : faelle) {
        std::vector<std::uint8_t> kaputt = bild;
        kaputt[f.offset] = f.wert;
        ASSERT_EQ(
            device::SpeicherSchreibenBereich(kPort, '1', 0, kaputt.data(), static_cast<int>(kaputt.size())),
            0);
        box.modusSetzen(kModusKurven);
        Kurvensatz ks;
        ks.dateipfad = "x.vxr";
        box.angezeigt.clear();
        EXPECT_EQ(KurvenLesen(ks, kPort, '1'), 0) << f.name;
        EXPECT_EQ(box.angezeigt, (std::vector<int>{0, f.code})) << f.name;
        ErwarteGleicheKurven(ks, Kurvensatz{});
        EXPECT_EQ(ks.dateipfad, "x.vxr") << f.name;
    }
}

TEST(KurvenTransferFrames, BloeckeUndModusbefehleInDieserReihenfolge) {
    // A 147-byte image goes out in blocks of 64, 64 and 19 bytes from address
    // 0, then the characteristics bit is cleared and only then the curves bit
    // set. Reading checks the mode, then checks it again before the header and
    // before the rest, which comes in chunks of at most 64 bytes.
    testsupport::ScriptedDialogs dialoge;
    auto fake = testsupport::bindFakePort(7);
    Kurvensatz ks;
    ks.kurven[0].punkte.assign(20, Kurvenpunkt{300, 2, 2});
    ks.kurven[0].punkte.back().laenge = 1;
    std::vector<std::uint8_t> bild;
    ASSERT_TRUE(KurvenBildBauen(ks, bild));
    ASSERT_EQ(bild.size(), 147u);

    auto schreiben = [&](int start, int n) {
        char kopf[32];
        std::snprintf(kopf, sizeof kopf, "#1BDW4%04X%04X", unsigned(start), unsigned(n));
        std::string frame = kopf;
        unsigned summe = 1;
        for (int i = 0; i < n; ++i) {
            char h[3];
            std::snprintf(h, sizeof h, "%02X", bild[static_cast<std::size_t>(start + i)]);
            frame += h;
            summe += bild[static_cast<std::size_t>(start + i)];
        }
        char c[5];
        std::snprintf(c, sizeof c, "%04X", summe & 0xFFFF);
        fake->expect(frame + c + "\r", "\x06");
    };
    schreiben(0, 64);
    schreiben(64, 64);
    schreiben(128, 19);
    fake->expect("#1M1C02\r", "\x06");
    fake->expect("#1M1S04\r", "\x06");
    EXPECT_EQ(KurvenSenden(ks, 7, '1'), 0);
    EXPECT_TRUE(fake->scriptDone()) << (fake->mismatches.empty() ? "" : fake->mismatches[0]);
    EXPECT_EQ(dialoge.progressPercents, (std::vector<int>{43, 87, 100}));

    auto lesen = [&](int start, int n) {
        char req[32];
        std::snprintf(req, sizeof req, "#1BDR4%04X%04X\r", unsigned(start), unsigned(n));
        fake->expect(req, "\x06" + testsupport::speicherLeseAntwort('1', start, bild.data() + start, n));
    };
    const std::string modus = "\x06#1M1R$04\r";
    fake->expect("#1M1R\r", modus);
    fake->expect("#1M1R\r", modus);
    lesen(0, 32);
    fake->expect("#1M1R\r", modus);
    lesen(32, 32);
    lesen(64, 64);
    lesen(128, 19);
    dialoge.progressPercents.clear();
    Kurvensatz gelesen;
    EXPECT_EQ(KurvenLesen(gelesen, 7, '1'), 0);
    EXPECT_TRUE(fake->scriptDone()) << (fake->mismatches.empty() ? "" : fake->mismatches[0]);
    EXPECT_EQ(gelesen.kurven[0].punkte, ks.kurven[0].punkte);
    EXPECT_EQ(dialoge.progressPercents, (std::vector<int>{27, 83, 100}));
    EXPECT_EQ(dialoge.titles(), (std::vector<std::string>{kTitelSenden, kTitelLesen}));
    testsupport::unbindFakePort(7);
}
