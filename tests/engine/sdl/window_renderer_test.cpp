#include "engine/sdl/window_renderer.h"

#include <gtest/gtest.h>

namespace window_renderer_test {

using platform::sdl::IsSoftwareRasterizer;

// GL_RENDERER strings as drivers report them.
TEST(WindowRenderer, OpenGlOnTheCpuIsToldFromAGraphicsCard) {
    struct Case {
        const char* renderer;
        bool onTheCpu;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        // A graphics card's Mesa driver names LLVM too, for its shader compiler.
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSoftwareRasterizer(c.renderer), c.onTheCpu) << c.renderer;
    }
}

}  // namespace window_renderer_test
