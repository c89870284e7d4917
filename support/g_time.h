// The program's pause. It lives in the kvq namespace so that it never
// collides with the POSIX usleep of <unistd.h>.
#ifndef KVQ_SUPPORT_G_TIME_H
#define KVQ_SUPPORT_G_TIME_H

namespace kvq {
// Waits (microseconds / 1000) + 1 milliseconds.
void usleep(int microseconds);
}

#endif
