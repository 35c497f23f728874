#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/ui_font.h"
#include "engine/sdl/sdl_host.h"
#include "platform/engine.h"

// An engine in an SDL host on the dummy video and audio drivers, a 540 × 960 window
// (a 1080 × 1920 screen drawn at half size), stepping 1/60 s a frame without pacing, with its
// data directory in a fresh temporary folder.
class SdlHostTest : public ::testing::Test {
  protected:
    SdlHostTest() {
        // Not offscreen: that driver loads the system's EGL, whose own allocations the leak
        // checker reports once it is unloaded.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software renderer draws the same pixels on every machine.
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDirectory =
            std::filesystem::temp_directory_path() /
            ("zarvello-sdl-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDirectory);
    }
    ~SdlHostTest() override {
        host.Quit();
        std::filesystem::remove_all(dataDirectory);
    }

    void Start(platform::sdl::SdlHostOptions options = {}) {
        options.pace = false;
        options.fixedDelta = 1.0f / 60;
        options.uiFont = content::UiFont();
        if (!options.dataDirectory) {
            options.dataDirectory = dataDirectory;
        }
        host.Init(options);
    }

    std::filesystem::path dataDirectory;
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    platform::sdl::SdlHost host{engine};
};
