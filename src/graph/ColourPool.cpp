// The curve colour pool: channels without a colour of their own get the
// table's sixteen colours in turn, then the same sixteen once more, then red.
#include "graph/TGrafU.h"

#include "model/ColourTable.h"

namespace kurvato {

Colour TGrafU::NextCurveColour()
{
    for (int row = 1; row <= 2; ++row) {
        for (int n = 1; n <= 16; ++n) {
            if (!ColourUsed[std::size_t(row)][std::size_t(n)]) {
                ColourUsed[std::size_t(row)][std::size_t(n)] = true;
                return ColourTable[std::size_t(n)];
            }
        }
    }
    return ColourTable[1];
}

} // namespace kurvato
