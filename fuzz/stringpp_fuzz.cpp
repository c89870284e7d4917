// The string helpers on arbitrary bytes: none may read outside its string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/Stringpp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first three bytes pick the separator and two positions.
    if (size < 3) return 0;
    const char sep = static_cast<char>(data[0]);
    // Read as signed char, so positions run from -128 to 127 and negative ones are tried too.
    const int a = static_cast<signed char>(data[1]);
    const int b = static_cast<signed char>(data[2]);
    const std::string s(reinterpret_cast<const char*>(data) + 3, size - 3);

    char* copy = Stoa(s);
    delete[] copy;
    (void)Stoi(s);
    (void)char_occurences(s, sep);
    (void)checkuint(s);
    (void)my_after(s, a);
    (void)my_before(s, a);
    (void)my_at(s, a, b);
    (void)extract_filename_name(s);
    (void)supress_filename_extension(s);
    (void)substitute_char(s, sep, s.substr(0, 3));
    (void)cancel_begin_end_spaces(s);

    // Tokenizing must always make progress and end.
    std::string rest = s;
    for (std::size_t guard = 0; !rest.empty(); ++guard) {
        // Every pass shortens rest, so more than s.size() + 1 passes means one made no progress.
        if (guard > s.size() + 1) __builtin_trap();
        std::string next;
        (void)next_Stringtoken(rest, sep, &next);
        // The remainder must be strictly shorter, e.g. from "a,b" at most two characters may be
        // left.
        if (next.size() >= rest.size()) __builtin_trap();
        rest = next;
    }
    return 0;
}
