#pragma once
// The seventeen fixed colours: default colours of channels and inputs,
// numbered colours of configuration and job files, and the curve colour pool.

#include "platform/Canvas.h"

#include <array>

namespace kurvato {

inline constexpr std::array<Colour, 17> ColourTable = {
    rgb(0, 0, 0),       // 0 black: as a channel colour, "none chosen yet"
    rgb(255, 0, 0),     // 1 red
    rgb(0, 128, 0),     // 2 green
    rgb(0, 0, 255),     // 3 blue
    rgb(128, 128, 128), // 4 grey
    rgb(255, 0, 255),   // 5 fuchsia
    rgb(0, 128, 128),   // 6 teal
    rgb(0, 0, 128),     // 7 navy
    rgb(128, 0, 0),     // 8 maroon
    rgb(0, 255, 0),     // 9 lime
    rgb(128, 128, 0),   // 10 olive
    rgb(128, 0, 128),   // 11 purple
    rgb(192, 192, 192), // 12 silver
    rgb(0, 255, 255),   // 13 aqua
    rgb(255, 255, 0),   // 14 yellow
    rgb(128, 128, 128), // 15 grey
    rgb(192, 192, 192), // 16 silver
};

constexpr Colour White = rgb(255, 255, 255);
constexpr Colour Black = rgb(0, 0, 0);

} // namespace kurvato
