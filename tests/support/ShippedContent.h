#pragma once
// The game's content as the game reads it at start-up (assets/, or the files the environment
// names), read once per test binary.
#include "content/Content.h"

namespace TestContent {

inline const Ravelo::Content& Shipped() {
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    return content;
}

}  // namespace TestContent
