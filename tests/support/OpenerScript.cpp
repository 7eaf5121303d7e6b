/*
 * Writes a small shell script into a folder of its own and later reads back the log that the
 * script appends to, so a test can see what was launched. The log is parsed afresh on each query,
 * so calls made in between are picked up.
 */
#include "support/OpenerScript.h"

#include <sys/stat.h>

#include <fstream>

namespace kurvato::test {

// The folder member is declared first, so its path exists before the other two are built from it.
OpenerScript::OpenerScript(int exitStatus) : program_(folder_.path() + "opener"), log_(folder_.path() + "calls")
{
    // One record per call: the number of arguments, then each on its line.
    folder_.write("opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + log_ + "'\nexit "
                                + std::to_string(exitStatus) + "\n");
    ::chmod(program_.c_str(), 0755);
}

std::vector<std::vector<std::string>> OpenerScript::calls() const
{
    std::vector<std::vector<std::string>> result;
    // Before the first call there is no log; the stream then fails to open and the result is
    // empty.
    std::ifstream in(log_);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> arguments(std::size_t(std::stoi(line)));
        for (std::string& a : arguments)
            std::getline(in, a);
        result.push_back(std::move(arguments));
    }
    return result;
}

std::vector<std::string> OpenerScript::opened() const
{
    std::vector<std::string> first;
    for (const auto& call : calls())
        first.push_back(call.empty() ? std::string() : call.front());
    return first;
}

} // namespace kurvato::test
