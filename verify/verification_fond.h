// An exploration run on a thread of its own, so that a window can show its
// progress, cancel it and read its report while staying responsive. The
// compiled chart is handed over whole: the exploring thread never touches
// anything the caller still uses.
#ifndef KVQ_VERIFY_VERIFICATION_FOND_H
#define KVQ_VERIFY_VERIFICATION_FOND_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sim/grafcet_jouable.h"
#include "verify/exploration.h"

class verification_fond {
public:
    // Starts exploring `grafcet` (compiled with its assertions, whose texts
    // are `assertions`), with at most `max_etats` states. With `annulee`,
    // the exploration is cancelled before it starts.
    verification_fond(std::unique_ptr<grafcet_jouable> grafcet, std::vector<std::string> assertions,
                      std::uint64_t max_etats, bool annulee = false);
    // Cancels the exploration and waits for its thread.
    ~verification_fond();
    verification_fond(const verification_fond&) = delete;
    verification_fond& operator=(const verification_fond&) = delete;

    // The exploration stops within a state's instants; finie() then
    // becomes true with an ANNULEE result.
    void annuler() { annulation_.store(true, std::memory_order_relaxed); }
    bool finie() const { return finie_.load(std::memory_order_acquire); }
    // Waits until the exploration is over.
    void attendre();

    // States found and explored so far, as last reported.
    std::uint64_t etats_trouves() const { return trouves_.load(std::memory_order_relaxed); }
    std::uint64_t etats_explores() const { return explores_.load(std::memory_order_relaxed); }

    // Once finie(): what the exploration found, and its report, one line per
    // property as kvq-tool verify writes it, followed, when the exploration
    // did not end, by a line that says why nothing else is proved.
    const resultat_exploration& resultat() const { return resultat_; }
    // Why the exploration failed (it ran out of memory), with an ANNULEE
    // result; empty when it did not.
    const std::string& echec() const { return echec_; }
    std::vector<std::string> lignes() const;

    const grafcet_jouable& grafcet() const { return *grafcet_; }
    const std::vector<std::string>& assertions() const { return assertions_; }
    std::uint64_t max_etats() const { return max_etats_; }

private:
    std::unique_ptr<grafcet_jouable> grafcet_;
    std::vector<std::string> assertions_;
    std::uint64_t max_etats_;
    std::atomic<bool> annulation_{false};
    std::atomic<bool> finie_{false};
    std::atomic<std::uint64_t> trouves_{0};
    std::atomic<std::uint64_t> explores_{0};
    resultat_exploration resultat_;
    std::string echec_;
    std::thread fil_;
};

#endif
