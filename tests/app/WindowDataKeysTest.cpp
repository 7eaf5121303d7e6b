// Ctrl+E and Ctrl+I on the real main window in the offscreen platform: the
// data export's dialog and file, and the statistics window following the
// graph.
#include "app/MainWindowFixture.h"
#include "app/TWGraf.h"

#include "graph/WindowCsv.h"
#include "installation/InstallationFixture.h"
#include "navigation/StatisticsWindow.h"
#include "platform/TextFormats.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"
#include "widgets/DialogFont.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace kurvato {
namespace {

// Binary mode keeps each \r\n as it was written, so the result can be compared byte for byte with
// the export's own text. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a folder, a one-station installation in it and a shown main window whose services
// are scripted. The order of the members matters: window is declared last and so destroyed first,
// while the picker, the prompt and the fields its dialog callback uses are still alive.
class WindowDataKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        here.emplace(folder.path());
        // Two days of ten-minute rows, channel 1 counting up by 0.5 a row.
        test::WriteOneStation(folder, "Aabo.cfg", test::tenMinuteRows(10, 11, 3, [](int record) {
                                  // The value is right-aligned in seven characters: "1.5" for
                                  // record 3 gets four spaces in front. The subtraction is
                                  // unsigned, so the text must never be longer than seven; two
                                  // days of rows stay below 150.
                                  const std::string v = formatFixed(record / 2.0, 7, 1);
                                  return std::string(7 - v.size(), ' ') + v + "   20.0";
                              }));
        services = test::QuietServices(prompt);
        services.colourPicker = &picker;
        // The lambda reads answer at the moment of the call, so a test can change the reply
        // between two key presses without making a new window.
        services.saveCsvDialog = [this](QWidget*, const std::string& start, const std::string& name) {
            asked.emplace_back(start, name);
            return answer;
        };
        window = std::make_unique<TWGraf>(services);
        // A fatal failure here also keeps the test body from running, so the tests can use window
        // without checking it.
        ASSERT_TRUE(window->FormCreate({}));
        ASSERT_TRUE(test::ShowActive(*window));
    }

    ViewerState& state() { return window->State(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(window.get(), key, modifiers);
    }

    test::TempFolder folder;
    std::optional<test::WorkingFolder> here;
    ScriptedPrompt prompt;
    test::ScriptedColourPicker picker;
    ViewerServices services;
    std::vector<std::pair<std::string, std::string>> asked;
    // Empty stands for a cancelled dialog, which is also the state each test starts in.
    std::optional<std::string> answer;
    std::unique_ptr<TWGraf> window;
};

TEST_F(WindowDataKeysTest, CtrlEWritesTheWindowsDataWhereChosen)
{
    answer = folder.path() + "ud/aabodata.csv";
    folder.makeFolder("ud");
    press(Qt::Key_E);
    ASSERT_EQ(asked.size(), 1u);
    // folder.path() ends in a slash and the folder handed to the dialog does not, hence the one
    // added here.
    EXPECT_EQ(asked[0].first + "/", folder.path());
    EXPECT_EQ(asked[0].second, "aabodata.csv");
    const std::string text = readFile(*answer);
    EXPECT_EQ(text, WindowCsvText(state()));
    // The comparison above would also hold for two empty texts; more than two line ends show that
    // there are rows below the heading.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_TRUE(prompt.messages().empty());

    // Cancelled: nothing written, nothing said.
    answer.reset();
    press(Qt::Key_E);
    // The second entry proves that the key did reach the dialog, so the silence comes from the
    // cancelling.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(prompt.messages().empty());

    // A folder that is not there: the reason, and no file.
    answer = folder.path() + "mangler/aabodata.csv";
    press(Qt::Key_E);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, kCsvWriteFailedCaption);
    EXPECT_NE(prompt.messages()[0].text.find("Mappen findes ikke"), std::string::npos);
}

TEST_F(WindowDataKeysTest, CtrlIShowsTheStatisticsAndTheyFollowTheWindow)
{
    EXPECT_EQ(window->Statistics(), nullptr);
    press(Qt::Key_I);
    StatisticsWindow* statistics = window->Statistics();
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->isVisible());
    // Not being modal is what lets the main window take the arrow key further down.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(statistics->windowTitle(), QStringLiteral("Statistik"));
    EXPECT_EQ(statistics->font(), dialogFont());

    const MSOpl& record = state().Stations(1);
    const QString curve = QString::fromStdString(record.AName[1] + " (" + record.AUnit[1] + ")");
    QLabel* label = statistics->CurveLabel(curve);
    ASSERT_NE(label, nullptr);
    const Colour colour = record.AColor[1];
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(redOf(colour), greenOf(colour), blueOf(colour)));

    // The period and the curve's line: the values rise, so the first row
    // of the window is the least, the last the largest.
    const auto shown = [&] {
        // Without a row for the curve, line stays empty, and matches() then reports false.
        const std::vector<std::vector<QString>> rows = statistics->RowTexts();
        std::vector<QString> line;
        for (const auto& row : rows)
            if (!row.empty() && row[0] == curve)
                line = row;
        return std::make_pair(rows.at(0).at(0), line);
    };
    // The rows and their times as the export writes them.
    const auto expected = [&] {
        const std::string text = WindowCsvText(state());
        std::vector<std::string> times;
        // Starts after the heading and takes the 19 characters behind each row's first semicolon.
        // With a heading of 10 characters, from starts at 12. The loop ends when from reaches
        // text.size(), so the last row needs its \r\n as well.
        for (std::size_t from = text.find("\r\n") + 2; from < text.size(); from = text.find("\r\n", from) + 2)
            times.push_back(text.substr(text.find(';', from) + 1, 19));
        const QString period = QString::fromStdString("Fra " + formatDateTimeSeconds(state().ViewStart) + " til "
                                                      + formatDateTimeSeconds(state().ViewEnd));
        return std::make_tuple(period, QString::number(times.size()), QString::fromStdString(times.front()),
                               QString::fromStdString(times.back()));
    };
    const auto matches = [&] {
        const auto [period, line] = shown();
        const auto [wantPeriod, rows, first, last] = expected();
        // The size is tested before the cells are read. Cell 1 is the number of rows, cell 3 the
        // time of the least value and cell 5 that of the largest.
        return period == wantPeriod && line.size() >= 6 && line[1] == rows && line[3] == first && line[5] == last;
    };
    EXPECT_TRUE(matches());

    // A step of the window, by its key: the figures follow the drawing.
    const QString before = shown().first;
    press(Qt::Key_Right, Qt::NoModifier);
    // The statistics may be updated only after the key press has returned, so this waits for a new
    // period before the figures are compared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().first != before; }, 5000));
    EXPECT_TRUE(matches());
    EXPECT_TRUE(statistics->isVisible());
}

} // namespace
} // namespace kurvato
