#include "platform/LineBuffer.h"
#include "platform/LineEnds.h"
#include "platform/TextSpace.h"

#include "support/LineBufferLines.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace kurvato {
namespace {

using test::linesOf;

TailRead mapping()
{
    TailRead how;
    how.mapFromBytes = 1;
    return how;
}

// The same file mapped and read gives the same lines and the same account
// of what was taken, also when mapped files follow each other with their
// page gaps, and read text follows a mapping.
TEST(MappedText, MappedFilesGiveTheLinesTheirReadingGives)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool mappedKeepingBlanks;
        bool mappedDroppingBlanks;
    };
    const std::string page(4096, 'x');
    const Case cases[] = {
        {"empty", "", false, false},
        {"no line end at the end", "a\nb", true, true},
        {"CR LF", "a\r\nb\r\n", true, true},
        {"CR only", "a\rb\rc", true, true},
        {"blank lines", "a\n\n  \nb\n", true, false},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a\nb\n",
         false, false},
        {"NULs in the last line", std::string("a\n\0\0", 4), false, false},
        {"NULs before the last line end", std::string("a\n\0\0\n", 5), true, true},
        {"a whole page, no line end", page, true, true},
        {"a whole page with its line end", page.substr(1) + "\n", true, true},
        {"a page and a CR", page + "\r", true, true},
        {"long lines over pages", page + "\n" + page + page + "\r\n" + page, true, true},
    };
    // Lines are found in pieces of 64 KiB: a line end, or a blank line,
    // across the border of two pieces.
    const std::size_t border = 256u << 10;
    const auto across = [&](const std::string& atBorder, std::size_t before) {
        std::string t;
        while (t.size() + 100 < border - before)
            t += std::string(99, 'r') + "\n";
        t += std::string(border - before - t.size() - 1, 's') + "\n";
        return t + atBorder + "\nlast\r\n";
    };
    const Case pieces[] = {
        {"CR LF across pieces", across("ab\r\ncd", 3), true, true},
        {"CR before the border", across("ab\rcd", 3), true, true},
        {"a line across pieces", across("abcdef", 3), true, true},
        {"a blank line across pieces", across("x\n    \ny", 4), true, false},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(pieces), std::end(pieces));
    test::TempFolder folder;
    const std::string other = folder.write("other.txt", "r1\nr2");
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("file.txt", c.bytes);
        for (const BlankLines blanks : {BlankLines::Keep, BlankLines::Drop}) {
            LineBuffer read;
            LineBuffer mapped;
            read.append("first");
            mapped.append("first");
            std::vector<TailResult> fromRead;
            std::vector<TailResult> fromMap;
            for (const std::string& file : {path, path, other, path}) {
                fromRead.push_back(read.appendFileTail(file, {}, blanks, TailRead{}));
                fromMap.push_back(mapped.appendFileTail(file, {}, blanks, mapping()));
            }
            EXPECT_EQ(linesOf(mapped), linesOf(read));
            for (std::size_t i = 0; i < fromRead.size(); ++i) {
                EXPECT_EQ(fromMap[i].error.status, ReadStatus::Ok);
                EXPECT_EQ(fromMap[i].takenTo, fromRead[i].takenTo);
                EXPECT_EQ(fromMap[i].before, fromRead[i].before);
                EXPECT_EQ(fromMap[i].lastLineOpen, fromRead[i].lastLineOpen);
                EXPECT_EQ(fromMap[i].stamp, fromRead[i].stamp);
            }
            EXPECT_EQ(fromMap[0].mapped, blanks == BlankLines::Keep ? c.mappedKeepingBlanks : c.mappedDroppingBlanks);
            // The small file after them is mapped too.
            EXPECT_TRUE(fromMap[2].mapped);
        }
    }
}

TEST(MappedText, ALineTooLongIsRefusedAsWhenRead)
{
    test::TempFolder folder;
    const std::string path = folder.write("long.txt", "ab\n" + std::string(5000, 'y') + "\ncd\n");
    const std::string good = folder.write("good.txt", "ef\n");
    ReadLimits limits;
    limits.maxLineBytes = 4096;
    LineBuffer read;
    LineBuffer mapped;
    const TailResult r = read.appendFileTail(path, limits, BlankLines::Keep, TailRead{});
    const TailResult m = mapped.appendFileTail(path, limits, BlankLines::Keep, mapping());
    EXPECT_EQ(m.error.status, ReadStatus::LineTooLong);
    EXPECT_EQ(m.error.message, r.error.message);
    EXPECT_TRUE(mapped.empty());
    // What follows is taken as usual.
    ASSERT_EQ(mapped.appendFileTail(good, limits, BlankLines::Keep, mapping()).error.status, ReadStatus::Ok);
    EXPECT_EQ(linesOf(mapped), std::vector<std::string>{"ef"});
}

// A file that cannot be mapped leaves the text as it was, room and all.
TEST(MappedText, AFileThatCannotBeMappedChangesNothing)
{
    test::TempFolder folder;
    const std::string path = folder.write("month.dat", "a\nb\n");
    TextSpace text;
    text.reserve(3 << 20);
    text.append("row\n", 4);
    const int writeOnly = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writeOnly, 0);
    EXPECT_EQ(text.mapFile(writeOnly, 4), TextSpace::npos);
    ::close(writeOnly);
    EXPECT_EQ(text.size(), 4u);
    EXPECT_GE(text.capacity(), std::size_t(3 << 20));
    text.resize(3 << 20);
    text.data()[(3 << 20) - 1] = 'z';
    EXPECT_EQ(std::string(text.data(), 4), "row\n");
}

// Someone cuts a mapped file short: its lost lines read as empty instead of
// ending the program, and the rest stay readable.
TEST(MappedText, AMappedFileCutShortDoesNotEndTheProgram)
{
    test::TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "row " + std::to_string(i) + "\n";
    const std::string path = folder.write("month.dat", bytes);
    LineBuffer rows;
    ASSERT_TRUE(rows.appendFileTail(path, {}, BlankLines::Keep, mapping()).mapped);
    rows.append("after");
    rows.releaseMappedLines(0, rows.size()); // read again from the file
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    EXPECT_EQ(rows[0], "row 0");
    EXPECT_EQ(rows[2999], "");
    EXPECT_EQ(rows[3000], "after");
}

// The one-pass search finds the same line ends at every offset and length
// as a plain search.
TEST(MappedText, LineEndsAreFoundWhereverTheyLie)
{
    std::string text(80, 'a');
    for (const std::size_t at : {0, 7, 8, 15, 16, 17, 31, 63, 79})
        for (const char end : {'\n', '\r'}) {
            std::string t = text;
            t[at] = end;
            for (std::size_t from = 0; from < t.size(); from += 5)
                for (std::size_t size : {t.size(), at + 1, at}) {
                    if (from > size)
                        continue;
                    const std::size_t plain = t.substr(0, size).find_first_of("\r\n", from);
                    EXPECT_EQ(NextLineEnd(t.data(), size, from), plain == std::string::npos ? size : plain)
                        << at << " " << from << " " << size;
                }
        }
}

} // namespace
} // namespace kurvato
