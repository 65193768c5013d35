// Which renderer a window draws with. A GPU renderer that is really a software rasteriser
// (Mesa's llvmpipe, softpipe, swrast: a machine without a GPU) costs several times the CPU and
// about a hundred megabytes more than SDL's own software renderer, so the window then uses
// that instead. SDL_RENDER_DRIVER in the environment still forces a renderer either way.
#pragma once

#include <string_view>

namespace engine {

enum class RendererKind { Gpu, Software };

// `glRenderer` is the GL_RENDERER string of the GPU renderer SDL made (empty when it made none
// or is not OpenGL); `forcedDriver` is SDL_RENDER_DRIVER (empty when not set).
RendererKind chooseWindowRenderer(std::string_view glRenderer, std::string_view forcedDriver);

}  // namespace engine
