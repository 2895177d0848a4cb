// Allocation failures of the curve model and its editing operations. This
// binary replaces the global operator new so that a test can make the next
// allocation fail; everything else allocates as usual.

#include "curves/kurven_edit.h"

#include "config/konfig.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
bool gNaechsteScheitert = false;
} // namespace

void *operator new(std::size_t n) {
    if (gNaechsteScheitert) {
        gNaechsteScheitert = false;
        throw std::bad_alloc();
    }
    if (void *p = std::malloc(n == 0 ? 1 : n)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

using curves::Kurvensatz;
using curves::Punkte;

const Punkte kVier{{0, 10, 1}, {1000, 10, 1}, {2000, 10, 1}, {3000, 1, 1}}; // 0, 100, 200, 300 ms

class KurvenSpeicher : public ::testing::Test {
protected:
    void SetUp() override {
        config::KonfigStandardwerteSetzen(gKonfig);
        ks.kurve().punkte = kVier;
        ks.kurve().punkte.shrink_to_fit(); // so that any growth must allocate
    }
    // Runs op with its first allocation failing; returns its result.
    template <class Op> int Scheitert(Op op) {
        gNaechsteScheitert = true;
        const int r = op();
        gNaechsteScheitert = false;
        return r;
    }
    // The curve, its undo ring and the modified flag are as before.
    void ErwarteUnveraendert() {
        EXPECT_EQ(ks.kurve().punkte, kVier);
        EXPECT_FALSE(curves::RueckgaengigMoeglich(ks));
        EXPECT_FALSE(ks.geaendert);
    }

    testsupport::ScriptedDialogs dlg;
    Kurvensatz ks;
};

TEST_F(KurvenSpeicher, GrowingOperationsReturnTheirCodeAndChangeNothing) {
    const struct {
        const char *fall;
        int (*op)(Kurvensatz &);
        int code;
    } faelle[] = {
        {"draw", [](Kurvensatz &k) { return curves::PunktZeichnen(k, 500, 0, 1, 0); }, -600403},
        {"split", [](Kurvensatz &k) { return curves::GeradeTeilen(k, 50); }, -600403},
        {"paste", [](Kurvensatz &k) { return curves::Einfuegen(k); }, -600451},
    };
    for (const auto &f : faelle) {
        ks = Kurvensatz{};
        SetUp();
        ks.zwischenspeicher = {{7, 2, 2}};
        ks.markierung = {100, 200, true};
        EXPECT_EQ(Scheitert([&] { return f.op(ks); }), f.code) << f.fall;
        ErwarteUnveraendert();
    }
    EXPECT_TRUE(dlg.shown.empty()); // the window shows the codes
}

TEST_F(KurvenSpeicher, FailedCopyKeepsClipboardAndCutKeepsTheCurve) {
    ks.zwischenspeicher = {{7, 2, 2}};
    ks.markierung = {0, 300, true}; // three points: more than the clipboard holds
    EXPECT_EQ(Scheitert([&] { return curves::Kopieren(ks); }), -600450);
    EXPECT_EQ(ks.zwischenspeicher, (Punkte{{7, 2, 2}}));
    // A cut whose copy failed must not delete: the points would be gone.
    EXPECT_EQ(Scheitert([&] { return curves::Ausschneiden(ks); }), -600450);
    ErwarteUnveraendert();
    EXPECT_TRUE(ks.markierung.aktiv);
}

TEST_F(KurvenSpeicher, FailedSnapshotIsShownAndTheEditGoesOnAsModified) {
    ks.markierung = {100, 200, true};
    EXPECT_EQ(Scheitert([&] { return curves::MarkiertLoeschen(ks); }), 0);
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Fehler");
    EXPECT_EQ(dlg.shown[0].text, "Speicherreservierung fehlgeschlagen");
    EXPECT_EQ(ks.kurve().punkte, (Punkte{{0, 10, 1}, {2000, 10, 1}, {3000, 1, 1}}));
    EXPECT_FALSE(curves::RueckgaengigMoeglich(ks)); // no snapshot, no undo step
    EXPECT_TRUE(ks.geaendert);                       // but the change must not go unsaved
}

TEST_F(KurvenSpeicher, CreatingTheModelFailsWithItsCodeAndKeepsTheSet) {
    ks.aktuell = 2;
    EXPECT_EQ(Scheitert([&] { return curves::KurvensatzInit(ks); }), -600402);
    EXPECT_EQ(ks.aktuell, 2);
    EXPECT_EQ(curves::KurvensatzInit(ks), 0);
    EXPECT_EQ(ks.aktuell, 0);
    EXPECT_EQ(ks.kurve().punkte, curves::EinzelPunkt());
}

} // namespace
