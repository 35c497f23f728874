#pragma once

#include <optional>
#include <string_view>

// The device and operating system: the user's language, frame pacing and screen settings,
// quitting, opening web pages, and a short vibration. Calls reach the current engine's device
// backend (device_backend.h).
namespace platform {

// Languages by the engine's language codes. The game's language files store these numbers, so
// a value never changes once given.
enum class SystemLanguage {
    English = 10,
    Polish = 27,
    Russian = 30,
    // The language could not be determined.
    Unknown = 42,
    Chinese = 50,
    Czech = 51,
    Danish = 52,
    Dutch = 53,
    Finnish = 54,
    French = 55,
    German = 56,
    Greek = 57,
    Hungarian = 58,
    Italian = 59,
    Japanese = 60,
    Korean = 61,
    Norwegian = 62,
    Portuguese = 63,
    Romanian = 64,
    Slovak = 65,
    Spanish = 66,
    Swedish = 67,
    Turkish = 68,
    Ukrainian = 69,
};

// The language of a locale name such as "pl_PL.UTF-8", "pl-PL", "pl" or "de_DE@euro": its
// ISO 639-1 language part, in any letter case. "C", "POSIX", an empty name and languages not
// listed above give Unknown.
SystemLanguage LanguageFromLocaleName(std::string_view locale);

// The language the locale environment names, the way Unix desktops set it: the first language
// in the colon list LANGUAGE (empty entries, C and POSIX passed over), else the first set one of
// LC_ALL, LC_MESSAGES and LANG. None when none of them is set.
std::optional<SystemLanguage> LanguageFromEnvironment();

namespace Device {
// Sleep timeouts that are no number of seconds.
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSleepSetting = -2;
// The platform's own frame rate.
inline constexpr int kDefaultFrameRate = -1;
// A vibration is a short sign, never a long buzz.
inline constexpr int kLongestVibrationMilliseconds = 1000;
}  // namespace Device

// What the game asked for; the platform starts with these.
struct DisplaySettings {
    // Vertical blanks to wait for each frame; 0 presents at once.
    int vSyncCount = 1;
    // Frames per second the run loop paces to.
    int targetFrameRate = Device::kDefaultFrameRate;
    // Seconds of inactivity before the screen dims.
    int sleepTimeout = Device::kSystemSleepSetting;

    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

namespace Device {

// Read anew at every call, so a change of the system setting shows at once.
platform::SystemLanguage SystemLanguage();

void SetVSyncCount(int count);
void SetTargetFrameRate(int framesPerSecond);
void SetSleepTimeout(int seconds);
const DisplaySettings& Settings();

// Asks the current engine to quit at the end of this frame.
void Quit();

// Opens a page in the system browser: an https:// address, or one of the game's own pages by
// its path among the pages the game ships ("PrivacyPolicy/policy.html": letters, digits and
// "-_./", no ".." and no leading "/"), which the backend finds where the game keeps them. Any
// other address, or one with spaces or control characters, is refused with a logged warning:
// the address may come from outside. Returns whether a browser was given the page.
bool OpenUrl(std::string_view url);

// Vibrates the device for that long, where it has something to vibrate (a phone's motor, a
// rumbling game controller); nothing happens where it has none. ArgumentOutOfRangeError outside
// 1 to kLongestVibrationMilliseconds.
void Vibrate(int milliseconds);

}  // namespace Device

}  // namespace platform
