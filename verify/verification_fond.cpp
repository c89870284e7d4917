// An exploration on a thread of its own.
#include "verify/verification_fond.h"

#include <new>
#include <utility>

#include "verify/rapport_verification.h"

verification_fond::verification_fond(std::unique_ptr<grafcet_jouable> grafcet,
                                     std::vector<std::string> assertions,
                                     std::uint64_t max_etats, bool annulee)
    : grafcet_(std::move(grafcet)), assertions_(std::move(assertions)), max_etats_(max_etats),
      annulation_(annulee) {
    // fil_ is declared last and the thread starts in the body, so every member it reads has
    // already been built.
    fil_ = std::thread([this] {
        parametres_exploration p;
        p.max_etats = max_etats_;
        p.annulation = &annulation_;
        // Runs on the exploring thread. Relaxed stores are enough because these counters are only
        // shown and never order other data.
        p.progression = [this](const progression_exploration& e) {
            trouves_.store(e.etats, std::memory_order_relaxed);
            explores_.store(e.explores, std::memory_order_relaxed);
        };
        // Running out of memory ends the exploration, never the program
        // and the charts open in it.
        try {
            resultat_ = explorer(*grafcet_, p);
        } catch (const std::bad_alloc&) {
            // The partial result is dropped. The result is marked ANNULEE and echec_ is filled in,
            // which lignes() reports ahead of any cancellation.
            resultat_ = resultat_exploration();
            resultat_.issue = resultat_exploration::ANNULEE;
            echec_ = "the exploration ran out of memory";
        }
        // Sets the found count from the final result, so etats_trouves() matches resultat() once
        // the run has ended.
        trouves_.store(resultat_.etats, std::memory_order_relaxed);
        // This release store pairs with finie()'s acquire load. resultat_ and echec_ may be read
        // only after finie() returns true.
        finie_.store(true, std::memory_order_release);
    });
}

verification_fond::~verification_fond() {
    // Cancelling first keeps the join from waiting for a full exploration.
    annuler();
    attendre();
}

void verification_fond::attendre() {
    // The joinable test lets attendre be called again, as the destructor does after an explicit
    // call.
    if (fil_.joinable()) fil_.join();
}

std::vector<std::string> verification_fond::lignes() const {
    // A memory failure is checked first, since its ANNULEE result would otherwise read as a plain
    // cancellation.
    if (!echec_.empty()) return {"Cannot verify: " + echec_ + "."};
    if (resultat_.issue == resultat_exploration::TROP_D_ENTREES)
        return {"Cannot verify: " + refus_trop_d_entrees(resultat_) + "."};
    std::vector<std::string> l = lignes_verification(*grafcet_, assertions_, resultat_);
    if (resultat_.issue == resultat_exploration::ANNULEE)
        l.push_back("Cancelled: what is not shown to fail is unknown.");
    if (resultat_.issue == resultat_exploration::LIMITE)
        l.push_back("Stopped at the limit of " + std::to_string(max_etats_) +
                    " states: what is not shown to fail is unknown.");
    return l;
}
