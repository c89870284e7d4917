// Chart files for the player's tests, written from their sections: each
// argument is the text between a section's keywords, one record per line.
#ifndef KVQ_TESTS_PLAY_CHART_TEXT_H
#define KVQ_TESTS_PLAY_CHART_TEXT_H

#include <string>

inline std::string play_chart(const std::string& inputs, const std::string& outputs,
                              const std::string& steps, const std::string& transitions) {
    return "Name: play\nInput:\n" + inputs + "EndInput:\nOutput:\n" + outputs +
           "EndOutput:\nStep:\n" + steps + "EndStep:\nTransition:\n" + transitions +
           "\nEndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n";
}

#endif
