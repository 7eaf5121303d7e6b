#include "platform/DisplayPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kurvato {
namespace {

TEST(ChooseDisplayPlatform, XWaylandWhereTheSessionOffersXAndTheUsersChoiceAlways)
{
    struct Case {
        const char* qtPlatform;
        const char* waylandDisplay;
        const char* display;
        const char* chosen;
    };
    const Case cases[] = {
        {nullptr, "wayland-0", ":0", "xcb"},        // a Wayland session with XWayland
        {nullptr, "wayland-0", nullptr, "wayland"}, // Wayland only
        {nullptr, "wayland-0", "", "wayland"},      // an empty DISPLAY names no server
        {nullptr, nullptr, ":0", ""},               // X11: Qt's own choice is X
        {nullptr, "", ":0", ""},                    //
        {nullptr, nullptr, nullptr, ""},            // nothing: Qt says there is no display
        {"wayland", "wayland-0", ":0", ""},         // the user's choice stands
        {"xcb", "wayland-0", nullptr, ""},          //
        {"", "wayland-0", ":0", "xcb"},             // an empty choice is none
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDisplayPlatform(c.qtPlatform, c.waylandDisplay, c.display), c.chosen)
            << (c.qtPlatform ? c.qtPlatform : "-") << " " << (c.waylandDisplay ? c.waylandDisplay : "-") << " "
            << (c.display ? c.display : "-");
}

// Sets or unsets one environment variable and puts it back afterwards.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~EnvironmentValue() { set(old_ ? old_->c_str() : nullptr); }

private:
    void set(const char* value)
    {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DisplayPlatformForQtStart, SetsTheChoiceOnlyWhileQtStarts)
{
    const EnvironmentValue qt("QT_QPA_PLATFORM", nullptr);
    const EnvironmentValue wayland("WAYLAND_DISPLAY", "wayland-1");
    const EnvironmentValue x("DISPLAY", ":1");
    {
        const DisplayPlatformForQtStart start;
        EXPECT_EQ(start.Chosen(), "xcb");
        ASSERT_NE(std::getenv("QT_QPA_PLATFORM"), nullptr);
        EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb");
    }
    EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr);

    // The user's own choice is left alone, during and after.
    const EnvironmentValue own("QT_QPA_PLATFORM", "wayland");
    {
        const DisplayPlatformForQtStart start;
        EXPECT_EQ(start.Chosen(), "");
        EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "wayland");
    }
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "wayland");
}

} // namespace
} // namespace kurvato
