#pragma once
// The lines of a LineBuffer as strings, for comparing with what a test wrote.

#include "platform/LineBuffer.h"

#include <string>
#include <vector>

namespace kurvato::test {

inline std::vector<std::string> linesOf(const LineBuffer& buffer)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < buffer.size(); ++i)
        out.emplace_back(buffer[i]);
    return out;
}

} // namespace kurvato::test
