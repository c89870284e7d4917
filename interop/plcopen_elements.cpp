// One part of a PLCopen file, read from its element into plain records.
#include "interop/plcopen_elements.h"

#include <charconv>
#include <cmath>

#include "interop/plcopen_noms.h"

namespace plcopen {

// ---------------------------------------------------------------- the tree

namespace {

const xmlChar* x(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

bool attribut_present(const xmlNode* n, const char* nom, std::string& valeur) {
    // Reads only an attribute without namespace. It tells an absent attribute from an empty one.
    // libxml hands back its own copy, so the copy goes into `valeur` and is freed at once.
    xmlChar* v = xmlGetNoNsProp(n, x(nom));
    if (v == nullptr) return false;
    valeur = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return true;
}

std::string sans_blancs(const std::string& s) {
    // Trims spaces, tabs, CR and LF at both ends; an empty or all-blank text gives an empty
    // string. Example: "  12 \n" has debut 2 and last 3, so the substring of length 2 is "12".
    const std::size_t debut = s.find_first_not_of(" \t\r\n");
    if (debut == std::string::npos) return std::string();
    return s.substr(debut, s.find_last_not_of(" \t\r\n") - debut + 1);
}

// The text of an element and its descendants, without surrounding blanks.
std::string texte(const xmlNode* n) {
    xmlChar* t = xmlNodeGetContent(n);
    if (t == nullptr) return std::string();
    const std::string s = reinterpret_cast<const char*>(t);
    xmlFree(t);
    return sans_blancs(s);
}

// A number only when the whole trimmed text is one finite double: "1.5" passes, "1.5px" fails
// because parsing stops at 'p', "inf" parses but is refused by isfinite, and an empty text fails
// in from_chars.
bool decimal(const std::string& texte_brut, double& v) {
    const std::string s = sans_blancs(texte_brut);
    // std::from_chars takes no leading '+', so one is skipped by hand; "+2" reads as 2, and "+"
    // alone leaves an empty range that fails.
    const char* debut = s.data() + (!s.empty() && s[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(debut, s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

// A whole trimmed text as an unsigned long. A sign, a fraction, trailing text or a value too large
// for unsigned long (out_of_range) gives false, as does an empty text.
bool entier(const std::string& texte_brut, unsigned long& v) {
    const std::string s = sans_blancs(texte_brut);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

}  // namespace

bool dans(const xmlNode* n, const char* espace) {
    // Compares the namespace URI exactly; an element without namespace is in none.
    return n->ns != nullptr && n->ns->href != nullptr && xmlStrEqual(n->ns->href, x(espace));
}

bool dans_plcopen(const xmlNode* n) {
    // Any of the three PLCopen namespace URIs counts, so files of each of these schema versions
    // read alike.
    return dans(n, espace_tc6) || dans(n, espace_tc6_200) || dans(n, espace_tc6_ancien);
}

// libxml keeps the prefix apart from the name, so this is the local name whatever prefix the file
// uses.
std::string nom_local(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

bool est(const xmlNode* n, const char* nom) {
    // Text, comment and other non-element nodes fail the type test, and so do elements of foreign
    // namespaces with the same name.
    return n->type == XML_ELEMENT_NODE && dans_plcopen(n) && xmlStrEqual(n->name, x(nom));
}

// Direct children only, the first match in document order; nullptr when none.
xmlNode* enfant(const xmlNode* n, const char* nom) {
    for (xmlNode* c = n->children; c; c = c->next)
        if (est(c, nom)) return c;
    return nullptr;
}

// First child element of any namespace; whitespace text between elements is skipped.
xmlNode* premier_element(const xmlNode* n) {
    for (xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

// Absent and empty both give ""; callers that must tell them apart use attribut_present.
std::string attribut(const xmlNode* n, const char* nom) {
    std::string v;
    attribut_present(n, nom, v);
    return v;
}

namespace {

bool vrai(const xmlNode* n, const char* nom) {
    // Only "true" and "1" are true; an absent attribute, "false", "0" or any other spelling is
    // false.
    const std::string v = attribut(n, nom);
    return v == "true" || v == "1";
}

// The element of kvq's namespace inside <addData><data name=NOM>, if any.
xmlNode* donnee(const xmlNode* n, const char* nom) {
    // Only the first addData child is searched. A data entry with the right name whose first
    // element is of another namespace is passed over, and the search goes on to the next one.
    const xmlNode* ajouts = enfant(n, "addData");
    if (ajouts == nullptr) return nullptr;
    for (xmlNode* d = ajouts->children; d; d = d->next) {
        if (!est(d, "data") || attribut(d, "name") != nom) continue;
        xmlNode* e = premier_element(d);
        if (e != nullptr && dans(e, espace_kvq)) return e;
    }
    return nullptr;
}

}  // namespace

bool lit_donnee(const xmlNode* n, const char* nom, donnees_kvq& kvq) {
    const xmlNode* e = donnee(n, nom);
    if (e == nullptr) return false;
    // Every attribute of kvq's element becomes one map entry, keyed by its name; an existing key
    // is overwritten. The function returns true even when the element has no attributes.
    for (const xmlAttr* a = e->properties; a; a = a->next) {
        const std::string cle = reinterpret_cast<const char*>(a->name);
        kvq[cle] = attribut(e, cle.c_str());
    }
    return true;
}

// ---------------------------------------------------------------- SFC elements

namespace {

// The connections of a connection point; refLocalId values that are no
// number go to `invalides` when given, and are dropped otherwise.
void lit_sources(const xmlNode* point, std::vector<connexion_lue>& sources,
                 std::vector<std::string>* invalides = nullptr) {
    for (const xmlNode* c = point->children; c; c = c->next) {
        if (!est(c, "connection")) continue;
        connexion_lue k;
        const std::string texte_ref = attribut(c, "refLocalId");
        // A refLocalId such as "", "12a" or "-3" is no unsigned number. Its raw text is kept for a
        // note when `invalides` is given, and the connection is not recorded either way.
        if (!entier(texte_ref, k.ref)) {
            if (invalides) invalides->push_back(texte_ref);
            continue;
        }
        k.parametre = attribut(c, "formalParameter");
        sources.push_back(k);
    }
}

// Inputs keep document order, each with its formal parameter, negation and sources; outputs keep
// only parameter and negation.
void lit_bloc(const xmlNode* n, element_lu& e) {
    e.type_bloc = attribut(n, "typeName");
    if (const xmlNode* entrees = enfant(n, "inputVariables"))
        for (const xmlNode* v = entrees->children; v; v = v->next) {
            if (!est(v, "variable")) continue;
            entree_bloc b;
            b.parametre = attribut(v, "formalParameter");
            b.nie = vrai(v, "negated");
            if (const xmlNode* point = enfant(v, "connectionPointIn")) lit_sources(point, b.sources);
            e.entrees_bloc.push_back(b);
        }
    if (const xmlNode* sorties = enfant(n, "outputVariables"))
        for (const xmlNode* v = sorties->children; v; v = v->next)
            if (est(v, "variable")) e.sorties_bloc.push_back({attribut(v, "formalParameter"), vrai(v, "negated")});
}

void lit_condition(const xmlNode* c, element_lu& e) {
    e.negation = vrai(c, "negated");
    // The first form found wins: reference, then inline, then a connection point. A condition with
    // none of them leaves the element's condition fields at their defaults.
    if (const xmlNode* r = enfant(c, "reference")) {
        e.condition = element_lu::reference;
        e.texte_condition = attribut(r, "name");
    } else if (const xmlNode* i = enfant(c, "inline")) {
        e.nom_inline = attribut(i, "name");
        if (const xmlNode* st = enfant(i, "ST")) {
            e.condition = element_lu::st;
            e.texte_condition = texte(st);
        } else {
            // An inline body in another language keeps that language's tag name in texte_condition
            // and its text in code_condition; an empty inline leaves both empty.
            e.condition = element_lu::autre_langage;
            const xmlNode* langage = premier_element(i);
            e.texte_condition = langage ? nom_local(langage) : std::string();
            e.code_condition = langage ? texte(langage) : std::string();
        }
    } else if (const xmlNode* point = enfant(c, "connectionPointIn")) {
        e.condition = element_lu::connexion;
        lit_sources(point, e.sources_condition);
    }
}

void lit_actions(const xmlNode* bloc, element_lu& e) {
    e.bloc_nie = vrai(bloc, "negated");
    for (const xmlNode* c = bloc->children; c; c = c->next) {
        if (!est(c, "action")) continue;
        action_lue a;
        // The qualifier is set only when the attribute exists, so an absent one keeps action_lue's
        // default rather than becoming "".
        attribut_present(c, "qualifier", a.qualificatif);
        if (const xmlNode* r = enfant(c, "reference")) {
            a.a_reference = true;
            a.reference = attribut(r, "name");
        }
        // An inline body not written in ST still marks corps_inline, with `code` left empty.
        if (const xmlNode* i = enfant(c, "inline")) {
            a.corps_inline = true;
            if (const xmlNode* st = enfant(i, "ST")) a.code = texte(st);
        }
        a.duree = attribut(c, "duration");
        a.indicateur = attribut(c, "indicator");
        a.a_kvq = lit_donnee(c, donnee_action, a.kvq);
        e.actions.push_back(a);
    }
}

void lit_assertions(const xmlNode* commentaire, element_lu& e) {
    const xmlNode* liste = donnee(commentaire, donnee_assertions);
    if (liste == nullptr) return;
    // Set as soon as kvq's list exists, even an empty one, so the comment counts as kvq's
    // assertions and not as plain text.
    e.a_assertions = true;
    for (const xmlNode* a = liste->children; a; a = a->next)
        if (a->type == XML_ELEMENT_NODE && dans(a, espace_kvq) && xmlStrEqual(a->name, x("assertion")))
            e.assertions.push_back(attribut(a, "text"));
}

element_lu::genre genre_de(const xmlNode* n) {
    // Built once on first call. inOutVariable reads as an input variable, and any tag not listed
    // maps to autre.
    static const std::pair<const char*, element_lu::genre> genres[] = {
        {"step", element_lu::etape},
        {"macroStep", element_lu::macro_etape},
        {"jumpStep", element_lu::saut},
        {"transition", element_lu::transition},
        {"selectionDivergence", element_lu::divergence_selection},
        {"selectionConvergence", element_lu::convergence_selection},
        {"simultaneousDivergence", element_lu::divergence_simultanee},
        {"simultaneousConvergence", element_lu::convergence_simultanee},
        {"actionBlock", element_lu::bloc_actions},
        {"comment", element_lu::commentaire},
        {"inVariable", element_lu::variable_entree},
        {"inOutVariable", element_lu::variable_entree},
        {"contact", element_lu::contact},
        {"coil", element_lu::bobine},
        {"leftPowerRail", element_lu::rail_gauche},
        {"block", element_lu::bloc},
        {"connector", element_lu::connecteur},
        {"continuation", element_lu::continuation},
    };
    for (const auto& g : genres)
        if (est(n, g.first)) return g.second;
    return element_lu::autre;
}

}  // namespace

element_lu lit_element(const xmlNode* n) {
    element_lu e;
    e.g = genre_de(n);
    e.balise = nom_local(n);
    // a_id is false when localId is absent or is not a whole unsigned number.
    e.a_id = entier(attribut(n, "localId"), e.id);
    if (const xmlNode* p = enfant(n, "position"))
        e.a_position = decimal(attribut(p, "x"), e.x) && decimal(attribut(p, "y"), e.y);
    // An unreadable or negative size becomes 0, so centres computed from it never shift backwards.
    if (!decimal(attribut(n, "width"), e.largeur) || e.largeur < 0) e.largeur = 0;
    if (!decimal(attribut(n, "height"), e.hauteur) || e.hauteur < 0) e.hauteur = 0;
    // Every connectionPointIn child adds its connections, so an element with several input points
    // gets all their sources in one list.
    for (const xmlNode* c = n->children; c; c = c->next)
        if (est(c, "connectionPointIn")) lit_sources(c, e.sources, &e.refs_invalides);

    switch (e.g) {
        case element_lu::etape:
            e.nom = attribut(n, "name");
            e.initiale = vrai(n, "initialStep");
            e.a_kvq = lit_donnee(n, donnee_etape, e.kvq);
            break;
        case element_lu::macro_etape:
            e.nom = attribut(n, "name");
            e.corps = enfant(n, "body") != nullptr;
            break;
        case element_lu::saut: e.nom = attribut(n, "targetName"); break;
        case element_lu::transition:
            if (const xmlNode* c = enfant(n, "condition")) lit_condition(c, e);
            e.a_kvq = lit_donnee(n, donnee_transition, e.kvq);
            break;
        case element_lu::bloc_actions: lit_actions(n, e); break;
        case element_lu::variable_entree:
            if (const xmlNode* x = enfant(n, "expression")) e.expression = texte(x);
            e.nie = vrai(n, "negated");
            break;
        case element_lu::contact:
        case element_lu::bobine:
            if (const xmlNode* v = enfant(n, "variable")) e.variable = texte(v);
            e.nie = vrai(n, "negated");
            e.front = attribut(n, "edge");
            break;
        case element_lu::bloc:
            lit_bloc(n, e);
            // Read after lit_bloc, which does not set the name.
            e.nom = attribut(n, "instanceName");
            break;
        case element_lu::connecteur:
        case element_lu::continuation: e.nom = attribut(n, "name"); break;
        case element_lu::commentaire:
            if (const xmlNode* c = enfant(n, "content")) e.texte = texte(c);
            lit_assertions(n, e);
            break;
        default: break;
    }
    return e;
}

// ---------------------------------------------------------------- the POU

namespace {

std::string type_de(const xmlNode* variable) {
    // A derived type gives its name attribute, an elementary type its tag (<BOOL/> gives "BOOL"),
    // and a variable without type gives "".
    const xmlNode* t = enfant(variable, "type");
    const xmlNode* genre = t ? premier_element(t) : nullptr;
    if (genre == nullptr) return std::string();
    if (est(genre, "derived")) return attribut(genre, "name");
    return nom_local(genre);
}

}  // namespace

void lit_variables(const xmlNode* interface, pou_lu& lu) {
    for (const xmlNode* liste = interface->children; liste; liste = liste->next) {
        // Each PLCopen child of the interface is one list (inputVars, outputVars and so on); its
        // tag is kept as the variable's list, and variables keep document order.
        if (liste->type != XML_ELEMENT_NODE || !dans_plcopen(liste)) continue;
        for (const xmlNode* v = liste->children; v; v = v->next) {
            if (!est(v, "variable")) continue;
            variable_lue var;
            var.nom = attribut(v, "name");
            var.type = type_de(v);
            var.liste = nom_local(liste);
            var.a_kvq = lit_donnee(v, donnee_signal, var.kvq);
            lu.variables.push_back(var);
        }
    }
}

void lit_transitions(const xmlNode* transitions, pou_lu& lu) {
    for (const xmlNode* t = transitions->children; t; t = t->next) {
        if (!est(t, "transition")) continue;
        const xmlNode* corps = enfant(t, "body");
        const xmlNode* st = corps ? enfant(corps, "ST") : nullptr;
        // Only ST bodies give code; a body in another language or no body gives "". A name given
        // twice keeps the later code.
        lu.code_transitions[attribut(t, "name")] = st ? texte(st) : std::string();
    }
}

void lit_actions_pou(const xmlNode* actions, pou_lu& lu) {
    for (const xmlNode* a = actions->children; a; a = a->next)
        if (est(a, "action")) lu.actions_pou[attribut(a, "name")] = true;
}

}  // namespace plcopen
