#include "platform/FolderWatcher.h"

#include "support/BindMount.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace kurvato {
namespace {

using namespace std::chrono_literals;

void append(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

TEST(FolderWatcher, ALoggerThatNeverPausesIsFollowedWhileItWrites)
{
    test::TempFolder folder;
    const std::string file = folder.write("STA1303m.dat", "");
    int calls = 0;
    FolderWatcher watcher([&] { ++calls; }, {150ms, 10s, 300ms, 1500ms});
    watcher.watch({file});

    // A write every 40 ms for 1.5 s never leaves the files quiet for 150 ms.
    QTimer writer;
    int writes = 0;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        append(file, "row\r\n");
        if (++writes == 38)
            writer.stop();
    });
    writer.start(40);
    QTRY_VERIFY_WITH_TIMEOUT(calls > 0 || !writer.isActive(), 10'000);
    EXPECT_GT(calls, 0) << "no callback while the writes went on";
    EXPECT_TRUE(writer.isActive());
    // Local files are never polled.
    EXPECT_TRUE(watcher.polledPaths().empty());
}

TEST(FolderWatcher, FilesOnAFuseMountAreLookedAtAndWritesBehindItFollowed)
{
    test::TempFolder share;
    test::TempFolder mountPoint;
    share.write("Data2013/STA1303m.dat", "row\r\n");
    const test::BindMount mount(share.path(), mountPoint.path());
    ASSERT_EQ(mount.error(), "");

    const std::string folder = mountPoint.path() + "Data2013";
    const std::string file = folder + "/STA1303m.dat";
    int calls = 0;
    FolderWatcher watcher([&] { ++calls; }, {20ms, 10s, 1s, 100ms});
    watcher.watch({folder, file});
    EXPECT_EQ(watcher.polledPaths().size(), 2u);
    // The first look at a path new to the polling counts as a change.
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 5000);
    QTest::qWait(300);
    EXPECT_EQ(calls, 1) << "the paths looked unchanged and still called back";

    // Written by "another machine": into the share, not through the mount.
    append(share.path() + "Data2013/STA1303m.dat", "row\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(calls, 2, 5000);
    share.write("Data2013/STA1304m.dat", "row\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(calls, 3, 5000);

    watcher.watch({});
    EXPECT_TRUE(watcher.polledPaths().empty());
}

} // namespace
} // namespace kurvato
