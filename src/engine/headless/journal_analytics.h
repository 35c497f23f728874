#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/analytics_backend.h"

namespace platform {

// The default backend. Appends one compact JSON line per event to kJournalFile in the data
// directory, {"seq":1,"event":"design","id":"..."}, where seq is the line's number in the file,
// so events survive restarts and can be read back. When the file cannot be written, the events
// are kept in memory with a warning and written before the next one.
class JournalAnalytics final : public AnalyticsBackend {
  public:
    static constexpr const char* kJournalFile = "analytics.jsonl";

    void Start() override;
    void SendDesignEvent(std::string_view eventId) override;

  private:
    std::filesystem::path journalPath_;
    std::int64_t lastSequence_ = 0;
    // Lines not yet in the file, each ending in a newline.
    std::string unsent_;
};

}  // namespace platform
