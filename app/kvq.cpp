// kvq: the GRAFCET chart editor.
#include <string>

#include "app/kvq_interface.h"
#include "app/window_identity.h"
#include "kvq_version.h"
#include "support/large_heap.h"
#include "support/safe_write.h"

int main(int argc, char** argv) {
    // Charts of 100,000 steps are edited here: the heap is set up for them.
    kvq::prepare_heap_for_large_charts();
    install_window_identity();
    fail_writes_past_the_size_limit();
    const std::string version = KVQ_VERSION;
    OFD_editeur editeur(argc, argv, version);
    editeur.activation(argc, argv, version);
    return 0;
}
