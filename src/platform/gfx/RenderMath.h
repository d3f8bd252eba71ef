#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>

namespace engine {

// The renderer's matrices, column major as OpenGL takes them.
struct Mat4 {
    std::array<float, 16> m{};

    static Mat4 Identity();
    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
};

// Left-handed, looking down +z: depth runs from -1 at the near plane to 1 at the far one.
Mat4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
// Left-handed box: x and y within +-halfWidth and +-halfHeight, z from nearPlane to farPlane.
Mat4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);
Mat4 ViewMatrix(const Vector3& eye, const Quaternion& rotation);

// The six planes a view-projection clips to, facing inwards with unit normals, so a sphere
// wholly behind one of them cannot show.
class ClipVolume {
public:
    explicit ClipVolume(const Mat4& viewProjection);
    bool Reaches(const Vector3& centre, float radius) const;

private:
    std::array<std::array<float, 4>, 6> planes_{};
};

} // namespace engine
