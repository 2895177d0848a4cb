#pragma once
// The key/value settings service: a text file of sections ("[name]") holding
// items ("key = value"), lines ended by CR LF, an empty line after each
// section, ";" comment lines skipped on reading.
//
// Sections and keys are kept sorted (case-insensitive, like the lookups), so
// the file comes out in the same order whatever order the windows write in.
// Values are Windows-1252 bytes as stored; the service does not convert.
//
// Getters return 1 when the key was found and parsed (value written),
// 0 when section or key is absent (value left as it was) and a negative
// IniFehler code when the key is present but does not parse.

#include <map>
#include <string>
#include <string_view>

namespace shell {

enum IniFehler : int {
    kIniOk = 0,
    kIniDateiFehlt = -1,     // the file does not exist
    kIniLesefehler = -2,     // cannot be read, too large, or not in the format
    kIniSchreibfehler = -3,  // cannot be written / replaced
    kIniFormatfehler = -4,   // a present value does not parse as the type asked for
};

class IniFile {
public:
    // Sections and items of the file, sorted.
    struct KleinerOhneGross {
        bool operator()(const std::string &a, const std::string &b) const;
    };
    using Items = std::map<std::string, std::string, KleinerOhneGross>;
    using Sections = std::map<std::string, Items, KleinerOhneGross>;

    // Replaces the contents with the file's; kIniOk, kIniDateiFehlt or
    // kIniLesefehler. On failure the object keeps what it held before.
    int readFromFile(const std::string &path);
    // The same from text already in memory (kIniOk or kIniLesefehler).
    int parse(std::string_view text);

    // Writes the file atomically (temporary file in the same directory, then
    // renamed over the old one): kIniOk or kIniSchreibfehler, in which case
    // an existing file is left as it was.
    int writeToFile(const std::string &path) const;
    // The file's text (CR LF line ends).
    std::string text() const;

    // Integers as "%ld"; doubles as "%.16g" (17 digits where 16 would not
    // read back as the same double), infinities as "Inf" / "-Inf"; raw
    // strings unquoted (must not contain line breaks: they are cut there).
    void PutInt(const std::string &section, const std::string &key, long value);
    void PutDouble(const std::string &section, const std::string &key, double value);
    void PutRawString(const std::string &section, const std::string &key, const std::string &value);

    int GetInt(const std::string &section, const std::string &key, int &value) const;
    int GetLong(const std::string &section, const std::string &key, long &value) const;
    // Standard conversion; "+Inf", "Inf", "-Inf" (any case) are the infinities.
    // "NaN" is refused like any text that is no number (kIniFormatfehler).
    int GetDouble(const std::string &section, const std::string &key, double &value) const;
    int GetRawString(const std::string &section, const std::string &key, std::string &value) const;
    // Copies at most size - 1 bytes and a NUL into buffer (size >= 1); a
    // longer value is cut. 1 or 0 like the others.
    int GetRawStringIntoBuffer(const std::string &section, const std::string &key, char *buffer,
                               std::size_t size) const;

    bool hasSection(const std::string &section) const;
    const Sections &sections() const { return sections_; }
    void clear() { sections_.clear(); }

private:
    const std::string *find(const std::string &section, const std::string &key) const;
    Sections sections_;
};

// Largest settings file the reader accepts; anything bigger is not ours.
constexpr std::size_t kIniMaxGroesse = 1 << 20;

} // namespace shell
