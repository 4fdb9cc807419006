#pragma once
// Where a photo's lens puts a scene point: the inverse of the tracer's primary ray, its lens shifts
// included, for tests that lay the photo beside the 3D view.

#include "pathtrace/photo_records.h"
#include "pathtrace/vec3f.h"

namespace qor::testing {

/// A scene point through the lens: x and y from -1 to 1 across the frame (y up), and its depth along
/// the lens's axis (not positive behind the camera).
struct LensPoint {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
};

inline LensPoint throughLens(const pathtrace::detail::CameraFrame& lens, double x, double y, double z)
{
    const pathtrace::V3 d = pathtrace::V3{float(x), float(y), float(z)} - lens.eye;
    const double depth = dot(d, lens.fwd);
    return {dot(d, lens.right) / depth / (lens.tanH * lens.aspect) - lens.shiftX, dot(d, lens.up) / depth / lens.tanH - lens.shift,
            depth};
}

}  // namespace qor::testing
