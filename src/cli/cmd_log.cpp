// vrx2ctl log ...: a saved measurement log for scripts.
//
//   log plot LOG.txt --png FILE [--size WxH] [--columns Eing1,Ausg2,...]
//       draws the columns against time into a PNG (default: the inputs that
//       hold values, 800x500 pixels)
//   log csv LOG.txt [OUT.csv] [--sep ';'|','|tab] [--decimal ','|'.']
//       the samples as CSV (default ";" and "," as a German spreadsheet
//       reads them), on standard output when OUT.csv is not given
//
// Lines of the log that could not be read are counted on standard error.

#include "cli/commands.h"
#include "direct/log_grafik.h"
#include "direct/log_lesen.h"

#include <qcustomplot.h>

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>

namespace {

constexpr const char *kUsage = "log plot LOG.txt --png FILE [--size WxH] [--columns Eing1,...,Ausg4] | "
                               "log csv LOG.txt [OUT.csv] [--sep ';'|','|tab] [--decimal ','|'.']";

// Splits the words after plot/csv into positional ones and "--flag value"
// pairs; false when a flag lacks its value.
bool aufteilen(const cli::Args &a, std::vector<std::string> &frei, std::vector<std::pair<std::string, std::string>> &flags) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].rfind("--", 0) != 0) {
            frei.push_back(a[i]);
            continue;
        }
        if (i + 1 >= a.size())
            return false;
        flags.emplace_back(a[i], a[i + 1]);
        ++i;
    }
    return true;
}

int lesen(const std::string &pfad, direct::LogInhalt &log) {
    if (const int r = direct::LogDateiLesen(pfad, log); r != 0)
        return r;
    if (log.unbekannteZeilen > 0)
        std::fprintf(stderr, "%d unlesbare Zeilen übergangen\n", log.unbekannteZeilen);
    return 0;
}

bool spaltenLesen(const std::string &liste, direct::LogAuswahl &auswahl) {
    auswahl.fill(false);
    std::size_t start = 0;
    for (;;) {
        const std::size_t ende = liste.find(',', start);
        std::string name = liste.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        bool gefunden = false;
        for (int s = 0; s < direct::kLogSpalten; ++s) {
            std::string k = direct::SpaltenKuerzel(s);
            std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
            if (k == name) {
                auswahl[static_cast<std::size_t>(s)] = gefunden = true;
            }
        }
        if (!gefunden)
            return false;
        if (ende == std::string::npos)
            return true;
        start = ende + 1;
    }
}

int plot(const cli::Args &a) {
    const char *usage = "log plot LOG.txt --png FILE [--size WxH] [--columns Eing1,...,Ausg4]";
    std::vector<std::string> frei;
    std::vector<std::pair<std::string, std::string>> flags;
    if (!aufteilen(a, frei, flags) || frei.size() != 1)
        return cli::usageError(usage);
    std::string png;
    int breite = 800, hoehe = 500;
    bool spaltenGewaehlt = false;
    direct::LogAuswahl auswahl{};
    for (const auto &[flag, wert] : flags) {
        if (flag == "--png" && !wert.empty()) {
            png = wert;
        } else if (flag == "--size") {
            const std::size_t x = wert.find('x');
            const auto b = cli::parseNumber(wert.substr(0, x));
            const auto h = x == std::string::npos ? std::nullopt : cli::parseNumber(wert.substr(x + 1));
            if (!b || !h || *b < 100 || *h < 100 || *b > 10000 || *h > 10000)
                return cli::usageError(usage + std::string(" (--size: 100x100 .. 10000x10000)"));
            breite = static_cast<int>(*b);
            hoehe = static_cast<int>(*h);
        } else if (flag == "--columns") {
            if (!spaltenLesen(wert, auswahl))
                return cli::usageError(usage + std::string(" (--columns: Eing1..Eing4, Ausg1..Ausg4)"));
            spaltenGewaehlt = true;
        } else {
            return cli::usageError(usage);
        }
    }
    if (png.empty())
        return cli::usageError(usage);
    direct::LogInhalt log;
    if (const int r = lesen(frei[0], log); r != 0)
        return cli::fehler(r);
    if (!spaltenGewaehlt) {
        auswahl = direct::LogSpaltenMitWerten(log);
        std::fill(auswahl.begin() + 4, auswahl.end(), false);
    }
    QCustomPlot grafik;
    grafik.resize(breite, hoehe);
    direct::LogGrafikZeichnen(grafik, log, auswahl);
    if (const int r = direct::LogGrafikSpeichern(grafik, png, breite, hoehe); r != 0)
        return cli::fehler(r);
    return cli::kExitOk;
}

int csv(const cli::Args &a) {
    const char *usage = "log csv LOG.txt [OUT.csv] [--sep ';'|','|tab] [--decimal ','|'.']";
    std::vector<std::string> frei;
    std::vector<std::pair<std::string, std::string>> flags;
    if (!aufteilen(a, frei, flags) || frei.empty() || frei.size() > 2)
        return cli::usageError(usage);
    direct::CsvFormat format;
    for (const auto &[flag, wert] : flags) {
        if (flag == "--sep" && (wert == ";" || wert == "," || wert == "\t" || wert == "tab")) {
            format.trenner = wert == "tab" ? '\t' : wert[0];
        } else if (flag == "--decimal" && (wert == "," || wert == ".")) {
            format.dezimal = wert[0];
        } else {
            return cli::usageError(usage);
        }
    }
    if (format.trenner == format.dezimal)
        return cli::usageError(usage + std::string(" (separator and decimal sign must differ)"));
    // Replacing the log by its own CSV would lose the log.
    if (frei.size() == 2 && direct::GleicheDatei(frei[0], frei[1]))
        return cli::usageError(usage + std::string(" (OUT.csv must not be the log itself)"));
    direct::LogInhalt log;
    if (const int r = lesen(frei[0], log); r != 0)
        return cli::fehler(r);
    if (frei.size() == 2) {
        const int r = direct::LogCsvSchreiben(log, frei[1], format);
        return r != 0 ? cli::fehler(r) : cli::kExitOk;
    }
    std::cout << direct::LogAlsCsv(log, format);
    return std::cout.flush() ? cli::kExitOk : cli::kExitFehler;
}

// Only "log plot" draws: it runs under a QApplication, offscreen unless the
// environment names a platform, so that scripts need no display. Standard
// error keeps to the tool's own messages: the platform's notes about the
// session (no runtime directory, no window manager) are dropped.
std::unique_ptr<QCoreApplication> anwendung(int &argc, char **argv, const cli::Args &args) {
    if (args.empty() || args[0] != "plot")
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext &, const QString &text) {
        if (typ == QtCriticalMsg || typ == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    return std::make_unique<QApplication>(argc, argv);
}

const cli::Command kLog(
    "log", kUsage,
    [](const cli::Options &, const cli::Args &args) {
        if (args.empty())
            return cli::usageError(kUsage);
        const cli::Args rest(args.begin() + 1, args.end());
        if (args[0] == "plot")
            return plot(rest);
        if (args[0] == "csv")
            return csv(rest);
        return cli::usageError(kUsage);
    },
    anwendung);

} // namespace
