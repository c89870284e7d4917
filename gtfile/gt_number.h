// The value of a NUMBER token: an optional '-' and decimal digits.
#ifndef KVQ_GTFILE_GT_NUMBER_H
#define KVQ_GTFILE_GT_NUMBER_H

#include <climits>

// Reads the `len` characters at `text` as a decimal int. False when the value
// does not fit a 32-bit signed int (leading zeros never overflow).
inline bool gt_number_value(const char* text, int len, int& value) {
    int i = 0;
    const bool negative = len > 0 && text[0] == '-';
    if (negative) i = 1;
    // Nine digits or fewer always fit: no check per digit.
    if (len - i <= 9) {
        int v = 0;
        for (; i < len; ++i) v = v * 10 + (text[i] - '0');
        value = negative ? -v : v;
        return true;
    }
    // Accumulated as a negative number so that INT_MIN fits.
    long long v = 0;
    for (; i < len; ++i) {
        v = v * 10 - (text[i] - '0');
        if (v < INT_MIN) return false;
    }
    if (!negative) {
        if (-v > INT_MAX) return false;
        v = -v;
    }
    value = static_cast<int>(v);
    return true;
}

#endif
