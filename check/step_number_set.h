// The step numbers of a chart, as texts, for the step variables of its
// expressions ("X12", "RE3", "FE7"). Numbers written the usual way (decimal
// digits without leading zeros) are kept as bits indexed by their value, so
// that a lookup reads a small array even for charts of 100,000 steps; other
// texts ("007", "-3", very large numbers) are kept in a flat index. The set
// refers to the chart's step texts: the chart must outlive it, unchanged.
#ifndef KVQ_CHECK_STEP_NUMBER_SET_H
#define KVQ_CHECK_STEP_NUMBER_SET_H

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/gt_norm.h"
#include "support/flat_index.h"

class step_number_set {
public:
    explicit step_number_set(const tpen_fichier& chart);
    // True when a step of the chart has `text` as its number.
    bool contains(std::string_view text) const;

private:
    // True when `text` is decimal digits without a leading zero, below 10^9.
    static bool plain_number(std::string_view text, std::uint32_t& value);

    struct nom_etape_at {
        const tpen_fichier* chart;
        std::string_view operator()(int k) const { return chart->table_etapes[k].nom_etape; }
    };

    std::uint32_t bound_;       // plain numbers below it are bits, the others texts
    std::vector<bool> plain_;   // bit v: a step numbered v
    kvq::flat_index<std::string_view, nom_etape_at> others_;
};

#endif
