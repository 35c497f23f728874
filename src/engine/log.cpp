#include "platform/log.h"

#include <iostream>

#include "engine/log_file.h"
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

std::string Line(LogLevel level, std::string_view text) {
    return Prefix(level) + std::string(text);
}
}  // namespace

LogBook::LogBook(bool echo) : echo_(echo) {}

LogBook::~LogBook() = default;

void LogBook::Write(LogLevel level, std::string_view text) {
    if (entries_.size() == kKeptLines) {
        entries_.pop_front();
    }
    entries_.push_back({level, std::string(text)});
    if (echo_ && level >= echoLevel_) {
        std::cerr << Prefix(level) << text << '\n';
    }
    if (file_) {
        file_->Append(Line(level, text));
    }
}

void LogBook::KeepInFile(const std::filesystem::path& file) {
    file_ = std::make_unique<detail::LogFile>(file, kFileBytes);
    for (const LogEntry& entry : entries_) {
        file_->Append(Line(entry.level, entry.text));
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
