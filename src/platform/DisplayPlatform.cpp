#include "platform/DisplayPlatform.h"

#include <cstdlib>

namespace kurvato {

namespace {

bool isSet(const char* value) { return value && *value; }

} // namespace

std::string ChooseDisplayPlatform(const char* qtPlatform, const char* waylandDisplay, const char* display)
{
    if (isSet(qtPlatform) || !isSet(waylandDisplay))
        return {};
    return isSet(display) ? "xcb" : "wayland";
}

DisplayPlatformForQtStart::DisplayPlatformForQtStart()
    : chosen_(
        ChooseDisplayPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY")))
{
    if (!chosen_.empty())
        setenv("QT_QPA_PLATFORM", chosen_.c_str(), 1);
}

DisplayPlatformForQtStart::~DisplayPlatformForQtStart()
{
    // Chosen only where the variable was unset or empty: unset is as it was
    // for every program that reads it.
    if (!chosen_.empty())
        unsetenv("QT_QPA_PLATFORM");
}

} // namespace kurvato
