#include "content/ui_font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/embedded_files.h"
#include "presentation/utf8_text.h"
#include "shell/language_file_parser.h"

namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

class UiFont : public ::testing::Test {
  protected:
    UiFont() {
        EXPECT_EQ(TTF_Init(), 0) << TTF_GetError();
        const std::string_view bytes = content::UiFont();
        font.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                  1, 36));
    }
    ~UiFont() override {
        font.reset();
        TTF_Quit();
    }

    std::unique_ptr<TTF_Font, FontCloser> font;
};

// The language files are built into the program beside the font, so a letter a translation
// brings and the cut lacks would show as a box.
TEST_F(UiFont, HasAGlyphForEveryCharacterOfEveryLanguageFile) {
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int files = 0;
    for (const auto& [path, bytes] : content::EmbeddedFiles()) {
        if (!path.starts_with("lang/")) {
            continue;
        }
        ++files;
        const auto file = LanguageFileParser::Parse(bytes, path);
        for (const LanguageSection& section : file->sections) {
            for (const char32_t c : Utf8Text::Decode(section.message)) {
                if (c != U'\n') {
                    EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), c))
                        << path << " " << section.key << ": U+" << std::hex
                        << static_cast<unsigned>(c) << " is not in the UI font";
                }
            }
        }
    }
    EXPECT_GE(files, 2);
}

TEST_F(UiFont, IsCutToWhatTheGameShows) {
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // The cut keeps printable ASCII for numbers, names and the designers' messages.
    for (char32_t c = U' '; c <= U'~'; ++c) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), c)) << static_cast<char>(c);
    }
    // Scripts the game has no text in stay out of it.
    for (const char32_t c : {U'\u0416', U'\u05D0', U'\u4E2D'}) {
        EXPECT_FALSE(TTF_GlyphIsProvided32(font.get(), c)) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_LT(content::UiFont().size(), 100'000u);
}

}  // namespace
