// A transition's receptivity is an optional event part and a boolean part,
// written "EVENT:BOOL" and split at the last ':'; a text without ':' is a
// boolean part alone. Each part is an expression of its own, so each is
// checked on its own: the transition dialog, the chart verification and
// kvq-tool all decide through verifie_receptivite.
#ifndef KVQ_CHECK_RECEPTIVITY_CHECK_H
#define KVQ_CHECK_RECEPTIVITY_CHECK_H

#include <functional>
#include <string>

struct parties_receptivite {
    bool avec_evenement = false;  // the text holds a ':'
    std::string evenement;        // before the last ':'
    std::string booleen;          // after it; the whole text when there is no ':'
};

parties_receptivite decoupe_receptivite(const std::string& receptivite);

// The parts of a receptivity that are rejected.
struct verdict_receptivite {
    bool evenement_rejete = false;
    bool booleen_rejete = false;
    bool valide() const { return !evenement_rejete && !booleen_rejete; }
};

// Checks each part with `expression_valide`. Before a ':' the event part
// must be a valid expression (an empty one is not); after it the boolean
// part may be empty ("stop:" waits for the event alone), otherwise it must
// be valid. A text without ':' must be a valid expression, so never empty.
verdict_receptivite verifie_receptivite(
    const std::string& receptivite,
    const std::function<bool(const std::string&)>& expression_valide);

#endif
