/*
 * Turns note bodies and texts into hex digit strings and back, optionally scrambling each byte
 * with the four bytes of a key and its position, and builds the checks that tie a written value to
 * its key or to its usual key. Bodies go through EncodeStoredBody and DecodeBody, cut to what
 * StoredBody keeps and ended at the first zero byte on reading. Added keys go through
 * EncodeExactBytes and DecodeExactBytes whole, with strict digit checks. ExactKeyValue and
 * ParseExactKeyValue attach and split the "-" check made by UsualKeyCheck. KeyCheckOf,
 * KeyCheckFits and BodyFitsKey decide whether a scrambled section belongs to a given key.
 */
#include "data/TextProtect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "data/CodePage.h"
#include "data/Trace.h"

namespace {

// The key's bytes, lowest first: key 0x04030201 gives k = {1, 2, 3, 4}, and byte i of a text uses
// k[i % 4].
struct KeyBytes {
    unsigned char k[4];
    explicit KeyBytes(std::uint32_t key) {
        for (int i = 0; i < 4; ++i) k[i] = static_cast<unsigned char>(key >> (8 * i));
    }
};

// Each hex digit of either case maps to its value; any other character maps to 0, so a caller that
// must reject such characters checks them first, as DecodeExactBytes does.
struct DigitTable {
    unsigned char value[256] = {};
    constexpr DigitTable() {
        for (int c = '0'; c <= '9'; ++c) value[c] = static_cast<unsigned char>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) value[c] = static_cast<unsigned char>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) value[c] = static_cast<unsigned char>(c - 'A' + 10);
    }
};
constexpr DigitTable kDigits;

// Two lower-case digits per byte value ("%2.2x").
struct HexPairs {
    char pair[256][2] = {};
    constexpr HexPairs() {
        constexpr char digits[] = "0123456789abcdef";
        for (int b = 0; b < 256; ++b) {
            pair[b][0] = digits[b >> 4];
            pair[b][1] = digits[b & 15];
        }
    }
};
constexpr HexPairs kHexPairs;

}  // namespace

// Byte i grows by k[i % 4] plus i, modulo 256: byte 0x41 at i = 5 with k[1] = 2 becomes 0x41 + 2 +
// 5 = 0x48. Unscramble subtracts the same amounts, so with the same key the two undo each other.
void Scramble(std::string& bytes, std::uint32_t key) {
    const KeyBytes k(key);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) + k.k[i % 4] + i);
    }
}

void Unscramble(std::string& bytes, std::uint32_t key) {
    const KeyBytes k(key);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) - k.k[i % 4] - i);
    }
}

// Only the part StoredBody keeps is encoded, two digits per byte, so the result always has even
// length.
std::string EncodeBody(std::string_view body, int format, std::uint32_t key) {
    const std::string_view stored = StoredBody(body);
    std::string digits(stored.size() * 2, '\0');
    EncodeStoredBody(digits.data(), stored, format, key);
    return digits;
}

std::string_view StoredBody(std::string_view body) { return body.substr(0, CodePageFitLength(body, kMaxBodyBytes)); }

// Bytes that are valid UTF-8 are taken as the text itself; any others are converted from the code
// page.
std::string TextOfExactBytes(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : TextOfCodePage(bytes);
}

// `out` must have room for 2 * stored.size() characters; nothing is added after them, which lets
// the writer fill its file buffer in place.
void EncodeStoredBody(char* out, std::string_view stored, int format, std::uint32_t key) {
    const std::size_t n = stored.size();
    Trace("strlen=%d\n", static_cast<int>(n));
    Trace("byte len = %d\n", static_cast<int>(n));
    // Each byte, scrambled for format 1, becomes its two digits.
    const KeyBytes k(key);
    const bool scrambled = format == kTextScrambled;
    for (std::size_t i = 0; i < n; ++i) {
        auto b = static_cast<unsigned char>(stored[i]);
        if (scrambled) b = static_cast<unsigned char>(b + k.k[i % 4] + i);
        std::memcpy(out + 2 * i, kHexPairs.pair[b], 2);
    }
}

std::string DecodeBody(std::string_view digits, int format, std::uint32_t key) {
    if (digits.size() % 2 != 0) {
        Trace("受信データの文字数が奇数です\n");
        return std::string();
    }
    // Digit strings longer than 2 * kMaxBodyBytes are cut to that many bytes.
    const std::size_t n = std::min(digits.size() / 2, kMaxBodyBytes);
    // The bytes are unscrambled as they are decoded; the body ends at the
    // first byte that is zero after unscrambling.
    const KeyBytes k(key);
    const bool scrambled = format == kTextScrambled;
    std::string bytes(n, '\0');
    std::size_t i = 0;
    for (; i < n; ++i) {
        const unsigned char hi = kDigits.value[static_cast<unsigned char>(digits[2 * i])];
        const unsigned char lo = kDigits.value[static_cast<unsigned char>(digits[2 * i + 1])];
        auto b = static_cast<unsigned char>((hi << 4) | lo);
        if (scrambled) b = static_cast<unsigned char>(b - k.k[i % 4] - i);
        // The test comes after unscrambling: in format 1 a pair other than "00" can still end the
        // body when its unscrambled value is 0, and the bytes after it are dropped.
        if (b == 0) break;
        bytes[i] = static_cast<char>(b);
    }
    bytes.resize(i);
    return bytes;
}

std::string EncodeExactBytes(std::string_view bytes, int format, std::uint32_t key) {
    std::string digits(bytes.size() * 2, '\0');
    const KeyBytes k(key);
    const bool scrambled = format == kTextScrambled;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (scrambled) b = static_cast<unsigned char>(b + k.k[i % 4] + i);
        std::memcpy(digits.data() + 2 * i, kHexPairs.pair[b], 2);
    }
    return digits;
}

// Unlike DecodeBody, every pair must be two hex digits, a zero byte does not end the result and
// there is no length cap; on failure `*out` keeps its old value.
bool DecodeExactBytes(std::string_view digits, int format, std::uint32_t key, std::string* out) {
    if (digits.size() % 2 != 0) return false;
    auto isDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    const KeyBytes k(key);
    const bool scrambled = format == kTextScrambled;
    std::string bytes(digits.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char h = digits[2 * i];
        const char l = digits[2 * i + 1];
        if (!isDigit(h) || !isDigit(l)) return false;
        auto b = static_cast<unsigned char>((kDigits.value[static_cast<unsigned char>(h)] << 4) |
                                            kDigits.value[static_cast<unsigned char>(l)]);
        if (scrambled) b = static_cast<unsigned char>(b - k.k[i % 4] - i);
        bytes[i] = static_cast<char>(b);
    }
    *out = std::move(bytes);
    return true;
}

std::uint32_t UsualKeyCheck(std::string_view usualAsRead) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : usualAsRead) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Always eight lower-case digits, from the hash of the prefix followed by the key's four bytes,
// lowest first.
std::string KeyCheckOf(std::uint32_t key) {
    // The key's bytes after a fixed prefix, so that the check is not the
    // check of any text a section holds.
    std::string bytes = "PinvaneKey";
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(key >> (8 * i)));
    char check[16];
    std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(UsualKeyCheck(bytes)));
    return check;
}

// Upper-case letters of the stored check are folded, so "00AB12CD" fits a computed "00ab12cd"; any
// other difference, or a length other than eight, fails.
bool KeyCheckFits(std::string_view check, std::uint32_t key) {
    const std::string fits = KeyCheckOf(key);
    return check.size() == fits.size() && std::equal(check.begin(), check.end(), fits.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'F' ? a - 'A' + 'a' : a) == b;
           });
}

// Accepts the key only when the unscrambled bytes read as code-page text: control bytes other than
// tab, CR and LF fail, as do 0x7F, 0x80, 0xA0 and bytes from 0xFD, and a lead byte in 0x81 to 0x9F
// or 0xE0 to 0xFC needs a trail byte in 0x40 to 0xFC other than 0x7F.
bool BodyFitsKey(std::string_view digits, std::uint32_t key) {
    std::string bytes;
    if (!DecodeExactBytes(digits, kTextScrambled, key, &bytes)) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20) {
            if (c != '\t' && c != '\r' && c != '\n') return false;
        } else if (c == 0x7F || c == 0x80 || c == 0xA0 || c >= 0xFD) {
            return false;
        } else if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            // A lead byte: a trail byte must follow.
            if (++i == bytes.size()) return false;
            const unsigned char t = static_cast<unsigned char>(bytes[i]);
            if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
        }
    }
    return true;
}

// The result is the encoded bytes, then "-" and the usual key's check as eight lower-case digits;
// hex digits never contain "-", so ParseExactKeyValue finds the split.
std::string ExactKeyValue(std::string_view exactBytes, std::string_view usualAsRead, int format, std::uint32_t key) {
    char check[16];
    std::snprintf(check, sizeof check, "-%08x", static_cast<unsigned>(UsualKeyCheck(usualAsRead)));
    return EncodeExactBytes(exactBytes, format, key) + check;
}

// The value splits at its first "-", and what follows must be exactly eight lower-case hex digits;
// a value without "-" is decoded whole with `*hasCheck` false.
bool ParseExactKeyValue(std::string_view value, int format, std::uint32_t key, std::string* exactBytes,
                        bool* hasCheck, std::uint32_t* check) {
    *hasCheck = false;
    const std::size_t dash = value.find('-');
    if (dash != std::string_view::npos) {
        const std::string_view digits = value.substr(dash + 1);
        if (digits.size() != 8) return false;
        std::uint32_t v = 0;
        for (char c : digits) {
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0) return false;
            v = v << 4 | static_cast<std::uint32_t>(d);
        }
        *hasCheck = true;
        *check = v;
        value = value.substr(0, dash);
    }
    return DecodeExactBytes(value, format, key, exactBytes);
}
