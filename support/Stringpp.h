// String helpers on 8-bit byte strings; positions are 0-based.
#ifndef KVQ_SUPPORT_STRINGPP_H
#define KVQ_SUPPORT_STRINGPP_H

#include <cstddef>
#include <string>

// New NUL-terminated copy of s; release it with delete[].
char* Stoa(const std::string& s);
// Decimal text to int, without validation, in wrapping 32-bit arithmetic.
int Stoi(std::string s);
std::string unslong2S(unsigned long n);
int char_occurences(const std::string& s, char c);
// 1 for the characters of a name: ASCII letters and digits, '_', '.', ',', '@'.
int est_lc(char c);
// 1 when s is non-empty and made of ASCII digits alone.
int checkuint(const std::string& s);
std::string my_after(const std::string& s, int from);
std::string my_before(std::string s, int n);
std::string my_at(const std::string& s, int from, int to);
// Next token of a boolean expression; *rest receives what follows it.
std::string next_Stringtoken(std::string s, char sep, std::string* rest);
// The cutting rule of next_Stringtoken, by position: the next token of s read
// from `from` is s[start, end), and what follows it begins at `end`
// (s.size() when nothing is left, and start == end for an empty token).
struct token_bounds {
    std::size_t start;
    std::size_t end;
};
token_bounds next_token_bounds(const std::string& s, std::size_t from, char sep);
std::string extract_filename_name(const std::string& path);
std::string supress_filename_extension(const std::string& path);
std::string substitute_char(const std::string& s, char c, const std::string& r);
// s without leading and trailing blanks (' ' only).
std::string cancel_begin_end_spaces(const std::string& s);

#endif
