#pragma once
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace engine {

// The unit primitives the renderer knows, each filling a 1 m cube before scaling: a box,
// a sphere, a cylinder along y, and a quad in the xy plane facing -z. A mesh's scale is its
// full size in metres.
enum class DrawShape { Box, Sphere, Cylinder, Quad };

// Everything one frame shows, gathered from the world's rendering state and handed to the
// renderer. Filled again every frame; Clear keeps the capacity, so after the first frames
// nothing is allocated.
struct DrawList {
    struct Mesh {
        DrawShape shape = DrawShape::Box;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        Color color = Color::white();  // alpha below 1 draws it see-through
        Color emission = Color::black(); // added unlit, so lamps and targets glow
    };
    // A camera-facing square of 'size' metres: particles, muzzle flashes, sparks.
    struct Billboard {
        Vector3 position;
        float size = 0.1f;
        Color color = Color::white();
    };
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color = Color::white();
    };
    struct View {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60.0f; // vertical, degrees
        float nearClipPlane = 0.05f;
        float farClipPlane = 400.0f;
        Color background{0.52f, 0.62f, 0.74f, 1.0f};
    };
    // The post-processing look, already blended by volume weight.
    struct Look {
        Color tint = Color::white(); // multiplies the picture
        float saturation = 1.0f;     // 0 grey, 1 unchanged, above 1 stronger
        float vignette = 0.0f;       // 0 none, 1 corners in vignetteColor
        Color vignetteColor = Color::black();
    };

    View view;
    // Drawn after the rest over a cleared depth, from its own view: the first-person gun.
    bool hasOverlay = false;
    View overlayView;
    Look look;
    Vector3 lightDirection{0.45f, -0.7f, 0.55f}; // where the sunlight travels: over the left shoulder, down the range
    Color lightColor{1.0f, 0.96f, 0.88f, 1.0f};
    Color ambientColor{0.5f, 0.52f, 0.58f, 1.0f};       // from the sky, on what faces up
    Color groundAmbientColor{0.34f, 0.31f, 0.28f, 1.0f}; // bounced off the ground, on what faces down
    std::vector<Mesh> meshes;
    std::vector<Mesh> overlayMeshes;
    std::vector<Billboard> billboards;
    std::vector<Line> lines;

    void Reserve(size_t meshCount, size_t billboardCount, size_t lineCount)
    {
        meshes.reserve(meshCount);
        overlayMeshes.reserve(meshCount / 4);
        billboards.reserve(billboardCount);
        lines.reserve(lineCount);
    }
    void Clear()
    {
        meshes.clear();
        overlayMeshes.clear();
        hasOverlay = false;
        billboards.clear();
        lines.clear();
        look = Look{};
    }
};

} // namespace engine
