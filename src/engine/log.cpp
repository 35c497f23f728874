/*
 * Keeps the most recent log lines of an engine in a bounded list and can echo each to standard
 * error as it comes in. The free functions fix the level and write to the current engine's log
 * book, so the lines of different engines do not mix.
 */
#include "platform/log.h"

#include <iostream>

#include "platform/engine.h"

namespace platform {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void LogBook::Write(LogLevel level, std::string_view text) {
    // The oldest line goes before the new one is added, so the list does not grow past kKeptLines.
    if (entries_.size() == kKeptLines) {
        entries_.pop_front();
    }
    entries_.push_back({level, std::string(text)});
    if (echo_) {
        std::cerr << Prefix(level) << text << '\n';
    }
}

std::vector<std::string> LogBook::Lines(LogLevel level) const {
    std::vector<std::string> lines;
    for (const LogEntry& entry : entries_) {
        if (entry.level == level) {
            lines.push_back(entry.text);
        }
    }
    return lines;
}

namespace Log {
void Info(std::string_view text) {
    Engine::Current().Log().Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Engine::Current().Log().Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Engine::Current().Log().Write(LogLevel::Error, text);
}
}  // namespace Log

}  // namespace platform
