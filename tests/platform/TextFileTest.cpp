/*
 * Writes small files into a temporary folder and checks the lines that come back by two routes:
 * readTextLines, which replaces a vector's contents, and LineBuffer::appendFile, which adds behind
 * what the buffer holds. On a refusal both must leave their target as it was. Further tests cover
 * the byte-order mark, blank lines, size limits, names in another case and the memory a filled
 * buffer takes.
 */
#include "platform/TextFile.h"
#include "platform/LineBuffer.h"

#include "support/LineBufferLines.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

using test::linesOf;

TEST(TextFile, LinesEndAtCrLfOrBoth)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open one, so "a\n" is one line and an empty file has
    // none. CR LF counts once, but LF CR is two ends: "a\n\r" gives "a" and "". In "a\r\r\nb" the
    // first CR ends "a" and the pair after it ends an empty line. The last case passes its length,
    // 16, because the literal would otherwise be cut at the NUL.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
        {"\n\n", {"", ""}},
        // Bytes are kept as they are: Latin-1 letters, NULs, tabs.
        {std::string("M\xe5lested\t\xe6\xf8\r\nx\0y", 16), {"M\xe5lested\t\xe6\xf8", std::string("x\0y", 3)}},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const std::string path = folder.write("lines.txt", c.bytes);
        // Holds an entry beforehand to show that a successful read replaces the list, even when
        // the file is empty and nothing takes its place.
        std::vector<std::string> lines{"old"};
        ASSERT_EQ(readTextLines(path, lines).status, ReadStatus::Ok);
        EXPECT_EQ(lines, c.lines);
        // Twice, so a file's last line without a line end stays apart
        // from the next file's first.
        LineBuffer buffer;
        buffer.append("first");
        ASSERT_EQ(buffer.appendFile(path).status, ReadStatus::Ok);
        ASSERT_EQ(buffer.appendFile(path).status, ReadStatus::Ok);
        std::vector<std::string> expected{"first"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(linesOf(buffer), expected);
    }
}

// Editors on Windows start a file with a byte-order mark; data files end
// with an extra line end or hold blank lines, which carry no row.
TEST(TextFile, ByteOrderMarkAndBlankLines)
{
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;        // as read
        std::vector<std::string> withoutBlank; // with blank lines dropped
    };
    // The mark is dropped at the start of a file and nowhere else: alone it gives no line, but
    // after "a" or on the second line it stays as text. A line of blanks and tabs counts as blank
    // for BlankLines::Drop, while a line with other text keeps its outer blanks, as "  x  " does.
    const Case cases[] = {
        {mark + ".\\DATA2013\\\r\nx", {".\\DATA2013\\", "x"}, {".\\DATA2013\\", "x"}},
        {mark, {}, {}},
        {mark + "\r\n", {""}, {}},
        {"a" + mark + "\r\n" + mark, {"a" + mark, mark}, {"a" + mark, mark}},
        {"a\r\n\r\n", {"a", ""}, {"a"}},
        {"\r\n \r\n\t\r\na\r\n  \r\nb\r\n\r\n", {"", " ", "\t", "a", "  ", "b", ""}, {"a", "b"}},
        {"a\rb\r \r", {"a", "b", " "}, {"a", "b"}},
        {"a\n\rb\n\r", {"a", "", "b", ""}, {"a", "b"}},
        {"a\r\n  ", {"a", "  "}, {"a"}},
        {"  x  \r\n\r\ny", {"  x  ", "", "y"}, {"  x  ", "y"}},
        {" \t \r\n", {" \t "}, {}},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const std::string path = folder.write("lines.txt", c.bytes);
        std::vector<std::string> lines;
        ASSERT_EQ(readTextLines(path, lines).status, ReadStatus::Ok);
        EXPECT_EQ(lines, c.lines);
        LineBuffer kept;
        ASSERT_EQ(kept.appendFile(path).status, ReadStatus::Ok);
        EXPECT_EQ(linesOf(kept), c.lines);
        // Twice after a line, so the lines of each file stay apart.
        LineBuffer buffer;
        buffer.append("first");
        // The empty braces pass a default ReadLimits, to reach the third parameter.
        ASSERT_EQ(buffer.appendFile(path, {}, BlankLines::Drop).status, ReadStatus::Ok);
        ASSERT_EQ(buffer.appendFile(path, {}, BlankLines::Drop).status, ReadStatus::Ok);
        // Comes after a file that may lack its final line end, as "\r\nx" does, and must still be
        // a line of its own.
        buffer.append("last");
        std::vector<std::string> expected{"first"};
        expected.insert(expected.end(), c.withoutBlank.begin(), c.withoutBlank.end());
        expected.insert(expected.end(), c.withoutBlank.begin(), c.withoutBlank.end());
        expected.push_back("last");
        EXPECT_EQ(linesOf(buffer), expected);
    }
}

TEST(TextFile, RefusalsLeaveTheListAsItWas)
{
    test::TempFolder folder;
    const std::string big = folder.write("big.txt", std::string(2000, 'x') + "\n");
    const std::string longLine = folder.write("long.txt", "ok\n" + std::string(101, 'y') + "\nok\n");
    const std::string exactLine = folder.write("exact.txt", std::string(100, 'z') + "\r\n");
    folder.makeFolder("folder.txt");
    // The big file has 2001 bytes against 1000. It breaks the line limit as well, and the size is
    // what must be reported. The long file has 3 + 102 + 3 = 108 bytes, so just its line of 101
    // can be refused, and that after a good line has already been read. The exact file has a line
    // of 100 and passes, since CR LF does not count towards the line.
    ReadLimits limits;
    limits.maxFileBytes = 1000;
    limits.maxLineBytes = 100;

    struct Case {
        std::string path;
        ReadStatus status;
    };
    const Case cases[] = {
        {big, ReadStatus::TooLarge},
        {longLine, ReadStatus::LineTooLong},
        {folder.path() + "missing.txt", ReadStatus::Missing},
        {folder.path() + "folder.txt", ReadStatus::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LineBuffer buffer;
        // Something to lose: a refused file must neither clear this line nor leave its own first
        // lines behind it.
        buffer.append("kept");
        const ReadError e = buffer.appendFile(c.path, limits);
        EXPECT_EQ(e.status, c.status);
        EXPECT_NE(e.message.find("Kan ikke læse filen " + c.path), std::string::npos) << e.message;
        EXPECT_EQ(linesOf(buffer), std::vector<std::string>{"kept"});
        std::vector<std::string> lines{"kept"};
        EXPECT_EQ(readTextLines(c.path, lines, limits).status, c.status);
        EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    }

    LineBuffer buffer;
    EXPECT_EQ(buffer.appendFile(exactLine, limits).status, ReadStatus::Ok);
    EXPECT_EQ(buffer.size(), 1u);
    std::vector<char> bytes;
    EXPECT_EQ(readFileBytes(big, bytes, limits).status, ReadStatus::TooLarge);
    EXPECT_EQ(readFileBytes(exactLine, bytes, limits).status, ReadStatus::Ok);
    // Raw bytes include the line end: 100 letters and CR LF.
    EXPECT_EQ(bytes.size(), 102u);
}

TEST(TextFile, FilesAreFoundIgnoringCase)
{
    test::TempFolder folder;
    folder.write("Data2013/ST11301M.DAT", "row\r\n");
    std::vector<std::string> lines;
    // Both the folder and the file name differ in case from what was written, so on a file system
    // that tells case apart the match has to work for each part of the path.
    ASSERT_EQ(readTextLines(folder.path() + "data2013/st11301m.dat", lines).status, ReadStatus::Ok);
    EXPECT_EQ(lines, std::vector<std::string>{"row"});
}

TEST(TextFile, ReservedBufferHoldsLittleMoreThanTheText)
{
    test::TempFolder folder;
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "0123456789012345678\r\n"; // 19 characters a line
    const std::string path = folder.write("rows.txt", text);
    LineBuffer buffer;
    buffer.reserveText(text.size());
    ASSERT_EQ(buffer.appendFile(path).status, ReadStatus::Ok);
    buffer.shrinkToFit();
    EXPECT_EQ(buffer.size(), 1000u);
    EXPECT_EQ(buffer[999], "0123456789012345678");
    // The line ends stay in the text; the offsets cost 4 bytes a line;
    // text and offsets are held in whole pages.
    EXPECT_GE(buffer.memoryBytes(), text.size() + 1000 * 4);
    // With 21 bytes a line the text is 21000 bytes and the offsets 4000, together 25000. Two pages
    // allow for rounding up text and offsets separately, so the total must stay below 33192.
    EXPECT_LT(buffer.memoryBytes(), text.size() + 1000 * 4 + 2 * 4096);
}

} // namespace
} // namespace kurvato
