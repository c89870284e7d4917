// The program's pause. It lives in the kvq namespace so that it never
// collides with the POSIX usleep of <unistd.h>.
#ifndef KVQ_SUPPORT_G_TIME_H
#define KVQ_SUPPORT_G_TIME_H

#include <chrono>

namespace kvq {
// How long usleep(microseconds) waits: (microseconds / 1000) + 1 milliseconds.
std::chrono::milliseconds pause_length(int microseconds);
// Waits pause_length(microseconds).
void usleep(int microseconds);
}

#endif
