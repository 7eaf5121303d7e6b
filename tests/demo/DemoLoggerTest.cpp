/*
 * Checks that a logger opened on generated station data carries on where that data stops. The test
 * writes one ten-minute station to a temporary folder, reads its current file, lets the logger
 * append twice and reads the file again. The first read has to come before the appends, or there
 * is nothing to compare with.
 */
#include "generator/DemoLogger.h"

#include "generator/DemoGenerator.h"

#include "platform/TextFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kurvato::demo {
namespace {

// The logger goes on from the last row of the station's current file: the
// next record numbers, the same time step, and whole lines.
TEST(DemoLogger, ContinuesTheCurrentFileRowByRow)
{
    test::TempFolder root;
    root.makeFolder("Data2025");
    root.makeFolder("Data2026");
    const std::vector<DemoStation> stations = demoStations();
    const DemoStation* tenMinutes = nullptr;
    // The first match is kept; it points into stations, which must outlive it.
    for (const DemoStation& s : stations)
        if (s.makeModel && s.interval2026 == 600 && s.dataTo == demoDataEnd() && !tenMinutes)
            tenMinutes = &s;
    ASSERT_NE(tenMinutes, nullptr);
    writeDemoStationData(root.path(), *tenMinutes);

    DemoLogger logger(root.path(), tenMinutes->cfg.id);
    EXPECT_EQ(logger.file(), root.path() + "Data2026/" + currentFileName(tenMinutes->cfg.id, 2026));
    std::vector<std::string> before;
    ASSERT_EQ(readTextLines(logger.file(), before).status, ReadStatus::Ok);
    const std::string first = logger.appendNext();
    const std::string second = logger.appendNext();
    std::vector<std::string> after;
    ASSERT_EQ(readTextLines(logger.file(), after).status, ReadStatus::Ok);
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after[after.size() - 2], first);
    EXPECT_EQ(after.back(), second);
    EXPECT_EQ(first.size(), before.back().size());
    // The record number is right-aligned in four columns after four blanks; stoi skips the
    // padding.
    const auto recordNo = [](const std::string& row) { return std::stoi(row.substr(4, 4)); };
    EXPECT_EQ(recordNo(first), (recordNo(before.back()) + 1) % kRecordNoLimit);
    EXPECT_EQ(recordNo(second), (recordNo(first) + 1) % kRecordNoLimit);
    // 14 April 09:50 was the last row: then 10:00 and 10:10.
    EXPECT_EQ(first.substr(9, 14), "14-04 10:00:00");
    EXPECT_EQ(second.substr(9, 14), "14-04 10:10:00");

    // Data was written for one station only, so the constructor itself must throw for this
    // identifier.
    EXPECT_THROW(DemoLogger(root.path(), "999"), std::runtime_error);
}

} // namespace
} // namespace kurvato::demo
