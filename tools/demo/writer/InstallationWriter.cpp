#include "writer/InstallationWriter.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kurvato::demo {

namespace {

constexpr double kPow10[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};

inline void twoDigits(char* out, int v)
{
    out[0] = char('0' + (v / 10) % 10);
    out[1] = char('0' + v % 10);
}

std::string intText(long long v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Days from 1 January 1970 of a civil date (H. Hinnant's algorithm).
long long daysFromCivil(int y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

// Walks the calendar of one year forwards by whole seconds.
struct Cursor {
    int year;
    int month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfYear = 0;
    std::int64_t secondOfYear = 0;

    explicit Cursor(int y) : year(y) {}

    void advance(std::int64_t seconds)
    {
        secondOfYear += seconds;
        std::int64_t s = second + seconds;
        second = int(s % 60);
        std::int64_t m = minute + s / 60;
        minute = int(m % 60);
        std::int64_t h = hour + m / 60;
        hour = int(h % 24);
        std::int64_t days = h / 24;
        while (days > 0) {
            const int left = daysInMonth(year, month) - day; // days left in this month
            if (days <= left) {
                day += int(days);
                dayOfYear += int(days);
                days = 0;
            } else {
                days -= left + 1;
                dayOfYear += left + 1;
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                    dayOfYear = 0;
                }
            }
        }
    }
};

class OutFile {
public:
    explicit OutFile(const std::string& path) : path_(path), f_(std::fopen(path.c_str(), "wb"))
    {
        if (!f_)
            throw std::runtime_error("Kan ikke skrive filen " + path + ": " + std::strerror(errno));
    }
    ~OutFile()
    {
        if (f_)
            std::fclose(f_);
    }
    void write(const char* data, std::size_t n)
    {
        if (n && std::fwrite(data, 1, n, f_) != n)
            fail();
    }
    void close()
    {
        std::FILE* f = f_;
        f_ = nullptr;
        if (std::fclose(f) != 0)
            fail();
    }

private:
    [[noreturn]] void fail()
    {
        throw std::runtime_error("Fejl ved skrivning af filen " + path_ + ": " + std::strerror(errno));
    }
    std::string path_;
    std::FILE* f_;
};

} // namespace

// ---------------------------------------------------------------- rows

namespace {

// n / 10^d with d decimals, right-aligned in the analog field; false (the
// field untouched) when it does not fit.
bool fitFixed(char* out, long long n, int d)
{
    const bool negative = n < 0;
    unsigned long long u = negative ? 0ull - (unsigned long long)n : (unsigned long long)n;
    char rev[24];
    int len = 0;
    do {
        rev[len++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    while (len < d + 1)
        rev[len++] = '0';
    const int width = len + (d > 0 ? 1 : 0) + (negative ? 1 : 0);
    if (width > kAnalogFieldWidth)
        return false;
    char* p = out + kAnalogFieldWidth; // fill from the right
    for (int i = 0; i < len; ++i) {
        if (d > 0 && i == d)
            *--p = '.';
        *--p = rev[i];
    }
    if (negative)
        *--p = '-';
    return true;
}

} // namespace

void formatAnalogField(char* out, const AnalogValue& v)
{
    std::memset(out, ' ', kAnalogFieldWidth);
    if (!v.present)
        return;
    const double x = std::isfinite(v.value) ? v.value : 0.0;
    // The most decimals asked for that fit, down to none.
    for (int d = std::clamp(v.decimals, 0, 6);; --d) {
        const double scaled = x * kPow10[d];
        if (std::fabs(scaled) < 1e15 && fitFixed(out, std::llround(scaled), d))
            return;
        if (d == 0)
            break;
    }
    std::memcpy(out, x < 0 ? "-999999" : "9999999", kAnalogFieldWidth);
}

char* formatRow(char* out, int recordNo, const RowStamp& t, const AnalogRow& analog, std::uint8_t digital)
{
    recordNo %= kRecordNoLimit;
    if (recordNo < 0)
        recordNo += kRecordNoLimit;
    std::memset(out, ' ', 9);
    // Columns 5-8: the record number, right-aligned.
    char* p = out + 8;
    do {
        *--p = char('0' + recordNo % 10);
        recordNo /= 10;
    } while (recordNo);
    twoDigits(out + 9, t.day);
    out[11] = '-';
    twoDigits(out + 12, t.month);
    out[14] = ' ';
    twoDigits(out + 15, t.hour);
    out[17] = ':';
    twoDigits(out + 18, t.minute);
    out[20] = ':';
    twoDigits(out + 21, t.second);
    for (int j = 0; j < kAnalogChannels; ++j)
        formatAnalogField(out + 23 + kAnalogFieldWidth * j, analog[std::size_t(j)]);
    out[65] = ' ';
    for (int k = 1; k <= kDigitalInputs; ++k)
        out[kRowLength - k] = (digital & inputBit(k)) ? '1' : '0';
    return out + kRowLength;
}

std::string formatRow(int recordNo, const RowStamp& stamp, const AnalogRow& analog, std::uint8_t digital)
{
    std::string row(kRowLength, ' ');
    formatRow(row.data(), recordNo, stamp, analog, digital);
    return row;
}

// ---------------------------------------------------------- data files

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

int daysInYear(int year) { return isLeapYear(year) ? 366 : 365; }

int dayNumber(int year, int month, int day)
{
    return int(daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30));
}

std::string monthFileName(std::string_view stationId, int year, int month)
{
    char yy[2], mm[2];
    twoDigits(yy, year % 100);
    twoDigits(mm, month);
    return std::string(stationId) + std::string(yy, 2) + std::string(mm, 2) + "m.dat";
}

std::string currentFileName(std::string_view stationId, int year)
{
    char yy[2];
    twoDigits(yy, year % 100);
    return std::string(stationId) + std::string(yy, 2) + "000.dat";
}

std::string dataFolderName(int year) { return "Data" + intText(year); }

void writeFile(const std::string& path, std::string_view content)
{
    OutFile f(path);
    f.write(content.data(), content.size());
    f.close();
}

void writeTextLines(const std::string& path, const std::vector<std::string>& lines, std::string_view lineEnd)
{
    std::string text;
    std::size_t size = 0;
    for (const auto& l : lines)
        size += l.size() + lineEnd.size();
    text.reserve(size);
    for (const auto& l : lines) {
        text += l;
        text += lineEnd;
    }
    writeFile(path, text);
}

WriteResult writeStationYear(const std::string& folder, std::string_view stationId, const StationYearOptions& o,
                             const StationSampler& sampler)
{
    if (o.intervalSeconds <= 0)
        throw std::invalid_argument("writeStationYear: the interval must be positive");
    const std::int64_t yearSeconds = std::int64_t(daysInYear(o.year)) * 86400;
    const std::int64_t end = o.endSecond < 0 ? yearSeconds : std::min(o.endSecond, yearSeconds);
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';

    WriteResult result;
    const std::size_t rowBytes = std::size_t(kRowLength) + o.lineEnd.size();
    std::string buffer;
    std::size_t used = 0;
    int bufferMonth = 0;

    auto flush = [&](bool last) {
        if (used == 0)
            return;
        const std::string name = last && o.lastMonthInCurrentFile ? currentFileName(stationId, o.year)
                                                                  : monthFileName(stationId, o.year, bufferMonth);
        writeFile(dir + name, std::string_view(buffer.data(), used));
        result.bytes += std::int64_t(used);
        ++result.files;
        used = 0;
    };
    auto startMonth = [&](int month) {
        bufferMonth = month;
        const std::size_t rows = std::size_t(std::int64_t(daysInMonth(o.year, month)) * 86400 / o.intervalSeconds + 1);
        if (buffer.size() < rows * rowBytes)
            buffer.resize(rows * rowBytes);
    };

    Cursor c(o.year);
    if (o.beginSecond > 0)
        c.advance(o.beginSecond);
    const int firstDay = dayNumber(o.year, 1, 1);
    Sample sample;
    int nextRecord = ((o.firstRecordNo % kRecordNoLimit) + kRecordNoLimit) % kRecordNoLimit;
    SampleTime t;
    t.year = o.year;
    for (std::int64_t index = 0; c.secondOfYear < end; ++index, c.advance(o.intervalSeconds)) {
        t.month = c.month;
        t.day = c.day;
        t.hour = c.hour;
        t.minute = c.minute;
        t.second = c.second;
        t.dayOfYear = c.dayOfYear;
        t.secondOfYear = c.secondOfYear;
        t.index = index;
        t.weekday = (firstDay + c.dayOfYear + 5) % 7; // day 0 was a Saturday
        t.dateTime = firstDay + double(c.secondOfYear) / 86400.0;
        sample.recordNo = nextRecord;
        sample.write = true;
        sampler(t, sample);
        if (!sample.write)
            continue;
        if (c.month != bufferMonth) {
            flush(false);
            startMonth(c.month);
        }
        if (used + rowBytes > buffer.size())
            buffer.resize(used + rowBytes);
        char* p = formatRow(buffer.data() + used, sample.recordNo, RowStamp{c.day, c.month, c.hour, c.minute, c.second},
                            sample.analog, sample.digital);
        std::copy(o.lineEnd.begin(), o.lineEnd.end(), p);
        used += rowBytes;
        ++result.rows;
        nextRecord = (((sample.recordNo + 1) % kRecordNoLimit) + kRecordNoLimit) % kRecordNoLimit;
    }
    flush(true);
    result.nextRecordNo = nextRecord;
    return result;
}

WriteResult writeStationYear(const std::string& folder, std::string_view stationId, int year, int intervalSeconds,
                             const std::array<ChannelGenerator, kAnalogChannels>& channels,
                             const DigitalGenerator& digital, int decimals)
{
    StationYearOptions o;
    o.year = year;
    o.intervalSeconds = intervalSeconds;
    return writeStationYear(folder, stationId, o, [&](const SampleTime& t, Sample& s) {
        for (std::size_t j = 0; j < channels.size(); ++j)
            s.analog[j] = channels[j] ? AnalogValue::of(channels[j](t), decimals) : AnalogValue::absent();
        s.digital = digital ? digital(t) : 0;
    });
}

// ------------------------------------------------- configuration files

std::string formatNumber(double value)
{
    if (value == 0.0)
        return "0";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string formatPackedDegrees(double degrees, char positive, char negative)
{
    const char letter = degrees >= 0 ? positive : negative;
    const long long total = std::llround(std::fabs(degrees) * 3600.0);
    std::string text = intText(total / 3600);
    char mmss[5] = {'.', 0, 0, 0, 0};
    twoDigits(mmss + 1, int(total % 3600 / 60));
    twoDigits(mmss + 3, int(total % 60));
    text.append(mmss, 5);
    text += letter;
    return text;
}

double packedToDegrees(double v)
{
    const double iv = std::trunc(v);
    const double f = (v * 1e6 - iv * 1e6) * 0.0001;
    const double fi = std::trunc(f);
    return iv + fi / 60.0 + (f - fi) / 36.0;
}

std::string Adjustment::text() const
{
    if (op == '*' || op == '/')
        return std::string(1, op) + formatNumber(operand);
    return formatNumber(operand);
}

std::vector<std::string> stationCfgLines(const StationConfig& c)
{
    std::vector<std::string> lines(kCfgLines);
    lines[0] = c.id;
    lines[1] = c.latitude;
    lines[2] = c.longitude;
    auto withColour = [](const std::string& name, const std::optional<long>& colour) {
        return colour ? name + ":C_" + intText(*colour) : name;
    };
    auto limit = [](double v, const std::string& comment) {
        return comment.empty() ? formatNumber(v) : formatNumber(v) + " ; " + comment;
    };
    for (int i = 1; i <= kAnalogChannels; ++i) {
        const AnalogChannelConfig& a = c.analog[std::size_t(i - 1)];
        const std::size_t base = std::size_t(5 * i - 2);
        if (a.inUse) {
            lines[base] = withColour(a.name, a.colour);
            lines[base + 1] = a.unit;
            lines[base + 2] = limit(a.upperLimit, a.upperComment);
            lines[base + 3] = limit(a.lowerLimit, a.lowerComment);
            lines[base + 4] = a.adjustment.text();
        } else {
            lines[base] = a.unusedLine.find(';') == std::string::npos ? a.unusedLine + ";" : a.unusedLine;
            for (std::size_t k = 1; k <= 4; ++k)
                lines[base + k] = ";";
        }
    }
    for (int n = 1; n <= kDigitalInputs; ++n) {
        const DigitalInputConfig& d = c.digital[std::size_t(n - 1)];
        lines[std::size_t(32 + n)] = d.inUse ? withColour(d.name, d.colour)
                                             : (d.unusedLine.find(';') == std::string::npos ? d.unusedLine + ";"
                                                                                            : d.unusedLine);
    }
    return lines;
}

void writeStationCfg(const std::string& path, const StationConfig& config, std::string_view lineEnd)
{
    writeTextLines(path, stationCfgLines(config), lineEnd);
}

// ------------------------------------------------- system and job files

std::string MapBounds::line() const
{
    std::string l = top + "," + left + "," + bottom + "," + right;
    if (!comment.empty())
        l += ";" + comment;
    return l;
}

std::vector<std::string> systemFileLines(const SystemFile& file)
{
    std::vector<std::string> lines{file.rootAndYear};
    lines.insert(lines.end(), file.info.begin(), file.info.end());
    lines.push_back(file.mapBounds);
    lines.insert(lines.end(), file.more.begin(), file.more.end());
    return lines;
}

void writeSystemFile(const std::string& path, const SystemFile& file, std::string_view lineEnd)
{
    writeTextLines(path, systemFileLines(file), lineEnd);
}

std::vector<std::string> runFileLines(const RunJob& job)
{
    std::vector<std::string> lines{job.systemName, job.outputDir, job.pictureName, job.size, job.axes};
    for (const auto& s : job.stations)
        lines.push_back(s.stationId + "," + s.selection);
    return lines;
}

void writeRunFile(const std::string& path, const RunJob& job, std::string_view lineEnd)
{
    writeTextLines(path, runFileLines(job), lineEnd);
}

} // namespace kurvato::demo
