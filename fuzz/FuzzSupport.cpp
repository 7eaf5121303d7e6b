/*
 * Shared support for the fuzz targets. The canvases let a drawing run without real output: one
 * only checks its polygon calls, the other marks line pixels per colour so that two drawings can
 * be compared. File input goes through a scratch folder made on first use and emptied of earlier
 * leftovers. The station state and the sample rows are built from fixed values, so a result
 * depends on the fuzz input alone. A broken check ends in fail(), which aborts the process.
 */
#include "FuzzSupport.h"

#include "platform/DateTime.h"
#include "support/DataRow.h"
#include "support/LineRaster.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace kurvato::fuzz {

namespace fs = std::filesystem;

void NullCanvas::polygon(const DevicePoint* points, int count)
{
    if (count > 0 && !points)
        fail("polygon without points");
}

PixelCanvas::PixelCanvas(int width, int height) : pictureWidth_(width), pictureHeight_(height) {}

void PixelCanvas::lineTo(int x, int y)
{
    // The pen moves before any return below, so a line that is left out still gives the next one
    // its proper start.
    const int x0 = x_;
    const int y0 = y_;
    x_ = x;
    y_ = y;
    if (width_ != 1 || (x0 == x && y0 == y))
        return;
    // Lines far outside the picture are rare in a drawing that fits it;
    // walking them pixel by pixel would take too long.
    const long long dx = std::llabs(static_cast<long long>(x) - x0);
    // Kept negative, so dx - dy is the sum of both distances: 4000 across and 100 down give 4100,
    // over the limit of 4096. The long long arithmetic keeps far-apart int coordinates from
    // overflowing.
    const long long dy = -std::llabs(static_cast<long long>(y) - y0);
    if (dx - dy > (1 << 12)) {
        comparable_ = false;
        return;
    }
    // The clip is cut to the picture, which keeps the index below in range. Right and bottom are
    // exclusive: a clip to 400 on a 320-wide picture ends at pixel 319.
    const int left = clipped_ ? std::max(clip_.left, 0) : 0;
    const int top = clipped_ ? std::max(clip_.top, 0) : 0;
    const int right = clipped_ ? std::min(clip_.right, pictureWidth_) : pictureWidth_;
    const int bottom = clipped_ ? std::min(clip_.bottom, pictureHeight_) : pictureHeight_;
    std::vector<bool>& bits = pixels_[colour_];
    if (bits.empty())
        bits.resize(std::size_t(pictureWidth_) * std::size_t(pictureHeight_));
    // Each line without its end point, which the next line starts at.
    test::walkLine({x0, y0}, {x, y}, [&](int px, int py) {
        // Pixels lie row by row: in a 320-wide picture, (5, 2) is bit 645.
        if ((px != x || py != y) && px >= left && px < right && py >= top && py < bottom)
            bits[std::size_t(py) * std::size_t(pictureWidth_) + std::size_t(px)] = true;
    });
}

namespace {

std::string makeScratchFolder()
{
    std::error_code ec;
    std::string base = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fs::temp_directory_path(ec).string();
    std::string folder = base + "/kurvato-fuzz-" + std::to_string(::getpid()) + "/";
    // abort() runs no exit handlers, so a failed run can leave its folder behind for a later
    // process with the same id.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return folder;
}

} // namespace

const std::string& scratchFolder()
{
    // Never destroyed: the exit handler that removes the folder runs after
    // the destructors of statics.
    static const std::string* folder = [] {
        auto* made = new std::string(makeScratchFolder());
        // Registered once, with the static's initialisation; the handler's own call to
        // scratchFolder() then just returns the finished string.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratchFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

std::string writeScratch(std::string_view relative, std::string_view content)
{
    const std::string path = scratchFolder() + std::string(relative);
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Binary mode keeps CR and LF bytes as given, and an earlier file of the same name is
    // replaced.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        fail("cannot write the scratch file");
    // Empty content skips the write, as its data pointer may be null; the empty file still exists.
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f) != content.size())
        fail("cannot write the scratch file");
    std::fclose(f);
    return path;
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace kurvato::fuzz

namespace kurvato::fuzz {

void setStations(ViewerState& state, const std::vector<std::string>& ids)
{
    state.YearText = "2013";
    state.YearShort = "13";
    state.YearStart = encodeDate(2013, 1, 1).value_or(0);
    state.YearEnd = encodeDate(2014, 1, 1).value_or(0);
    state.ScreenWidth = 1024;
    state.ScreenHeight = 768;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < ids.size(); ++i)
        names.push_back("S" + std::to_string(i + 1));
    // Must come before the loop, which takes its count and the captions from this list.
    state.setStationList(names);
    state.CurrentStation = ids.empty() ? 0 : 1;
    for (int i = 1; i <= state.stationCount(); ++i) {
        MSOpl& st = state.Stations(i);
        st.StationId = ids[std::size_t(i - 1)];
        st.StationName = state.StationButtons(i).Caption;
        st.HasData = true;
        for (int j = 1; j <= kAnalogChannels; ++j) {
            st.AEnabled[j] = true;
            st.AName[j] = "Kanal " + std::to_string(j);
            st.AUnit[j] = "l/s";
            st.AMax[j] = 100;
            st.AMin[j] = 0;
            st.AOp[j] = ' ';
        }
        for (int k = 1; k <= kDigitalInputs; ++k) {
            st.DEnabled[k] = true;
            st.DName[k] = "Indgang " + std::to_string(k);
        }
    }
}

std::unique_ptr<StationRows> sampleRows()
{
    auto rows = std::make_unique<StationRows>();
    for (int i = 0; i < 120; ++i) {
        const int hour = 12 + i / 60;
        const int minute = i % 60;
        // A break in the record numbers half way.
        const int recordNo = i < 60 ? i + 1 : i + 10;
        // Channel 1 climbs from 0 to 59.5 while channel 2 falls from 100 to 40.5; channel 5
        // repeats every seven rows, and the others stay constant.
        const std::array<double, 6> values = {i * 0.5, 100 - i * 0.5, -3.25, 1e3, (i % 7) * 10.0, 0.0};
        // Input k changes every `periods[k - 1]` rows.
        constexpr std::array<int, 8> periods = {2, 19, 17, 13, 11, 7, 5, 3};
        // In row 20, for example, inputs 2 to 5 are on: 20 / 19, 20 / 17, 20 / 13 and 20 / 11 all
        // give 1, which is odd.
        std::uint8_t inputs = 0;
        for (int k = 1; k <= 8; ++k)
            if ((i / periods[std::size_t(k - 1)]) % 2)
                inputs |= demo::inputBit(k);
        rows->append(demo::formatRow(recordNo, {5, 3, hour, minute, 0}, test::analogRow(values, 2), inputs));
    }
    return rows;
}

} // namespace kurvato::fuzz
