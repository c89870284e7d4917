// kvq-tool: the headless companion of kvq for scripts and CI.
#include "tools/tool_main.h"

int main(int argc, char** argv) { return kvq_tool_main(argc, argv); }
