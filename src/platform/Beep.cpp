/*
 * Keeps one process-wide handler, empty until setBeepHandler installs one, which beep() calls if
 * it is set.
 */
#include "platform/Beep.h"

#include <utility>

namespace kurvato {

namespace {
std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void beep()
{
    if (handler())
        handler()();
}

std::function<void()> setBeepHandler(std::function<void()> h) { return std::exchange(handler(), std::move(h)); }

} // namespace kurvato
