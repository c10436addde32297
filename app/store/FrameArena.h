#pragma once

#include "store/Frame.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vorn {

// Frames read from a box file, made in blocks that all of them share: a box of many small records
// then opens with one allocation per block instead of one per frame. Every frame handed out counts
// for the whole arena (one count shared by all), so no frame outlives its memory; the frames are
// destroyed together, when the arena is released and the last of them has gone.
class FrameArena {
public:
    static constexpr std::size_t kFramesPerBlock = 512;

    FramePtr make(Frame&& frame);
    // New frames go to new blocks; the old ones stay as long as a frame of them is held.
    void release() { m_blocks.reset(); }

private:
    struct Blocks {
        Blocks() = default;
        Blocks(const Blocks&) = delete;
        Blocks& operator=(const Blocks&) = delete;
        ~Blocks();
        std::vector<Frame*> blocks;
        std::size_t used = kFramesPerBlock; // frames made in the last block
    };
    std::shared_ptr<Blocks> m_blocks;
};

} // namespace vorn
