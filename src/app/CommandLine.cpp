/*
 * Sorts the program's parameters into a start mode and holds the help text. A lone help or version
 * option is tested first, then AUTORUN with one job name. Other combinations are not rejected
 * here: they keep the mode a new CommandLine has, and the copied parameters let later code decide.
 */
#include "app/CommandLine.h"

#include "platform/TextFormats.h"

namespace kurvato {

// The program name must not be among the parameters, since the first entry is read as an option,
// AUTORUN or a system name.
CommandLine ParseCommandLine(const std::vector<std::string>& parameters)
{
    CommandLine line;
    line.parameters = parameters;
    // front() on an empty vector is undefined, so this return has to come first.
    if (parameters.empty())
        return line;
    const std::string& first = parameters.front();
    if (parameters.size() == 1 && (first == "--help" || first == "-h")) {
        line.mode = StartMode::Help;
        return line;
    }
    if (parameters.size() == 1 && first == "--version") {
        line.mode = StartMode::Version;
        return line;
    }
    // Letter case is ignored for this word only: "autorun Graf1" gives a batch run with the job
    // name "Graf1" unchanged. With no job name, or with two, autoRun is still set but the mode is
    // not Batch.
    line.autoRun = toUpperAscii(first) == "AUTORUN";
    if (line.autoRun && parameters.size() == 2) {
        line.mode = StartMode::Batch;
        line.jobName = parameters[1];
    }
    return line;
}

std::string UsageText()
{
    // A raw string: line breaks, indents and backslashes are printed as they stand, and a closing
    // parenthesis directly before a double quote would end it.
    return R"(Usage:
  kurvato                   interactive viewer; chooses the measuring system
  kurvato SYSTEM            interactive viewer on SYSTEM (SYSTEM.bib in the
                            working folder)
  kurvato AUTORUN JOB       batch run: reads JOB.run (relative to the working
                            folder, letter case ignored), draws the graph it
                            describes and saves it as a JPEG picture; no window
                            and no display are needed
  kurvato --help            this text
  kurvato --version         the program's version

Job file JOB.run, one item per line (";" starts a comment on lines 0-4 and
in selection strings):
  0  measuring-system name
  1  output folder ("\" or "/"; relative to the working folder)
  2  picture name without extension (written in lower case + ".jpg")
  3  AUTO (573 x 430) or WIDTH,HEIGHT in pixels (1..20000)
  4  SPAN,YMIN,YMAX: span 1..12 (10 min .. 12 weeks) and the Y range;
     anything unreadable keeps span 8 (2 days) and the automatic range
  5- STATION,SELECTION: station identifier and comma-ended tokens:
     An[M][F][_C],  analog channel n (1..6); M mean value, F bold,
                    _C colour: 0..16 table entry, larger: red+256*green+65536*blue
     Dn[_C],        digital input n (1..8)
  Example:
     DEMO
     graf\
     Graf1
     800,600
     9,0,50        ; one week, Y from 0 to 50
     ST1,A1,A2MF,D3_9,

Exit status of a batch run: 0 picture saved; 1 nothing saved (a message on
stderr says why); 3 picture saved, but messages were written to stderr (for
example a configuration error or a data row that could not be read).
)";
}

} // namespace kurvato
