// The elements chosen on the sheet, to be moved, deleted or copied together:
// steps, transitions and links, by their indices in the chart's tables.
#ifndef KVQ_SELECTION_SELECTION_GRAPHE_H
#define KVQ_SELECTION_SELECTION_GRAPHE_H

#include <cstddef>
#include <vector>

#include "model/gt_norm.h"

// A rectangle in link units (20 to a cell), bounds included; the corners may
// come in any order.
struct cadre_liens {
    long x0 = 0;
    long y0 = 0;
    long x1 = 0;
    long y1 = 0;
};

class selection_graphe {
public:
    // Every step, transition and link of the chart.
    static selection_graphe tout(const tpen_fichier& f);
    // The steps and transitions whose whole box lies inside the rectangle,
    // and the links whose whole junction bar does.
    static selection_graphe dans_cadre(const tpen_fichier& f, const cadre_liens& c);

    bool vide() const { return nombre == 0; }
    // How many elements are chosen, of all kinds.
    std::size_t taille() const { return nombre; }
    bool contient(table_graphe t, int i) const;
    void ajoute(table_graphe t, int i);
    void retire(table_graphe t, int i);
    // Adds the element when it is not chosen, removes it otherwise.
    void bascule(table_graphe t, int i);
    // Adds every element of the other selection.
    void reunit(const selection_graphe& autre);
    void efface();
    // Forgets the indices beyond the chart's tables.
    void borne(const tpen_fichier& f);
    // The chosen indices of one table, increasing.
    std::vector<int> indices(table_graphe t) const;

    bool operator==(const selection_graphe& o) const;

private:
    // One flag per element, per table; the tables grow as elements are added.
    std::vector<char> choisis[3];
    std::size_t nombre = 0;
};

// The box of a step and of a transition around its centre, in link units:
// half its width and half its height, as they are drawn.
constexpr long DEMI_ETAPE = 10;
constexpr long DEMI_LARGEUR_TRANSITION = 7;
constexpr long DEMI_HAUTEUR_TRANSITION = 5;

#endif
