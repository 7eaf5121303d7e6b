#pragma once
// The keys that move the time window, and the two moves that only keys
// make: to either end of the year, and one span shorter or longer.

#include "model/TimeStepping.h"
#include "platform/DateTime.h"

#include <QtCore/qnamespace.h>

#include <array>
#include <optional>

namespace kurvato {

// What a key does. The four steps are those of "<<", "<", ">" and ">>".
enum class NavigationCommand {
    BigBack,
    SmallBack,
    SmallForward,
    BigForward,
    FirstWindow,
    LastWindow,
    ShorterSpan,
    LongerSpan,
};

// The keys, each pressed alone (the keypad counts like the main keys).
struct NavigationKey {
    Qt::Key key;
    NavigationCommand command;
};

inline constexpr std::array<NavigationKey, 8> NavigationKeys = {{
    {Qt::Key_Left, NavigationCommand::SmallBack},
    {Qt::Key_Right, NavigationCommand::SmallForward},
    {Qt::Key_PageUp, NavigationCommand::BigBack},
    {Qt::Key_PageDown, NavigationCommand::BigForward},
    {Qt::Key_Home, NavigationCommand::FirstWindow},
    {Qt::Key_End, NavigationCommand::LastWindow},
    {Qt::Key_Plus, NavigationCommand::ShorterSpan},
    {Qt::Key_Minus, NavigationCommand::LongerSpan},
}};

// Where the first and the last window of the year start, for the span
// `timeSpanIndex` (1..12; any other counts as the default span).
DateTime FirstWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex);
DateTime LastWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex);

struct SpanChangeResult {
    int timeSpanIndex = 0;
    bool beep = false; // there is no shorter or longer span: nothing changes
};

// One span shorter (`longer` false) or longer. An index outside the table
// counts as the default span.
SpanChangeResult NextSpan(int timeSpanIndex, bool longer);

} // namespace kurvato
