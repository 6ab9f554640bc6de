/*
 * Rounds sizes up to a multiple of 16 bytes. Take reuses a freed piece of that size or cuts a new
 * one from the size's current block, and Give puts the piece on the size's free list. Give must be
 * told the size that Take was asked for, since the size alone picks the list.
 */
#include "platform/engine/Blocks.h"

#include <new>
#include <utility>

namespace Engine::Blocks {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Step = 16, Largest = 512, BlockSize = 64 * 1024;

struct Free {
    Free* next;
};

// Each size has its blocks of its own, so that things of one size sit side by side.
struct Size {
    Free* free = nullptr;
    char* next = nullptr;
    std::size_t left = 0;
};

struct Pool {
    Size sizes[Largest / Step];
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // outlives the objects of static fields
    return *pool;
}

// The size must be at least 1: 1 to 16 bytes give index 0, 17 give 1, and 512 give 31, the table's
// last entry.
std::size_t Class(std::size_t size) { return (size + Step - 1) / Step - 1; }

}  // namespace

void* Take(std::size_t size) {
    if (!Pooled || size > Largest) return ::operator new(size);
    const std::size_t c = Class(size);
    Size& s = ThePool().sizes[c];
    if (Free* head = s.free) {
        s.free = head->next;
        return head;
    }
    const std::size_t bytes = (c + 1) * Step;
    // A tail too short for one piece is left behind: pieces of 48 bytes fill 65520 of a block's
    // 65536.
    if (s.left < bytes) {
        s.next = static_cast<char*>(::operator new(BlockSize));
        s.left = BlockSize;
    }
    void* p = std::exchange(s.next, s.next + bytes);
    s.left -= bytes;
    return p;
}

void Give(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!Pooled || size > Largest) {
        ::operator delete(p);
        return;
    }
    Free*& head = ThePool().sizes[Class(size)].free;
    // The link lies in the freed piece itself, so giving memory back allocates nothing.
    head = new (p) Free{head};
}

}  // namespace Engine::Blocks
