#include "platform/system/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// Under AddressSanitizer the allocator is the sanitizer's, which keeps
// freed blocks in quarantine and answers no trim.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// This process's resident memory, in MiB.
double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Many small blocks, as a long list's rows are, freed while a block
// allocated after them is kept: the allocator does not hand them back by
// itself, since they do not lie at its heap's top.
TEST(FreedMemory, SmallBlocksFreedInsideTheHeapGoBackToTheSystem)
{
    constexpr int kBlocks = 100000;
    constexpr std::size_t kSize = 400;
    std::vector<char*> blocks;
    blocks.reserve(kBlocks);
    const double before = residentMb();
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kSize)));
        std::memset(blocks.back(), 'x', kSize);
    }
    char* kept = static_cast<char*>(std::malloc(kSize));
    std::memset(kept, 'y', kSize);
    const double held = residentMb();
    ASSERT_GT(held - before, 30.0) << "the blocks are resident";
    for (char* block : blocks)
        std::free(block);

    sys::releaseFreedMemory();
    const double after = residentMb();
    EXPECT_LT(after - before, (held - before) / 2)
        << "resident before " << before << " MB, with the blocks " << held << " MB, after " << after << " MB";
    std::free(kept);
}
#endif

} // namespace
