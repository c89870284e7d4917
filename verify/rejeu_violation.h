// A broken property's shortest scenario replayed on a session of the chart,
// one scenario line per step, as `kvq-tool play` plays the file that
// `kvq-tool verify --counterexamples` writes: the very text of that file is
// read back as a scenario and its lines are played by the session's player.
#ifndef KVQ_VERIFY_REJEU_VIOLATION_H
#define KVQ_VERIFY_REJEU_VIOLATION_H

#include <cstddef>
#include <memory>
#include <string>

#include "sim/scenario_jeu.h"
#include "sim/seance_jeu.h"
#include "verify/exploration.h"

class rejeu_violation {
public:
    // The replay of violation `v` of `explore` (the chart as explored),
    // whose lines `seance` (a session on the same chart) will play. `quoi`
    // names what breaks: nom_assertion(...) for an assertion, empty for an
    // unstable instant. nullptr, with the reason in `refus`, when the
    // scenario cannot be written or read back.
    static std::unique_ptr<rejeu_violation> preparer(const grafcet_jouable& explore,
                                                     const violation& v, const std::string& quoi,
                                                     const grafcet_jouable& seance,
                                                     std::string& refus);

    // Back to start-up, which is played to its end: line 0 is played.
    void commencer(seance_jeu& seance);
    // Plays the next line; false when every line was played already.
    bool suivant(seance_jeu& seance);
    // The session was driven by other means: the replay stands still until
    // it is begun again.
    void abandonner() { abandonne_ = true; }

    std::size_t lignes_jouees() const { return jouees_; }
    std::size_t nombre_lignes() const { return scenario_.lignes.size(); }
    bool au_bout() const { return !abandonne_ && jouees_ == scenario_.lignes.size(); }
    bool abandonne() const { return abandonne_; }

    // What is replayed: "Replay of assertion 2 "X": fails after 3 instants".
    std::string titre() const;
    // Where the replay stands: the line played and the next one, the
    // broken property named at the end ("Assertion 2 "X" fails at this
    // instant", "This instant is unstable"), or that the replay was left.
    std::string etat() const;

private:
    rejeu_violation(scenario_jeu scenario, std::string quoi)
        : scenario_(std::move(scenario)), quoi_(std::move(quoi)) {}

    scenario_jeu scenario_;
    std::string quoi_;
    std::size_t jouees_ = 0;
    bool abandonne_ = false;
};

#endif
