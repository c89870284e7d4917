// The step numbers of a chart, for the step variables of its expressions.
#include "check/step_number_set.h"

#include <algorithm>

step_number_set::step_number_set(const tpen_fichier& chart)
    : others_(0, nom_etape_at{&chart}) {
    const int n = std::max(
        0, table_size(chart.table_etapes));
    // The bits stay a few times the number of steps at most.
    bound_ = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(8 * static_cast<std::uint64_t>(n) + 1024, 1000000000));
    for (int i = 0; i < n; ++i) {
        const std::string_view text = chart.table_etapes[i].nom_etape;
        std::uint32_t v = 0;
        if (plain_number(text, v) && v < bound_) {
            if (v >= plain_.size()) plain_.resize(v + 1);
            plain_[v] = true;
        } else {
            others_.insert(text, i);
        }
    }
}

bool step_number_set::contains(std::string_view text) const {
    std::uint32_t v = 0;
    if (plain_number(text, v) && v < bound_) return v < plain_.size() && plain_[v];
    return others_.find(text) >= 0;
}

bool step_number_set::plain_number(std::string_view text, std::uint32_t& value) {
    if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) return false;
    std::uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<std::uint32_t>(c - '0');
    }
    value = v;
    return true;
}
