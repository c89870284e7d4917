// Reading scenarios.
#include "sim/scenario_jeu.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// '\n' is absent because lines are already split on it. A '\r' left before it counts as blank.
bool blanc(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words of a line, its comment dropped.
void mots(std::string_view ligne, std::vector<std::string_view>& resultat) {
    resultat.clear();
    // '#' starts a comment anywhere, even inside a word: "a#b" keeps only "a". With no '#', find
    // returns npos and the whole line is kept.
    const std::string_view texte = ligne.substr(0, ligne.find('#'));
    std::size_t p = 0;
    while (p < texte.size()) {
        while (p < texte.size() && blanc(texte[p])) ++p;
        std::size_t fin = p;
        while (fin < texte.size() && !blanc(texte[fin])) ++fin;
        // Words are maximal runs of non-blanks and are never empty. They are views into the line,
        // valid only while its text lives.
        if (fin > p) resultat.push_back(texte.substr(p, fin - p));
        p = fin;
    }
}

// A text in double quotes, cut after LONGUEUR_CITATION_MAX bytes (never
// inside a UTF-8 sequence) with "..." to show the cut.
std::string cite(std::string_view texte) {
    if (texte.size() <= LONGUEUR_CITATION_MAX) return "\"" + std::string(texte) + "\"";
    std::size_t n = LONGUEUR_CITATION_MAX;
    while (n > 0 && (static_cast<unsigned char>(texte[n]) & 0xC0) == 0x80) --n;
    return "\"" + std::string(texte.substr(0, n)) + "...\"";
}

const char* const forme_temps =
    "a time word is @DURATION, @0 or +DURATION, a duration being a whole number from 1 to "
    "1000000000 followed by ms, s or min (500ms, 3s, 2min)";

// The words of each line turned into the line's time and changes.
class lecteur_scenario {
public:
    // The map keys are views into the chart's input names, so the chart must outlive the reader.
    // Line numbers start at 1, so a {0, 0} entry means "never set".
    lecteur_scenario(const std::string& nom, const grafcet_jouable& grafcet, scenario_jeu& scenario,
                     std::vector<std::string>& erreurs)
        : nom_(nom), g_(grafcet), scenario_(scenario), erreurs_(erreurs),
          reglages_(grafcet.entrees.size(), {0, 0}) {
        for (std::size_t i = 0; i < grafcet.entrees.size(); ++i)
            entrees_.emplace(grafcet.entrees[i].nom, static_cast<int>(i));
    }

    void ligne(std::string_view texte, int numero) {
        placer(numero);
        ligne_scenario l;
        // A line without a time word happens at the previous line's time.
        l.temps = temps_;
        mot_de_temps_ = false;
        mots(texte, mots_);
        for (std::string_view mot : mots_) lire_mot(mot, l);
        // The line's time is carried on even when some of its words were refused.
        temps_ = l.temps;
        scenario_.lignes.push_back(std::move(l));
    }

    // What is wrong with line `numero` as a whole.
    void erreur_de_ligne(int numero, const std::string& quoi) {
        placer(numero);
        erreur(quoi);
    }

private:
    void placer(int numero) {
        lieu_ = nom_ + ":" + std::to_string(numero) + ": ";
        numero_ = numero;
    }
    void erreur(const std::string& quoi) { erreurs_.push_back(lieu_ + quoi); }

    void lire_mot(std::string_view mot, ligne_scenario& l) {
        changements_instant& changements = l.changements;
        const std::size_t egal = mot.find('=');
        const std::string_view nom_mot = mot.substr(0, egal);
        // "tick" is tested before the input names.
        if (nom_mot == mot_tick) {  // no input has that name
            if (egal == std::string_view::npos)
                changements.tick = true;
            else
                erreur(cite(mot) + ": tick is an event; write tick alone to fire it");
            return;
        }
        const auto e = entrees_.find(nom_mot);
        if (e == entrees_.end()) {
            // Words are never empty, so mot[0] exists. An unknown name starting with '@' or '+' is
            // read as a time word.
            if (mot[0] == '@' || mot[0] == '+')
                lire_temps(mot, l);
            else
                erreur(cite(nom_mot) +
                       " is not a declared input; expected NAME=0 or NAME=1 for a bool input, "
                       "NAME for an event input, or tick");
            return;
        }
        const int i = e->second;
        const std::string nom(nom_mot);
        if (g_.entrees[static_cast<std::size_t>(i)].evenement) {
            if (egal == std::string_view::npos)
                changements.evenements.push_back(i);
            else
                erreur(cite(mot) + ": " + nom + " is an event input; write " + nom +
                       " alone to fire it");
            return;
        }
        if (egal == std::string_view::npos) {
            erreur(cite(mot) + ": " + nom + " is a bool input; write " + nom + "=0 or " + nom +
                   "=1 to set it");
            return;
        }
        const std::string_view valeur = mot.substr(egal + 1);
        if (valeur != "0" && valeur != "1") {
            erreur(cite(mot) + ": a bool input is set to 0 or 1");
            return;
        }
        // The first value a line gives an input is the one it keeps.
        const char v = valeur == "1" ? 1 : 0;
        std::pair<int, char>& reglage = reglages_[static_cast<std::size_t>(i)];
        // The same value twice on one line passes and is pushed twice. ajouter_changements then
        // skips the second. "a=1 a=0" keeps only a=1.
        if (reglage.first == numero_ && reglage.second != v) {
            erreur(cite(mot) + ": " + nom + " is set to both 0 and 1 on this line");
            return;
        }
        reglage = {numero_, v};
        changements.valeurs.emplace_back(i, v != 0);
    }

    void lire_temps(std::string_view mot, ligne_scenario& l) {
        // mot_de_temps_ is set before parsing, so a second time word is refused even when the
        // first one was malformed.
        if (mot_de_temps_) {
            erreur(cite(mot) + ": a line has one time word at most");
            return;
        }
        mot_de_temps_ = true;
        scenario_.mots_de_temps = true;
        const std::string_view reste = mot.substr(1);
        duree_ms d = 0;
        // "@0" is taken without lire_duree because durations start at 1. "+0" is refused.
        if (!(mot[0] == '@' && reste == "0") && !lire_duree(reste, d)) {
            erreur(cite(mot) + ": " + forme_temps);
            return;
        }
        // '@' gives an absolute time and '+' a time relative to the previous line. For example, a
        // previous line at 2000 and d = 500 give 2500.
        const duree_ms t = mot[0] == '@' ? d : temps_ + d;
        // On error the line keeps the previous line's time.
        if (t < temps_)
            erreur(cite(mot) + ": the time goes back; the line before is at " +
                   std::to_string(temps_) + "ms");
        else if (t > joueur_grafcet::TEMPS_MAX)
            erreur(cite(mot) + ": the time passes " + std::to_string(joueur_grafcet::TEMPS_MAX) +
                   "ms, the latest kvq plays");
        else
            l.temps = t;
    }

    const std::string& nom_;
    const grafcet_jouable& g_;
    scenario_jeu& scenario_;
    std::vector<std::string>& erreurs_;
    std::unordered_map<std::string_view, int> entrees_;
    // The line that last set each input, and the value it gave.
    std::vector<std::pair<int, char>> reglages_;
    std::vector<std::string_view> mots_;
    std::string lieu_;
    int numero_ = 0;
    duree_ms temps_ = 0;  // the time of the line before
    bool mot_de_temps_ = false;
};

// Reads a text piece by piece through `lire` (0 at its end) and hands each
// line to the reader; false at a NUL byte or a line that is too long, which
// end the reading.
bool lire_texte(const std::function<std::size_t(char*, std::size_t)>& lire,
                lecteur_scenario& lecteur) {
    static const std::string_view marque_utf8 = "\xEF\xBB\xBF";
    // Text is read in 64 KiB pieces. A line split across pieces builds up in `ligne`.
    std::vector<char> morceau(64 * 1024);
    std::string ligne;
    int numero = 1;
    const auto fin_de_ligne = [&] {
        std::string_view texte = ligne;
        if (numero == 1 && texte.substr(0, marque_utf8.size()) == marque_utf8)
            texte.remove_prefix(marque_utf8.size());
        lecteur.ligne(texte, numero);
        ++numero;
        ligne.clear();
    };
    for (std::size_t n; (n = lire(morceau.data(), morceau.size())) > 0;) {
        const char* p = morceau.data();
        const char* const fin = p + n;
        while (p < fin) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fin - p)));
            const char* bout = nl ? nl : fin;
            const std::size_t longueur = static_cast<std::size_t>(bout - p);
            // The NUL test covers only the part of the current piece that belongs to this line,
            // before it is appended.
            if (std::memchr(p, '\0', longueur)) {
                lecteur.erreur_de_ligne(numero, "a NUL byte: a scenario is a text file");
                return false;
            }
            // The length is checked before appending. The quoted start shows what was gathered so
            // far plus at most LONGUEUR_CITATION_MAX bytes of this piece.
            if (ligne.size() + longueur > LONGUEUR_LIGNE_MAX) {
                ligne.append(p, std::min(longueur, LONGUEUR_CITATION_MAX));
                lecteur.erreur_de_ligne(numero, "the line is longer than " +
                                                    std::to_string(LONGUEUR_LIGNE_MAX) +
                                                    " bytes; it begins " + cite(ligne));
                return false;
            }
            ligne.append(p, longueur);
            p = bout;
            if (nl) {
                fin_de_ligne();
                // The newline itself is stepped over. After a final newline, no empty line is
                // handed over.
                ++p;
            }
        }
    }
    // A last line without a newline is still read.
    if (!ligne.empty()) fin_de_ligne();
    return true;
}

}  // namespace

bool lire_scenario(std::istream& in, const std::string& nom, const grafcet_jouable& grafcet,
                   scenario_jeu& scenario, std::vector<std::string>& erreurs) {
    scenario = scenario_jeu();
    erreurs.clear();
    lecteur_scenario lecteur(nom, grafcet, scenario, erreurs);
    // The false result needs no check, because that path has already added an error.
    lire_texte(
        [&in](char* tampon, std::size_t taille) {
            in.read(tampon, static_cast<std::streamsize>(taille));
            // gcount() is 0 at the end of the stream, which ends the reading. Stream errors are
            // not told apart here.
            return static_cast<std::size_t>(in.gcount());
        },
        lecteur);
    return erreurs.empty();
}

lecture_scenario lire_fichier_scenario(const std::string& chemin, const grafcet_jouable& grafcet,
                                       scenario_jeu& scenario, std::vector<std::string>& erreurs) {
    scenario = scenario_jeu();
    erreurs.clear();
    struct stat etat;
    // A folder is refused before any attempt to open it.
    if (::stat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode)) {
        erreurs.push_back("'" + chemin + "' is a folder, not a scenario file");
        return lecture_scenario::ILLISIBLE;
    }
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    if (!f) {
        erreurs.push_back("cannot open '" + chemin + "'");
        return lecture_scenario::ILLISIBLE;
    }
    lecteur_scenario lecteur(chemin, grafcet, scenario, erreurs);
    const bool texte = lire_texte(
        [f](char* tampon, std::size_t taille) { return std::fread(tampon, 1, taille, f); },
        lecteur);
    // errno is read before fclose, which could change it.
    const int erreur_lecture = std::ferror(f) ? errno : 0;
    std::fclose(f);
    // A read error replaces every message with one, since the lines read so far may be partial.
    // When lire_texte stopped on a NUL byte or a long line, its own message is kept.
    if (texte && erreur_lecture != 0) {
        erreurs.assign(1, "cannot read '" + chemin + "': " + std::strerror(erreur_lecture));
        return lecture_scenario::ILLISIBLE;
    }
    // ERRONE means the file was read but some of its lines were refused.
    return erreurs.empty() ? lecture_scenario::LU : lecture_scenario::ERRONE;
}
