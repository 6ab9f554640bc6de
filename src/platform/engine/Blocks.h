#pragma once
// Memory for scene objects and components: free lists by size, filled from large blocks kept for
// the program's life (what one scene frees the next one takes). A scene's objects then sit side
// by side, and its components side by side apart from them, so that a pass over either walks
// memory that stays in the cache. Used on the game's thread only. Under the address sanitizer
// every object has an allocation of its own, so that it still sees each one.
#include <cstddef>

namespace Engine::Blocks {

void* Take(std::size_t size);
void Give(void* p, std::size_t size) noexcept;

}  // namespace Engine::Blocks
