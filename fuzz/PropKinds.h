#pragma once
// A prop table of the game's four kinds, for the readers that check a prop's kind against it.
#include "content/Props.h"

inline const Ravelo::Game::PropTable& FuzzPropKinds() {
    static const Ravelo::Game::PropTable table = [] {
        std::string text = R"({"props": [)";
        const char* kinds[] = {"cone", "barrier", "bin", "box"};
        for (int i = 0; i < 4; ++i)
            text += std::string(i ? "," : "") + R"({"kind": ")" + kinds[i] + R"(", "name": "K)" + std::to_string(i) +
                    R"(", "size": [1, 1, 1], "mass": 1, "color": [1, 1, 1],
                    "parts": [{"name": "Body", "shape": "box", "position": [0, 0.5, 0], "size": [1, 1, 1]}]})";
        return Ravelo::Game::ParsePropTable(text + "]}", "props.json");
    }();
    return table;
}
