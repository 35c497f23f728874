/*
 * Runs UserPreferences on real files and checks three things: the record in memory, the bytes on
 * disk and the lines in the engine's log. A typical test plants a file, creates the component,
 * whose creation hook loads it, changes the live record and saves; a second engine on the same
 * directory then shows what a later run would read. Failing writes come from a file size limit of
 * zero that lasts as long as its object. The data directory is shared state, so tests that use
 * another one set it before they create the component.
 */
#include "shell/user_preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/json_document.h"
#include "engine_fixture.h"
#include "file_size_limit.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/storage.h"
#include "shell/player_data_file.h"
#include "temp_dir.h"

namespace user_preferences_test {

namespace fs = std::filesystem;
using platform::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The exact bytes of a saved default record. Tests compare them as a whole, so the order of the
// keys and the lack of spaces are part of the format.
constexpr const char* kFreshText =
    R"({"wavesProgress":0,"hintPoints":0,"completedGames":0,"audioEnabled":false,"RODOAccepted":false})";
// The bytes after one solved level: progress and completed games up by one, five hints gained and
// the sound on.
constexpr const char* kFirstLevelText =
    R"({"wavesProgress":1,"hintPoints":5,"completedGames":1,"audioEnabled":true,"RODOAccepted":false})";

class UserPreferencesTest : public EngineFixture {
  protected:
    // Built from the fixture's own directory, not from the current data directory. Tests that
    // point Storage elsewhere have to build their own path.
    fs::path File() const { return data.Path() / "uprf.dat"; }

    // Each call adds a new component on the same engine and so loads the file afresh; a test can
    // call it several times. The engine owns the component.
    UserPreferences& Create() {
        return engine.CreateObject("preferences").AddComponent<UserPreferences>();
    }

    // The record as the next run of the game finds it.
    PlayerData LoadInNextRun() const {
        platform::Engine next({.seed = 2, .echoLog = false});
        // The directory is set after the engine is made and before the component, which reads the
        // file on creation.
        platform::Storage::SetDataDirectory(data.Path());
        // Returned by value, because the component goes away with the local engine.
        return next.CreateObject("preferences").AddComponent<UserPreferences>().PlayerData();
    }
};

TEST_F(UserPreferencesTest, FirstRunStartsWithDefaultsAndWritesOnlyOnSave) {
    UserPreferences& preferences = Create();
    EXPECT_EQ(preferences.PREFERENCES_PATH, File());
    EXPECT_EQ(preferences.PlayerData(), PlayerData{});
    // Creation must leave the disk alone: the file appears with the first save, even if that save
    // holds nothing but defaults.
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_THAT(engine.Log().Entries(), IsEmpty());

    preferences.Save();
    EXPECT_EQ(ReadBytes(File()), kFreshText);
    EXPECT_THAT(Names(data.Path()), ElementsAre("uprf.dat")) << "no temporary file is left";
}

TEST_F(UserPreferencesTest, SavesTheLiveRecordAsChangedInPlace) {
    UserPreferences& preferences = Create();
    // This reference hides the fixture's member of the same name for the rest of the test, which
    // is why the path comes from File().
    PlayerData& data = preferences.PlayerData();
    EXPECT_EQ(&data, &preferences.playerData) << "the live record, not a copy";
    // A solved level, and a sound switch shown once.
    data.wavesProgress += 1;
    data.completedGames += 1;
    data.hintPoints += 5;
    data.audioEnabled = true;
    preferences.Save();

    EXPECT_EQ(ReadBytes(File()), kFirstLevelText);
    EXPECT_EQ(LoadInNextRun(), data);
}

TEST_F(UserPreferencesTest, ExtremeValuesRoundTrip) {
    UserPreferences& preferences = Create();
    // A negative count of completed games is accepted and survives the trip, unlike a negative
    // wavesProgress, which counts as damage.
    preferences.PlayerData() = {.wavesProgress = std::numeric_limits<std::int32_t>::max(),
                                .hintPoints = std::numeric_limits<std::int32_t>::max(),
                                .completedGames = -5,
                                .audioEnabled = false,
                                .RODOAccepted = true};
    preferences.Save();

    EXPECT_EQ(ReadBytes(File()),
              R"({"wavesProgress":2147483647,"hintPoints":2147483647,"completedGames":-5,)"
              R"("audioEnabled":false,"RODOAccepted":true})");
    EXPECT_EQ(LoadInNextRun(), preferences.PlayerData());
}

TEST_F(UserPreferencesTest, ReadsKeysInAnyOrderIgnoringUnknownOnes) {
    struct Case {
        const char* text;
        PlayerData expected;
    };
    // The expected values stand in the order wavesProgress, hintPoints, completedGames,
    // audioEnabled, RODOAccepted. A missing key leaves its default. Keys are matched by case, so
    // "rodoAccepted" and "WavesProgress" are unknown and change nothing.
    const Case cases[] = {
        {R"({"RODOAccepted":true,"extra":{"list":[1,2.5,{"x":null}]},"hintPoints":7,)"
         R"("wavesProgress":3,"completedGames":2,"audioEnabled":true})",
         {3, 7, 2, true, true}},
        {R"({"wavesProgress":4,"hintPoints":0,"completedGames":4,"audioEnabled":true})",
         {4, 0, 4, true, false}},
        {"{\n  \"hintPoints\": 10\n}\n", {0, 10, 0, false, false}},
        {R"({"rodoAccepted":true,"WavesProgress":3,"future":1.5e300})", {}},
        {"{}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteBytes(File(), c.text);
        EXPECT_EQ(Create().PlayerData(), c.expected);
        EXPECT_EQ(ReadBytes(File()), c.text) << "reading changes nothing";
    }
    EXPECT_THAT(engine.Log().Entries(), IsEmpty());
}

TEST_F(UserPreferencesTest, LaterKeysFollowTheFiveOnlyOnceOneIsSet) {
    // Files of the five keys alone read and write as before.
    for (const char* text : {kFreshText, kFirstLevelText}) {
        // Goes through the reader and the writer alone, without a component or a file.
        EXPECT_EQ(WritePlayerData(ReadPlayerData(text, "uprf.dat")), text);
    }
    UserPreferences& preferences = Create();
    PlayerData& data = preferences.PlayerData();
    data.wavesProgress = 2;
    // Days are held as numbers counted from 1970-01-01 and written as dates: 20819 is 2027-01-01,
    // so 20822 becomes "2027-01-04". The list is written in the order it has in memory, not
    // sorted.
    data.dailySolved = {20822, 20820};
    data.dailyStreak = 1;
    data.bestDailyStreak = 3;
    data.hintsBought = 4;
    data.replays = 5;
    data.minutesPlayed = 6;
    preferences.Save();
    EXPECT_EQ(ReadBytes(File()),
              R"({"wavesProgress":2,"hintPoints":0,"completedGames":0,"audioEnabled":false,)"
              R"("RODOAccepted":false,"dailySolved":["2027-01-04","2027-01-02"],"dailyStreak":1,)"
              R"("bestDailyStreak":3,"hintsBought":4,"replays":5,"minutesPlayed":6})");
    EXPECT_EQ(LoadInNextRun(), data);
}

TEST_F(UserPreferencesTest, SolvedDaysThatAreNoDatesAreRefused) {
    // Among these are a day the calendar does not have, a bare day number, though that is how the
    // record holds it in memory, and a date outside a list.
    for (const char* days : {R"(["2027-02-30"])", "[20822]", R"("2027-01-04")", R"([""])"}) {
        SCOPED_TRACE(days);
        // wavesProgress is valid here, so the refusal can come from dailySolved alone.
        const std::string text = std::string(R"({"wavesProgress":1,"dailySolved":)") + days + "}";
        EXPECT_THROW(ReadPlayerData(text, "uprf.dat"), platform::FormatError);
    }
}

TEST_F(UserPreferencesTest, EverySaveFoldsTheWholeMinutesPlayedIn) {
    UserPreferences& preferences = Create();
    engine.Step(59);
    preferences.Save();
    EXPECT_EQ(ReadBytes(File()), kFreshText) << "a run under a minute leaves the record alone";
    // The 59 seconds of the first save were not dropped: 59 + 62 = 121, which is two minutes with
    // one second left over. Had they been lost, this save would count one minute.
    engine.Step(62);
    preferences.Save();
    EXPECT_EQ(preferences.PlayerData().minutesPlayed, 2);
    // The rest stays for the next save; the tolerance allows for rounding in the added step times.
    EXPECT_NEAR(preferences.UnsavedSeconds(), 1, 0.01);
    EXPECT_EQ(LoadInNextRun().minutesPlayed, 2);
}

TEST_F(UserPreferencesTest, AnEmptyFileCountsAsNoFile) {
    // A file of no bytes is treated as absent, with no log line and no kept copy. A file of
    // whitespace is damage, as the table of damaged files shows.
    WriteBytes(File(), "");
    UserPreferences& preferences = Create();
    EXPECT_EQ(preferences.PlayerData(), PlayerData{});
    EXPECT_THAT(engine.Log().Entries(), IsEmpty());
    EXPECT_FALSE(fs::exists(data.Path() / "uprf.dat.corrupt"));

    preferences.Save();
    EXPECT_EQ(ReadBytes(File()), kFreshText);
}

// Every damaged file starts the run with the defaults and is kept, byte for byte, beside the new
// one; the engine logs the error from the creation hook and a warning names the kept file.
TEST_F(UserPreferencesTest, DamagedFilesStartWithDefaultsAndAreKeptAside) {
    struct Case {
        std::string name;
        std::string bytes;
    };
    // The binary case gives its length, or the leading zero byte would end the string.
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds. The closed
    // nesting puts kMaxNesting arrays inside an object, which is one level too many.
    std::vector<Case> cases = {
        {"not JSON", "hello"},
        {"whitespace only", " \n"},
        {"binary", std::string("\0\x01\xfe", 3)},
        {"array", "[1,2,3]"},
        {"null", "null"},
        {"number", "42"},
        {"string for an integer", R"({"wavesProgress":"1"})"},
        {"null for an integer", R"({"hintPoints":null})"},
        {"boolean for an integer", R"({"completedGames":true})"},
        {"number for a boolean", R"({"audioEnabled":1})"},
        {"string for a boolean", R"({"RODOAccepted":"true"})"},
        {"one past the largest int", R"({"wavesProgress":2147483648})"},
        {"one below the smallest int", R"({"hintPoints":-2147483649})"},
        {"beyond 64 bits", R"({"completedGames":18446744073709551616})"},
        {"fraction", R"({"wavesProgress":1.5})"},
        // No level sits below the first; a negative progress is damage, not an empty puzzle.
        {"negative progress", R"({"wavesProgress":-1})"},
        {"smallest progress", R"({"wavesProgress":-2147483648,"hintPoints":5})"},
        // The game never writes a fraction, so even a whole one is not its file.
        {"whole fraction", R"({"wavesProgress":1.0})"},
        {"exponent", R"({"hintPoints":1e2})"},
        {"deep nesting", std::string(100000, '[')},
        {"deep nesting, closed, under an unknown key",
         "{\"x\":" + std::string(JsonDocument::kMaxNesting, '[') +
             std::string(JsonDocument::kMaxNesting, ']') + "}"},
        {"repeated key", R"({"hintPoints":1,"hintPoints":2})"},
        {"number beyond a double for an integer", R"({"hintPoints":1e382})"},
        {"number beyond a double under an unknown key", R"({"future":[-1e382]})"},
        {"trailing text", R"({"wavesProgress":1}x)"},
        {"two objects", "{}{}"},
        {"invalid UTF-8", "{\"\xff\":1}"},
    };
    const std::string valid = kFirstLevelText;
    // The first cut leaves "{", the second ends right after the first colon, and the last lacks
    // just the closing brace.
    for (std::size_t cut : {std::size_t{1}, std::size_t{17}, valid.size() / 2, valid.size() - 1}) {
        cases.push_back({"truncated at " + std::to_string(cut), valid.substr(0, cut)});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each case keeps the name "uprf.dat.corrupt" free; in a shared one the
        // second case would be kept under a numbered name.
        const fs::path directory = data.Path() / c.name;
        fs::create_directories(directory);
        platform::Storage::SetDataDirectory(directory);
        WriteBytes(directory / "uprf.dat", c.bytes);
        // All cases share one engine, so lines from the case before would spoil the counts below.
        engine.Log().Clear();

        UserPreferences& preferences = Create();

        EXPECT_EQ(preferences.PlayerData(), PlayerData{});
        const fs::path kept = directory / "uprf.dat.corrupt";
        EXPECT_EQ(ReadBytes(kept), c.bytes);
        EXPECT_EQ(preferences.KeptDamagedFile(), kept) << "the player is told from this";
        EXPECT_FALSE(preferences.LoadedFromFile());
        // The damaged file is moved, not copied, which leaves its name free for the next save.
        EXPECT_FALSE(fs::exists(directory / "uprf.dat"));
        const auto errors = engine.Log().Lines(LogLevel::Error);
        // An ASSERT, since errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("UserPreferences.OnCreate"));
        EXPECT_THAT(errors[0], HasSubstr((directory / "uprf.dat").string()));
        EXPECT_THAT(engine.Log().Lines(LogLevel::Warning),
                    ElementsAre(HasSubstr("kept as '" + kept.string() + "'")));

        preferences.PlayerData().hintPoints = 5;
        preferences.Save();
        EXPECT_THAT(ReadBytes(directory / "uprf.dat"),
                    testing::Optional(HasSubstr("\"hintPoints\":5")));
        EXPECT_EQ(ReadBytes(kept), c.bytes) << "the save keeps the damaged copy";
    }
}

TEST_F(UserPreferencesTest, AReadErrorIsHandledLikeADamagedFile) {
    // A directory under the file's name can be found but not read as a file. It is moved aside
    // like a file, so the kept entry is a directory too.
    fs::create_directory(File());
    UserPreferences& preferences = Create();
    EXPECT_EQ(preferences.PlayerData(), PlayerData{});
    EXPECT_THAT(engine.Log().Lines(LogLevel::Error), ElementsAre(HasSubstr(File().string())));
    EXPECT_TRUE(fs::is_directory(data.Path() / "uprf.dat.corrupt"));

    preferences.Save();
    EXPECT_EQ(ReadBytes(File()), kFreshText);
}

TEST_F(UserPreferencesTest, WhatIsNoSaneFileIsKeptAsideAsDamage) {
    struct Case {
        const char* name;
        void (*plant)(const fs::path& file);
    };
    // Opening a pipe without a writer would block, and /dev/zero has no end, so a plain read of
    // the whole file would hang on either. The last case is one byte above the bound.
    const Case cases[] = {
        {"a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"a file above the size bound",
         [](const fs::path& file) {
             WriteBytes(file, std::string(UserPreferences::kMaxFileBytes + 1, ' '));
         }},
    };
    for (const Case& c : cases) {
        TempDir directory;
        platform::Storage::SetDataDirectory(directory.Path());
        const fs::path file = directory.Path() / "uprf.dat";
        c.plant(file);
        engine.Log().Clear();

        UserPreferences& preferences = Create();
        EXPECT_EQ(preferences.PlayerData(), PlayerData{}) << c.name;
        EXPECT_THAT(engine.Log().Lines(LogLevel::Error), ElementsAre(HasSubstr(file.string())))
            << c.name;
        // The entry itself is moved: for the link, that is the link and not the device it points
        // to.
        EXPECT_THAT(Names(directory.Path()), ElementsAre("uprf.dat.corrupt")) << c.name;

        preferences.Save();
        EXPECT_EQ(ReadBytes(file), kFreshText) << c.name;
    }
}

TEST_F(UserPreferencesTest, LeftoversOfCrashedSavesAreRemovedAtStart) {
    WriteBytes(File(), kFirstLevelText);
    // A name with the prefix Storage gives its temporary files, holding the start of a record that
    // was cut off. It must be removed, and its text must not be taken for the player's record.
    const std::string leftover = std::string(platform::Storage::kTemporaryPrefix) + "Ab3dE6";
    WriteBytes(data.Path() / leftover, "{\"wavesPro");

    EXPECT_EQ(Create().PlayerData().wavesProgress, 1);
    EXPECT_THAT(Names(data.Path()), ElementsAre("uprf.dat"));
}

TEST_F(UserPreferencesTest, EachDamagedFileIsKeptUnderItsOwnName) {
    WriteBytes(File(), "first damage");
    // This save puts a good file in place, which the next line damages again. The second copy
    // finds the plain name taken and gets ".2", so the first is not lost.
    Create().Save();
    WriteBytes(File(), "second damage");
    Create().Save();

    EXPECT_EQ(ReadBytes(data.Path() / "uprf.dat.corrupt"), "first damage");
    EXPECT_EQ(ReadBytes(data.Path() / "uprf.dat.corrupt.2"), "second damage");
    EXPECT_EQ(ReadBytes(File()), kFreshText);
}

TEST_F(UserPreferencesTest, AFailedSaveKeepsTheOldFileAndTheNewValues) {
    UserPreferences& preferences = Create();
    preferences.PlayerData().wavesProgress = 1;
    preferences.Save();
    const auto saved = ReadBytes(File());

    preferences.PlayerData().wavesProgress = 2;
    {
        // With a limit of zero bytes, a write of even one byte fails. The block ends the limit
        // before the save that has to succeed.
        const FileSizeLimit fullDisk(0);
        EXPECT_THROW(preferences.Save(), fs::filesystem_error);
    }
    EXPECT_EQ(ReadBytes(File()), saved);
    EXPECT_EQ(preferences.PlayerData().wavesProgress, 2);
    EXPECT_THAT(Names(data.Path()), ElementsAre("uprf.dat"));

    // Saves the same values again without a new change. A failed save must not count as done, or
    // this one would be skipped and the 2 lost.
    preferences.Save();
    EXPECT_EQ(LoadInNextRun().wavesProgress, 2);
}

// A save that would write the bytes the file already holds writes nothing: with no room for a
// single byte on the disk, every real write fails.
TEST_F(UserPreferencesTest, SavesOnlyWhatWouldChangeTheFile) {
    struct Case {
        const char* name;
        // With nullopt the case starts without a file.
        std::optional<std::string> fileBefore;
        void (*change)(PlayerData&);
        bool writes;
    };
    // A record whose values are unchanged is still written if its bytes would differ: the file in
    // another layout lacks three keys the writer puts in. Setting audioEnabled to true again gives
    // the same bytes and so no write.
    const Case cases[] = {
        {"read, unchanged", kFirstLevelText, [](PlayerData&) {}, false},
        {"read, set to the same value", kFirstLevelText,
         [](PlayerData& data) { data.audioEnabled = true; }, false},
        {"read, changed", kFirstLevelText, [](PlayerData& data) { data.hintPoints += 1; }, true},
        {"read in another layout", R"({"hintPoints":5,"wavesProgress":1})", [](PlayerData&) {},
         true},
        {"no file yet", std::nullopt, [](PlayerData&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(File());
        if (c.fileBefore) {
            WriteBytes(File(), *c.fileBefore);
        }
        UserPreferences& preferences = Create();
        c.change(preferences.PlayerData());
        if (c.writes) {
            {
                // The exception is the proof that a write was attempted; in the other branch its
                // absence proves that none was.
                const FileSizeLimit fullDisk(0);
                EXPECT_THROW(preferences.Save(), fs::filesystem_error);
            }
            preferences.Save();
            EXPECT_EQ(LoadInNextRun(), preferences.PlayerData());
        } else {
            const FileSizeLimit fullDisk(0);
            EXPECT_NO_THROW(preferences.Save());
            EXPECT_EQ(ReadBytes(File()), c.fileBefore);
        }
        // After either branch the file matches the record, so one more save has nothing to write.
        const FileSizeLimit fullDisk(0);
        EXPECT_NO_THROW(preferences.Save()) << "the file holds what was just saved";
    }
}

TEST_F(UserPreferencesTest, TrySaveWarnsAndTellsOfEveryFailureWithoutThrowing) {
    UserPreferences& preferences = Create();
    EXPECT_FALSE(preferences.KeptDamagedFile());
    int failures = 0;
    // The handler counts each failure, and a save that succeeds must not call it. Showing the
    // notice once per run is left to the listener.
    preferences.onSaveFailed.Add([&failures] { ++failures; });
    preferences.PlayerData().hintPoints = 3;
    {
        const FileSizeLimit fullDisk(0);
        // The text passed in opens the warning, so the log tells what was being saved.
        EXPECT_FALSE(preferences.TrySave("The hint"));
        EXPECT_FALSE(preferences.TrySave("The hint"));
    }
    EXPECT_EQ(failures, 2);
    EXPECT_THAT(engine.Log().Lines(LogLevel::Warning),
                ElementsAre(HasSubstr("The hint could not be saved: "),
                            HasSubstr("The hint could not be saved: ")));
    EXPECT_EQ(ReadBytes(File()), std::nullopt);

    EXPECT_TRUE(preferences.TrySave("The hint"));
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(LoadInNextRun().hintPoints, 3);
}

// A damaged file that cannot be moved aside must not be replaced by the next save. Linux
// refuses paths of PATH_MAX (4096) bytes, so in a directory whose path is 4080 long
// ".tmp-XXXXXX" can be written but "uprf.dat.corrupt" cannot be made.
TEST_F(UserPreferencesTest, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
    std::string directory = data.Path().string();
    // Each pass adds 201 characters and runs while more than 202 are missing, so 2 to 202 are left
    // at the end. The last part then has a slash and 1 to 201 letters, short enough for a file
    // name.
    while (4080 - directory.size() > 202) {
        directory += "/" + std::string(200, 'd');
    }
    directory += "/" + std::string(4080 - directory.size() - 1, 'e');
    ASSERT_EQ(directory.size(), 4080u);
    fs::create_directories(directory);
    // Shows that Storage can write in this directory: "/.tmp-XXXXXX" makes the path 4092 long,
    // while "/uprf.dat.corrupt" would make it 4097. The refused save below is therefore not caused
    // by the temporary file.
    platform::Storage::WriteFile(fs::path(directory) / "check", "writable");
    WriteBytes(fs::path(directory) / "uprf.dat", "damaged");
    platform::Storage::SetDataDirectory(directory);

    UserPreferences& preferences = Create();
    EXPECT_EQ(preferences.PlayerData(), PlayerData{});
    EXPECT_THAT(engine.Log().Lines(LogLevel::Warning),
                ElementsAre(HasSubstr("stays until a save")));

    // The move is still impossible, so the save must fail rather than replace the player's only
    // copy.
    EXPECT_THROW(preferences.Save(), fs::filesystem_error);
    EXPECT_EQ(ReadBytes(fs::path(directory) / "uprf.dat"), "damaged");
}

TEST(PackFileName, IsTheFnv1a64HashOfThePacksBytes) {
    struct Case {
        std::string bytes;
        const char* name;
    };
    // The published FNV-1a 64 test values; a zero byte counts like any other.
    const Case cases[] = {
        {"", "pack-cbf29ce484222325.dat"},
        {"a", "pack-af63dc4c8601ec8c.dat"},
        {"foobar", "pack-85944171f73967e8.dat"},
        {std::string("a\0", 2), "pack-089be207b544f1e4.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserPreferences::PackFileName(c.bytes), c.name) << c.bytes.size();
    }
}

TEST_F(UserPreferencesTest, APacksRecordTakesTheProgressAndThePlayersTheSettings) {
    WriteBytes(File(), kFirstLevelText);
    const fs::path pack = data.Path() / "pack-1.dat";
    WriteBytes(pack, R"({"wavesProgress":2,"hintPoints":10,"completedGames":2,)"
                     R"("audioEnabled":false,"RODOAccepted":true})");
    // Called before Create(), because the component settles its path and loads on creation.
    UserPreferences::KeepPackProgressIn("pack-1.dat");
    UserPreferences& preferences = Create();
    EXPECT_EQ(preferences.PREFERENCES_PATH, pack);
    // The numbers 2, 10, 2 come from the pack's file; the sound being on and the consent not given
    // come from uprf.dat, against what the pack's file says.
    EXPECT_EQ(preferences.PlayerData(), (PlayerData{2, 10, 2, true, false}))
        << "the sound and the consent as the player left them";
    EXPECT_TRUE(preferences.LoadedFromFile());
    EXPECT_TRUE(preferences.AudioStateSaved());

    preferences.PlayerData().wavesProgress = 3;
    preferences.Save();
    // A change of progress alone leaves the player's own file untouched. The pack's file now also
    // carries the settings taken from there.
    EXPECT_EQ(ReadBytes(File()), kFirstLevelText);
    EXPECT_EQ(ReadBytes(pack), R"({"wavesProgress":3,"hintPoints":10,"completedGames":2,)"
                               R"("audioEnabled":true,"RODOAccepted":false})");

    // A changed setting does go into the player's file, next to that file's own progress of 1, 5
    // and 1 and not the pack's.
    preferences.PlayerData().RODOAccepted = true;
    preferences.Save();
    EXPECT_EQ(ReadBytes(File()),
              R"({"wavesProgress":1,"hintPoints":5,"completedGames":1,"audioEnabled":true,)"
              R"("RODOAccepted":true})");
}

TEST_F(UserPreferencesTest, ADamagedPacksRecordIsKeptAsideAndTheSettingsStay) {
    WriteBytes(File(), kFirstLevelText);
    const fs::path pack = data.Path() / "pack-1.dat";
    WriteBytes(pack, "{\"wavesProgress\":");
    UserPreferences::KeepPackProgressIn("pack-1.dat");
    UserPreferences& preferences = Create();
    EXPECT_EQ(preferences.KeptDamagedFile(), data.Path() / "pack-1.dat.corrupt");
    // Progress falls back to zero, not to the 1, 5 and 1 of uprf.dat, while the sound stays on as
    // that file says.
    EXPECT_EQ(preferences.PlayerData(), (PlayerData{0, 0, 0, true, false}));
    EXPECT_THAT(engine.Log().Lines(LogLevel::Error), ElementsAre(HasSubstr(pack.string())));
    EXPECT_EQ(ReadBytes(File()), kFirstLevelText);
}

}  // namespace user_preferences_test
