// The main of every test executable. Each test process gets a home of its own before any test
// runs, so a test that forgets to give its engine a data directory writes to a temporary one and
// never reads or changes the player's real files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/storage.h"
#include "temp_dir.h"

int main(int argc, char** argv) {
    const TempDir home;
    const std::filesystem::path dataHome = home.Path() / ".local" / "share";
    ::setenv("HOME", home.Path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ::unsetenv(platform::Storage::kDataDirVariable);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
