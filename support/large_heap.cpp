// Memory set-up for reading and building large charts.
#include "support/large_heap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kvq {

std::size_t prepare_heap_for_large_charts(std::size_t headroom) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // Tables of up to 32 MB come from the heap rather than from mappings of
    // their own, and freed memory stays for the next chart. mallopt answers
    // 0 when the allocator is not glibc's own (a sanitizer's, say).
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0) return 0;
    mallopt(M_TRIM_THRESHOLD, 1 << 30);

    // Grow the heap by the headroom in one step when its free top is short.
    // Blocks are taken until one comes from a new top of the heap (earlier
    // ones may come from free memory inside it), then all are given back.
    headroom = std::min(headroom, std::size_t{1} << 30);
    if (mallinfo2().keepcost < headroom) {
        mallopt(M_TOP_PAD, static_cast<int>(headroom));
        const std::size_t step = std::size_t{16} << 20;  // below the threshold
        void* held[64];
        int n = 0;
        const void* const brk_before = sbrk(0);
        // At most twice the headroom is taken (the heap may also grow by
        // mappings of its own when the break cannot move).
        while (n < 64 && static_cast<std::size_t>(n) * step < 2 * headroom) {
            held[n] = std::malloc(step);
            if (!held[n]) break;
            ++n;
            if (sbrk(0) != brk_before) break;
        }
        while (n > 0) std::free(held[--n]);
        mallopt(M_TOP_PAD, 128 << 10);  // back to the usual growth step
    }

    // The free top of the heap lies just below the program break.
    const std::uintptr_t brk_end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::size_t free_top = mallinfo2().keepcost;
    if (brk_end == static_cast<std::uintptr_t>(-1) || free_top > brk_end) return 0;
    const std::uintptr_t huge = std::uintptr_t{2} << 20;
    const std::uintptr_t start = (brk_end - free_top + huge - 1) & ~(huge - 1);
    const std::uintptr_t end = brk_end & ~(huge - 1);
    if (end <= start) return 0;
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) != 0) return 0;
    return end - start;
#else
    (void)headroom;
    return 0;
#endif
}

}  // namespace kvq
