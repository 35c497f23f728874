#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The analytics SDK: started once without arguments, then fed design events by id. Events go to
// the current engine's backend, which does its own queueing and sending; the game never hears
// of a failure.
namespace platform {

// What an analytics service plugs in behind the SDK calls.
class AnalyticsBackend {
  public:
    virtual ~AnalyticsBackend() = default;
    // Called once, by the first AnalyticsSdk::Initialize().
    virtual void Start() = 0;
    virtual void SendDesignEvent(std::string_view eventId) = 0;
};

// The default backend. Appends one compact JSON line per event to JOURNAL_FILE in the data
// directory, {"seq":1,"event":"design","id":"..."}, where seq is the line's number in the file,
// so events survive restarts and can be read back. When the file cannot be written, the events
// are kept in memory with a warning and written before the next one.
class JournalAnalytics final : public AnalyticsBackend {
  public:
    static constexpr const char* JOURNAL_FILE = "analytics.jsonl";

    void Start() override;
    void SendDesignEvent(std::string_view eventId) override;

  private:
    std::filesystem::path journalPath_;
    std::int64_t lastSequence_ = 0;
    // Lines not yet in the file, each ending in a newline.
    std::string unsent_;
};

// Keeps the events in memory, for tests that only need to know what was sent.
class AnalyticsRecorder final : public AnalyticsBackend {
  public:
    int starts = 0;
    std::vector<std::string> designEvents;

    void Start() override { ++starts; }
    void SendDesignEvent(std::string_view eventId) override { designEvents.emplace_back(eventId); }
};

namespace AnalyticsSdk {

// Starts the backend; later calls do nothing, so a second bootstrap in the same run is harmless.
void Initialize();
// An event sent before Initialize() is dropped with a warning, as a real SDK would not know
// where to send it yet.
void SendDesignEvent(std::string_view eventId);
// Replaces the current engine's backend (a JournalAnalytics by default). Only before
// Initialize(); afterwards it throws InvalidOperationError.
void UseBackend(std::shared_ptr<AnalyticsBackend> backend);

}  // namespace AnalyticsSdk

}  // namespace platform
