// Memory set-up for reading and building large charts.
#ifndef KVQ_SUPPORT_LARGE_HEAP_H
#define KVQ_SUPPORT_LARGE_HEAP_H

#include <cstddef>

namespace kvq {

// A chart of 100,000 steps is built from millions of small blocks, some
// 130 MB, and touching that much fresh memory page by page costs more than
// building the chart on a machine where a page fault is slow. This makes
// sure the heap has at least `headroom` bytes free at its top, asks the
// system to back that part with huge pages, and keeps the heap from being
// handed back between charts. A hint only: without glibc's allocator (or
// under a sanitizer's) it does nothing. Returns the bytes now advised.
std::size_t prepare_heap_for_large_charts(std::size_t headroom = std::size_t{256} << 20);

}  // namespace kvq

#endif
