#pragma once
// Unit texts, settings values and log files are Windows-1252 on disk, as the
// program's files have always been; the windows and the source work in UTF-8.
// These two convert at that boundary.

#include <string>
#include <string_view>

namespace config {

std::string cp1252ZuUtf8(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'; malformed UTF-8 bytes
// are taken as Windows-1252 bytes themselves.
std::string utf8ZuCp1252(std::string_view text);
// Whether Windows-1252 holds the character (a Unicode code point).
bool cp1252Darstellbar(char32_t c);

} // namespace config
