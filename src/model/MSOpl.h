#pragma once
// MSOpl: one station's record, filled from its configuration file and
// changed later by the dialogs, the job file and the graph's colour pool.
// Channel arrays are indexed 1..6 and input arrays 1..8; entry 0 is unused.

#include "platform/Canvas.h"

#include <array>
#include <string>

namespace kurvato {

constexpr int kAnalogChannels = 6;
constexpr int kDigitalInputs = 8;

template <typename T>
using AnalogArray = std::array<T, kAnalogChannels + 1>;
template <typename T>
using DigitalArray = std::array<T, kDigitalInputs + 1>;

struct MSOpl {
    std::string StationId;
    std::string StationName;
    std::string LatitudeText;
    std::string LongitudeText;
    AnalogArray<long double> AMax{};
    AnalogArray<long double> AMin{};
    AnalogArray<long double> AFactor{};
    AnalogArray<char> AOp{}; // '*', '/' or ' ' (add)
    AnalogArray<bool> AEnabled{};
    AnalogArray<bool> ABold{};
    AnalogArray<Colour> AColor{};
    AnalogArray<Colour> AccColor{};
    AnalogArray<long double> AccFactor{};
    AnalogArray<char> AccOp{}; // '\0' until set
    AnalogArray<std::string> AName{};
    AnalogArray<std::string> AUnit{};
    DigitalArray<bool> DEnabled{};
    DigitalArray<Colour> DColor{};
    DigitalArray<std::string> DName{};
    bool HasData = false;
};

} // namespace kurvato
