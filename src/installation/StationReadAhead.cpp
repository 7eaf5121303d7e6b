#include "installation/StationReadAhead.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace kurvato {

std::vector<StationReadAhead> ReadStationsAhead(const ViewerState& state, const std::vector<int>& stations,
                                                const DataReadOptions& options, unsigned threads)
{
    std::vector<StationReadAhead> ahead;
    for (const int s : stations)
        if (state.isStation(s) && !state.StationData(s)
            && std::none_of(ahead.begin(), ahead.end(), [&](const StationReadAhead& a) { return a.station == s; }))
            ahead.push_back({s, nullptr, {}, false, {}});

    // Each worker takes the next station not yet taken; nothing else is
    // shared, and the state is only read.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < ahead.size(); i = next++) {
            StationReadAhead& a = ahead[i];
            MessageQueue messages;
            try {
                a.rows = ReadStationFiles(state, state.Stations(a.station), messages, options, a.read, a.reported);
                a.messages = messages.take();
            } catch (...) {
                // Read again where it is loaded, which raises the failure
                // there as it always did.
                a = {a.station, nullptr, {}, false, {}};
            }
        }
    };
    const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1u), ahead.size());
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < helpers; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    return ahead;
}

void LoadStationData(ViewerState& state, int station, Prompt& prompt, const DataReadOptions& options,
                     std::vector<StationReadAhead>& ahead)
{
    const auto it = std::find_if(ahead.begin(), ahead.end(),
                                 [&](const StationReadAhead& a) { return a.station == station && a.rows; });
    if (it == ahead.end() || !state.isStation(station) || state.StationData(station)) {
        LoadStationData(state, station, prompt, options);
        return;
    }
    for (const Message& m : it->messages)
        prompt.show(m);
    state.FilesRead(station) = std::move(it->read);
    LoadReadStation(state, station, prompt, std::move(it->rows), it->reported);
}

} // namespace kurvato
