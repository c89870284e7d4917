// kvq: the GRAFCET chart editor.
#include <string>

#include "app/kvq_interface.h"

int main(int argc, char** argv) {
    const std::string version = "1.2.6";
    OFD_editeur editeur(argc, argv, version);
    editeur.activation(argc, argv, version);
    return 0;
}
