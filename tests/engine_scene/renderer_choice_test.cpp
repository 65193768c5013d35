// A window keeps the GPU renderer on a real GPU and takes SDL's software renderer where OpenGL
// is a software rasteriser; SDL_RENDER_DRIVER decides when it is set.
#include "engine/renderer_choice.h"

#include <gtest/gtest.h>

using engine::chooseWindowRenderer;
using engine::RendererKind;

namespace {

TEST(RendererChoice, SoftwareRasterisersGiveWayToTheSoftwareRenderer) {
    struct Case {
        const char* glRenderer;
        const char* forced;
        RendererKind expected;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "", RendererKind::Software},
        {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", "", RendererKind::Software},
        {"softpipe", "", RendererKind::Software},
        {"Software Rasterizer (swrast)", "", RendererKind::Software},
        {"LLVMPIPE", "", RendererKind::Software},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", "",
         RendererKind::Gpu},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", RendererKind::Gpu},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", "", RendererKind::Gpu},
        {"Mali-G78", "", RendererKind::Gpu},
        {"", "", RendererKind::Gpu},  // not OpenGL: whatever SDL made stays
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "opengl", RendererKind::Gpu},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "opengles2", RendererKind::Gpu},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", "software", RendererKind::Software},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseWindowRenderer(c.glRenderer, c.forced), c.expected)
            << "\"" << c.glRenderer << "\", forced \"" << c.forced << "\"";
}

}  // namespace
