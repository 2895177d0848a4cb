/*
 * Implements the box commands as ASCII frames that start with '#' and the box address and end in
 * CR, sent through the port registry. Each command checks its arguments, builds its frame and runs
 * it through austausch. Within austausch, senden flushes both queues, writes the frame, waits for
 * the output to drain and reads one acknowledgement byte; antwortLesen then collects a reply up to
 * CR for reading commands. Each failing step maps to a negative code from that command's Codes
 * table. Replies are parsed field by field with Scanner and checked against the address and
 * letters that were sent, and memory frames also carry a 16-bit sum.
 */
#include "device/vrx2_commands.h"

#include "device/errors.h"
#include "device/port_registry.h"
#include "device/speicher_transfer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

using device::registry::ComRdByte;
using device::registry::ComWrt;

namespace {

constexpr char kCR = 0x0D;
constexpr int kACK = 0x06;
constexpr int kNAK = 0x15;
constexpr int kCAN = 0x18;
// This is the group address. The writing commands accept it and then read no acknowledgement,
// since every box on the line receives the frame.
constexpr char kSammeladresse = '&';

// The error codes of one command's exchange steps. flush == 0 passes the
// FlushInOut code on unchanged.
struct Codes {
    int flush;
    int writeNegative;
    int writeShort;
    int nak;
    int can;
    int noAck;
    int otherAck;
    // Set to zero by the writing commands, which read no reply frame.
    int replyTimeout;
};

// A single box address is '1'..'9' or 'a'..'f'; upper-case letters are refused.
bool adresseGueltig(char a, bool sammeladresseErlaubt) {
    return (a >= '1' && a <= '9') || (a >= 'a' && a <= 'f') || (sammeladresseErlaubt && a == kSammeladresse);
}

// Time for the frame to leave the port: its wire time at the line rate
// (10 bits per character), twice, plus 100 ms for the driver and the OS.
double drainGrenze(int port, std::size_t bytes) {
    const int baud = device::registry::ComBaud(port);
    // An unknown or zero rate yields -1, which senden treats as a failed write.
    if (baud <= 0)
        return -1.0;
    // Example: a 6-byte frame at 9600 baud takes 60 / 9600 = 6.25 ms on the wire, so the bound is
    // 0.1 + 0.0125 = 0.1125 s.
    const double wire = static_cast<double>(bytes) * 10.0 / baud;
    return 0.1 + 2.0 * wire;
}

// Flush, write, wait for the output queue and read the acknowledgement
// (unless the frame went to every box on the line and no reply follows).
int senden(int port, const std::string &frame, bool anAlle, bool mitAntwort, const Codes &c) {
    // Flushing first keeps leftover input from being taken as this frame's acknowledgement.
    if (int r = FlushInOut(port); r != 0)
        return c.flush != 0 ? c.flush : r;

    const int length = static_cast<int>(frame.size());
    const int written = ComWrt(port, frame.data(), length);
    if (written < 0)
        return c.writeNegative;
    if (written != length)
        return c.writeShort;

    // A queue that does not drain within its bound counts as a failed write.
    const double grenze = drainGrenze(port, frame.size());
    if (grenze < 0.0 || device::registry::DrainOutQ(port, grenze) != 0)
        return c.writeNegative;

    if (anAlle && !mitAntwort)
        return 0;

    // One byte decides the result: ACK succeeds, NAK and CAN each get their own code, a negative
    // result from ComRdByte gives noAck, and any other byte gives otherAck.
    const int ack = ComRdByte(port);
    if (ack != kACK) {
        if (ack == kNAK)
            return c.nak;
        if (ack == kCAN)
            return c.can;
        if (ack < 0)
            return c.noAck;
        return c.otherAck;
    }
    return 0;
}

// The reply frame up to CR or maxReply bytes, each byte awaited for at most
// the time-out. A time-out drops what was read.
int antwortLesen(int port, const Codes &c, std::string &reply, std::size_t maxReply) {
    reply.clear();
    // maxReply bounds the bytes taken, so a reply that never sends CR stops at that length instead
    // of growing.
    if (device::registry::ComRdTerm(port, kCR, maxReply, reply) < 0) {
        reply.clear();
        return c.replyTimeout;
    }
    return 0;
}

// One whole exchange; with reply given, a reading command's.
int austausch(int port, const std::string &frame, bool anAlle, const Codes &c, std::string *reply = nullptr,
              std::size_t maxReply = 0) {
    // Without a reply pointer, senden's result is final. With one, mitAntwort is true, so the
    // acknowledgement is read even for a group frame.
    if (int r = senden(port, frame, anAlle, reply != nullptr, c); r != 0 || !reply)
        return r;
    return antwortLesen(port, c, *reply, maxReply);
}

// Reads a reply item by item the way the frames are laid out; every call
// fills one item or fails, and a failed item stops the scan. The reply is a
// zero-terminated text: a zero byte from the line ends it there, so it can
// never hide the rest of a garbled reply behind a shorter, valid-looking one.
class Scanner {
public:
    // find returns npos when there is no zero byte, and substr then keeps the whole text.
    explicit Scanner(const std::string &s) : s_(std::string_view(s).substr(0, s.find('\0'))) {}

    // Callers compare this with the number of items they chained. Because a failure turns every
    // later call into a no-op, a lower count shows where the reply went wrong.
    int items() const { return items_; }

    Scanner &zeichen(char &out) {
        if (ok_ && pos_ < s_.size()) {
            out = s_[pos_++];
            ++items_;
        } else {
            ok_ = false;
        }
        return *this;
    }

    // Reads exactly width hex digits of either case, most significant first: with width 2, "3F"
    // gives 63. The position moves only on success.
    Scanner &hex(int width, int &out) {
        if (!ok_ || pos_ + width > s_.size()) {
            ok_ = false;
            return *this;
        }
        int v = 0;
        for (int i = 0; i < width; ++i) {
            const int d = Hexchar2Int(s_[pos_ + i]);
            if (d < 0) {
                ok_ = false;
                return *this;
            }
            v = v * 16 + d;
        }
        pos_ += width;
        out = v;
        ++items_;
        return *this;
    }

    Scanner &ziffer(int &out) {
        if (ok_ && pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            out = s_[pos_++] - '0';
            ++items_;
        } else {
            ok_ = false;
        }
        return *this;
    }

    // A run of bytes up to the next white space (CR included); empty fails.
    Scanner &wort(std::string &out) {
        std::size_t e = pos_;
        while (ok_ && e < s_.size() && !istLeer(s_[e]))
            ++e;
        // e equals pos_ here when the next byte is white space or the text has ended.
        if (!ok_ || e == pos_) {
            ok_ = false;
            return *this;
        }
        out.assign(s_, pos_, e - pos_);
        pos_ = e;
        ++items_;
        return *this;
    }

    // A decimal number: sign, digits, point, digits, exponent; up to the
    // first byte that cannot belong to it. Independent of the C locale.
    Scanner &zahl(double &out) {
        if (!ok_) {
            return *this;
        }
        std::size_t e = pos_;
        auto ziffern = [&] {
            std::size_t n = 0;
            while (e < s_.size() && s_[e] >= '0' && s_[e] <= '9') {
                ++e;
                ++n;
            }
            return n;
        };
        // Example: for "-2.50" followed by CR, the sign, one digit, the point and two digits give
        // n = 3, and e stops at the CR.
        if (e < s_.size() && (s_[e] == '+' || s_[e] == '-'))
            ++e;
        std::size_t n = ziffern();
        if (e < s_.size() && s_[e] == '.') {
            ++e;
            n += ziffern();
        }
        if (n == 0) {
            ok_ = false;
            return *this;
        }
        // An exponent is taken only when at least one digit follows it, so "1e" or "1e+" ends the
        // number before the 'e'.
        if (e < s_.size() && (s_[e] == 'e' || s_[e] == 'E')) {
            std::size_t m = e + 1;
            if (m < s_.size() && (s_[m] == '+' || s_[m] == '-'))
                ++m;
            if (m < s_.size() && s_[m] >= '0' && s_[m] <= '9') {
                e = m;
                ziffern();
            }
        }
        // from_chars takes no leading '+'.
        std::size_t b = pos_ + (s_[pos_] == '+' ? 1 : 0);
        double v = 0.0;
        const auto res = std::from_chars(s_.data() + b, s_.data() + e, v);
        // ptr must reach e, so from_chars has to use every byte the scan counted. An out-of-range
        // result or a non-finite value fails the item.
        if (res.ec != std::errc() || res.ptr != s_.data() + e || !std::isfinite(v)) {
            ok_ = false;
            return *this;
        }
        pos_ = e;
        out = v;
        ++items_;
        return *this;
    }

private:
    // CR counts as white space, so a word stops before the frame's final CR.
    static bool istLeer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

    std::string_view s_;
    std::size_t pos_ = 0;
    int items_ = 0;
    bool ok_ = true;
};

// Example: address '1' with 'I', 'D', 'R' gives "#1IDR" followed by CR.
std::string sechsBytes(char address, char a, char b, char c) { return {'#', address, a, b, c, kCR}; }

// Writes upper-case digits, most significant first. Bits above digits*4 are dropped, so 0x1234
// with 2 digits gives "34".
void hexAnhaengen(std::string &s, unsigned value, int digits) {
    static const char kZiffern[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i)
        s.push_back(kZiffern[(value >> (4 * i)) & 0xF]);
}

// Channel texts "e1".."e4" / "a1".."a4": the digit, or 0.
char kanal(const char *text, char letter) {
    // The text must be exactly two characters long: "e3" gives '3', while "e5", "e" and "e12" give
    // 0.
    if (!text || text[0] != letter || text[1] < '1' || text[1] > '4' || text[2] != '\0')
        return 0;
    return text[1];
}

} // namespace

int QELVRX2_Open(int port, int baudRate) {
    // Only these four rates are accepted, and the port number must lie in the registry's range
    // before anything is opened.
    if (baudRate != 4800 && baudRate != 9600 && baudRate != 19200 && baudRate != 38400)
        return -125001;
    if (port < device::kMinPort || port > device::kMaxPort)
        return -100002;
    if (device::registry::OpenComConfig(port, device::registry::portName(port), baudRate, 1, 7, 1, 512, 512) != 0) {
        // The code stays what callers know; the device and the reason go with it.
        QEL_FehlerdetailSetzen(-100003, device::registry::openErrorText(port));
        return -100003;
    }
    return 0;
}

// Any nonzero registry result becomes one fixed code; the same holds for setting the time-out
// below.
int QELVRX2_Close(int port) { return device::registry::CloseCom(port) != 0 ? -103004 : 0; }

int QELVRX2_Timeout(int port, double seconds) {
    return device::registry::SetComTime(port, seconds) != 0 ? -111005 : 0;
}

int FlushInOut(int port) {
    // Input is flushed before output, and each queue has its own code.
    if (device::registry::FlushInQ(port) != 0)
        return -124148;
    if (device::registry::FlushOutQ(port) != 0)
        return -123149;
    return 0;
}

// -1 marks any byte that is not a hex digit; callers map it to their own reply error.
int Hexchar2Int(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int QELVRX2_IDLesen(int port, char address, char *identification) {
    if (!adresseGueltig(address, false))
        return -400006;
    std::string reply;
    const Codes c{0, -101008, -114009, -402010, -405011, -403012, -404013, -404014};
    // The reply holds at most 29 bytes: '#', the address, an identification of up to 26
    // characters, and CR.
    if (int r = austausch(port, sechsBytes(address, 'I', 'D', 'R'), false, c, &reply, 29); r != 0)
        return r;
    char raute = 0, adr = 0, ende = 0;
    std::string id;
    Scanner s(reply);
    s.zeichen(raute).zeichen(adr).wort(id).zeichen(ende);
    // wort stops at white space, so an identification containing a space leaves that space for
    // ende and fails. The length check limits the copy below to at most 27 bytes, the text plus
    // its terminating zero.
    if (s.items() != 4 || raute != '#' || adr != address || ende != kCR || id.size() > 26)
        return -404015;
    if (identification)
        std::memcpy(identification, id.c_str(), id.size() + 1);
    return 0;
}

int QELVRX2_DeviceFunction(int port, char address, const char *command) {
    if (!adresseGueltig(address, true))
        return -400034;
    char nummer = 0;
    // Only the exact words "start" and "stopp" are known. They select function digit 1 or 2, so
    // address '1' with "start" sends "#1DF1" followed by CR.
    if (command && std::strcmp(command, "start") == 0)
        nummer = '1';
    else if (command && std::strcmp(command, "stopp") == 0)
        nummer = '2';
    else
        return -401035;
    const Codes c{0, -101037, -101038, -402039, -405040, -403041, -404042, 0};
    // When sent to '&', no acknowledgement is read, and the result is 0 once the frame has
    // drained.
    return austausch(port, sechsBytes(address, 'D', 'F', nummer), address == kSammeladresse, c);
}

int QELVRX2_EingangLesen(int port, char address, const char *channel, double *value) {
    if (!adresseGueltig(address, false))
        return -400043;
    const char n = kanal(channel, 'e');
    if (!n)
        return -401044;
    std::string reply;
    const Codes c{-112046, -101047, -114048, -402049, -405050, -403051, -404052, -404053};
    // The reply repeats the request letters before the value, as "#" a "V" n "R" number CR, in at
    // most 14 bytes.
    if (int r = austausch(port, sechsBytes(address, 'V', n, 'R'), false, c, &reply, 14); r != 0)
        return r;
    char raute = 0, adr = 0, v = 0, nr = 0, rr = 0, ende = 0;
    double zahl = 0.0;
    Scanner s(reply);
    s.zeichen(raute).zeichen(adr).zeichen(v).zeichen(nr).zeichen(rr).zahl(zahl).zeichen(ende);
    if (s.items() != 7 || raute != '#' || adr != address || v != 'V' || nr != n || rr != 'R' || ende != kCR)
        return -404054;
    if (value)
        *value = zahl;
    return 0;
}

int QELVRX2_AusgangSchreiben(int port, char address, const char *channel, double value) {
    if (!adresseGueltig(address, true))
        return -400055;
    const char n = kanal(channel, 'a');
    if (!n)
        return -401060;
    // The negated comparison also refuses NaN. The code depends on the channel: -500056 for a1
    // through -500059 for a4.
    if (!(value >= 0.0 && value <= 10.0))
        return -500056 - (n - '1');
    if (value == 0.0)
        value = 0.0; // never send "-0.000"
    char zahl[32];
    // Fixed notation with three decimals turns 2.5 into "2.500", so address '1', channel a2 sends
    // "#1V2W2.500" followed by CR.
    const auto res = std::to_chars(zahl, zahl + sizeof zahl, value, std::chars_format::fixed, 3);
    std::string frame{'#', address, 'V', n, 'W'};
    frame.append(zahl, res.ptr);
    frame.push_back(kCR);
    const Codes c{-112062, -101063, -101064, -402065, -405066, -403067, -404068, 0};
    return austausch(port, frame, address == kSammeladresse, c);
}

namespace {

// Status and mode replies: "#" a L1 L2 "R" "$" hh CR.
struct RegisterAntwort {
    int items = 0;
    char raute = 0, adr = 0, l1 = 0, l2 = 0, r = 0, dollar = 0, ende = 0;
    int wert = 0;
};

// Eight items are expected, seven characters and one two-digit hex value; for example "#1S2R$3F"
// followed by CR gives wert 63.
RegisterAntwort registerScan(const std::string &reply) {
    RegisterAntwort a;
    Scanner s(reply);
    s.zeichen(a.raute).zeichen(a.adr).zeichen(a.l1).zeichen(a.l2).zeichen(a.r).zeichen(a.dollar).hex(2, a.wert).zeichen(
        a.ende);
    a.items = s.items();
    return a;
}

} // namespace

int QELVRX2_StatusLesen(int port, char address, int reg, int *value) {
    if (!adresseGueltig(address, false))
        return -400135;
    if (reg != 1 && reg != 2)
        return -401136;
    const char r = static_cast<char>('0' + reg);
    std::string reply;
    const Codes c{0, -101138, -114139, -402140, -405141, -403142, -404143, -404144};
    if (int e = austausch(port, sechsBytes(address, 'S', r, 'R'), false, c, &reply, 14); e != 0)
        return e;
    const RegisterAntwort a = registerScan(reply);
    if (a.items != 8 || a.raute != '#' || a.adr != address || a.l1 != 'S' || a.r != 'R' || a.dollar != '$' ||
        a.ende != kCR)
        return -404145;
    // A reply for the other register is reported separately from a malformed one, with one code
    // per requested register.
    if (a.l2 != r)
        return reg == 1 ? -404146 : -404147;
    if (value)
        *value = a.wert;
    return 0;
}

int QELVRX2_ModusLesen(int port, char address, int *value) {
    if (!adresseGueltig(address, false))
        return -400150;
    std::string reply;
    const Codes c{0, -101152, -114153, -402154, -405155, -403156, -404157, -404158};
    if (int e = austausch(port, sechsBytes(address, 'M', '1', 'R'), false, c, &reply, 14); e != 0)
        return e;
    const RegisterAntwort a = registerScan(reply);
    if (a.items != 8 || a.raute != '#' || a.adr != address || a.l1 != 'M' || a.l2 != '1' || a.r != 'R' ||
        a.dollar != '$' || a.ende != kCR)
        return -404159;
    if (value)
        *value = a.wert;
    return 0;
}

int QELVRX2_ModusSchreiben(int port, char address, int set, unsigned mask) {
    if (!adresseGueltig(address, true))
        return -400160;
    // set chooses 'S' or 'C', and only the low 8 bits of mask are sent; set 0 with mask 0x06 to
    // box '1' gives "#1M1C06" followed by CR.
    std::string frame{'#', address, 'M', '1', set ? 'S' : 'C'};
    hexAnhaengen(frame, mask & 0xFFu, 2);
    frame.push_back(kCR);
    const Codes c{-112162, -101163, -101164, -402165, -405166, -403167, -404168, 0};
    return austausch(port, frame, address == kSammeladresse, c);
}

namespace {

// "#" a "BD" R|W t ssss nnnn: the memory frames' common header. A count of
// 65536 does not fit its field and travels as 0000 (modulo 65536).
std::string speicherKopf(char address, char richtung, int memoryType, int startAddress, int byteCount) {
    // Example: address '1', direction 'R', type 4, start 64 and count 64 give the 14 characters
    // "#1BDR400400040".
    std::string s{'#', address, 'B', 'D', richtung, static_cast<char>('0' + memoryType)};
    hexAnhaengen(s, static_cast<unsigned>(startAddress), 4);
    hexAnhaengen(s, static_cast<unsigned>(byteCount) & 0xFFFFu, 4);
    return s;
}

} // namespace

int QELVRX2_SpeicherLesen(int port, char address, int memoryType, int startAddress, int byteCount,
                          std::uint8_t *buffer) {
    if (!adresseGueltig(address, false))
        return -400092;
    if (startAddress < 0 || startAddress > 65535)
        return -894093;
    if (byteCount < 1 || byteCount > 65536)
        return -895094;
    if (memoryType != kSpeichertyp)
        return -896095;
    std::string frame = speicherKopf(address, 'R', memoryType, startAddress, byteCount);
    frame.push_back(kCR);

    const Codes c{0, -101097, -114098, -402099, -405100, -403101, -404102, -404104};
    if (int e = senden(port, frame, false, true, c); e != 0)
        return e;
    // The receive buffer is taken only once the box has acknowledged.
    const std::size_t laenge = 2 * static_cast<std::size_t>(byteCount) + 19;
    std::string reply;
    try {
        reply.reserve(laenge + 1);
    } catch (const std::bad_alloc &) {
        return -600103;
    }
    // The expected length is 14 header characters, 2 per data byte, 4 checksum digits and CR, so
    // 64 bytes give 147.
    if (int e = antwortLesen(port, c, reply, laenge); e != 0)
        return e;
    // The reply must end in CR and reach the expected length; a frame that ended early at a CR
    // fails the second check.
    if (reply.empty() || reply.back() != kCR)
        return -404105;
    if (reply.size() < laenge)
        return -404106;

    char raute = 0, adr = 0, b = 0, d = 0, r = 0;
    int typ = -1, start = -1, anzahl = -1;
    Scanner s(reply);
    s.zeichen(raute).zeichen(adr).zeichen(b).zeichen(d).zeichen(r).ziffer(typ).hex(4, start).hex(4, anzahl);
    // The count field echoes byteCount modulo 65536, so a 65536-byte read expects 0000.
    if (s.items() != 8 || raute != '#' || adr != address || b != 'B' || d != 'D' || r != 'R' || typ != memoryType ||
        start != startAddress || anzahl != (byteCount & 0xFFFF))
        return -404107;

    // The sum starts at 1 and adds every data byte, and its low 16 bits must equal the four hex
    // digits after the data. Example: bytes 0x12 and 0x34 give 1 + 0x12 + 0x34 = 0x47, sent as
    // "0047".
    unsigned summe = 1;
    for (int k = 0; k < byteCount; ++k) {
        const int hi = Hexchar2Int(reply[14 + 2 * static_cast<std::size_t>(k)]);
        if (hi < 0)
            return -404108;
        const int lo = Hexchar2Int(reply[15 + 2 * static_cast<std::size_t>(k)]);
        if (lo < 0)
            return -404109;
        const int byte = hi * 16 + lo;
        // With a null buffer the bytes are still checked and summed, so the call verifies the
        // frame without keeping the data.
        if (buffer)
            buffer[k] = static_cast<std::uint8_t>(byte);
        summe += static_cast<unsigned>(byte);
    }
    const std::size_t p = 14 + 2 * static_cast<std::size_t>(byteCount);
    unsigned gesendet = 0;
    for (int i = 0; i < 4; ++i) {
        const int z = Hexchar2Int(reply[p + i]);
        // Each of the four checksum digits has its own code, -404110 to -404113.
        if (z < 0)
            return -404110 - i;
        gesendet = gesendet * 16 + static_cast<unsigned>(z);
    }
    if (gesendet != (summe & 0xFFFFu))
        return -406114;
    return 0;
}

int QELVRX2_SpeicherSchreiben(int port, char address, int memoryType, int startAddress, int byteCount,
                              const std::uint8_t *buffer) {
    if (!adresseGueltig(address, true))
        return -400118;
    if (startAddress < 0 || startAddress > 65535)
        return -894119;
    // A single write frame carries at most 64 bytes, and longer ranges go through
    // SpeicherSchreibenBereich. Zero bytes are allowed, which sends checksum 0001.
    if (byteCount < 0 || byteCount > 64)
        return -895120;
    if (memoryType != kSpeichertyp)
        return -896121;
    std::string frame = speicherKopf(address, 'W', memoryType, startAddress, byteCount);
    // The sum is the same as for reading: 1 plus every byte, with the low 16 bits sent as four hex
    // digits after the data and before CR.
    unsigned summe = 1;
    for (int k = 0; k < byteCount; ++k) {
        hexAnhaengen(frame, buffer[k], 2);
        summe += buffer[k];
    }
    hexAnhaengen(frame, summe & 0xFFFFu, 4);
    frame.push_back(kCR);
    const Codes c{0, -101125, -101126, -402127, -405128, -403129, -404130, 0};
    return austausch(port, frame, address == kSammeladresse, c);
}

int QELVRX2_ParameterSchreiben(int, char, const char *, double) { return 0; }

int QELVRX2_ParameterLesen(int, char, const char *, double *) { return 0; }

int QELTLP1_KurveSchreiben(int port, char address, int valueCount, int firstWord, int secondWord, const int *values) {
    if (!adresseGueltig(address, true))
        return -400131;
    // Values missing altogether count as a count the caller cannot supply.
    if (valueCount < 0 || valueCount > 65536 || (valueCount > 0 && !values))
        return -500132;
    if (firstWord < 0 || firstWord > 65536)
        return -500133;
    if (secondWord < 0 || secondWord > 65536)
        return -500134;

    std::vector<std::uint8_t> bild;
    try {
        // The image is 32 header bytes followed by two bytes per value, so 2 values make 36 bytes,
        // all zero until filled.
        bild.assign(2 * static_cast<std::size_t>(valueCount) + 32, 0);
    } catch (const std::bad_alloc &) {
        return -600169;
    }
    // Stores v big-endian at at and at+1, keeping only its low 16 bits, so a count or word of
    // 65536 is stored as 0000.
    auto wort = [&bild](std::size_t at, unsigned v) {
        bild[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        bild[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
    };
    wort(2, static_cast<unsigned>(valueCount));
    wort(6, static_cast<unsigned>(firstWord));
    wort(8, static_cast<unsigned>(secondWord));
    // Each value keeps only its low 12 bits, so 0xFFFF is stored as 0x0FFF.
    for (int k = 0; k < valueCount; ++k)
        wort(32 + 2 * static_cast<std::size_t>(k), static_cast<unsigned>(values[k]) & 0x0FFF);
    // The checksum starts at 1 and covers bytes 2 to the end, everything except itself. It goes
    // into bytes 0 and 1, which are written last.
    unsigned summe = 1;
    for (std::size_t i = 2; i < bild.size(); ++i)
        summe += bild[i];
    wort(0, summe);
    // The image is written from box address 0 in 64-byte aligned chunks without a progress
    // callback, and the first failing chunk's code is returned.
    return device::SpeicherSchreibenBereich(port, address, 0, bild.data(), static_cast<int>(bild.size()));
}

int QELTLP1_BaudrateSchreiben(int port, int address, int baudRate) {
    // These commands take the address as a number from 1 to 9, and 9 acts as the group address
    // here: its frames read no acknowledgement.
    if (address < 1 || address > 9)
        return -400016;
    if (baudRate != 4800 && baudRate != 9600 && baudRate != 19200 && baudRate != 38400)
        return -125017;
    // Example: box 1 at 19200 sends "#1BRW19200" followed by CR, with the rate written in decimal.
    const std::string frame = "#" + std::to_string(address) + "BRW" + std::to_string(baudRate) + kCR;
    const Codes c{0, -101019, -101020, -402021, -405022, -403023, -404024, 0};
    return austausch(port, frame, address == 9, c);
}

int QELTLP1_AdresseSchreiben(int port, int address, int newAddress) {
    if (address < 1 || address > 9)
        return -400025;
    // New addresses are limited to 0..8, so 9 cannot be assigned.
    if (newAddress < 0 || newAddress > 8)
        return -401026;
    // Example: moving box 3 to address 5 sends "#3DAW5" followed by CR.
    const std::string frame = "#" + std::to_string(address) + "DAW" + std::to_string(newAddress) + kCR;
    const Codes c{0, -101028, -101029, -402030, -405031, -403032, -404033, 0};
    return austausch(port, frame, address == 9, c);
}
