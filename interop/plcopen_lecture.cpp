// PLCopen files read with libxml2 into plain records.
//
// The parser builds its tree as usual, but each part of the file is turned
// into records as soon as its closing tag is read and is then freed: the
// tree never holds more than the path from the root to the current element
// and the part being read, so memory grows with the chart, not with the
// file's markup, and a file that is too large or too deep stops with a clear
// error.
#include "interop/plcopen_lecture.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "interop/plcopen_elements.h"
#include "interop/plcopen_noms.h"

namespace plcopen {
namespace {

// Elements the tree may hold at once, and elements an SFC body may hold.
const long elements_ouverts_maximum = 500000;
const std::size_t elements_sfc_maximum = 1000000;

// The paths from the root to the SFC bodies: project, types, pous, pou,
// body, SFC, or with the POUs in the project's additional data: project,
// addData, data, pou... Each of these elements is marked with its place when
// it opens; every element closed directly inside one of them is read and
// freed.
enum place { hors = 0, racine, types, pous, ajouts, donnee, pou, corps, sfc };

place place_de(const xmlNode* n) {
    return n != nullptr && n->type == XML_ELEMENT_NODE ? static_cast<place>(reinterpret_cast<std::uintptr_t>(n->_private))
                                                      : hors;
}

place suivante(place d, const xmlNode* n) {
    switch (d) {
        case racine: return est(n, "types") ? types : est(n, "addData") ? ajouts : hors;
        case types: return est(n, "pous") ? pous : hors;
        case ajouts: return est(n, "data") ? donnee : hors;
        case pous:
        case donnee: return est(n, "pou") ? pou : hors;
        case pou: return est(n, "body") ? corps : hors;
        case corps: return est(n, "SFC") ? sfc : hors;
        default: return hors;
    }
}

void marque(xmlNode* n) {
    const place p = n->parent != nullptr && n->parent->type == XML_DOCUMENT_NODE ? racine : suivante(place_de(n->parent), n);
    n->_private = reinterpret_cast<void*>(static_cast<std::uintptr_t>(p));
}

// Where the parser takes its bytes from, block by block: it keeps a small
// window of the file rather than a copy of all of it.
struct source_octets {
    const std::string& octets;
    std::size_t position;

    static int lit(void* contexte, char* tampon, int taille) {
        auto* s = static_cast<source_octets*>(contexte);
        const std::size_t n = std::min(static_cast<std::size_t>(taille), s->octets.size() - s->position);
        std::memcpy(tampon, s->octets.data() + s->position, n);
        s->position += n;
        return static_cast<int>(n);
    }
};

struct source_fichier {
    int fd;
    std::size_t lus;

    static int lit(void* contexte, char* tampon, int taille) {
        auto* s = static_cast<source_fichier*>(contexte);
        ssize_t n;
        do n = read(s->fd, tampon, static_cast<std::size_t>(taille));
        while (n < 0 && errno == EINTR);
        if (n > 0) s->lus += static_cast<std::size_t>(n);
        // A file that grew past the limit while being read stops here.
        return n < 0 || s->lus > taille_maximale ? -1 : static_cast<int>(n);
    }
};

class lecture {
public:
    explicit lecture(const std::string& nom) : nom_voulu_(nom) {}

    bool lit(xmlInputReadCallback source, void* contexte_source, pou_lu& pou, std::string& erreur);

private:
    // ---- parser callbacks
    static lecture& de(void* ctx) {
        return *static_cast<lecture*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
    }
    static void note_erreur(void* ctx, xmlErrorPtr e);
    static void refuse_doctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*);
    static void debut(void* ctx, const xmlChar* nom, const xmlChar* prefixe, const xmlChar* uri, int nb_espaces,
                      const xmlChar** espaces, int nb_attributs, int nb_defauts, const xmlChar** attributs);
    static void fin(void* ctx, const xmlChar* nom, const xmlChar* prefixe, const xmlChar* uri);

    void arrete(xmlParserCtxtPtr contexte, const std::string& raison) {
        if (erreur_.empty()) erreur_ = raison;
        xmlStopParser(contexte);
    }
    void ouvre(xmlParserCtxtPtr contexte, xmlNode* n);
    void ferme(xmlParserCtxtPtr contexte, xmlNode* n);
    void libere(xmlNode* n);
    bool voulu() const { return !trouve_ && (nom_voulu_.empty() || en_cours_.nom == nom_voulu_); }
    std::string liste_pous() const;

    std::string nom_voulu_;
    pou_lu choisi_, en_cours_;
    bool trouve_ = false;
    int corps_ = 0;                    // bodies of the current POU seen so far
    std::string langage_;              // its first body's language
    std::vector<std::pair<std::string, std::string>> pous_;  // every POU: name, language
    long ouverts_ = 0;
    bool doctype_ = false;
    std::string erreur_, erreur_xml_;
};

void lecture::note_erreur(void* ctx, xmlErrorPtr e) {
    auto* l = static_cast<lecture*>(ctx);
    if (e == nullptr || e->level < XML_ERR_ERROR || !l->erreur_xml_.empty()) return;
    std::string m = e->message ? e->message : "unknown error";
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    l->erreur_xml_ = "line " + std::to_string(e->line) + ": " + m;
}

// A document type may declare entities (and so expand a few bytes into
// gigabytes) or name outside files: PLCopen files need none, so reading
// stops as soon as one begins.
void lecture::refuse_doctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    de(ctx).doctype_ = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

void lecture::debut(void* ctx, const xmlChar* nom, const xmlChar* prefixe, const xmlChar* uri, int nb_espaces,
                    const xmlChar** espaces, int nb_attributs, int nb_defauts, const xmlChar** attributs) {
    auto* contexte = static_cast<xmlParserCtxtPtr>(ctx);
    xmlSAX2StartElementNs(ctx, nom, prefixe, uri, nb_espaces, espaces, nb_attributs, nb_defauts, attributs);
    xmlNode* n = contexte->node;
    if (n == nullptr || !xmlStrEqual(n->name, nom)) return;
    marque(n);
    de(ctx).ouvre(contexte, n);
}

void lecture::fin(void* ctx, const xmlChar* nom, const xmlChar* prefixe, const xmlChar* uri) {
    auto* contexte = static_cast<xmlParserCtxtPtr>(ctx);
    xmlNode* n = contexte->node;
    xmlSAX2EndElementNs(ctx, nom, prefixe, uri);
    if (n != nullptr && n->parent != nullptr && n->parent->type == XML_ELEMENT_NODE) de(ctx).ferme(contexte, n);
}

void lecture::ouvre(xmlParserCtxtPtr contexte, xmlNode* n) {
    if (++ouverts_ > elements_ouverts_maximum)
        return arrete(contexte, "one part of the file holds more than " + std::to_string(elements_ouverts_maximum) +
                                    " elements; kvq reads no PLCopen file that large");
    if (n->parent != nullptr && n->parent->type == XML_DOCUMENT_NODE) {
        if (!xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>("project")))
            return arrete(contexte, "the root element is '" + nom_local(n) + "', not a PLCopen 'project'");
        if (!dans_plcopen(n)) {
            const std::string espace =
                n->ns && n->ns->href ? "in the namespace '" + std::string(reinterpret_cast<const char*>(n->ns->href)) + "'"
                                     : "in no namespace";
            return arrete(contexte, "the root element 'project' is " + espace +
                                        "; kvq reads PLCopen TC6 XML in the namespaces '" + espace_tc6 + "' (2.01), '" +
                                        espace_tc6_200 + "' (2.00) and '" + espace_tc6_ancien + "' (older)");
        }
    } else if (place_de(n) == pou) {
        en_cours_ = pou_lu();
        en_cours_.nom = attribut(n, "name");
        corps_ = 0;
        langage_ = "no body";
    } else if (place_de(n) == corps) {
        ++corps_;
    }
}

// What a closed element is depends on where it stands: children of an SFC
// body are chart elements; children of a POU are its interface, code, body
// and data; the first child of its first body names the body's language.
void lecture::ferme(xmlParserCtxtPtr contexte, xmlNode* n) {
    xmlNode* parent = n->parent;
    const place p = place_de(parent);
    if (p == hors) return;
    if (p == sfc) {
        if (corps_ == 1 && voulu()) {
            if (en_cours_.elements.size() >= elements_sfc_maximum)
                return arrete(contexte, "the SFC body holds more than " + std::to_string(elements_sfc_maximum) +
                                            " elements; kvq imports no chart that large");
            en_cours_.elements.push_back(lit_element(n));
        }
    } else if (p == corps) {
        if (corps_ == 1 && langage_ == "no body") langage_ = nom_local(n);
    } else if (p == pou && voulu()) {
        if (est(n, "interface")) lit_variables(n, en_cours_);
        else if (est(n, "transitions")) lit_transitions(n, en_cours_);
        else if (est(n, "actions")) lit_actions_pou(n, en_cours_);
        else if (est(n, "addData")) en_cours_.a_kvq = lit_donnee(parent, donnee_chart, en_cours_.kvq);
    } else if (place_de(n) == pou) {
        pous_.push_back({en_cours_.nom, langage_});
        if (voulu() && langage_ == "SFC") {
            choisi_ = std::move(en_cours_);
            trouve_ = true;
        }
        en_cours_ = pou_lu();
    }
    libere(n);
}

void lecture::libere(xmlNode* n) {
    long elements = 0;
    for (xmlNode* c = n; c != nullptr;) {
        if (c->type == XML_ELEMENT_NODE) ++elements;
        if (c->children != nullptr) {
            c = c->children;
            continue;
        }
        while (c != n && c->next == nullptr) c = c->parent;
        c = c == n ? nullptr : c->next;
    }
    ouverts_ -= elements;
    // The blanks before the element go with it.
    if (n->prev != nullptr && n->prev->type == XML_TEXT_NODE) {
        xmlNode* blanc = n->prev;
        xmlUnlinkNode(blanc);
        xmlFreeNode(blanc);
    }
    xmlUnlinkNode(n);
    xmlFreeNode(n);
}

std::string lecture::liste_pous() const {
    std::string s;
    for (const auto& p : pous_) {
        if (!s.empty()) s += ", ";
        s += "'" + p.first + "' (" + p.second + ")";
    }
    return s;
}

bool lecture::lit(xmlInputReadCallback source, void* contexte_source, pou_lu& pou, std::string& erreur) {
    xmlParserCtxtPtr contexte = xmlNewParserCtxt();
    if (contexte == nullptr) {
        erreur = "out of memory";
        return false;
    }
    contexte->_private = this;
    contexte->sax->internalSubset = refuse_doctype;
    contexte->sax->startElementNs = debut;
    contexte->sax->endElementNs = fin;
    xmlSetStructuredErrorFunc(this, note_erreur);
    xmlDocPtr doc = xmlCtxtReadIO(contexte, source, nullptr, contexte_source, nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOCDATA);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    const bool bien_forme = contexte->wellFormed != 0;
    xmlFreeDoc(doc);
    xmlFreeParserCtxt(contexte);

    if (doctype_) {
        erreur = "the file declares a document type (<!DOCTYPE ...>); PLCopen files have none, "
                 "and kvq reads no document type, entity or outside file";
    } else if (!erreur_.empty()) {
        erreur = erreur_;
    } else if (!bien_forme || doc == nullptr) {
        erreur = "not well-formed XML (" + (erreur_xml_.empty() ? std::string("no document") : erreur_xml_) + ")";
    } else if (pous_.empty()) {
        erreur = "the project holds no POU, so no SFC body";
    } else if (!trouve_ && nom_voulu_.empty()) {
        erreur = "no POU of the project has an SFC body (POUs: " + liste_pous() + ")";
    } else if (!trouve_) {
        erreur = "the project has no POU named '" + nom_voulu_ + "' (POUs: " + liste_pous() + ")";
        for (const auto& p : pous_)
            if (p.first == nom_voulu_)
                erreur = "the POU '" + nom_voulu_ + "' has no SFC body (its body: " + p.second + ")";
    }
    if (!erreur.empty()) return false;
    pou = std::move(choisi_);
    // kvq's data on elements counts only in a file kvq wrote, which says so
    // on its POU; elsewhere the elements are read as any tool's.
    if (!pou.a_kvq) {
        for (element_lu& e : pou.elements) {
            e.a_kvq = false;
            for (action_lue& a : e.actions) a.a_kvq = false;
        }
        for (variable_lue& v : pou.variables) v.a_kvq = false;
    }
    return true;
}

}  // namespace

bool lit_pou(const std::string& octets, const std::string& nom, pou_lu& pou, std::string& erreur) {
    if (octets.size() > taille_maximale) {
        erreur = "the document is too large";
        return false;
    }
    source_octets source{octets, 0};
    return lecture(nom).lit(source_octets::lit, &source, pou, erreur);
}

bool lit_pou_fichier(const std::string& chemin, const std::string& nom, pou_lu& pou, std::string& erreur) {
    const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        erreur = "cannot open '" + chemin + "': " + std::strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    bool lu = false;
    if (!S_ISREG(st.st_mode)) {
        erreur = "'" + chemin + "' is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > taille_maximale) {
        erreur = "'" + chemin + "' is too large (" + std::to_string(st.st_size) +
                 " bytes; kvq reads PLCopen files of up to " + std::to_string(taille_maximale) + " bytes)";
    } else {
        source_fichier source{fd, 0};
        lu = lecture(nom).lit(source_fichier::lit, &source, pou, erreur);
        if (!lu && source.lus > taille_maximale) erreur = "'" + chemin + "' grew too large while it was read";
    }
    close(fd);
    return lu;
}

}  // namespace plcopen
