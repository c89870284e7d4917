// kvq-tool's whole run, from its command line to its exit status; main()
// calls it, and so can a test.
#ifndef KVQ_TOOLS_TOOL_MAIN_H
#define KVQ_TOOLS_TOOL_MAIN_H

int kvq_tool_main(int argc, char** argv);

#endif
