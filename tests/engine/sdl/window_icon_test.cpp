/*
 * Decodes the icon built into the program and checks its size and corner colour, then checks that
 * the decoder throws on bytes it can't read.
 */
#include "content/window_icon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/png_file.h"
#include "platform/errors.h"

namespace {

using ::testing::ElementsAre;

TEST(WindowIcon, IsTheGamesIconAt64Pixels) {
    const platform::sdl::RgbaPixels icon = platform::sdl::ReadPng(content::WindowIcon());
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    ASSERT_EQ(icon.bytes.size(), 64u * 64 * 4);
    // The corner is the game's background, opaque.
    EXPECT_THAT(std::vector<std::uint8_t>(icon.bytes.begin(), icon.bytes.begin() + 4),
                ElementsAre(13, 15, 31, 255));
}

// Tries text with no PNG in it and the icon cut to half its length, so a good beginning alone is
// not enough.
TEST(WindowIcon, BytesThatAreNoPngAreRefused) {
    const std::string png(content::WindowIcon());
    for (const std::string& bad : {std::string("not a png"), png.substr(0, png.size() / 2)}) {
        EXPECT_THROW(platform::sdl::ReadPng(bad), platform::FormatError) << bad.size();
    }
}

}  // namespace
