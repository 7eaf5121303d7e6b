// Runs the real program as a scheduled job would: no display, nothing on
// stdout, the picture or a message and a non-zero status.
#include "platform/ExitStatus.h"
#include "support/BatchFixture.h"
#include "support/TempFolder.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace kurvato {
namespace {

using test::TempFolder;

// The result of one run. The status stays -1 and both texts stay empty when the program did not
// end normally in time, so a check for 0 or 1 fails.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end in the given folder, with the variables that could lead it to a
// display or a chosen Qt platform taken out of the inherited environment.
Finished runKurvato(const QStringList& arguments, const std::string& workingFolder, const QString& locale = "C.UTF-8")
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    // As under cron: no session, so no runtime folder.
    env.remove("XDG_RUNTIME_DIR");
    // LC_ALL outranks LANG and the single LC_ variables, so the locale of the machine running the
    // tests does not decide the outcome.
    env.insert("LC_ALL", locale);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(workingFolder));
    process.start(KURVATO_EXECUTABLE, arguments);
    Finished f;
    // Waits up to two minutes. A crash is turned away too, because the exit code means something
    // only after a normal exit.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return f;
    f.status = process.exitCode();
    f.out = process.readAllStandardOutput().toStdString();
    f.err = process.readAllStandardError().toStdString();
    return f;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Station ST1 (Aabo) with two hours of rows holding 50 on every channel.
class BatchProgram : public ::testing::Test {
protected:
    BatchProgram()
    {
        root_.write("Aabo.cfg", test::stationCfg("ST1"));
        // 120 rows, one a minute, make up the two hours.
        root_.write("Data2013/ST11303m.dat", test::minuteRows(2013, 3, 10, 12, 120, {50, 50, 50, 50, 50, 50}));
    }
    Finished batch(const char* job) { return runKurvato({"AUTORUN", job}, root_.path()); }

    TempFolder root_;
};

// Follows one job from command line to pixels. Upper and lower case are mixed on purpose: "NAT"
// must find nat.run and "Graf1" must be saved as graf1.jpg, while the backslashes in the job's
// folder must become ud/graf/.
TEST_F(BatchProgram, DrawsTheJobsPictureWithoutADisplay)
{
    root_.write("nat.run", "DEMO\nud\\graf\\\nGraf1\n800,600\n3,0,100 ; 1 hour\nST1,A1_1,\n");
    // A decimal-comma locale must change nothing.
    const Finished f = runKurvato({"autorun", "NAT"}, root_.path(), "da_DK.UTF-8");
    EXPECT_EQ(f.status, 0) << f.err;
    // A job that succeeds says nothing, so a scheduler mails nobody.
    EXPECT_EQ(f.out, "");
    EXPECT_EQ(f.err, "");

    const std::string folder = root_.path() + "ud/graf/";
    // The test must stop here if the picture is missing, because directory_iterator throws on a
    // folder that does not exist.
    ASSERT_TRUE(std::filesystem::exists(folder + "graf1.jpg")) << f.err;
    // The temporary file is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    const QImage picture(QString::fromStdString(folder + "graf1.jpg"));
    // A picture that failed to load has width 0, and the pixels read below would then lie outside
    // it.
    ASSERT_EQ(picture.width(), 800);
    ASSERT_EQ(picture.height(), 600);
    // 800 x 600: the Y axis at x = 800 div 13 = 61 from y 30 to 530; the
    // value 50 of 0..100 lies at y 280; the legend column right of x 666.
    EXPECT_LT(qGray(picture.pixel(61, 400)), 100);
    EXPECT_GT(qGray(picture.pixel(780, 500)), 240);
    int red = 0;
    // Looks for the red curve in a band of five pixels either side of its expected height: 50 is
    // half of 0..100, so y is 530 - 500 / 2 = 280. The band has 580 columns (70 to 649), and a
    // thin line gives about one red pixel in each, so more than 500 means that it runs across
    // nearly the whole graph.
    for (int x = 70; x < 650; ++x) {
        for (int y = 275; y <= 285; ++y) {
            const QColor c = picture.pixelColor(x, y);
            // A thin line loses saturation to the JPEG's colour subsampling.
            if (c.red() > c.green() + 60 && c.red() > c.blue() + 60)
                ++red;
        }
    }
    EXPECT_GT(red, 500);
}

// Five lines are enough even when two of them are empty. The empty folder line puts the picture in
// the working folder itself, and AUTO gives the default size.
TEST_F(BatchProgram, FiveLinesGiveAnEmptyGraphOfTheDefaultSize)
{
    root_.write("tom.run", "DEMO\n\ntom\nAUTO\n\n");
    const Finished f = batch("tom");
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.out, "");
    const QImage picture(QString::fromStdString(root_.path() + "tom.jpg"));
    EXPECT_EQ(picture.width(), 573);
    EXPECT_EQ(picture.height(), 430);
}

// The data of the job's window beside its picture; a file that cannot be
// written fails the run and leaves nothing behind.
TEST_F(BatchProgram, WritesTheWindowsDataBesideThePicture)
{
    root_.write("nat.run", "DEMO\nud\\graf\\\nGraf1\n800,600\n3,0,100 ; 1 hour\nST1,A1_1,\n");
    // The fixture makes no folder ud; the job's own output folder ud/graf/ brings it into being.
    // The CSV export does not create folders, as the run with mangler/ shows below.
    const Finished f = runKurvato({"--export-csv", "ud/nat.csv", "AUTORUN", "nat"}, root_.path(), "da_DK.UTF-8");
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.out, "");
    EXPECT_EQ(f.err, "");
    EXPECT_TRUE(std::filesystem::exists(root_.path() + "ud/graf/graf1.jpg"));
    // Read as raw bytes, since the byte order mark and the "\r\n" line ends are part of what is
    // checked.
    std::ifstream in(root_.path() + "ud/nat.csv", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string header = "\xEF\xBB\xBFStation;Tid;Aabo: Kanal 1 (m3/h)\r\n";
    ASSERT_EQ(text.substr(0, header.size()), header);
    // Every row of the hour's window, 50 in each.
    std::size_t lines = 0;
    // Takes one line per pass and steps over its two-byte line end. A last line without "\r\n"
    // stops the test. The first 11 characters, "Aabo;10-03-", hold the station and the date up to
    // the year; the last three hold the value.
    for (std::size_t from = header.size(); from < text.size(); ++lines) {
        const std::size_t end = text.find("\r\n", from);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(from, end - from);
        EXPECT_EQ(line.substr(0, 11), "Aabo;10-03-") << line;
        EXPECT_EQ(line.substr(line.size() - 3), ";50") << line;
        from = end + 2;
    }
    // Guards against an empty table, over which the loop would check nothing and pass.
    EXPECT_GT(lines, 10u);

    // The same job again, now with a CSV path in a folder that does not exist: the message must
    // name both the file and the cause, and the folder must not be created.
    const Finished failed = runKurvato({"--export-csv", "mangler/nat.csv", "AUTORUN", "nat"}, root_.path());
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_TRUE(contains(failed.err, "Kan ikke gemme data i mangler/nat.csv")) << failed.err;
    EXPECT_TRUE(contains(failed.err, "Mappen findes ikke")) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(root_.path() + "mangler"));
}

struct FailureCase {
    const char* name;
    const char* job;     // written as job.run unless empty
    const char* setup;   // what else to change
    const char* message; // a part of what stderr must say
};

TEST(BatchProgramFailures, EndWithStatusOneAndAMessage)
{
    // Each row spoils one thing in an otherwise complete folder. The short job has four lines
    // where five are needed, and the unwritable one puts its output folder below fil.txt, which is
    // a plain file, so no folder can be made there.
    const FailureCase cases[] = {
        {"missing job", "", "", "job.run"},
        {"short job", "DEMO\nud\ngraf\nAUTO\n", "", "job.run indeholder ikke nok info"},
        {"no data folder", "DEMO\nud\ngraf\nAUTO\n8,0,1\n", "no data", "Der findes ingen mappe med data"},
        {"no configuration", "DEMO\nud\ngraf\nAUTO\n8,0,1\n", "no cfg", "konfigurationsfiler"},
        {"unwritable output", "DEMO\nfil.txt/ud\ngraf\nAUTO\n8,0,1\n", "", "fil.txt"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so nothing written for one can help or hinder the next.
        TempFolder root;
        const std::string setup = c.setup;
        if (setup != "no data")
            root.write("Data2013/ST11303m.dat", test::minuteRows(2013, 3, 10, 12, 10, {1, 2, 3, 4, 5, 6}));
        if (setup != "no cfg")
            root.write("Aabo.cfg", test::stationCfg("ST1"));
        root.write("fil.txt", "not a folder");
        // An empty text means that job.run is not written at all, which is what the missing job
        // needs.
        if (*c.job)
            root.write("job.run", c.job);
        const Finished f = runKurvato({"AUTORUN", "job"}, root.path());
        EXPECT_EQ(f.status, 1) << c.name << ": " << f.err;
        EXPECT_EQ(f.out, "") << c.name;
        EXPECT_TRUE(contains(f.err, c.message)) << c.name << ": " << f.err;
    }
}

// The manual page's EXIT STATUS section: each status with its text.
std::map<int, std::string> documentedStatuses()
{
    std::ifstream in(KURVATO_SOURCE_DIR "/packaging/kurvato.1.in");
    std::map<int, std::string> statuses;
    std::string line;
    bool inSection = false;
    // What the next line means: -1 skips text, -2 follows a .TP and expects the status in a .B
    // line, and 0 or more is the status whose text is being gathered. So ".TP", ".B 1", "Some
    // text" gives statuses[1] = "Some text ".
    int current = -1;
    while (std::getline(in, line)) {
        if (line.rfind(".SH", 0) == 0) {
            inSection = line == ".SH EXIT STATUS";
            current = -1;
        } else if (inSection && line.rfind(".B ", 0) == 0 && current == -2) {
            // Skips the three characters of ".B "; stoi throws if no number follows them.
            current = std::stoi(line.substr(3));
            // Naming the entry creates it, so a status with no text below it still counts.
            statuses[current];
        } else if (inSection && line == ".TP") {
            current = -2;
        } else if (inSection && current >= 0) {
            // Lines are joined with a space, so a phrase broken across two lines of the page can
            // still be found.
            statuses[current] += line + " ";
        }
    }
    return statuses;
}

// The program ends with the statuses its manual page gives, in each kind
// of situation the page names; --help and the README point to the page.
TEST(ProgramCommandLine, ExitStatusesAreTheDocumentedOnes)
{
    const std::map<int, std::string> documented = documentedStatuses();
    // Four, as many as the different statuses in the cases below; a status added to the page must
    // be added here too.
    ASSERT_EQ(documented.size(), 4u);

    TempFolder root;
    root.write("Aabo.cfg", test::stationCfg("ST1"));
    const std::string rows = test::minuteRows(2013, 3, 10, 12, 120, {50, 50, 50, 50, 50, 50});
    root.write("Data2013/ST11303m.dat", rows);
    // The file of ST2 ends in a row cut off in the middle of its time. The job that draws ST2 is
    // thus still saved, but with a message.
    root.write("Data2013/ST21303m.dat", rows + "    1501 10-03 14:");
    root.write("Bbo.cfg", test::stationCfg("ST2"));
    root.write("ok.run", "DEMO\nud\ngraf\nAUTO\n3,0,100\nST1,A1,\n");
    root.write("cut.run", "DEMO\nud\ngraf\nAUTO\n8,0,100\nST2,A1,\n");
    root.write("short.run", "DEMO\nud\n");
    struct Case {
        QStringList arguments;
        ExitStatus status;
        const char* documentedAs; // part of the manual's text for the status
    };
    // Ties each command line to its status and to a phrase that the manual must use for that
    // status. The Usage rows are command lines that do not make a batch run, so the program wants
    // a window, which it cannot open because runKurvato() has removed the display.
    const Case cases[] = {
        {{"AUTORUN", "ok"}, ExitStatus::Success, "saved its picture and wrote nothing"},
        {{"AUTORUN", "missing"}, ExitStatus::Failure, "missing or too short job file"},
        {{"AUTORUN", "short"}, ExitStatus::Failure, "saved nothing"},
        {{"AUTORUN", "cut"}, ExitStatus::SavedWithMessages, "a reading that could not be read"},
        {{"AUTORUN"}, ExitStatus::Usage, "AUTORUN alone"},
        {{"autorun", "ok", "x"}, ExitStatus::Usage, "not a batch run"},
        {{"DEMO"}, ExitStatus::Usage, "a system name"},
        {{}, ExitStatus::Usage, "no parameters"},
        {{"--version"}, ExitStatus::Success, "Success"},
    };
    for (const Case& c : cases) {
        const std::string shown = c.arguments.join(' ').toStdString();
        const Finished f = runKurvato(c.arguments, root.path());
        EXPECT_EQ(f.status, int(c.status)) << shown << ": " << f.err;
        // Must hold before the next line, since at() throws for a status the page does not list.
        ASSERT_EQ(documented.count(int(c.status)), 1u) << shown;
        EXPECT_TRUE(contains(documented.at(int(c.status)), c.documentedAs)) << documented.at(int(c.status));
        if (c.status == ExitStatus::Usage) {
            // One line that says why, not Qt's abort and its core dump.
            EXPECT_EQ(f.err, "kurvato: kan ikke åbne vinduer (ingen skærm); kørsel uden skærm: kurvato AUTORUN JOB\n")
                << shown;
        }
    }

    const Finished help = runKurvato({"--help"}, root.path());
    EXPECT_TRUE(contains(help.out, "kurvato(1)"));
    std::ifstream readme(KURVATO_SOURCE_DIR "/README.md");
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string readmeText((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
    // The match includes the line break, so wrapping that README paragraph differently fails the
    // test.
    EXPECT_TRUE(contains(readmeText, "man -l\npackaging/kurvato.1.in"));
    for (const std::string& text : {help.out, readmeText})
        EXPECT_FALSE(contains(text, "Exit status")) << "the statuses are described in the manual page only";
}

// --mappe FOLDER: the run goes on in FOLDER as if started there; a folder
// it cannot enter ends it with one line and the documented status.
TEST(ProgramCommandLine, AFolderNamedOnTheCommandLineIsTheWorkingFolder)
{
    TempFolder root;
    root.write("Aabo.cfg", test::stationCfg("ST1"));
    root.write("Data2013/ST11303m.dat", test::minuteRows(2013, 3, 10, 12, 120, {50, 50, 50, 50, 50, 50}));
    root.write("ok.run", "DEMO\nud\ngraf\nAUTO\n3,0,100\nST1,A1,\n");
    // Holds no job, configuration or data, so the run can succeed only by really going over to the
    // folder named by --mappe.
    TempFolder elsewhere;
    const Finished saved = runKurvato({"--mappe", QString::fromStdString(root.path()), "AUTORUN", "ok"},
                                      elsewhere.path());
    EXPECT_EQ(saved.status, int(ExitStatus::Success)) << saved.err;
    EXPECT_TRUE(std::filesystem::exists(root.path() + "ud/graf.jpg"));

    // A status missing from the page gives an empty text here, which fails the check below instead
    // of throwing.
    const std::string documented = documentedStatuses()[int(ExitStatus::Usage)];
    EXPECT_TRUE(contains(documented, "mappe")) << documented;
    // Two refusals: the option without its folder, and a folder that was never created.
    const struct {
        QStringList arguments;
        const char* says;
    } refused[] = {
        {{"--mappe"}, "--mappe skal efterfølges af en mappe"},
        {{"--mappe", QString::fromStdString(root.path() + "ingen"), "AUTORUN", "ok"}, "findes ikke"},
    };
    for (const auto& r : refused) {
        const Finished f = runKurvato(r.arguments, elsewhere.path());
        EXPECT_EQ(f.status, int(ExitStatus::Usage)) << r.says;
        EXPECT_TRUE(contains(f.err, r.says)) << f.err;
        // Exactly one line break, so neither Qt nor the program may add a second line to the
        // message.
        EXPECT_EQ(std::count(f.err.begin(), f.err.end(), '\n'), 1) << f.err;
    }
}

// Sets up its own process because runKurvato() removes QT_QPA_PLATFORM, which this test needs.
TEST(ProgramCommandLine, ABrokenQtPlatformEndsABatchRunWithOneLine)
{
    TempFolder root;
    root.write("ok.run", "DEMO\nud\ngraf\nAUTO\n3,0,100\n");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // The xcb platform cannot start without a display, and Qt's own answer to that is to abort.
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(root.path()));
    process.start(KURVATO_EXECUTABLE, {"AUTORUN", "ok"});
    ASSERT_TRUE(process.waitForFinished(60000));
    // An abort would count as a crash, so a normal exit shows that the program ended by itself
    // with its own status.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), int(ExitStatus::Usage));
    EXPECT_EQ(process.readAllStandardError().count('\n'), 1);
}

// Both options must work in a folder without configuration, data or jobs. The version is compared
// as a whole line with its line break, the help only for the word AUTORUN.
TEST(ProgramCommandLine, HelpAndVersion)
{
    TempFolder folder;
    const Finished version = runKurvato({"--version"}, folder.path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("kurvato ") + KURVATO_VERSION + "\n");

    const Finished help = runKurvato({"--help"}, folder.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(contains(help.out, "AUTORUN"));
}

} // namespace
} // namespace kurvato
