/*
 * Sleeps for a microsecond count turned into whole milliseconds, plus one.
 */
#include "support/g_time.h"

#include <thread>

namespace kvq {
std::chrono::milliseconds pause_length(int microseconds) {
    // 2500 gives 3 ms, and 0 still gives 1 ms.
    return std::chrono::milliseconds(microseconds / 1000 + 1);
}

void usleep(int microseconds) { std::this_thread::sleep_for(pause_length(microseconds)); }
}
