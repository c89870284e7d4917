// Structured Text conditions read into kvq receptivities.
//
// The text is parsed by operator precedence with explicit stacks into a
// tree, and the tree is written out with an explicit stack too: nothing
// recurses, so twenty thousand brackets or a hundred thousand NOTs are read
// in time and memory proportional to the text. Each node is written once
// into one output string, so the work stays linear even for deep chains.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "interop/st_jetons.h"
#include "interop/st_receptivite.h"

namespace {

using st::jeton;
using st::sorte;

// What a node of the tree is. Opaque nodes are pieces kvq cannot say; they
// keep only the tokens they cover.
enum class genre { atome, non, et, ou, ou_exclusif, opaque };

// One node of the tree. Nodes live in noeuds_ and name their children by index, so indices stay
// valid while the vector grows.
struct noeud {
    genre g = genre::atome;
    std::vector<int> enfants;
    std::size_t premier = 0, dernier = 0;  // the tokens covered, both included
    bool groupe = false;                   // written in brackets in the ST
    std::string texte;                     // an atom's kvq operand, or a variable's ST name
    bool variable = false;                 // an ST variable, named by the vocabulary when written
    std::string raison;                    // why an opaque node cannot be said
    std::string etape_t;                   // `Sn.T` of a known step: its number
    long long duree = -1;                  // a time literal: milliseconds
    std::string etape_tempo;               // a temporisation d/Xn: n
};

// Operators by ST precedence, from the loosest.
enum class op { parenthese, non, signe, ou, ou_exclusif, et, egalite, comparaison, somme, produit, puissance };

// Parentheses rank lowest, so no precedence test pops past an open bracket. NOT and the unary sign
// bind tighter than every binary operator except `**`, so `NOT a AND b` reads as (NOT a) AND b.
int precedence(op o) {
    switch (o) {
        case op::parenthese: return 0;
        case op::ou: return 1;
        case op::ou_exclusif: return 2;
        case op::et: return 3;
        case op::egalite: return 4;
        case op::comparaison: return 5;
        case op::somme: return 6;
        case op::produit: return 7;
        case op::non:
        case op::signe: return 8;
        case op::puissance: return 9;
    }
    return 0;
}

// Maps a token in capitals to its binary operator; `&` is the other spelling of AND. Returns false
// for anything that cannot stand between two operands.
bool binaire(const std::string& m, op& o) {
    if (m == "OR") o = op::ou;
    else if (m == "XOR") o = op::ou_exclusif;
    else if (m == "AND" || m == "&") o = op::et;
    else if (m == "=" || m == "<>") o = op::egalite;
    else if (m == "<" || m == ">" || m == "<=" || m == ">=") o = op::comparaison;
    else if (m == "+" || m == "-") o = op::somme;
    else if (m == "*" || m == "/" || m == "MOD") o = op::produit;
    else if (m == "**") o = op::puissance;
    else return false;
    return true;
}

// These names are never operands, and when a piece is written, a bracket after one of them is
// spaced as a grouping bracket, not a call.
bool mot_cle(const std::string& m) { return m == "OR" || m == "AND" || m == "XOR" || m == "MOD" || m == "NOT"; }

// A null token means the text ended early. Operators and literals get a named reason; any other
// token is simply quoted.
std::string pourquoi(const jeton* j) {
    if (j == nullptr) return "the condition ends too early";
    const std::string& m = j->majuscules;
    if (m == "XOR") return "XOR";
    if (m == "=" || m == "<>" || m == "<" || m == ">" || m == "<=" || m == ">=")
        return "a comparison ('" + j->texte + "')";
    if (m == "+" || m == "-" || m == "*" || m == "/" || m == "**" || m == "MOD")
        return "arithmetic ('" + j->texte + "')";
    if (m == ":=" || m == ";") return "a statement ('" + j->texte + "')";
    if (j->s == sorte::nombre || j->s == sorte::litteral) return "the literal '" + j->texte + "'";
    return "'" + j->texte + "'";
}

// The stacks filled by analyse and the sortie_ filled by ecrit are never cleared, so each reader
// is used for one call. v_ is a reference, so the vocabulary must outlive the reader, as it does
// in the one-expression calls at the end.
class lecteur {
public:
    lecteur(const std::string& texte, const vocabulaire_st& v) : jetons_(st::jetons(texte)), v_(v) {}

    // Checks parsing only; an empty text counts as a condition.
    bool expression() { return jetons_.empty() || analyse() >= 0; }

    // An empty text gives an empty receptivity that kvq can express. Otherwise each piece kvq
    // cannot say is written as the vocabulary's replacement input. exprimable turns false once any
    // piece was needed, and texte stays empty when a piece was needed but the vocabulary offers no
    // replacement.
    traduction_st lit() {
        traduction_st r;
        if (jetons_.empty()) {
            r.exprimable = true;
            return r;
        }
        const int racine = analyse();
        if (racine < 0) {
            // No expression: the whole text is one piece.
            noeud n;
            n.g = genre::opaque;
            n.premier = 0;
            n.dernier = jetons_.size() - 1;
            // The parse error becomes the piece's reason, so an unparsable text is replaced as one
            // whole input instead of being rejected.
            n.raison = erreur_;
            noeuds_.push_back(n);
            ecrit(static_cast<int>(noeuds_.size()) - 1);
        } else {
            ecrit(racine);
        }
        r.exprimable = raison_.empty();
        r.raison = raison_;
        if (!echec_) r.texte = sortie_;
        return r;
    }

private:
    // ---- parsing

    struct operateur {
        op o;
        std::size_t jeton;
    };

    int nouveau(noeud n) {
        noeuds_.push_back(std::move(n));
        return static_cast<int>(noeuds_.size()) - 1;
    }

    // A leaf from one token. TRUE, FALSE, their BOOL# forms and the numbers 0 and 1 become kvq
    // constants, plain names become variables, and `Sn.X` of a known step becomes `Xn`. Other
    // literals and members stay opaque; a time literal keeps its milliseconds and `Sn.T` keeps its
    // step number, so temporisation can pair them.
    int feuille(std::size_t i) {
        const jeton& j = jetons_[i];
        const std::string& m = j.majuscules;
        noeud n;
        n.premier = n.dernier = i;
        if (m == "TRUE" || m == "BOOL#TRUE" || m == "BOOL#1" || (j.s == sorte::nombre && j.texte == "1")) {
            n.texte = "1";
        } else if (m == "FALSE" || m == "BOOL#FALSE" || m == "BOOL#0" || (j.s == sorte::nombre && j.texte == "0")) {
            n.texte = "0";
        } else if (j.s != sorte::nom) {
            n.g = genre::opaque;
            n.raison = pourquoi(&j);
            if (j.s == sorte::litteral && !st::duree_ms(j.texte, n.duree)) n.duree = -1;
        } else if (const std::size_t point = j.texte.find('.'); point != std::string::npos) {
            // With no etape callback no step is known, so every dotted name is opaque. Everything
            // after the first dot is the member, so `a.b.X` has member `B.X`.
            const std::string numero = v_.etape ? v_.etape(j.texte.substr(0, point)) : std::string();
            const std::string membre = st::en_majuscules(j.texte.substr(point + 1));
            if (!numero.empty() && membre == "X") {
                n.texte = "X" + numero;
            } else {
                n.g = genre::opaque;
                n.raison = "the member '" + j.texte + "'";
                if (!numero.empty() && membre == "T") n.etape_t = numero;
            }
        } else {
            n.texte = j.texte;
            n.variable = true;
        }
        return nouveau(std::move(n));
    }

    // XOR is rewritten only between two leaves; its written form uses each operand twice.
    static bool simple(const noeud& n) { return n.g == genre::atome || n.g == genre::opaque; }

    // The piece spans from the left operand's first token to the right operand's last, so its text
    // covers the whole comparison or arithmetic.
    int opaque(int gauche, int droite, const std::string& raison) {
        noeud n;
        n.g = genre::opaque;
        n.premier = noeuds_[static_cast<std::size_t>(gauche)].premier;
        n.dernier = noeuds_[static_cast<std::size_t>(droite)].dernier;
        n.raison = raison;
        return nouveau(std::move(n));
    }

    // `Sn.T >= T#d`, `Sn.T > T#d` and the same turned round: the
    // temporisation d/Xn.
    int temporisation(int gauche, int droite, const std::string& m) {
        // Example: `S3.T >= T#5s` with step 3 known gives `5s/X3`, and `T#2m < S4.T` gives
        // `2min/X4`. The result is -1 when temporisations are off, when the sides do not fit, or
        // when the duration is beyond duree_kvq's limit; the comparison then stays opaque.
        if (!v_.temporisations) return -1;
        const noeud& g = noeuds_[static_cast<std::size_t>(gauche)];
        const noeud& d = noeuds_[static_cast<std::size_t>(droite)];
        const noeud* etape = nullptr;
        const noeud* duree = nullptr;
        if ((m == ">=" || m == ">") && !g.etape_t.empty() && d.duree > 0) {
            etape = &g;
            duree = &d;
        } else if ((m == "<=" || m == "<") && !d.etape_t.empty() && g.duree > 0) {
            etape = &d;
            duree = &g;
        }
        if (etape == nullptr) return -1;
        const std::string texte = st::duree_kvq(duree->duree);
        if (texte.empty()) return -1;
        noeud n;
        n.premier = g.premier;
        n.dernier = d.dernier;
        n.texte = texte + "/X" + etape->etape_t;
        n.etape_tempo = etape->etape_t;
        return nouveau(std::move(n));
    }

    // Xn beside d/Xn in an AND says nothing more: the temporisation holds
    // only while its step is active. (ST says d/Xn as Sn.X AND Sn.T >= T#d.)
    bool absorbe(int etape, int tempo) const {
        // e must be a step-activity atom, not an ST variable that happens to be spelled `X3`, and
        // t must carry the same step number.
        const noeud& e = noeuds_[static_cast<std::size_t>(etape)];
        const noeud& t = noeuds_[static_cast<std::size_t>(tempo)];
        return e.g == genre::atome && !e.variable && !t.etape_tempo.empty() && e.texte == "X" + t.etape_tempo;
    }

    int applique_binaire(op o, int gauche, int droite, const jeton& j) {
        noeud& g = noeuds_[static_cast<std::size_t>(gauche)];
        const noeud& d = noeuds_[static_cast<std::size_t>(droite)];
        if (o == op::et) {
            // Against the term just before: a whole AND's last term, or the
            // left operand.
            const int avant = g.g == genre::et && !g.groupe ? g.enfants.back() : gauche;
            if (absorbe(avant, droite) || absorbe(droite, avant)) {
                const int garde = absorbe(avant, droite) ? droite : avant;
                noeud& gardee = noeuds_[static_cast<std::size_t>(garde)];
                // The kept node's span grows over the dropped term, so any larger piece or group
                // built on it still covers both tokens' ranges.
                gardee.premier = std::min(gardee.premier, noeuds_[static_cast<std::size_t>(avant)].premier);
                gardee.dernier = noeuds_[static_cast<std::size_t>(droite)].dernier;
                if (avant == gauche) return garde;
                noeud& et = noeuds_[static_cast<std::size_t>(gauche)];
                et.enfants.back() = garde;
                et.dernier = gardee.dernier;
                return gauche;
            }
        }
        if (o == op::et || o == op::ou) {
            const genre voulu = o == op::et ? genre::et : genre::ou;
            // An unbracketed chain of the same operator takes the new operand as one more child,
            // so `a AND b AND c` is one node with three children. A bracketed chain stays a single
            // child of a new node.
            if (g.g == voulu && !g.groupe) {
                g.enfants.push_back(droite);
                g.dernier = d.dernier;
                return gauche;
            }
            noeud n;
            n.g = voulu;
            n.enfants = {gauche, droite};
            n.premier = g.premier;
            n.dernier = d.dernier;
            return nouveau(std::move(n));
        }
        if (o == op::ou_exclusif && simple(g) && simple(d)) {
            noeud n;
            n.g = genre::ou_exclusif;
            n.enfants = {gauche, droite};
            n.premier = g.premier;
            n.dernier = d.dernier;
            return nouveau(std::move(n));
        }
        if (o == op::comparaison)
            if (const int t = temporisation(gauche, droite, j.majuscules); t >= 0) return t;
        // Equality, arithmetic, XOR of non-leaves and any comparison that is not a temporisation
        // become one opaque piece, named after the operator.
        return opaque(gauche, droite, pourquoi(&j));
    }

    // Pops the operator on top of the stack and applies it to the operands.
    bool reduit() {
        const operateur haut = operateurs_.back();
        operateurs_.pop_back();
        const jeton& j = jetons_[haut.jeton];
        // NOT and the sign take only the top operand. A sign makes the whole signed operand
        // opaque, so `-a` is one piece.
        if (haut.o == op::non || haut.o == op::signe) {
            if (operandes_.empty()) return false;
            const int c = operandes_.back();
            noeud n;
            n.premier = haut.jeton;
            n.dernier = noeuds_[static_cast<std::size_t>(c)].dernier;
            if (haut.o == op::non) {
                n.g = genre::non;
                n.enfants = {c};
            } else {
                n.g = genre::opaque;
                n.raison = pourquoi(&j);
            }
            operandes_.back() = nouveau(std::move(n));
            return true;
        }
        // A missing operand returns false, and analyse then fails with the current token's reason.
        if (operandes_.size() < 2) return false;
        const int droite = operandes_.back();
        operandes_.pop_back();
        operandes_.back() = applique_binaire(haut.o, operandes_.back(), droite, j);
        return true;
    }

    // The index of a call's closing bracket, from the name before its
    // opening one; 0 when the text ends first.
    std::size_t fin_d_appel(std::size_t i) const {
        // Starting at the name, the first bracket seen is the call's own, and nested brackets
        // raise the depth. 0 can mean "none" because the closing bracket always comes after the
        // name, at index 1 or more.
        long profondeur = 0;
        for (std::size_t k = i + 1; k < jetons_.size(); ++k) {
            if (jetons_[k].texte == "(") ++profondeur;
            else if (jetons_[k].texte == ")" && --profondeur == 0) return k;
        }
        return 0;
    }

    int echoue(const std::string& raison) {
        erreur_ = raison;
        return -1;
    }

    // The tree of the whole text; -1 (with erreur_) when it is no expression.
    int analyse() {
        // Operator precedence with two stacks, alternating between expecting an operand and
        // expecting an operator. Example: in `a OR b AND c`, AND outranks the OR on the stack and
        // is pushed; at the end AND reduces first, giving OR(a, AND(b, c)). NOT and the sign are
        // pushed in operand position without reducing anything.
        bool attend_operande = true;
        for (std::size_t i = 0; i < jetons_.size(); ++i) {
            const jeton& j = jetons_[i];
            const std::string& m = j.majuscules;
            const jeton* suivant = i + 1 < jetons_.size() ? &jetons_[i + 1] : nullptr;
            if (attend_operande) {
                if (j.texte == "(") {
                    operateurs_.push_back({op::parenthese, i});
                } else if (m == "NOT") {
                    operateurs_.push_back({op::non, i});
                } else if (m == "-" || m == "+") {
                    operateurs_.push_back({op::signe, i});
                } else if (j.s == sorte::nom && suivant != nullptr && suivant->texte == "(") {
                    const std::size_t fin = fin_d_appel(i);
                    if (fin == 0) return echoue(pourquoi(nullptr));
                    noeud n;
                    n.g = genre::opaque;
                    n.premier = i;
                    n.dernier = fin;
                    n.raison = "a function call ('" + j.texte + "')";
                    operandes_.push_back(nouveau(std::move(n)));
                    i = fin;
                    attend_operande = false;
                } else if ((j.s == sorte::nom && !mot_cle(m)) ||
                           j.s == sorte::nombre || j.s == sorte::litteral) {
                    operandes_.push_back(feuille(i));
                    attend_operande = false;
                } else {
                    return echoue(pourquoi(&j));
                }
                continue;
            }
            op o;
            if (j.texte == ")") {
                // A closing bracket reduces down to its opening one; with none on the stack it is
                // unmatched. The remaining operand is marked grouped and widened over both
                // brackets, which stops AND/OR chains from extending into it.
                while (!operateurs_.empty() && operateurs_.back().o != op::parenthese)
                    if (!reduit()) return echoue(pourquoi(&j));
                if (operateurs_.empty()) return echoue(pourquoi(&j));
                noeud& groupe = noeuds_[static_cast<std::size_t>(operandes_.back())];
                groupe.groupe = true;
                groupe.premier = operateurs_.back().jeton;
                groupe.dernier = i;
                operateurs_.pop_back();
            } else if (binaire(m, o)) {
                // Left-associative, but for the power.
                const int p = precedence(o);
                // Equal precedence reduces first, making operators left-associative, so `a - b -
                // c` is (a - b) - c. For `**` it waits, so `a ** b ** c` is a ** (b ** c).
                while (!operateurs_.empty() && operateurs_.back().o != op::parenthese &&
                       (precedence(operateurs_.back().o) > p ||
                        (precedence(operateurs_.back().o) == p && o != op::puissance)))
                    if (!reduit()) return echoue(pourquoi(&j));
                operateurs_.push_back({o, i});
                attend_operande = true;
            } else {
                return echoue(pourquoi(&j));
            }
        }
        // The text must end after an operand, with every bracket closed and exactly one tree left;
        // each failure here reports that the condition ends too early.
        if (attend_operande) return echoue(pourquoi(nullptr));
        while (!operateurs_.empty()) {
            if (operateurs_.back().o == op::parenthese || !reduit()) return echoue(pourquoi(nullptr));
        }
        return operandes_.size() == 1 ? operandes_.back() : echoue(pourquoi(nullptr));
    }

    // ---- writing

    // The tokens of a piece in one spacing, without the brackets around it.
    std::string piece(const noeud& n) const {
        // Outer brackets are dropped only while the first one closes at the last token: `(a) +
        // (b)` keeps them, `((a + b))` loses both pairs. Spacing example: tokens `f ( x , 2 ) > 3`
        // give `f(x, 2) > 3`.
        std::size_t debut = n.premier, fin = n.dernier;
        while (fin > debut && jetons_[debut].texte == "(" && jetons_[fin].texte == ")" && englobe(debut, fin)) {
            ++debut;
            --fin;
        }
        std::string s;
        for (std::size_t k = debut; k <= fin; ++k) {
            const std::string& t = jetons_[k].texte;
            // A call's bracket follows its name.
            const bool appel = t == "(" && k > debut && jetons_[k - 1].s == sorte::nom &&
                               !mot_cle(jetons_[k - 1].majuscules);
            if (!s.empty() && s.back() != '(' && t != ")" && t != "," && !appel) s += ' ';
            s += t;
        }
        return s;
    }

    // True when the bracket at `debut` closes at `fin`.
    bool englobe(std::size_t debut, std::size_t fin) const {
        long profondeur = 0;
        for (std::size_t k = debut; k <= fin; ++k) {
            if (jetons_[k].texte == "(") ++profondeur;
            else if (jetons_[k].texte == ")" && --profondeur == 0) return k == fin;
        }
        return false;
    }

    std::string feuille_texte(const noeud& n) {
        // An ST variable is renamed through the vocabulary when it offers a renaming; constants
        // and Xn atoms are written as they are. Any other leaf is a piece: the first piece's
        // reason becomes the translation's reason, and the vocabulary's replacement input is
        // written in its place.
        if (n.g == genre::atome) return n.variable && v_.variable ? v_.variable(n.texte) : n.texte;
        if (raison_.empty()) raison_ = n.raison;
        // With no replacement callback the translation fails, and ecrit stops before its next
        // frame.
        if (!v_.remplacant) {
            echec_ = true;
            return std::string();
        }
        return v_.remplacant(piece(n), n.raison);
    }

    // kvq gives its operators no precedence: an OR inside anything, and an
    // AND inside an OR, take brackets.
    static bool crochets(genre parent, genre enfant) {
        const bool ou = enfant == genre::ou || enfant == genre::ou_exclusif;
        return ou || (parent == genre::ou && enfant == genre::et) ||
               (parent == genre::non && enfant == genre::et);
    }

    // Depth-first with a stack of frames, each holding a node, the next child to write, and
    // whether brackets surround the node. A leaf or a XOR is written whole when reached. An inner
    // node writes its bracket and any `!` before its first child, ` * ` or ` + ` between children,
    // and its closing bracket after the last.
    void ecrit(int racine) {
        struct cadre {
            int id;
            std::size_t k;
            bool crochets;
        };
        std::vector<cadre> pile{{racine, 0, false}};
        while (!pile.empty() && !echec_) {
            // The frame is copied because push_back below may move the stack's storage.
            const cadre c = pile.back();
            const noeud& n = noeuds_[static_cast<std::size_t>(c.id)];
            if (n.g == genre::atome || n.g == genre::opaque || n.g == genre::ou_exclusif) {
                pile.pop_back();
                if (c.crochets) sortie_ += '(';
                if (n.g == genre::ou_exclusif) {
                    const std::string a = feuille_texte(noeuds_[static_cast<std::size_t>(n.enfants[0])]);
                    const std::string b = feuille_texte(noeuds_[static_cast<std::size_t>(n.enfants[1])]);
                    // For example, a XOR b becomes `(a * !b) + (!a * b)`.
                    sortie_ += "(" + a + " * !" + b + ") + (!" + a + " * " + b + ")";
                } else {
                    sortie_ += feuille_texte(n);
                }
                if (c.crochets) sortie_ += ')';
                continue;
            }
            if (c.k == n.enfants.size()) {
                pile.pop_back();
                if (c.crochets) sortie_ += ')';
                continue;
            }
            if (c.k == 0) {
                if (c.crochets) sortie_ += '(';
                if (n.g == genre::non) sortie_ += '!';
            } else {
                sortie_ += n.g == genre::et ? " * " : " + ";
            }
            const int e = n.enfants[c.k];
            // The parent's counter advances before the child is pushed, so once the child is done
            // the parent resumes at its next child.
            pile.back().k = c.k + 1;
            pile.push_back({e, 0, crochets(n.g, noeuds_[static_cast<std::size_t>(e)].g)});
        }
    }

    std::vector<jeton> jetons_;
    const vocabulaire_st& v_;
    std::vector<noeud> noeuds_;
    std::vector<int> operandes_;
    std::vector<operateur> operateurs_;
    std::string erreur_;  // why the text is no expression
    std::string sortie_;
    std::string raison_;  // the first piece kvq cannot say
    bool echec_ = false;  // such a piece, and nothing to stand for it
};

}  // namespace

traduction_st st_vers_receptivite(const std::string& st, const vocabulaire_st& vocabulaire) {
    return lecteur(st, vocabulaire).lit();
}

// Parsing alone, with an empty vocabulary: true for an empty text or any text that forms one
// expression, whatever kvq can say of it.
bool st_expression(const std::string& st) { return lecteur(st, vocabulaire_st()).expression(); }

// Only step names are resolved: there is no renaming, no temporisation and no replacement. Any
// piece kvq cannot say therefore leaves texte empty and exprimable false.
traduction_st st_vers_receptivite(const std::string& st, const numero_de_etape& etape) {
    vocabulaire_st v;
    v.etape = etape;
    return lecteur(st, v).lit();
}
