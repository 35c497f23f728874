/*
 * Exercises platform::Storage on real files, links, pipes and devices and checks what it leaves on
 * disk, down to stray temporary files. The Storage functions take no engine argument. They act on
 * the engine that is current, so the fixture builds one before the temporary directory and the
 * environment guard. Tests of directory lookup go through the guard, because environment variables
 * are shared by the whole process. Tests of failures check three things together: the error code,
 * the path the error names, and the content that survives.
 */
#include "platform/storage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "file_size_limit.h"
#include "platform/engine.h"
#include "temp_dir.h"

namespace storage_test {

namespace fs = std::filesystem;
namespace Storage = platform::Storage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Sets or clears environment variables for one test and restores them after.
class ScopedEnvironment {
  public:
    // A variable that was absent is unset again instead of being set to an empty string, so the
    // next test finds the same absence.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    // Passing null clears the variable. Just the first call for a name records the old value, so a
    // loop that sets HOME six times still restores what stood before the first of them.
    void Set(const std::string& name, const char* value) {
        if (!saved_.contains(name)) {
            // The text is copied into a string before setenv runs, because setenv may invalidate
            // the pointer getenv returned.
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

  private:
    // An empty optional means the variable did not exist, which differs from an existing variable
    // with empty text.
    std::map<std::string, std::optional<std::string>> saved_;
};

// A fresh engine for each test also means a fresh data directory override, so SetDataDirectory in
// one test cannot reach another. Members are destroyed in reverse order: the environment is
// restored first, and the engine goes last.
class StorageTest : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    TempDir temp;
    ScopedEnvironment environment;
};

TEST_F(StorageTest, DataDirectoryFollowsOverrideThenVariableThenPerUserDefault) {
    struct Case {
        const char* dataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // An empty override counts as none. XDG_DATA_HOME counts only when it is an absolute path, so
    // the empty and the relative value both fall through to .local/share under HOME. The
    // application's own directory name is added to the XDG and HOME paths, but not to the
    // override.
    const Case cases[] = {
        {nullptr, "/xdg", "/home/p", "/xdg/zarvello"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/zarvello"},
        {nullptr, "", "/home/p", "/home/p/.local/share/zarvello"},
        {nullptr, "relative/data", "/home/p", "/home/p/.local/share/zarvello"},
        {"/tests/data", "/xdg", "/home/p", "/tests/data"},
        {"", "/xdg", "/home/p", "/xdg/zarvello"},
    };
    for (const Case& c : cases) {
        // A null here clears the variable, so a value the test process was started with cannot
        // decide the first four rows.
        environment.Set(Storage::kDataDirVariable, c.dataDir);
        environment.Set("XDG_DATA_HOME", c.xdgDataHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(Storage::DataDirectory(), fs::path(c.expected))
            << (c.dataDir ? c.dataDir : "-") << " " << (c.xdgDataHome ? c.xdgDataHome : "-");
    }

    // The environment is still that of the last row, so here the option beats /xdg.
    // TheOverrideBelongsToOneEngine puts it against a variable with a value.
    Storage::SetDataDirectory("/from/option");
    EXPECT_EQ(Storage::DataDirectory(), fs::path("/from/option")) << "the option wins";
    EXPECT_EQ(Storage::DataFile("uprf.dat"), fs::path("/from/option/uprf.dat"));
}

TEST_F(StorageTest, ATestProcessKeepsAwayFromThePlayersRealFiles) {
    // What an engine without a data directory of its own reaches in a test process.
    const fs::path reached = Storage::DataDirectory();
    // A purely textual comparison, so the directory need not exist. The result is empty when no
    // relative path can be formed and starts with ".." when the directory lies outside the
    // temporary one. Both must be ruled out.
    const fs::path inTemporary = reached.lexically_relative(fs::temp_directory_path());
    EXPECT_TRUE(!inTemporary.empty() && *inTemporary.begin() != "..") << reached;
    // The home directory comes from the account database and not from HOME, which may have been
    // redirected for the test process and would then hide a hit on the real files.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_NE(reached, fs::path(account->pw_dir) / ".local" / "share" / "zarvello");
}

// Unlike a relative XDG_DATA_HOME, which is ignored, a relative variable or option is accepted and
// made absolute.
TEST_F(StorageTest, RelativeDirectoriesAreTakenFromTheWorkingDirectory) {
    environment.Set(Storage::kDataDirVariable, "saves");
    EXPECT_EQ(Storage::DataDirectory(), fs::current_path() / "saves");
    Storage::SetDataDirectory("other");
    EXPECT_EQ(Storage::DataDirectory(), fs::current_path() / "other");
}

TEST_F(StorageTest, TheOverrideBelongsToOneEngine) {
    environment.Set(Storage::kDataDirVariable, "/from/variable");
    Storage::SetDataDirectory("/from/option");
    {
        // The new engine becomes the current one and has no option of its own, so the variable
        // shows through. When it is destroyed at the end of the block, the outer engine is current
        // again with its option intact.
        platform::Engine next({.seed = 2, .echoLog = false});
        EXPECT_EQ(Storage::DataDirectory(), fs::path("/from/variable"));
    }
    EXPECT_EQ(Storage::DataDirectory(), fs::path("/from/option"));
}

TEST_F(StorageTest, WithoutAnyDirectoryTheErrorSaysWhatToSet) {
    // With no option set on the fresh engine, clearing these three variables leaves the lookup no
    // source at all.
    environment.Set(Storage::kDataDirVariable, nullptr);
    environment.Set("XDG_DATA_HOME", nullptr);
    environment.Set("HOME", nullptr);
    try {
        Storage::DataDirectory();
        // FAIL records the failure and returns from the test, so reaching it does not run the
        // catch block below.
        FAIL() << "expected an error";
    } catch (const platform::InvalidOperationError& error) {
        EXPECT_THAT(error.what(), HasSubstr("ZARVELLO_DATA_DIR"));
    }
}

// A missing file is an ordinary answer, nullopt. Anything that exists but cannot be read as a file
// throws, so a caller cannot mistake a read failure for a first start.
TEST_F(StorageTest, ReadTellsAMissingFileFromAnError) {
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "none"), std::nullopt);
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "no-dir" / "none"), std::nullopt);
    WriteBytes(temp.Path() / "plain", "x");
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "plain" / "none"), std::nullopt)
        << "a file where a directory should be means there is no such file";

    // On Linux a directory can be opened for reading and fails only when it is read, so this case
    // needs to be told apart from a file that opened well.
    fs::create_directory(temp.Path() / "a-directory");
    try {
        Storage::ReadFile(temp.Path() / "a-directory");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.path1(), temp.Path() / "a-directory");
        EXPECT_EQ(error.code(), std::errc::is_a_directory);
        EXPECT_THAT(error.what(), HasSubstr("a-directory"));
    }
}

TEST_F(StorageTest, ReadTakesOnlyARegularFileOfBoundedSize) {
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang the test here instead of failing it.
    ASSERT_EQ(::mkfifo((temp.Path() / "pipe").c_str(), 0600), 0);
    // The device never reaches an end and reports a size of 0, so a check of the reported size
    // alone would let it through.
    fs::create_symlink("/dev/zero", temp.Path() / "endless");
    WriteBytes(temp.Path() / "ten", "0123456789");
    fs::create_symlink(temp.Path() / "ten", temp.Path() / "link-to-ten");

    struct Case {
        const char* name;
        std::size_t maxBytes;
        std::errc expected;
    };
    // The file holds ten bytes: a bound of 9 refuses it and a bound of 10 accepts it. Links are
    // followed when reading, so the bound applies to the file behind the link.
    const Case refused[] = {
        {"pipe", 100, std::errc::invalid_argument},
        {"endless", 100, std::errc::invalid_argument},
        {"ten", 9, std::errc::file_too_large},
        {"link-to-ten", 9, std::errc::file_too_large},
    };
    for (const Case& c : refused) {
        try {
            Storage::ReadFile(temp.Path() / c.name, c.maxBytes);
            ADD_FAILURE() << c.name << ": expected an error";
        } catch (const fs::filesystem_error& error) {
            EXPECT_EQ(error.code(), c.expected) << c.name;
            // The error names the path the caller asked for, even where a link leads to the
            // offending file.
            EXPECT_EQ(error.path1(), temp.Path() / c.name);
        }
    }
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "ten", 10), "0123456789") << "the bound itself";
    EXPECT_EQ(Storage::ReadFile(temp.Path() / "link-to-ten", 10), "0123456789");
}

TEST_F(StorageTest, WriteCreatesDirectoriesAndReplacesTheWholeContent) {
    const fs::path file = temp.Path() / "new" / "dirs" / "data.bin";
    // Longer than one read buffer, with bytes that text handling would mangle.
    std::string longContent(40000, 'a');
    longContent[5] = '\0';
    longContent[39999] = '\n';

    // Neither "new" nor "dirs" exists yet, so the write has to create both levels.
    Storage::WriteFile(file, longContent);
    EXPECT_EQ(ReadBytes(file), longContent);
    EXPECT_EQ(Storage::ReadFile(file), longContent);

    Storage::WriteFile(file, "short");
    EXPECT_EQ(ReadBytes(file), "short") << "no tail of the longer content is left";
    // Empty content must still leave a file; the listing of names below shows that it exists.
    Storage::WriteFile(file, "");
    EXPECT_EQ(ReadBytes(file), "");
    EXPECT_THAT(Names(temp.Path() / "new" / "dirs"), ElementsAre("data.bin"))
        << "no temporary file is left";
}

TEST_F(StorageTest, AFailedWriteLeavesTheOldFileUntouched) {
    const fs::path file = temp.Path() / "data.bin";
    Storage::WriteFile(file, "old");

    try {
        // The limit is on the file's size in bytes, so the three bytes of "new" do not fit. The
        // object lives inside the try block and is gone before the handler and the later checks
        // run.
        const FileSizeLimit fullDisk(2);
        Storage::WriteFile(file, "new");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        // The error names the temporary file, which lies beside the target. Content goes there
        // first, and this is why a write that fails half way cannot damage the old file.
        EXPECT_EQ(error.path1().parent_path(), temp.Path());
        EXPECT_THAT(error.path1().filename().string(), StartsWith(Storage::kTemporaryPrefix));
        EXPECT_EQ(error.code(), std::errc::file_too_large);
    }
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_THAT(Names(temp.Path()), ElementsAre("data.bin")) << "the temporary file is removed";
}

TEST_F(StorageTest, WriteErrorsNameThePathAndTheReason) {
    // Tests run as root, which file modes do not stop; a file in the way of a directory does.
    WriteBytes(temp.Path() / "blocker", "");
    const fs::path file = temp.Path() / "blocker" / "data" / "data.bin";
    // Both functions have the same signature and must report a blocked directory alike.
    for (auto write : {&Storage::WriteFile, &Storage::AppendToFile}) {
        try {
            write(file, "x");
            FAIL() << "expected an error";
        } catch (const fs::filesystem_error& error) {
            // Only the blocking path is looked for, as the failure happens while the directories
            // are made, before data.bin is reached.
            EXPECT_THAT(error.what(), HasSubstr((temp.Path() / "blocker").string()));
            EXPECT_THAT(error.what(), HasSubstr(error.code().message()));
            EXPECT_FALSE(error.code().message().empty());
        }
    }
    // The trailing slash leaves the path with an empty file name, so there is nothing to write to.
    EXPECT_THROW(Storage::WriteFile(temp.Path() / "dir/", "x"), fs::filesystem_error)
        << "a path without a file name";
}

// The first append creates both the directory and the file; the second finds them and adds behind
// the first line.
TEST_F(StorageTest, AppendAddsToTheEnd) {
    const fs::path file = temp.Path() / "sub" / "journal";
    Storage::AppendToFile(file, "one\n");
    Storage::AppendToFile(file, "two\n");
    EXPECT_EQ(ReadBytes(file), "one\ntwo\n");
}

TEST_F(StorageTest, WritesNeverFollowAPlantedLink) {
    const fs::path victim = temp.Path() / "victim";
    WriteBytes(victim, "precious");
    // Links where a temporary file, the file itself or a journal would go.
    fs::create_symlink(victim, temp.Path() / "save.tmp");
    // Six characters after the prefix is the shape RemoveTemporaries takes for a leftover of a
    // write. A temporary file must be a newly created one, not whatever already stands under such
    // a name.
    fs::create_symlink(victim, temp.Path() / (std::string(Storage::kTemporaryPrefix) + "AAAAAA"));
    fs::create_symlink(victim, temp.Path() / "save");
    fs::create_symlink(victim, temp.Path() / "journal");

    Storage::WriteFile(temp.Path() / "save", "new");
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(temp.Path() / "save")) << "the link is replaced, not written";
    EXPECT_EQ(ReadBytes(temp.Path() / "save"), "new");

    try {
        // An append has to keep what is already there, so it cannot replace the link as WriteFile
        // does. It refuses instead.
        Storage::AppendToFile(temp.Path() / "journal", "line\n");
        FAIL() << "expected an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.path1(), temp.Path() / "journal");
    }
    EXPECT_EQ(ReadBytes(victim), "precious");
}

// An output file a user names is written as a shell's redirection would leave it: through a
// link, with the mode it had, a new one by the umask; what is no file is left alone.
TEST_F(StorageTest, OutputFilesAreWrittenThroughLinksAndKeepTheirMode) {
    const fs::path other = temp.Path() / "other";
    fs::create_directories(other);
    struct Case {
        const char* name;
        // Makes what stands at `file` before the write; returns the file that gets the content.
        std::function<fs::path(const fs::path& file)> prepare;
        // Permission bits expected on the file that received the content, not on the link.
        mode_t mode;
    };
    const Case cases[] = {
        {"a new file", [](const fs::path& file) { return file; }, 0644},
        {"a file in a new directory",
         [](const fs::path& file) {
             // The loop has already made this directory. It is still empty, so remove succeeds and
             // WriteOutputFile has to create it again.
             fs::remove(file.parent_path());
             return file;
         },
         0644},
        {"a file of mode 0640",
         [](const fs::path& file) {
             // The longer old content shows that the file is cut to the new length while its mode
             // stays.
             WriteBytes(file, "old content, longer than the new");
             fs::permissions(file, fs::perms(0640));
             return file;
         },
         0640},
        {"a link to a file elsewhere",
         [&other](const fs::path& file) {
             const fs::path target = other / (file.filename().string() + ".target");
             WriteBytes(target, "old");
             fs::permissions(target, fs::perms(0600));
             fs::create_symlink(target, file);
             return target;
         },
         0600},
        {"a relative link to a link to a file",
         [&other](const fs::path& file) {
             const fs::path target = other / (file.filename().string() + ".target");
             WriteBytes(target, "old");
             fs::permissions(target, fs::perms(0664));
             fs::create_symlink(target, file.string() + ".middle");
             // The link text is a bare name, which resolves against the link's own directory and
             // not the working directory. In this fifth case out-5 leads to out-5.middle, and that
             // leads to out-5.target in the other directory.
             fs::create_symlink(file.filename().string() + ".middle", file);
             return target;
         },
         0664},
        {"a link to no file yet",
         [&other](const fs::path& file) {
             const fs::path target = other / (file.filename().string() + ".target");
             // The link dangles, so the write has to create the file at its far end instead of
             // replacing the link.
             fs::create_symlink(target, file);
             return target;
         },
         0644},
    };
    // The mask is process-wide, so it is fixed here and put back at the end. A new file asks for
    // 0666, and 022 takes that to 0644; the 077 used further down takes it to 0600.
    const mode_t oldMask = ::umask(022);
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number gives each case its own directory and also keeps the target names in the
        // shared directory apart.
        const std::string name = std::to_string(++number);
        const fs::path file = temp.Path() / ("new-" + name) / ("out-" + name);
        fs::create_directories(file.parent_path());
        const fs::path written = c.prepare(file);
        Storage::WriteOutputFile(file, "new");
        EXPECT_EQ(ReadBytes(written), "new");
        // fs::status follows links, so this reads the mode of the file itself.
        EXPECT_EQ(static_cast<mode_t>(fs::status(written).permissions()), c.mode);
        if (written.parent_path() == other) {
            EXPECT_TRUE(fs::is_symlink(file)) << "the link stays";
        }
        // A temporary file could be left beside the link or beside its target, so both directories
        // are searched.
        for (const fs::path& directory : {file.parent_path(), other}) {
            for (const std::string& name : Names(directory)) {
                EXPECT_FALSE(name.starts_with(Storage::kTemporaryPrefix)) << name;
            }
        }
    }
    ::umask(077);
    Storage::WriteOutputFile(temp.Path() / "private", "new");
    EXPECT_EQ(static_cast<mode_t>(fs::status(temp.Path() / "private").permissions()), 0600u)
        << "the umask decides a new file's mode";
    ::umask(oldMask);
}

TEST_F(StorageTest, AnOutputThatIsNoFileIsRefusedAndLeftAlone) {
    const fs::path pipe = temp.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directories(temp.Path() / "directory");
    fs::create_symlink(pipe, temp.Path() / "link-to-pipe");
    // A link may be created before its target exists, which lets the two point at each other and
    // never reach a file.
    fs::create_symlink("loop-b", temp.Path() / "loop-a");
    fs::create_symlink("loop-a", temp.Path() / "loop-b");
    struct Case {
        fs::path file;
        std::string problem;
    };
    const Case cases[] = {
        {"/dev/null", "/dev/null is a character device, not a regular file"},
        {"/dev/full", "/dev/full is a character device, not a regular file"},
        {pipe, "pipe is a named pipe, not a regular file"},
        {temp.Path() / "directory", "directory is a directory, not a regular file"},
        {temp.Path() / "link-to-pipe", "pipe (where the link " +
                                           (temp.Path() / "link-to-pipe").string() +
                                           " leads) is a named pipe"},
        {temp.Path() / "loop-a", "loop-a is a chain of more than 40 links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        // OutputFileProblem tells the reason without writing, so a caller can ask early.
        // WriteOutputFile must then fail with the same wording.
        const auto problem = Storage::OutputFileProblem(c.file);
        ASSERT_TRUE(problem);
        EXPECT_THAT(*problem, HasSubstr(c.problem));
        try {
            Storage::WriteOutputFile(c.file, "new");
            FAIL() << "expected an error";
        } catch (const fs::filesystem_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.problem));
        }
    }
    // Renaming a finished file over the path would succeed for a pipe, and for a device when run
    // as root, and would turn it into a regular file. These checks rule that out.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(temp.Path() / "link-to-pipe"));
    EXPECT_THAT(Names(temp.Path()),
                ElementsAre("directory", "link-to-pipe", "loop-a", "loop-b", "pipe"))
        << "no temporary file is left";
    // A missing file is no problem, because the write would create it.
    EXPECT_FALSE(Storage::OutputFileProblem(temp.Path() / "missing"));
}

TEST_F(StorageTest, RemoveTemporariesTakesOnlyLeftoversOfWrites) {
    const std::string prefix = Storage::kTemporaryPrefix;
    WriteBytes(temp.Path() / "kept", "data");
    // A leftover is the prefix followed by exactly six characters. "x1Y2z3" and "LINKED" fit and
    // go; "short" has five and "toolong" seven, so they stay.
    WriteBytes(temp.Path() / (prefix + "x1Y2z3"), "half a save");
    fs::create_symlink(temp.Path() / "kept", temp.Path() / (prefix + "LINKED"));
    WriteBytes(temp.Path() / (prefix + "short"), "not ours");
    WriteBytes(temp.Path() / (prefix + "toolong"), "not ours");

    Storage::RemoveTemporaries(temp.Path());
    EXPECT_THAT(Names(temp.Path()), ElementsAre(prefix + "short", prefix + "toolong", "kept"));
    EXPECT_EQ(ReadBytes(temp.Path() / "kept"), "data") << "a link goes, not what it points at";
    // A directory that does not exist yet holds no leftovers and must not raise an error.
    Storage::RemoveTemporaries(temp.Path() / "missing");
}

TEST_F(StorageTest, AnAppendThatStopsPartWayIsCutBack) {
    const fs::path file = temp.Path() / "journal";
    Storage::AppendToFile(file, "one\n");
    {
        // Room for two more bytes only.
        const FileSizeLimit fullDisk(6);
        // The journal holds four bytes and the limit is six, so "tw" fits and the rest does not.
        // The file must return to four bytes, or the next append would continue a broken line.
        EXPECT_THROW(Storage::AppendToFile(file, "two\n"), fs::filesystem_error);
    }
    EXPECT_EQ(ReadBytes(file), "one\n");
    Storage::AppendToFile(file, "two\n");
    EXPECT_EQ(ReadBytes(file), "one\ntwo\n");
}

TEST_F(StorageTest, MoveAsideNeverReplacesAnEarlierFile) {
    const fs::path file = temp.Path() / "save";
    WriteBytes(file, "first");
    // The first free name is taken: the plain suffix, then the suffix with .2, then .3. There is
    // no .1.
    EXPECT_EQ(Storage::MoveAside(file, ".bad"), temp.Path() / "save.bad");
    WriteBytes(file, "second");
    EXPECT_EQ(Storage::MoveAside(file, ".bad"), temp.Path() / "save.bad.2");
    WriteBytes(file, "third");
    EXPECT_EQ(Storage::MoveAside(file, ".bad"), temp.Path() / "save.bad.3");

    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadBytes(temp.Path() / "save.bad"), "first");
    EXPECT_EQ(ReadBytes(temp.Path() / "save.bad.2"), "second");
    EXPECT_EQ(ReadBytes(temp.Path() / "save.bad.3"), "third");
    // The third move took the file away, so the source is missing here.
    EXPECT_THROW(Storage::MoveAside(file, ".bad"), fs::filesystem_error) << "nothing to move";
}

}  // namespace storage_test
