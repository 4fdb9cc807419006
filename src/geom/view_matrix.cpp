/*
 * Does the box and matrix arithmetic of the 3D view, reading and writing each matrix by the index
 * 4c + r. A scene point passes through lookAtMatrix and then a projection, which multiply joins as
 * projection times view. transformPoint applies the joined matrix and divides by w, and inverse
 * leads back from the picture to the scene.
 */
#include "geom/view_matrix.h"

#include <algorithm>
#include <cmath>

namespace qor::viewport {

void Box3::extend(Vec3 p)
{
    // The default box has its limits inverted at ±1e300, so the first point becomes both min and
    // max without a special case.
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

Mat4 Mat4::multiply(const Mat4& other) const
{
    Mat4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += m[4 * k + r] * other.m[4 * c + k];
            out.m[4 * c + r] = sum;
        }
    }
    return out;
}

Mat4 Mat4::inverse() const
{
    // The adjugate from 2x2 sub-determinants of the first two and the last two columns.
    const auto& a = m;
    const double s0 = a[0] * a[5] - a[4] * a[1], s1 = a[0] * a[6] - a[4] * a[2];
    const double s2 = a[0] * a[7] - a[4] * a[3], s3 = a[1] * a[6] - a[5] * a[2];
    const double s4 = a[1] * a[7] - a[5] * a[3], s5 = a[2] * a[7] - a[6] * a[3];
    const double c5 = a[10] * a[15] - a[14] * a[11], c4 = a[9] * a[15] - a[13] * a[11];
    const double c3 = a[9] * a[14] - a[13] * a[10], c2 = a[8] * a[15] - a[12] * a[11];
    const double c1 = a[8] * a[14] - a[12] * a[10], c0 = a[8] * a[13] - a[12] * a[9];
    // Each minor of the first two columns pairs with the minor of the last two columns over the
    // remaining rows: s0 uses rows 0 and 1, c5 rows 2 and 3.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (std::abs(det) < 1e-300) return Mat4{};
    const double k = 1.0 / det;
    Mat4 out;
    out.m = {(a[5] * c5 - a[6] * c4 + a[7] * c3) * k,   (-a[1] * c5 + a[2] * c4 - a[3] * c3) * k,
             (a[13] * s5 - a[14] * s4 + a[15] * s3) * k, (-a[9] * s5 + a[10] * s4 - a[11] * s3) * k,
             (-a[4] * c5 + a[6] * c2 - a[7] * c1) * k,  (a[0] * c5 - a[2] * c2 + a[3] * c1) * k,
             (-a[12] * s5 + a[14] * s2 - a[15] * s1) * k, (a[8] * s5 - a[10] * s2 + a[11] * s1) * k,
             (a[4] * c4 - a[5] * c2 + a[7] * c0) * k,   (-a[0] * c4 + a[1] * c2 - a[3] * c0) * k,
             (a[12] * s4 - a[13] * s2 + a[15] * s0) * k, (-a[8] * s4 + a[9] * s2 - a[11] * s0) * k,
             (-a[4] * c3 + a[5] * c1 - a[6] * c0) * k,  (a[0] * c3 - a[1] * c1 + a[2] * c0) * k,
             (-a[12] * s3 + a[13] * s1 - a[14] * s0) * k, (a[8] * s3 - a[9] * s1 + a[10] * s0) * k};
    return out;
}

Vec3 Mat4::transformPoint(Vec3 p) const
{
    const double x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const double y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const double z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Under a perspective matrix w is minus the view-space z, so a point in the plane of the eye
    // has w = 0 and cannot be divided.
    if (std::abs(w) <= 1e-300) return {x, y, z};
    return {x / w, y / w, z / w};
}

std::array<float, 16> Mat4::toFloats() const
{
    std::array<float, 16> out{};
    for (std::size_t i = 0; i < 16; ++i) out[i] = static_cast<float>(m[i]);
    return out;
}

Mat4 perspective(double fovY, double aspect, double zNear, double zFar)
{
    const double f = 1.0 / std::tan(radians(fovY) / 2.0);
    Mat4 out;
    // The default matrix is the identity; its 1 at index 15 would be added to w, which has to be
    // -z alone.
    out.m.fill(0.0);
    out.m[0] = f / aspect;
    out.m[5] = f;
    out.m[10] = (zFar + zNear) / (zNear - zFar);
    out.m[11] = -1.0;
    // With zNear 1 and zFar 3, entries 10 and 14 are -2 and -3: z = -1 gives -1 / 1 = -1, and z =
    // -3 gives 3 / 3 = 1.
    out.m[14] = 2.0 * zFar * zNear / (zNear - zFar);
    return out;
}

Mat4 ortho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    // Index 15 keeps the identity's 1, so w stays 1. With left 0 and right 4 the scale 0.5 and
    // shift -1 take x = 0 to -1 and x = 4 to 1.
    Mat4 out;
    out.m[0] = 2.0 / (right - left);
    out.m[5] = 2.0 / (top - bottom);
    out.m[10] = -2.0 / (zFar - zNear);
    out.m[12] = -(right + left) / (right - left);
    out.m[13] = -(top + bottom) / (top - bottom);
    out.m[14] = -(zFar + zNear) / (zFar - zNear);
    return out;
}

Mat4 lookAtMatrix(Vec3 eye, Vec3 target, Vec3 up)
{
    const Vec3 f = geom::normalise(target - eye);
    Vec3 s = cross(f, up);
    // With f along up the cross product vanishes and leaves no sideways direction to normalise.
    if (length(s) < 1e-9) s = cross(f, Vec3{0, 0, -1});
    s = geom::normalise(s);
    // s and f are perpendicular unit vectors, so u already has length 1.
    const Vec3 u = cross(s, f);
    Mat4 out;
    out.m = {s.x, u.x, -f.x, 0.0, s.y, u.y, -f.y, 0.0,
             s.z, u.z, -f.z, 0.0, -dot(s, eye), -dot(u, eye), dot(f, eye), 1.0};
    return out;
}

}  // namespace qor::viewport
