// The heap set-up for large charts: fresh memory at the heap's top is backed
// by huge pages, so building a big chart takes few page faults.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/large_heap.h"
#include "tests/test_support.h"

using namespace kvq_test;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVQ_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KVQ_TEST_SANITIZED 1
#endif

namespace {

// Kibibytes of anonymous huge pages the process holds.
long anon_huge_kib() {
    std::istringstream in(slurp("/proc/self/smaps_rollup"));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("AnonHugePages:", 0) == 0) return std::stol(line.substr(14));
    return -1;
}

// Whether the kernel backs fresh memory with huge pages here and now: a
// probe mapping that asks for them must get at least one. Whether it does
// depends on the machine's settings and on free memory in 2 MiB blocks.
bool probe_gets_huge_pages() {
    const std::size_t huge = std::size_t{2} << 20, size = 4 * huge;
    void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return false;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(mapping);
    char* start = reinterpret_cast<char*>((at + huge - 1) & ~(huge - 1));
    const long before = anon_huge_kib();
    bool got = before >= 0 && madvise(start, 2 * huge, MADV_HUGEPAGE) == 0;
    if (got) {
        for (std::size_t i = 0; i < 2 * huge; i += 4096) start[i] = 1;
        got = anon_huge_kib() - before >= 2048;
    }
    munmap(mapping, size);
    return got;
}

}  // namespace

TEST(LargeHeap, FreshChartMemoryIsBackedByHugePages) {
#ifdef KVQ_TEST_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator has a heap of its own";
#endif
    const std::string thp = slurp("/sys/kernel/mm/transparent_hugepage/enabled");
    if (thp.empty() || thp.find("[never]") != std::string::npos)
        GTEST_SKIP() << "transparent huge pages are off on this machine";
    if (!probe_gets_huge_pages())
        GTEST_SKIP() << "the kernel gave no huge page to a probe mapping (no free 2 MiB block, "
                        "or huge pages not counted here): the heap set-up cannot be checked";

    const std::size_t advised = kvq::prepare_heap_for_large_charts(std::size_t{96} << 20);
    ASSERT_GE(advised, std::size_t{64} << 20);
    const long before = anon_huge_kib();
    ASSERT_GE(before, 0);

    // 48 MiB in small blocks, as a chart's records are allocated.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 48 * 1024; ++i) {
        blocks.emplace_back(new char[1000]);
        blocks.back()[0] = static_cast<char>(i);
    }
    EXPECT_GE(anon_huge_kib() - before, 16 * 1024);

    // A second call finds the headroom (the blocks are still held) or makes
    // more; it never fails where the first succeeded.
    EXPECT_GT(kvq::prepare_heap_for_large_charts(std::size_t{96} << 20), 0u);
}
