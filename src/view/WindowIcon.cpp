/*
 * Decodes the PNG linked into the program to RGBA pixels, wraps them in an SDL surface and hands
 * that to the window.
 */
#include "view/WindowIcon.h"

#include <SDL2/SDL.h>

#include <cstddef>

// The decoder's functions stay private to this file, so the tests' own copy does not clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace View {

extern const unsigned char WindowIconPng[];
extern const std::size_t WindowIconPng_size;

bool SetWindowIcon(SDL_Window* window) {
    if (WindowIconPng_size == 0) return false;
    int w = 0, h = 0, channels = 0;
    // The last argument forces four bytes a pixel, whatever channels the PNG itself has.
    unsigned char* pixels =
        stbi_load_from_memory(WindowIconPng, static_cast<int>(WindowIconPng_size), &w, &h, &channels, 4);
    if (!pixels) return false;
    // The surface borrows the pixels, so they must outlive it; a row is w * 4 bytes, 256 at 64
    // wide.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
    return icon != nullptr;
}

}  // namespace View
