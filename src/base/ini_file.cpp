#include "base/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace shell {

namespace {

char klein(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A stray CR (a file edited on an old Mac, or cut lines) counts as blank.
bool leer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmen(std::string_view s)
{
    while (!s.empty() && leer(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && leer(s.back()))
        s.remove_suffix(1);
    return s;
}

// Keys and section names are written on one line between fixed separators,
// so line breaks and brackets would corrupt the file.
std::string zeile(const std::string &s)
{
    auto end = s.find_first_of("\r\n");
    return end == std::string::npos ? s : s.substr(0, end);
}

std::string doubleText(double v)
{
    if (std::isinf(v))
        return v > 0 ? "Inf" : "-Inf";
    if (std::isnan(v))
        return "NaN";
    // "%.16g" as the file has always held, in the C locale whatever the
    // process locale is. 16 digits do not always read back as the same
    // double; then 17 are written, which every reader of the format accepts.
    char buf[64];
    for (int digits : {16, 17}) {
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
        double back = 0;
        std::from_chars(buf, r.ptr, back);
        if (back == v || digits == 17)
            return std::string(buf, r.ptr);
    }
    return {};
}

bool parseLong(std::string_view s, long &out)
{
    s = trimmen(s);
    // One sign at most: "+-1" is no number, though from_chars would read "-1".
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-')
            return false;
    }
    if (s.empty() || s.front() == '+')
        return false;
    long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return false;
    out = v;
    return true;
}

bool parseDouble(std::string_view s, double &out)
{
    s = trimmen(s);
    bool negativ = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negativ = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.front() == '+' || s.front() == '-')
        return false;
    double v = 0;
    // from_chars reads decimal and exponent forms, "inf", "infinity" and
    // "nan" in any case, which covers "Inf"; the sign is taken off above so
    // that "+Inf" and "+1.5" read too.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (r.ptr != s.data() + s.size())
        return false;
    if (r.ec == std::errc::result_out_of_range) {
        // strtod gives +-HUGE_VAL or 0 here; from_chars leaves v alone.
        std::string copy(s);
        v = std::strtod(copy.c_str(), nullptr);
    } else if (r.ec != std::errc() || std::isnan(v)) {
        // NaN is no setting any window writes; read as malformed, it leaves
        // the reader's default in place.
        return false;
    }
    out = negativ ? -v : v;
    return true;
}

} // namespace

bool IniFile::KleinerOhneGross::operator()(const std::string &a, const std::string &b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(klein(x)) < static_cast<unsigned char>(klein(y));
    });
}

int IniFile::parse(std::string_view text)
{
    if (text.size() > kIniMaxGroesse)
        return kIniLesefehler;
    // Editors on Windows like to put a UTF-8 byte order mark in front of a
    // file they saved; it is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Sections neu;
    Items *aktuell = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view t = trimmen(line);
        if (t.empty() || t.front() == ';')
            continue;
        if (t.front() == '[') {
            if (t.back() != ']')
                return kIniLesefehler;
            std::string name(trimmen(t.substr(1, t.size() - 2)));
            if (name.empty())
                return kIniLesefehler;
            aktuell = &neu[name];
            continue;
        }
        auto eq = line.find('=');
        if (aktuell == nullptr || eq == std::string_view::npos)
            return kIniLesefehler;
        std::string key(trimmen(line.substr(0, eq)));
        if (key.empty())
            return kIniLesefehler;
        // The value is everything after "= " as it stands, so raw strings keep
        // leading and trailing blanks; numbers are trimmed when parsed.
        std::string_view value = line.substr(eq + 1);
        if (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        (*aktuell)[key] = std::string(value);
    }
    sections_ = std::move(neu);
    return kIniOk;
}

int IniFile::readFromFile(const std::string &path)
{
    QString name = QString::fromStdString(path);
    QFileInfo info(name);
    if (!info.exists() && !info.isSymLink())
        return kIniDateiFehlt;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return kIniLesefehler;
    // Read one byte past the limit to tell a file that is too large.
    QByteArray data = f.read(static_cast<qint64>(kIniMaxGroesse) + 1);
    if (f.error() != QFileDevice::NoError)
        return kIniLesefehler;
    return parse(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

std::string IniFile::text() const
{
    std::string out;
    for (const auto &[section, items] : sections_) {
        out += '[' + zeile(section) + "]\r\n";
        for (const auto &[key, value] : items)
            out += zeile(key) + " = " + zeile(value) + "\r\n";
        out += "\r\n";
    }
    return out;
}

int IniFile::writeToFile(const std::string &path) const
{
    QSaveFile f(QString::fromStdString(path));
    // Never write in place: a failed write must leave the old file intact.
    f.setDirectWriteFallback(false);
    // Unbuffered, so that write() reports a short write (a full disk) itself
    // instead of a buffer flush at commit() passing it over.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return kIniSchreibfehler;
    std::string t = text();
    if (f.write(t.data(), static_cast<qint64>(t.size())) != static_cast<qint64>(t.size())) {
        f.cancelWriting();
        return kIniSchreibfehler;
    }
    return f.commit() ? kIniOk : kIniSchreibfehler;
}

void IniFile::PutInt(const std::string &section, const std::string &key, long value)
{
    sections_[section][key] = std::to_string(value);
}

void IniFile::PutDouble(const std::string &section, const std::string &key, double value)
{
    sections_[section][key] = doubleText(value);
}

void IniFile::PutRawString(const std::string &section, const std::string &key, const std::string &value)
{
    sections_[section][key] = zeile(value);
}

const std::string *IniFile::find(const std::string &section, const std::string &key) const
{
    auto s = sections_.find(section);
    if (s == sections_.end())
        return nullptr;
    auto i = s->second.find(key);
    return i == s->second.end() ? nullptr : &i->second;
}

int IniFile::GetLong(const std::string &section, const std::string &key, long &value) const
{
    const std::string *text = find(section, key);
    if (!text)
        return 0;
    long v = 0;
    if (!parseLong(*text, v))
        return kIniFormatfehler;
    value = v;
    return 1;
}

int IniFile::GetInt(const std::string &section, const std::string &key, int &value) const
{
    long v = 0;
    int r = GetLong(section, key, v);
    if (r != 1)
        return r;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return kIniFormatfehler;
    value = static_cast<int>(v);
    return 1;
}

int IniFile::GetDouble(const std::string &section, const std::string &key, double &value) const
{
    const std::string *text = find(section, key);
    if (!text)
        return 0;
    double v = 0;
    if (!parseDouble(*text, v))
        return kIniFormatfehler;
    value = v;
    return 1;
}

int IniFile::GetRawString(const std::string &section, const std::string &key, std::string &value) const
{
    const std::string *text = find(section, key);
    if (!text)
        return 0;
    value = *text;
    return 1;
}

int IniFile::GetRawStringIntoBuffer(const std::string &section, const std::string &key, char *buffer,
                                    std::size_t size) const
{
    const std::string *text = find(section, key);
    if (!text || size == 0)
        return 0;
    std::size_t n = std::min(text->size(), size - 1);
    std::copy_n(text->data(), n, buffer);
    buffer[n] = '\0';
    return 1;
}

bool IniFile::hasSection(const std::string &section) const { return sections_.count(section) != 0; }

} // namespace shell
