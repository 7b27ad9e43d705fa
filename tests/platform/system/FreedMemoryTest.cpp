#include "platform/system/FreedMemory.h"
#include "support/MemoriaResidente.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Under AddressSanitizer the allocator is the sanitizer's, which keeps
// freed blocks in quarantine and answers no trim.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Many small blocks, as a long list's rows are, freed while a block
// allocated after them is kept: the allocator does not hand them back by
// itself, since they do not lie at its heap's top.
TEST(FreedMemory, SmallBlocksFreedInsideTheHeapGoBackToTheSystem)
{
    constexpr int kBlocks = 100000;
    constexpr std::size_t kSize = 400;
    std::vector<char*> blocks;
    blocks.reserve(kBlocks);
    const double before = residenteMb();
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kSize)));
        std::memset(blocks.back(), 'x', kSize);
    }
    char* kept = static_cast<char*>(std::malloc(kSize));
    std::memset(kept, 'y', kSize);
    const double held = residenteMb();
    ASSERT_GT(held - before, 30.0) << "the blocks are resident";
    for (char* block : blocks)
        std::free(block);

    sys::releaseFreedMemory();
    const double after = residenteMb();
    EXPECT_LT(after - before, (held - before) / 2)
        << "resident before " << before << " MB, with the blocks " << held << " MB, after " << after << " MB";
    std::free(kept);
}
#endif

} // namespace
