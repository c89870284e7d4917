/*
 * Byte-string helpers for the rest of the program: number conversion, character tests, clamped
 * substrings, the tokenizer of boolean expressions, and path and blank trimming. next_Stringtoken
 * is next_token_bounds read from position 0, with the remainder cut at the token's end.
 */
#include "support/Stringpp.h"

#include <cstdint>
#include <cstring>

char* Stoa(const std::string& s) {
    char* a = new char[s.size() + 1];
    // Copying size()+1 bytes takes the NUL that c_str() ends with.
    std::memcpy(a, s.c_str(), s.size() + 1);
    return a;
}

int Stoi(std::string s) {
    if (s.empty()) return 0;
    // Unsigned arithmetic gives the wrapping of 32-bit ints without overflow.
    std::uint32_t value;
    std::uint32_t sign;
    // The '-' adds no digit; multiplying by the all-ones word negates in two's complement, so
    // "-12" builds 12 and returns -12.
    if (s[0] == '-') {
        sign = static_cast<std::uint32_t>(-1);
        value = 0;
    } else {
        sign = 1;
        // Characters are not checked: each adds its distance from '0', so "42" gives 4 then 42,
        // while a letter gives a large digit.
        value = static_cast<std::uint32_t>(static_cast<int>(s[0]) - '0');
    }
    for (std::size_t i = 1; i < s.size(); ++i)
        value = value * 10u + static_cast<std::uint32_t>(static_cast<int>(s[i]) - '0');
    return static_cast<std::int32_t>(value * sign);
}

std::string unslong2S(unsigned long n) { return std::to_string(n); }

int char_occurences(const std::string& s, char c) {
    int n = 0;
    for (char ch : s)
        if (ch == c) ++n;
    return n;
}

int est_lc(char c) {
    // The comma counts as a name character here.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return 1;
    return (c == '_' || c == '.' || c == ',' || c == '@') ? 1 : 0;
}

int checkuint(const std::string& s) {
    if (s.empty()) return 0;
    for (char c : s)
        if (c < '0' || c > '9') return 0;
    return 1;
}

std::string my_after(const std::string& s, int from) {
    if (from < 0) from = 0;
    if (static_cast<std::size_t>(from) >= s.size()) return std::string();
    return s.substr(static_cast<std::size_t>(from));
}

std::string my_before(std::string s, int n) {
    if (n <= 0 || s.empty()) return std::string();
    // substr clamps, so n beyond the size returns the whole string.
    return s.substr(0, static_cast<std::size_t>(n));
}

std::string my_at(const std::string& s, int from, int to) {
    if (from < 0) from = 0;
    // An end at or before the start gives an empty string; an end past the text is clamped by
    // substr.
    if (static_cast<std::size_t>(from) >= s.size() || to <= from) return std::string();
    return s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

token_bounds next_token_bounds(const std::string& s, std::size_t from, char sep) {
    const std::size_t n = s.size();
    if (from >= n) return {n, n};
    // Separators are skipped; a text of separators only gives its last one.
    std::size_t p = from;
    while (p < n && s[p] == sep) ++p;
    // When the first non-separator is the last character, or there is none, the last character
    // alone is the token, separator or not; from < n keeps n - 1 from wrapping.
    if (p >= n - 1) return {n - 1, n};
    const char c = s[p];
    std::size_t e = p + 1;
    // A character that is neither '-' nor a name character is a token of one character; '-'
    // followed by anything else than a digit or '.' is also alone.
    if (c == '-') {
        // A negative number: digits and full stops.
        while (e < n && s[e] != sep && ((s[e] >= '0' && s[e] <= '9') || s[e] == '.')) ++e;
    } else if (est_lc(c)) {
        while (e < n && s[e] != sep && est_lc(s[e])) ++e;
    }
    return {p, e};
}

std::string next_Stringtoken(std::string s, char sep, std::string* rest) {
    const token_bounds t = next_token_bounds(s, 0, sep);
    *rest = s.substr(t.end);
    return s.substr(t.start, t.end - t.start);
}

std::string extract_filename_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A path ending in '/' gives an empty name.
    if (slash == std::string::npos) return path;
    return path.substr(slash + 1);
}

std::string supress_filename_extension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = (slash == std::string::npos) ? 0 : slash + 1;
    std::size_t dot = std::string::npos;
    // The dot is searched for only after the last slash, so "dir.d/file" keeps its dot and
    // "dir/file.txt" gives "dir/file".
    for (std::size_t i = path.size(); i > start; --i) {
        if (path[i - 1] == '.') {
            dot = i - 1;
            break;
        }
    }
    if (dot == std::string::npos) return path;
    // A trailing dot is dropped: "a." gives "a".
    if (dot == path.size() - 1) return path.substr(0, dot);
    const char after = path[dot + 1];
    if (after == '/' || after == '\\') return path;
    // A name made of a dot and its extension alone, as ".x", gives an empty string.
    if (dot == 0) return std::string();
    // A doubled dot such as "a..b" leaves the path unchanged.
    if (path[dot - 1] == '.') return path;
    return path.substr(0, dot);
}

std::string substitute_char(const std::string& s, char c, const std::string& r) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        // An empty r deletes every c.
        if (ch == c)
            out += r;
        else
            out += ch;
    }
    return out;
}

std::string cancel_begin_end_spaces(const std::string& s) {
    // Only ' ' is trimmed, not tabs; a string of blanks alone gives an empty string.
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    const std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}
