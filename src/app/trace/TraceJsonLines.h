#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/trace/TraceSink.h"

namespace trace {

// Writes a trace as JSON lines, one object per line, each with its game time "t" and its "type":
//
//   {"t": 0.033, "type": "Start", "buildings": [...], "upgrades": [...], "tutorialPhases": 7, ...}
//   {"t": 12, "type": "Sample", "level": 2, "experience": 25, "wood": 40, "coins": 15, ...}
//   {"t": 21.533, "type": "BuildingOpened", "step": "ExchangeShop-1", "kind": "ExchangeShop", ...}
//
// A sample's "t" is the whole second it stands for; an event's the game time of its frame.
class TraceJsonLines : public TraceSink {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit TraceJsonLines(const std::filesystem::path& path);

    void OnStart(const TraceStart& start) override;
    void OnSample(const TraceSample& sample) override;
    void OnEvent(const TraceEvent& event) override;

    // Flushes the file; false when anything could not be written.
    bool Close();

    // The line of each record, without its line break.
    static std::string StartLine(const TraceStart& start);
    static std::string SampleLine(const TraceSample& sample);
    static std::string EventLine(const TraceEvent& event);

private:
    void Write(const std::string& line);

    std::ofstream _file;
};

} // namespace trace
