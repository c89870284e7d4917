/*
 * Splits a receptivity at its last ':' into event and boolean parts and judges each part with the
 * predicate the caller gives, so each caller decides the validity rules while the splitting and
 * the empty-part rules stay shared.
 */
#include "check/receptivity_check.h"

parties_receptivite decoupe_receptivite(const std::string& receptivite) {
    parties_receptivite p;
    // The split uses the last colon, so "a:b:c" gives event "a:b" and boolean "c".
    const std::string::size_type colon = receptivite.rfind(':');
    if (colon == std::string::npos) {
        p.booleen = receptivite;
        return p;
    }
    p.avec_evenement = true;
    p.evenement = receptivite.substr(0, colon);
    p.booleen = receptivite.substr(colon + 1);
    return p;
}

verdict_receptivite verifie_receptivite(
    const std::string& receptivite,
    const std::function<bool(const std::string&)>& expression_valide) {
    const parties_receptivite p = decoupe_receptivite(receptivite);
    verdict_receptivite v;
    if (p.avec_evenement) {
        v.evenement_rejete = p.evenement.empty() || !expression_valide(p.evenement);
        // An empty boolean part is accepted without calling the predicate.
        v.booleen_rejete = !p.booleen.empty() && !expression_valide(p.booleen);
    } else {
        v.booleen_rejete = !expression_valide(p.booleen);
    }
    return v;
}
