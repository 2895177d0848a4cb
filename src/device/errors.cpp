/*
 * Turns error codes into German or English message texts and shows them in dialogs. A code is
 * matched against a fixed table by the class QEL_Fehlerklasse gives for it, with a fallback text
 * where no row matches. Which language is used is shared state set by QEL_Fehlersprache. Details
 * recorded per exact code with QEL_FehlerdetailSetzen are appended on a new line by
 * QEL_Fehlertext, which both popups use through zeige. Texts from QEL_Fehlermeldung live in one
 * shared buffer, so each call overwrites the text a caller got before.
 */
#include "device/errors.h"

#include "base/dialogs.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// 2 = English, anything else German. The program starts in German.
int sgSprache = 1;

// The details of codes as last raised (QEL_FehlerdetailSetzen); a few at
// most, as only some places give one.
std::map<int, std::string> sgDetails;

// Returned to callers; the next lookup overwrites it.
char sgText[400];

// One table row: the class a code must have for this row to apply, and its text in each language.
struct Meldung {
    int klasse;
    const char *deutsch;
    const char *englisch;
};

// Searched linearly from the front by meldungFuer; the first row whose class equals the code's
// class wins.
constexpr Meldung kMeldungen[] = {
    {0, "Es ist kein Fehler aufgetreten", "No error"},
    {-6, "", ""},
    {-100, "Fehler beim öffnen der seriellen Schnittstelle", "Error opening com-port"},
    {-101, "Fehler beim schreiben auf die serielle Schnittstelle", "Error writing to COM Port"},
    {-103, "Fehler beim schliesen der seriellen Schnittstelle", "Error closing com-port"},
    {-111, "Konnte kein Timeout für die serielle Schnittstelle setzten", "Unable to set com-port timeout"},
    {-112, "Fehler beim Leeren des Schreib- oder Leesepuffers der seriellen Schnittstelle",
     "Error flushing read- or writebuffer for com-port"},
    {-114, "Keine oder nicht alle Zeichen konnten auf die serielle Schnittstelle geschrieben werden",
     "Was not able to write any or all characters to a com-port"},
    {-122, "Serielle Schnittstelle ist nicht geöffnet", "COM-port not open"},
    {-123, "Fehler beim Leeren des Schreibpuffers der seriellen Schnittstelle",
     "Error flushing writebuffer of com-port"},
    {-124, "Fehler beim Leeren des Lesepuffers der seriellen Schnittstelle", "Error flushing readbuffer of com-port"},
    {-125, "Unzulässige Baudrate", "Invalid Baudrate"},
    {-202, "Fehler beim Formatieren der Werte", "Error formating values"},
    {-301, "Fehler beim Schreiben auf Datei", "Error writing to file"},
    {-303, "Die Datei hat die falsche Versionsnummer", "Wrong fileversion"},
    {-304, "Fehler beim Lesen der Datei", "Error reading from file"},
    {-308, "Fehler beim Öffnen der Datei", "Error opening file"},
    {-312, "Aus Datei gelesene Daten haben nicht das erwartete Format",
     "Data read from a File does not have the expected format"},
    {-317, "Fehler beim Aufrufen des Dateiauswahlfensters", "Error calling the fileselect window"},
    {-400, "Unzulässige Geräteadresse", "invalid deviceaddress"},
    {-401, "Unzulässiger Parameter", "invalid parameter"},
    {-402, "Fehlermeldung (NAK) vom Gerät erhalten", "Errormessage (NAK) received from device"},
    {-403, "Keine Antwort vom Gerät", "No answer from device"},
    {-404, "Fehlerhafte Antwort vom Gerät", "Wrong answer from device"},
    {-405, "Befehlsausführung momentan nicht möglich (CAN erhalten)",
     "Command not possible at the moment (CAN received)"},
    {-406, "Checksummenfehler bei der Übertragung", "Checksumm error at transmission"},
    {-500, "Parameter außerhalb der Grenzwerte", "Parameter out of limits"},
    {-510, "Ungültiger Wert.", "Value invalid."},
    {-600, "Speicherreservierung fehlgeschlagen", "Error allocating memory"},
    {-653, "Toolbar konnte nicht erstellt werden", "Could not create toolbar"},
    {-800, "Fehler beim schreiben in die INI-Datei", "Error writing to INI-File"},
    {-801, "Fehler beim lesen der INI-Datei", "Error reading from INI-File"},
    {-802, "INI-Datei nicht gefunden", "INI-File not found"},
    {-894, "Ungültige Startadresse.", "Invalid startingadress."},
    {-895, "Ungültige Speichergröße.", "Invalid memorysize."},
    {-896, "Ungültiger Speichertyp.", "Invalid memorytype."},
    {-897, "Checksummenfehler im EEPROM Speicher.", "Checksummerror in EEPROM memory."},
    {-1011, "Die Kurve besteht aus zu vielen Datenpunkten.", "The graph consists of to many datapoints."},
    {-1018, "Im VRX-2 sind keine Kurven gespeichert.", "There are no curves in VRX-2 memory."},
    {-1019, "Speicherinhalt fehlerhaft.", "memory content incorect."},
    {-1020, "Die Datei ist keine VRX-2 Kurvendatei.", "File is not a VRX-2 Curvefile."},
    {-1021, "Die Datei ist keine VRX-2 Konfigurationsdatei.", "File is not a VRX-2 Configurationfile."},
    {-1022, "Die Daten sind fehlerhaft und können nicht zur VRX-2 geschrieben werden.",
     "Data invalid. Can't write to VRX-2."},
    {-1023, "Nicht genug Speicherplatz auf der VRX-2.\nReduzieren Sie die Anzahl der Kurvenpunkte.",
     "Not enought memory in VRX-2.\nReduce amount of datapoints in curve."},
    {-1024, "Kurvennummer ungültig.", "Invalid curvenumber."},
    {-1025, "Die Datei ist keine VRX-2 Kennliniendatei.", "File is not a VRX-2 Curvefile."},
    {-1026, "Im VRX-2 sind keine Kennlinien gespeichert.", "There are no curves in VRX-2 memory."},
    {-1030, "Die Übertragung wurde abgebrochen.", "The transfer was cancelled."},
    {-1031,
     "Die Prüfung nach dem Schreiben hat einen Unterschied gefunden:\n"
     "Die Daten in der VRX-2 stimmen nicht mit den gesendeten überein.",
     "Verify after write found a difference:\nThe data in the VRX-2 differ from the data sent."},
};

// Returned for any class no row of kMeldungen carries; its class field is never compared.
constexpr Meldung kUnbekannt = {0, "Ein unbekannter Fehler ist aufgetreten", "A unknown error occured"};

// Matches by class, not by the full code, so two codes with the same class get the same text.
const Meldung &meldungFuer(int code) {
    const int klasse = QEL_Fehlerklasse(code);
    for (const auto &m : kMeldungen)
        if (m.klasse == klasse)
            return m;
    return kUnbekannt;
}

// abs() of INT_MIN is undefined; the number is shown from a wider type.
long long betrag(int code) { return code < 0 ? -static_cast<long long>(code) : code; }

void zeige(int code, const std::string &titel) {
    // Codes of class -6 end here without any dialog being shown.
    if (QEL_Fehlerklasse(code) == -6)
        return;
    // The body includes any detail set for this exact code, after the table text.
    const std::string text = QEL_Fehlertext(code);
    ui::dialogs().message(titel, text);
}

} // namespace

// The chosen text is copied into sgText, cut to 399 characters plus the terminator by snprintf.
// The returned pointer therefore stays valid only until the next call of this function.
const char *QEL_Fehlermeldung(int code) {
    const Meldung &m = meldungFuer(code);
    const char *text = sgSprache == 2 ? m.englisch : m.deutsch;
    std::snprintf(sgText, sizeof sgText, "%s", text);
    return sgText;
}

// An empty detail removes the entry, so a later QEL_Fehlertext for that code shows only the table
// text.
void QEL_FehlerdetailSetzen(int code, const std::string &detail) {
    if (detail.empty())
        sgDetails.erase(code);
    else
        sgDetails[code] = detail;
}

// Code 0 never gets a detail appended, even if one was set for it; any other code with a stored
// detail gets it after a newline.
std::string QEL_Fehlertext(int code) {
    std::string text = QEL_Fehlermeldung(code);
    if (const auto it = sgDetails.find(code); code != 0 && it != sgDetails.end())
        text += "\n" + it->second;
    return text;
}

// The title is "Fehler #" or "Error #" followed by the code's magnitude. For example, code -403
// gives "Error #403" when English is selected.
void QEL_Fehlerpopup(int code) {
    zeige(code, (sgSprache == 2 ? "Error #" : "Fehler #") + std::to_string(betrag(code)));
}

// A null title is treated as empty, so code -403 then gives the title " #403".
void QEL_Fehlerpopup2(int code, const char *title) {
    zeige(code, std::string(title ? title : "") + " #" + std::to_string(betrag(code)));
}

// Only the value 2 selects English; any other value, 0 included, makes every later lookup German.
void QEL_Fehlersprache(int language) { sgSprache = language; }
