// The batch program on broken and hostile installations and jobs: it ends
// with a picture, or with a message and status 1, never with a crash or a
// hang, and never writes outside the folder the job names.
#include "support/BatchFixture.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kurvato {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

struct Finished {
    bool ended = false; // by itself, not by a signal or the time limit
    int status = -1;
    std::string err;
};

// Runs the program in `workingFolder`, where it finds `job.run` by the bare name `job`, and blocks
// until it ends or two minutes are over. A killed run keeps the defaults, so its status stays -1.
Finished runBatch(const std::string& workingFolder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child must manage without a display server, and must not inherit a Qt platform chosen
    // for the test program itself.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(workingFolder));
    process.start(KURVATO_EXECUTABLE, {"AUTORUN", "job"});
    Finished f;
    // False after 120 s, and also if the program could not be started. The second wait reaps the
    // killed child, as a QProcess must not be destroyed while its process runs.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return f;
    }
    // Ending by a signal counts as CrashExit; the exit code read next means something only after a
    // NormalExit.
    f.ended = process.exitStatus() == QProcess::NormalExit;
    f.status = process.exitCode();
    f.err = process.readAllStandardError().toStdString();
    return f;
}

// Folder `ud\` and name `graf` put the picture at ud/graf.jpg. The job names ST2 although the
// cases write a station file for ST1 alone, and some of them still expect status 0.
const std::string kJob = "DEMO\nud\\\ngraf\nAUTO\n8,0,100\nST1,A1,D1,\nST2,A1,\n";
const std::string kRows = test::minuteRows(2013, 3, 10, 12, 60, {50, 50, 50, 50, 50, 50});

struct Case {
    const char* name;
    std::function<void(const TempFolder&)> setup; // on top of ST1 with its rows and kJob
    int status;                                   // 0 picture, 3 picture and messages, 1 no picture
    std::vector<const char*> messages;            // parts of stderr
};

TEST(HostileBatch, EndsWithAPictureOrAMessage)
{
    const std::vector<Case> cases = {
        {"a data file of 1 GB and a line of 100 KB",
         [](const TempFolder& root) {
             // Growing the file to 1 << 30 = 1073741824 bytes gives the number the message must
             // carry, without writing that much data.
             fs::resize_file(root.write("Data2013/ST11304m.dat", "x"), 1ull << 30);
             root.write("Data2013/ST11305m.dat", std::string(100000, '7') + "\n");
         },
         3,
         {"ST11304m.dat", "Filen er for stor (1073741824 bytes)", "En linje er længere end 65536 tegn"}},
        {"rows out of order and a day 2013 does not have",
         [](const TempFolder& root) {
             // Day 29 of month 2 at 12:00: 2013 is no leap year, so the row must be reported with
             // its date as text.
             root.write("Data2013/ST11302m.dat", test::dataRow(1, 29, 2, 12, 0, {1, 1, 1, 1, 1, 1}) + "\n");
             root.write("Data2013/ST113000.dat", test::minuteRows(2013, 1, 5, 12, 30, {9, 9, 9, 9, 9, 9}));
         },
         3,
         {"Fejl i datafil", "'29-02-13 12:00:00' er ikke en gyldig dato og tid"}},
        {"NUL bytes and CR line ends in the rows",
         [](const TempFolder& root) {
             std::string rows = kRows;
             std::replace(rows.begin(), rows.end(), '\n', '\r');
             rows[175] = '\0'; // in the third row's channel 1
             root.write("Data2013/ST11303m.dat", rows);
         },
         3,
         {"er ikke"}},
        {"a data folder that is a file",
         [](const TempFolder& root) {
             fs::remove_all(root.path() + "Data2013");
             root.write("Data2013", kRows);
         },
         0,
         {}},
        {"links in loops, a pipe and folders named like files",
         [](const TempFolder& root) {
             // The first two links point at themselves and cannot be resolved; `up` leads from
             // Data2013 back to the root, so a search following links would go round without end.
             fs::create_symlink("Loop.cfg", root.path() + "Loop.cfg");
             fs::create_symlink("ST11306m.dat", root.path() + "Data2013/ST11306m.dat");
             fs::create_symlink("..", root.path() + "Data2013/up");
             ::mkfifo((root.path() + "Data2013/ST11307m.dat").c_str(), 0644);
             root.makeFolder("Data2013/ST11308m.dat");
             root.makeFolder("B.cfg");
         },
         0,
         {}},
        {"a job file that is a folder",
         [](const TempFolder& root) {
             fs::remove(root.path() + "job.run");
             root.makeFolder("job.run");
         },
         1,
         {"job.run"}},
        {"a job file that is a pipe",
         [](const TempFolder& root) {
             // Opening a pipe for reading normally blocks until someone opens it for writing, and
             // nobody does here: a program that simply opened the job would run into the time
             // limit.
             fs::remove(root.path() + "job.run");
             ::mkfifo((root.path() + "job.run").c_str(), 0644);
         },
         1,
         {"job.run"}},
        {"a job file of 1 GB",
         [](const TempFolder& root) { fs::resize_file(root.path() + "job.run", 1ull << 30); },
         1,
         {"Filen er for stor (1073741824 bytes)"}},
        {"a job file with CR line ends and NUL bytes",
         [](const TempFolder& root) {
             // The length is given because a plain C string would end at the first NUL: 27
             // characters up to `8,0,100\r`, 12 for the ST1 line and 9 for the ST2 line make 48.
             // The literal is split since `\01` would be read as one octal escape.
             root.write("job.run", std::string("DEMO\rud\\\rgraf\rAUTO\r8,0,100\rST1,A\0"
                                               "1,A1,\rS\0T2,A1,\r",
                                               48));
         },
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        root.write("A.cfg", test::stationCfg("ST1"));
        root.write("Data2013/ST11303m.dat", kRows);
        root.write("job.run", kJob);
        // Last, because the cases remove, replace or add to the files just written.
        c.setup(root);
        const Finished f = runBatch(root.path());
        ASSERT_TRUE(f.ended) << "crashed or hung";
        EXPECT_EQ(f.status, c.status) << f.err;
        for (const char* part : c.messages)
            EXPECT_NE(f.err.find(part), std::string::npos) << part << " not in: " << f.err;
        // Status 0 and 3 both need the picture, status 1 its absence.
        EXPECT_EQ(fs::exists(root.path() + "ud/graf.jpg"), c.status != 1) << f.err;
    }
}

// Output names with NUL bytes: the system would end the path at the NUL and
// write somewhere else.
TEST(HostileBatch, OutputNamesWithNulBytesAreRefused)
{
    // 37 and 36 are the full lengths, NUL included. The first job has the NUL in the folder, the
    // second in the picture name.
    const std::vector<std::string> jobs = {
        std::string("DEMO\nud\0x\\\ngraf\nAUTO\n8,0,100\nST1,A1,\n", 37),
        std::string("DEMO\nud\\\ngr\0af\nAUTO\n8,0,100\nST1,A1,\n", 36),
    };
    for (const std::string& job : jobs) {
        TempFolder root;
        root.write("A.cfg", test::stationCfg("ST1"));
        root.write("Data2013/ST11303m.dat", kRows);
        root.write("job.run", job);
        const Finished f = runBatch(root.path());
        ASSERT_TRUE(f.ended);
        EXPECT_EQ(f.status, 1) << f.err;
        EXPECT_NE(f.err.find("er ikke et gyldigt filnavn"), std::string::npos) << f.err;
        // Cut at the NUL, the paths would be `ud` and `ud/gr`. Not even the folder may be there,
        // so the names have to be refused before it is made.
        EXPECT_FALSE(fs::exists(root.path() + "ud")) << f.err;
        EXPECT_FALSE(fs::exists(root.path() + "ud/gr")) << f.err;
    }
}

} // namespace
} // namespace kurvato
