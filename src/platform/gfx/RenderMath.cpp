/*
 * Builds the projection and view matrices and tests spheres against the volume they show. Matrices
 * multiply column vectors, so projection * view applies the view first, and a ClipVolume made from
 * that product works in world space.
 */
#include "platform/gfx/RenderMath.h"

#include <cmath>

namespace engine {

Mat4 Mat4::Identity()
{
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += at(row, k) * o.at(k, column);
            r.at(row, column) = sum;
        }
    return r;
}

Mat4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane)
{
    // Dividing by 360 turns the full angle in degrees into half of it in radians: 90 degrees gives
    // f = 1.
    const float f = 1.0f / std::tan(verticalDegrees * 3.14159265f / 360.0f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With planes at 1 and 3 these terms are 2 and -3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3 /
    // 3 = 1, after the division by w, which is z.
    r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.at(3, 2) = 1.0f;
    return r;
}

Mat4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane)
{
    Mat4 r;
    r.at(0, 0) = 1.0f / halfWidth;
    r.at(1, 1) = 1.0f / halfHeight;
    r.at(2, 2) = 2.0f / (farPlane - nearPlane);
    r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    r.at(3, 3) = 1.0f;
    return r;
}

Mat4 ViewMatrix(const Vector3& eye, const Quaternion& rotation)
{
    const std::array<Vector3, 3> axes{rotation * Vector3::right(), rotation * Vector3::up(),
                                      rotation * Vector3::forward()};
    Mat4 r = Mat4::Identity();
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = axes[row].x;
        r.at(row, 1) = axes[row].y;
        r.at(row, 2) = axes[row].z;
        // The rows are the eye's axes, which undoes its rotation; this term then brings the eye
        // itself to the origin.
        r.at(row, 3) = -Vector3::Dot(axes[row], eye);
    }
    return r;
}

// Clip space keeps -w <= x, y, z <= w: each bound is the last row plus or minus another.
ClipVolume::ClipVolume(const Mat4& viewProjection)
{
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            std::array<float, 4>& plane = planes_[axis * 2 + side];
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (int column = 0; column < 4; ++column)
                plane[column] = viewProjection.at(3, column) + sign * viewProjection.at(axis, column);
            // The fourth term is divided too, so that Reaches gets a true distance to compare with
            // the radius.
            const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
            for (float& term : plane)
                term /= length;
        }
}

bool ClipVolume::Reaches(const Vector3& centre, float radius) const
{
    // A sphere near a corner may be outside and still pass, which costs a needless draw but hides
    // nothing visible.
    for (const std::array<float, 4>& plane : planes_)
        if (plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3] < -radius)
            return false;
    return true;
}

} // namespace engine
