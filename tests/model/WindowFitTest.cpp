#include "model/WindowFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kurvato {
namespace {

TEST(WindowFit, TheFramedWindowFillsTheWorkArea)
{
    struct Case {
        QRect workArea;
        QMargins frame;
        QRect inside;
    };
    const Case cases[] = {
        {{0, 0, 1366, 768}, {}, {0, 0, 1366, 768}},
        // Panels of 32 and 48 pixels, a 21-pixel title bar and 1-pixel border.
        {{0, 32, 1366, 688}, {1, 21, 1, 1}, {1, 53, 1364, 666}},
        // The primary monitor right of the other.
        {{1366, 0, 1920, 1036}, {5, 29, 5, 5}, {1371, 29, 1910, 1002}},
        {{0, 0, 10, 10}, {20, 20, 20, 20}, {20, 20, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsideForWorkArea(c.workArea, c.frame), c.inside) << c.workArea.x() << "," << c.workArea.y();
}

TEST(WindowFit, AFrameLargerThanReportedCounts)
{
    // A window manager that reports a 24-pixel title bar and no border,
    // but draws 29 pixels and a 5-pixel border.
    EXPECT_EQ(EffectiveFrame({0, 24, 0, 0}, {5, 29, 5, 5}), QMargins(5, 29, 5, 5));
    EXPECT_EQ(EffectiveFrame({1, 21, 1, 1}, {}), QMargins(1, 21, 1, 1));
}

TEST(WindowFit, TheLayoutFollowsTheInside)
{
    ViewerState state;
    std::vector<std::string> names;
    for (int i = 1; i <= 30; ++i)
        names.push_back("S" + std::to_string(i));
    state.setStationList(names);
    state.StationPage = 2;
    EXPECT_TRUE(SetWindowInside(state, 1364, 666));
    EXPECT_EQ(state.ScreenWidth, 1364);
    EXPECT_EQ(state.ScreenHeight, 666);
    EXPECT_EQ(state.ButtonColumnX, 1304);
    EXPECT_EQ(state.ButtonsPerPage, 17);
    EXPECT_EQ(state.StationPage, 2);
    EXPECT_FALSE(SetWindowInside(state, 1364, 666));
    // A taller inside holds every station on the first page: the second
    // page is gone.
    EXPECT_TRUE(SetWindowInside(state, 1364, 1200));
    EXPECT_EQ(state.ButtonsPerPage, 42);
    EXPECT_EQ(state.StationPage, 1);
}

TEST(WindowFit, TheWindowIsPlacedAgainUntilItStandsStill)
{
    const QRect work(0, 32, 1366, 688);
    const QMargins frame(5, 29, 5, 5);
    const QRect inside(5, 61, 1356, 654);
    WindowFitter fitter;

    // Shown before the frame is known: placed, with a layout.
    WindowFitter::Decision d = fitter.observe(work, {}, {0, 0, 1366, 688});
    EXPECT_TRUE(d.place && d.resized);
    EXPECT_EQ(d.inside, work);
    // Framed: placed again, smaller.
    d = fitter.observe(work, frame, work);
    EXPECT_TRUE(d.place && d.resized);
    EXPECT_EQ(d.inside, inside);
    // It stood there, then the window manager put it where it liked: it is
    // put back, without a new layout.
    EXPECT_FALSE(fitter.observe(work, frame, inside).place);
    d = fitter.observe(work, frame, {0, 56, 1356, 654});
    EXPECT_TRUE(d.place);
    EXPECT_FALSE(d.resized);
    EXPECT_FALSE(fitter.settled());
    // A quiet moment where it belongs settles it; a move after that is the
    // user's and stays.
    EXPECT_FALSE(fitter.quiet(inside).place);
    EXPECT_TRUE(fitter.settled());
    EXPECT_FALSE(fitter.observe(work, frame, {300, 200, 1356, 654}).place);
    // A panel added: fitted to the new work area.
    d = fitter.observe({0, 32, 1366, 640}, frame, {300, 200, 1356, 654});
    EXPECT_TRUE(d.place && d.resized);
    EXPECT_EQ(d.inside, QRect(5, 61, 1356, 606));
}

TEST(WindowFit, AWindowManagerThatNeverGivesInIsLeftAlone)
{
    const QRect work(0, 0, 1024, 768);
    WindowFitter fitter;
    ASSERT_TRUE(fitter.observe(work, {}, {}).place);
    int placements = 1;
    while (fitter.quiet({10, 10, 1024, 768}).place)
        ++placements;
    EXPECT_EQ(placements, WindowFitter::kMaxPlacements);
    EXPECT_TRUE(fitter.settled());
}

} // namespace
} // namespace kurvato
