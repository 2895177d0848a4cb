/*
 * Converts between Windows-1252 bytes and UTF-8. Bytes 0x80 to 0x9F go through the kC1 table, and
 * every other byte stands for the code point of the same value. zuCp1252 is the one reverse
 * lookup, shared by utf8ZuCp1252 and cp1252Darstellbar. Both directions work character by
 * character and keep no state between calls.
 */
#include "base/text1252.h"

#include <array>
#include <cstdint>

namespace config {

namespace {

// 0x80..0x9F; the five holes of the code page map to the C1 controls, as
// Windows itself does, so every byte survives a round trip.
constexpr std::array<char32_t, 32> kC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes one to three bytes, which covers every value this file passes in. Example: 0xE9 becomes
// 0xC3 0xA9.
void utf8Anhaengen(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char zuCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kC1.size(); ++i)
        if (kC1[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

bool cp1252Darstellbar(char32_t c)
{
    // '?' itself maps to '?', so it has to be told apart from the failure answer.
    return zuCp1252(c) != '?' || c == U'?';
}

std::string cp1252ZuUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            utf8Anhaengen(out, kC1[b - 0x80]);
        else
            utf8Anhaengen(out, b);
    }
    return out;
}

std::string utf8ZuCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // Takes the sequence length from the lead byte; a continuation byte or any other lead byte
        // gives 0 and is copied as it stands.
        int laenge = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = 0;
        bool gut = laenge > 0 && i + static_cast<std::size_t>(laenge) <= text.size();
        if (gut) {
            // Keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and 0x07
            // for four.
            c = laenge == 1 ? b : (b & (0x7F >> laenge));
            for (int k = 1; k < laenge && gut; ++k) {
                auto f = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                gut = (f & 0xC0) == 0x80;
                c = (c << 6) | (f & 0x3F);
            }
        }
        // Only the lead byte is consumed, so the bytes after it are looked at again. Example: 0xC3
        // followed by '(' gives the byte 0xC3, and then '(' is read as its own character.
        if (!gut) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        out += zuCp1252(c);
        i += static_cast<std::size_t>(laenge);
    }
    return out;
}

} // namespace config
