/*
 * Swaps spdlog's default logger for one that stores messages in memory, and puts the old one back
 * on destruction. The constructor saves the current default before installing its own. The sink is
 * shared by that logger and the capture, so the queries read the same vector that logging appends
 * to. Captures that nest must end in reverse order, since each restores the logger it found.
 */
#pragma once
// Catches what the game logs while it lives, for tests that check log lines.

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sdktest {

struct LogLine {
    spdlog::level::level_enum level;
    std::string text;
};

class LogCapture {
public:
    LogCapture() : previous(spdlog::default_logger()), sink(std::make_shared<Sink>()) {
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        // A new spdlog logger starts at info, so without this the trace and debug lines would be
        // dropped before the sink.
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { spdlog::set_default_logger(previous); }

    // This is the live vector: later logging may reallocate it and clear() empties it, so copy
    // what must outlast either.
    const std::vector<LogLine>& lines() const { return sink->lines; }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const LogLine& line : sink->lines) out.push_back(line.text);
        return out;
    }
    bool has(const std::string& text) const {
        return std::any_of(sink->lines.begin(), sink->lines.end(),
                           [&](const LogLine& line) { return line.text == text; });
    }
    bool hasAt(spdlog::level::level_enum level, const std::string& text) const {
        return std::any_of(sink->lines.begin(), sink->lines.end(), [&](const LogLine& line) {
            return line.level == level && line.text == text;
        });
    }
    bool contains(const std::string& part) const {
        return std::any_of(sink->lines.begin(), sink->lines.end(), [&](const LogLine& line) {
            return line.text.find(part) != std::string::npos;
        });
    }
    void clear() { sink->lines.clear(); }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        std::vector<LogLine> lines;
        // The payload is a view that is good only during this call, so its bytes are copied. It is
        // the bare message, without the time and level a formatter would add.
        void sink_it_(const spdlog::details::log_msg& message) override {
            lines.push_back(
                {message.level, std::string(message.payload.begin(), message.payload.end())});
        }
        void flush_() override {}
    };
    std::shared_ptr<spdlog::logger> previous;
    std::shared_ptr<Sink> sink;
};

}  // namespace sdktest
