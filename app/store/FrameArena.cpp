/*
 * Places frames into fixed-size blocks and hands each out through a shared_ptr aliasing the block
 * list, so any frame held keeps every block alive.
 */
#include "store/FrameArena.h"

#include <new>

namespace vorn {

FrameArena::Blocks::~Blocks() {
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Only the last block can be partly filled; its count of frames made is used.
        const std::size_t made = b + 1 == blocks.size() ? used : kFramesPerBlock;
        for (std::size_t i = 0; i < made; ++i)
            blocks[b][i].~Frame();
        ::operator delete(blocks[b]);
    }
}

FramePtr FrameArena::make(Frame&& frame) {
    if (!m_blocks)
        m_blocks = std::make_shared<Blocks>();
    Blocks& b = *m_blocks;
    if (b.used == kFramesPerBlock) {
        // Reserving first means push_back cannot throw once the block is allocated, so a failed
        // growth loses no memory.
        b.blocks.reserve(b.blocks.size() + 1);
        b.blocks.push_back(static_cast<Frame*>(::operator new(kFramesPerBlock * sizeof(Frame))));
        b.used = 0;
    }
    Frame* made = new (b.blocks.back() + b.used) Frame(std::move(frame));
    ++b.used;
    return FramePtr(m_blocks, made);
}

} // namespace vorn
