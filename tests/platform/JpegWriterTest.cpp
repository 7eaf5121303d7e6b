/*
 * Writes small two-coloured pictures as JPEG files and checks the bytes, the decoded picture and
 * the folder afterwards. A short marker reader confirms the format without relying on Qt's
 * decoder. The failure tests provoke a bad path, an empty picture, a folder that refuses writing
 * and a write that stops part-way. In each of them the result must carry a message with the path
 * and a reason, and no file may remain, so folder listings are compared as well as outcomes.
 */
#include "platform/JpegWriter.h"

#include "platform/QPainterCanvas.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kurvato {
namespace {

namespace fs = std::filesystem;

const QColor kRed(220, 30, 30);
const QColor kBlue(30, 30, 200);

// Red left half, blue right half.
QImage twoColours(int width, int height)
{
    QImage picture = makePicture(width, height);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height, kRed);
    // The blue half takes the odd column when the width is uneven, so no pixel is left unpainted.
    painter.fillRect(width / 2, 0, width - width / 2, height, kBlue);
    return picture;
}

std::string readBytes(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which the size check in the caller catches.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names only, in a set, so the order in which the folder is read does not matter.
std::set<std::string> entries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Values that no segment has filled in keep defaults which the expectations below would reject.
struct JpegFacts {
    bool baseline = false;
    bool progressive = false;
    int width = 0;
    int height = 0;
    int components = 0;
    int firstLuminanceStep = -1; // DC step of quantisation table 0
};

// Walks the marker segments up to the first scan.
JpegFacts scanMarkers(const std::string& file)
{
    // Goes through unsigned char, since a plain char may be negative and 0xFF would then never
    // match. Past the end it gives -1 instead of reading outside the string.
    auto byte = [&](std::size_t i) { return i < file.size() ? int(static_cast<unsigned char>(file[i])) : -1; };
    // JPEG stores its two-byte numbers with the high byte first.
    auto word = [&](std::size_t i) { return byte(i) * 256 + byte(i + 1); };
    JpegFacts facts;
    // Skips the two bytes of the start-of-image marker.
    std::size_t i = 2;
    while (i + 4 <= file.size() && byte(i) == 0xFF) {
        const int marker = byte(i + 1);
        // Compressed data follows the scan header, and it can no longer be walked by segment
        // lengths.
        if (marker == 0xDA)
            break;
        if (marker == 0xC0 || marker == 0xC2) {
            (marker == 0xC0 ? facts.baseline : facts.progressive) = true;
            // After the marker come two length bytes and one for the sample precision, so the
            // height begins at offset 5.
            facts.height = word(i + 5);
            facts.width = word(i + 7);
            facts.components = byte(i + 9);
        }
        // A zero byte at offset 4 means table 0 with 8-bit steps. Only the first such table is
        // kept.
        if (marker == 0xDB && facts.firstLuminanceStep < 0 && byte(i + 4) == 0)
            facts.firstLuminanceStep = byte(i + 5);
        // The stored length includes its own two bytes but not the marker: a length of 17 moves on
        // by 19. The added 2 also keeps the loop advancing if the length is zero.
        i += 2 + std::size_t(word(i + 2));
    }
    return facts;
}

// JPEG loses a little colour, so each channel may be off by up to 12.
void expectNear(QRgb actual, const QColor& expected, const char* what)
{
    EXPECT_NEAR(qRed(actual), expected.red(), 12) << what;
    EXPECT_NEAR(qGreen(actual), expected.green(), 12) << what;
    EXPECT_NEAR(qBlue(actual), expected.blue(), 12) << what;
}

TEST(JpegWriter, WritesBaselineColourJpegOfQualityNinety)
{
    test::TempFolder folder;
    const std::string path = folder.path() + "graf.jpg";
    EXPECT_EQ(WriteJpegFile(twoColours(64, 48), path).outcome, JpegWriteOutcome::Written);
    // The picture is the only entry, so no temporary file has been left beside it.
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"graf.jpg"});

    const std::string file = readBytes(path);
    ASSERT_GT(file.size(), 4u);
    EXPECT_EQ(file.substr(0, 2), "\xFF\xD8");
    const JpegFacts facts = scanMarkers(file);
    EXPECT_TRUE(facts.baseline);
    EXPECT_FALSE(facts.progressive);
    EXPECT_EQ(facts.width, 64);
    EXPECT_EQ(facts.height, 48);
    EXPECT_EQ(facts.components, 3);
    // Quality 90 scales the standard luminance DC step 16 to 3.
    EXPECT_EQ(facts.firstLuminanceStep, 3);

    const QImage decoded(QString::fromStdString(path));
    ASSERT_EQ(decoded.size(), QSize(64, 48));
    // Both samples lie 22 columns or so from the colour change at column 32, where the compression
    // blurs most.
    expectNear(decoded.pixel(10, 24), kRed, "left");
    expectNear(decoded.pixel(54, 24), kBlue, "right");
}

TEST(JpegWriter, ReplacesAnExistingFileInAFolderFoundIgnoringCase)
{
    test::TempFolder folder;
    const std::string pictures = folder.makeFolder("Billeder");
    ASSERT_EQ(WriteJpegFile(twoColours(64, 48), folder.path() + "billeder/kort.jpg").outcome,
              JpegWriteOutcome::Written);
    // A third spelling of the folder must lead to the same file. The smaller size shows that the
    // second picture replaced the first.
    ASSERT_EQ(WriteJpegFile(twoColours(16, 8), folder.path() + "BILLEDER/kort.jpg").outcome, JpegWriteOutcome::Written);
    EXPECT_EQ(entries(pictures), std::set<std::string>{"kort.jpg"});
    EXPECT_EQ(QImage(QString::fromStdString(pictures + "kort.jpg")).size(), QSize(16, 8));
}

struct FailureCase {
    const char* name;
    std::string relativePath;
    JpegWriteOutcome outcome;
    // The last line of the message, after the line that names the path.
    std::string reason;
};

TEST(JpegWriter, FailuresGiveAMessageAndLeaveNoFile)
{
    test::TempFolder folder;
    // Obstacles for the cases below: a file used as a folder, a folder that has the picture's
    // name, and a folder given without a file name.
    folder.write("fil.txt", "x");
    folder.makeFolder("optaget.jpg");
    folder.makeFolder("tom");
    const FailureCase cases[] = {
        {"missing folder", "mangler/graf.jpg", JpegWriteOutcome::WriteFailed, "Mappen findes ikke"},
        {"folder is a file", "fil.txt/graf.jpg", JpegWriteOutcome::WriteFailed, "Mappen findes ikke"},
        {"name taken by a folder", "optaget.jpg", JpegWriteOutcome::WriteFailed, "Der findes en mappe med samme navn"},
        {"no file name", "tom/", JpegWriteOutcome::NoFileName, "Filnavnet mangler"},
    };
    const auto before = entries(folder.path());
    for (const auto& c : cases) {
        const std::string path = folder.path() + c.relativePath;
        const JpegWriteResult result = WriteJpegFile(twoColours(8, 8), path);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        // The path is repeated as the caller gave it, so the user recognises it.
        EXPECT_EQ(result.message, "Kan ikke gemme billedet " + path + "\r\n" + c.reason) << c.name;
        EXPECT_EQ(entries(folder.path()), before) << c.name;
    }
    // The listing of the parent does not show what lies inside its folders, so these two are
    // looked at separately.
    EXPECT_TRUE(entries(folder.path() + "optaget.jpg").empty());
    EXPECT_TRUE(entries(folder.path() + "tom").empty());

    const std::string path = folder.path() + "tom/graf.jpg";
    // The target is writable here, which leaves the picture as the only reason to refuse.
    const JpegWriteResult empty = WriteJpegFile(QImage(), path);
    EXPECT_EQ(empty.outcome, JpegWriteOutcome::EmptyPicture);
    EXPECT_EQ(empty.message, "Kan ikke gemme billedet " + path + "\r\nBilledet er tomt");
    EXPECT_TRUE(entries(folder.path() + "tom").empty());
}

TEST(JpegWriter, UnwritableFolderGivesAMessage)
{
    test::TempFolder folder;
    const std::string locked = folder.makeFolder("laast");
    ::chmod(locked.c_str(), 0500);
    // Permissions do not stop root; the kernel's own folder does.
    std::string target = locked;
    // If access is still granted in spite of the mode, the test moves to a folder where the kernel
    // refuses new files.
    if (::access(locked.c_str(), W_OK) == 0)
        target = "/sys/";
    if (!fs::is_directory(target))
        GTEST_SKIP() << "no folder that refuses writing";
    const std::string path = target + "kurvato-graf.jpg";
    const JpegWriteResult result = WriteJpegFile(twoColours(8, 8), path);
    EXPECT_EQ(result.outcome, JpegWriteOutcome::WriteFailed);
    const std::string& message = result.message;
    EXPECT_EQ(message.rfind("Kan ikke gemme billedet " + path + "\r\n", 0), 0u) << message;
    // The reason depends on which folder was used: access denied, or a write-protected file
    // system.
    EXPECT_TRUE(message.find("adgang") != std::string::npos || message.find("skrivebeskyttet") != std::string::npos)
        << message;
    EXPECT_FALSE(fs::exists(path));
}

TEST(JpegWriter, WriteErrorHalfWayLeavesNothingBehind)
{
    test::TempFolder folder;
    const std::string path = folder.path() + "graf.jpg";
    // A file size limit makes the disk refuse the write part-way.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises this signal, which ends the process by default. Ignored, it lets
    // the write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards. 200 bytes do not even
    // hold the tables of a colour JPEG.
    small.rlim_cur = 200;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const JpegWriteResult result = WriteJpegFile(twoColours(64, 48), path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are restored before the expectations, because both apply to the whole
    // process and would affect the test's own output files.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result.outcome, JpegWriteOutcome::WriteFailed);
    EXPECT_EQ(result.message, "Kan ikke gemme billedet " + path + "\r\nFilen bliver for stor");
    // Neither the cut-off picture nor a temporary file may remain.
    EXPECT_TRUE(entries(folder.path()).empty());
}

} // namespace
} // namespace kurvato
