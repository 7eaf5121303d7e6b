#pragma once
// Writing the files of a Kurvato installation: data rows in their fixed
// columns, monthly data files and the "000" file, station configuration
// files, the measuring-system file (.bib) and batch job files (.run).
//
// Plain C++ with no locale anywhere: numbers are formatted by hand or with
// std::to_chars, so a Danish locale set by Qt changes nothing, and the same
// input always gives the same bytes. Every writer throws std::runtime_error
// when a file cannot be written.
//
// Row layout (columns counted from 1):
//   1-4 blanks, 5-8 record number right-aligned, 9 blank, 10-14 "dd-mm",
//   15 blank, 16-23 "HH:mm:ss", 24-65 six analog fields of 7 characters
//   (right-aligned, blank for an absent channel), 66 blank, 67-74 the eight
//   digital inputs, the last character being input 1.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurvato::demo {

inline constexpr int kRowLength = 74; // characters of a row, without its line end
inline constexpr int kAnalogFieldWidth = 7;
inline constexpr int kAnalogChannels = 6;
inline constexpr int kDigitalInputs = 8;
inline constexpr int kRecordNoLimit = 10000; // record numbers run 0..9999 and wrap
inline constexpr std::string_view kWindowsLineEnd = "\r\n";

// ---------------------------------------------------------------- rows

struct RowStamp {
    int day = 1;   // 1..31
    int month = 1; // 1..12
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// One analog field: blank when absent, else the value with `decimals`
// decimals (0..6), right-aligned in 7 characters. A value too wide for the
// field loses decimals; one too wide even without decimals is clamped to
// 9999999 or -999999. A value that is not finite is written as 0.
struct AnalogValue {
    bool present = false;
    double value = 0.0;
    int decimals = 2;

    static AnalogValue absent() { return {}; }
    static AnalogValue of(double v, int decimals = 2) { return {true, v, decimals}; }
};

using AnalogRow = std::array<AnalogValue, kAnalogChannels>;

// Digital inputs as bits: bit k - 1 is input k (1..8).
constexpr std::uint8_t inputBit(int input) { return std::uint8_t(1u << (input - 1)); }

// Writes exactly kRowLength characters to `out` and returns out + kRowLength.
// `recordNo` is taken modulo 10000.
char* formatRow(char* out, int recordNo, const RowStamp& stamp, const AnalogRow& analog, std::uint8_t digital);
std::string formatRow(int recordNo, const RowStamp& stamp, const AnalogRow& analog, std::uint8_t digital);

// Writes one analog field (7 characters) to `out`.
void formatAnalogField(char* out, const AnalogValue& value);

// ---------------------------------------------------------- data files

// Data file names: id + yy + mm + "m.dat", id + yy + "000.dat".
std::string monthFileName(std::string_view stationId, int year, int month);
std::string currentFileName(std::string_view stationId, int year);
// "Data" + the four-digit year: the data folder under the root.
std::string dataFolderName(int year);

// Writes `content` to `path` as it is (creating no folders).
void writeFile(const std::string& path, std::string_view content);
// Writes each line followed by `lineEnd`.
void writeTextLines(const std::string& path, const std::vector<std::string>& lines,
                    std::string_view lineEnd = kWindowsLineEnd);

// The time of one sample, worked out incrementally by writeStationYear.
struct SampleTime {
    int year = 0;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfYear = 0; // 0 = 1 January
    int weekday = 0;   // 0 = Monday .. 6 = Sunday
    std::int64_t secondOfYear = 0;
    std::int64_t index = 0; // samples so far in this call
    double dateTime = 0.0;  // days since 30 December 1899, time as fraction
    double hourOfDay() const { return hour + minute / 60.0 + second / 3600.0; }
};

// What a sampler gives for one row. The writer sets `recordNo` to the
// logger's next number and `write` to true before each call; the sampler
// fills `analog` and `digital` (kept from the previous row otherwise), may
// clear `write` (the logger stored nothing at this time: no row, and the
// record number does not advance) or change `recordNo` (a logger restart or
// lost records: the row gets that number and the count goes on from it).
struct Sample {
    AnalogRow analog{};
    std::uint8_t digital = 0;
    int recordNo = 0;
    bool write = true;
};

using StationSampler = std::function<void(const SampleTime&, Sample&)>;

struct StationYearOptions {
    int year = 2026;
    int intervalSeconds = 60;
    // Samples at beginSecond + k * intervalSeconds (seconds since 1 January
    // 00:00) before endSecond; endSecond < 0 means the end of the year.
    std::int64_t beginSecond = 0;
    std::int64_t endSecond = -1;
    int firstRecordNo = 0;
    // The rows of the last month written go to the "000" file instead of a
    // monthly file (the logger's current file).
    bool lastMonthInCurrentFile = false;
    std::string lineEnd = std::string(kWindowsLineEnd);
};

struct WriteResult {
    std::int64_t rows = 0;
    std::int64_t bytes = 0;
    int files = 0;
    int nextRecordNo = 0; // the number the next row would get
};

// Writes a station's data files for one year into `folder` (which must
// exist): one file per month that has rows, named as the viewer expects.
WriteResult writeStationYear(const std::string& folder, std::string_view stationId, const StationYearOptions& options,
                             const StationSampler& sampler);

// Convenience for benchmarks and tests: each channel has its own generator
// (an empty one leaves the channel absent); all values get `decimals`.
using ChannelGenerator = std::function<double(const SampleTime&)>;
using DigitalGenerator = std::function<std::uint8_t(const SampleTime&)>;
WriteResult writeStationYear(const std::string& folder, std::string_view stationId, int year, int intervalSeconds,
                             const std::array<ChannelGenerator, kAnalogChannels>& channels,
                             const DigitalGenerator& digital = {}, int decimals = 2);

// Calendar helpers (proleptic Gregorian).
bool isLeapYear(int year);
int daysInMonth(int year, int month);
int daysInYear(int year);
// Days since 30 December 1899.
int dayNumber(int year, int month, int day);

// ------------------------------------------------- configuration files

// Shortest text that reads back as the same double ("2.5", "100", "0.3").
std::string formatNumber(double value);

// Packed degrees D.MMSS with whole seconds and a hemisphere letter, from
// decimal degrees: 55.69167 with 'N', 'S' gives "55.4130N". The letter is
// `positive` for values >= 0, else `negative`, and the number is the
// absolute value.
std::string formatPackedDegrees(double degrees, char positive, char negative);
// The viewer's reading: packed number to decimal degrees.
double packedToDegrees(double packed);

struct Adjustment {
    char op = ' '; // '*' multiply, '/' divide, anything else: add
    double operand = 0.0;
    std::string text() const; // "*2.5", "/10", "0.3", "0"
};

struct AnalogChannelConfig {
    bool inUse = false;
    std::string name;           // the name line before any ":C_"
    std::optional<long> colour; // ":C_" + number when set
    std::string unit;
    double upperLimit = 1.0;
    std::string upperComment; // written as " ; comment" when not empty
    double lowerLimit = 0.0;
    std::string lowerComment;
    Adjustment adjustment;
    std::string unusedLine = ";"; // the name line of a channel not in use
};

struct DigitalInputConfig {
    bool inUse = false;
    std::string name; // empty: the viewer calls it "Indgang n"
    std::optional<long> colour;
    std::string unusedLine = ";";
};

struct StationConfig {
    std::string id;
    std::string latitude;  // packed degrees and letter, e.g. "55.4130N"
    std::string longitude; // e.g. "11.5512E"
    std::array<AnalogChannelConfig, kAnalogChannels> analog{};
    std::array<DigitalInputConfig, kDigitalInputs> digital{};
};

inline constexpr int kCfgLines = 41;
// The 41 lines of a station configuration file: 0 id,
// 1 latitude, 2 longitude, channel i on lines 5i-2 .. 5i+2, input n on
// line 32 + n.
std::vector<std::string> stationCfgLines(const StationConfig& config);
void writeStationCfg(const std::string& path, const StationConfig& config, std::string_view lineEnd = kWindowsLineEnd);

// ------------------------------------------------- system and job files

struct MapBounds {
    std::string top, left, bottom, right; // packed degrees with letters
    std::string comment;                  // after ";" when not empty
    std::string line() const;             // "56.0500N,11.3000E,55.4500N,12.2000E;comment"
};

struct SystemFile {
    std::string rootAndYear;           // line 0, e.g. ".\DATA2026\"
    std::array<std::string, 4> info{}; // lines 1-4, not read by the viewer
    std::string mapBounds;             // line 5; empty for no map
    std::vector<std::string> more;     // lines 6 on
};
std::vector<std::string> systemFileLines(const SystemFile& file);
void writeSystemFile(const std::string& path, const SystemFile& file, std::string_view lineEnd = kWindowsLineEnd);

struct RunStationLine {
    std::string stationId;
    std::string selection; // channel-selection string, e.g. "A1,A2MF,D3_9,"
};

struct RunJob {
    std::string systemName;  // line 0
    std::string outputDir;   // line 1, ending with "\"
    std::string pictureName; // line 2, without extension
    std::string size;        // line 3: "AUTO" or "1280,1024"
    std::string axes;        // line 4: "9,0,250" (span, Y bottom, Y top)
    std::vector<RunStationLine> stations;
};
std::vector<std::string> runFileLines(const RunJob& job);
void writeRunFile(const std::string& path, const RunJob& job, std::string_view lineEnd = kWindowsLineEnd);

} // namespace kurvato::demo
