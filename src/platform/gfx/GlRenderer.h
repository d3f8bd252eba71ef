#pragma once
#include <memory>

namespace engine {

struct DrawList;
struct GlRendererState;

// Draws a DrawList with OpenGL 3.3 core: lit primitive meshes (opaque first, then
// see-through ones), camera-facing billboards, lines, and a full-screen pass for the
// post-processing look. Needs the window's context to be current for every call. The far sides
// of opaque boxes, spheres and cylinders are not drawn: a view from inside one sees out.
// Cost per frame: one instanced draw per kind of mesh (shape, fine or coarse, mirrored or not)
// in each of the shadow, scene and overlay passes, meshes outside a pass's view left out; one
// each for billboards and lines, one for the look.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and builds the primitives; false (logged) when that fails.
    bool Initialize();
    // Draws the frame into the window's framebuffer of 'width' x 'height' pixels.
    void Render(const DrawList& frame, int width, int height);

private:
    std::unique_ptr<GlRendererState> state_;
};

} // namespace engine
