// The Check command: verifies the editor's chart and shows the report.
#include "check/verification_report.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"

void visugrafcet::check_grafcet() { fl_show_Smessages(verification_report(*this)); }
