#pragma once
// A stand-in for the desktop's opener: a shell script that notes the
// arguments of every call and exits with a chosen status.

#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace kurvato::test {

class OpenerScript {
public:
    explicit OpenerScript(int exitStatus = 0);

    const std::string& program() const { return program_; }
    // The arguments of each call so far, in order.
    std::vector<std::vector<std::string>> calls() const;
    // The first argument of each call.
    std::vector<std::string> opened() const;

private:
    TempFolder folder_;
    std::string program_;
    std::string log_;
};

} // namespace kurvato::test
