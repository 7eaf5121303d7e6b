// Runs the real program as a scheduled job would: no display, nothing on
// stdout, the picture or a message and a non-zero status.
#include "support/BatchFixture.h"
#include "support/TempFolder.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QString>

#include <filesystem>
#include <gtest/gtest.h>

namespace kurvato {
namespace {

using test::TempFolder;

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

Finished runKurvato(const QStringList& arguments, const std::string& workingFolder,
                    const QString& locale = "C.UTF-8")
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    // As under cron: no session, so no runtime folder.
    env.remove("XDG_RUNTIME_DIR");
    env.insert("LC_ALL", locale);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(workingFolder));
    process.start(KURVATO_EXECUTABLE, arguments);
    Finished f;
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
        root_.write("Data2013/ST11303m.dat", test::minuteRows(2013, 3, 10, 12, 120, {50, 50, 50, 50, 50, 50}));
    }
    Finished batch(const char* job) { return runKurvato({"AUTORUN", job}, root_.path()); }

    TempFolder root_;
};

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
    ASSERT_TRUE(std::filesystem::exists(folder + "graf1.jpg")) << f.err;
    // The temporary file is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    const QImage picture(QString::fromStdString(folder + "graf1.jpg"));
    ASSERT_EQ(picture.width(), 800);
    ASSERT_EQ(picture.height(), 600);
    // 800 x 600: the Y axis at x = 800 div 13 = 61 from y 30 to 530; the
    // value 50 of 0..100 lies at y 280; the legend column right of x 666.
    EXPECT_LT(qGray(picture.pixel(61, 400)), 100);
    EXPECT_GT(qGray(picture.pixel(780, 500)), 240);
    int red = 0;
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

struct FailureCase {
    const char* name;
    const char* job;     // written as job.run unless empty
    const char* setup;   // what else to change
    const char* message; // a part of what stderr must say
};

TEST(BatchProgramFailures, EndWithStatusOneAndAMessage)
{
    const FailureCase cases[] = {
        {"missing job", "", "", "job.run"},
        {"short job", "DEMO\nud\ngraf\nAUTO\n", "", "job.run indeholder ikke nok info"},
        {"no data folder", "DEMO\nud\ngraf\nAUTO\n8,0,1\n", "no data", "Der findes ingen mappe med data"},
        {"no configuration", "DEMO\nud\ngraf\nAUTO\n8,0,1\n", "no cfg", "konfigurationsfiler"},
        {"unwritable output", "DEMO\nfil.txt/ud\ngraf\nAUTO\n8,0,1\n", "", "fil.txt"},
    };
    for (const auto& c : cases) {
        TempFolder root;
        const std::string setup = c.setup;
        if (setup != "no data")
            root.write("Data2013/ST11303m.dat", test::minuteRows(2013, 3, 10, 12, 10, {1, 2, 3, 4, 5, 6}));
        if (setup != "no cfg")
            root.write("Aabo.cfg", test::stationCfg("ST1"));
        root.write("fil.txt", "not a folder");
        if (*c.job)
            root.write("job.run", c.job);
        const Finished f = runKurvato({"AUTORUN", "job"}, root.path());
        EXPECT_EQ(f.status, 1) << c.name << ": " << f.err;
        EXPECT_EQ(f.out, "") << c.name;
        EXPECT_TRUE(contains(f.err, c.message)) << c.name << ": " << f.err;
    }
}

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
