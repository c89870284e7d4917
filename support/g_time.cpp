#include "support/g_time.h"

#include <chrono>
#include <thread>

namespace kvq {
void usleep(int microseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(microseconds / 1000 + 1));
}
}
