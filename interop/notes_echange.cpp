// Notes on one line.
#include "interop/notes_echange.h"

// Notes before `depuis` are never looked at, and notes without a line break are left untouched.
void notes_sur_une_ligne(std::vector<std::string>& notes, std::size_t depuis) {
    for (std::size_t i = depuis; i < notes.size(); ++i) {
        std::string& n = notes[i];
        if (n.find_first_of("\r\n") == std::string::npos) continue;
        std::string s;
        for (char c : n) s += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
        n = std::move(s);
    }
}
