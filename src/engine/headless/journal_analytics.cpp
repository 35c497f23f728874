/*
 * Numbers events and appends them to a file that outlives the run. Start finds the path and the
 * last number, so it comes before any send; each send then writes the whole buffer of unsent
 * lines.
 */
#include "engine/headless/journal_analytics.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/storage.h"

namespace platform {

void JournalAnalytics::Start() {
    try {
        journalPath_ = Storage::DataFile(kJournalFile);
        const std::string journal = Storage::ReadFile(journalPath_).value_or("");
        lastSequence_ = std::count(journal.begin(), journal.end(), '\n');
        // A line torn by a crash still counts, and is ended before the next event.
        if (!journal.empty() && journal.back() != '\n') {
            // Two ended lines and a torn third count as 3, so the next event gets 4.
            ++lastSequence_;
            unsent_.assign(1, '\n');
        }
    } catch (const std::exception& error) {
        std::string message = "Analytics: cannot read the journal: ";
        message += error.what();
        Log::Warning(message);
    }
}

void JournalAnalytics::SendDesignEvent(std::string_view eventId) {
    nlohmann::ordered_json line;
    line["seq"] = ++lastSequence_;
    line["event"] = "design";
    line["id"] = eventId;
    // Invalid UTF-8 in the id is replaced; by default dump would throw, and this line is outside
    // the try.
    unsent_ += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    unsent_ += '\n';
    try {
        Storage::AppendToFile(journalPath_, unsent_);
        // Reached only when the append did not throw, so a failed write keeps its lines.
        unsent_.clear();
    } catch (const std::exception& error) {
        std::string message = "Analytics: ";
        message += error.what();
        message += "; the event is kept for the next send";
        Log::Warning(message);
    }
}

}  // namespace platform
