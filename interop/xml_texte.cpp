// Escaping of chart texts for XML.
#include "interop/xml_texte.h"

#include <cstddef>

namespace {

// Appends code point c as UTF-8 of one to three bytes; for example, the Latin-1 byte 0xE9 becomes
// C3 A9.
void utf8(std::string& out, unsigned long c) {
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

// Length of the valid UTF-8 sequence of an XML character at i, 0 when the
// bytes there are not one.
std::size_t sequence_utf8(const std::string& s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n = 0;
    unsigned long v = 0;
    // Lead bytes C0 and C1 could only start overlong forms, and F5 and above would go past
    // U+10FFFF, so all of them are rejected here.
    if (c >= 0xC2 && c <= 0xDF) { n = 2; v = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; v = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; v = c & 0x07; }
    else return 0;
    // A sequence cut off by the end of the text is not valid.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        v = (v << 6) | (b(i + k) & 0x3F);
    }
    // A value that would fit in fewer bytes is an overlong form and is rejected.
    const bool trop_long = (n == 3 && v < 0x800) || (n == 4 && v < 0x10000);
    // Surrogates and U+FFFE/U+FFFF are not XML characters, so they are rejected too.
    const bool interdit = (v >= 0xD800 && v <= 0xDFFF) || v == 0xFFFE || v == 0xFFFF || v > 0x10FFFF;
    return trop_long || interdit ? 0 : n;
}

std::string echappe(const std::string& s, bool attribut) {
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t n = sequence_utf8(s, i);
            if (n) out.append(s, i, n);
            else utf8(out, c);
            i += n ? n : 1;
            continue;
        }
        ++i;
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += attribut ? "&quot;" : "\""; break;
            // A carriage return is written as a reference in both modes, so that XML line-end
            // normalisation does not drop it.
            case '\r': out += "&#13;"; break;
            case '\t': out += attribut ? "&#9;" : "\t"; break;
            case '\n': out += attribut ? "&#10;" : "\n"; break;
            default:
                // Any other control byte below 0x20 becomes U+FFFD.
                if (c < 0x20) utf8(out, 0xFFFD);
                else out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::string xml_contenu(const std::string& texte) { return echappe(texte, false); }
std::string xml_attribut(const std::string& texte) { return echappe(texte, true); }
