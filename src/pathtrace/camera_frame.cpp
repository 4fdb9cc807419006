// The ray camera made from a shot camera, and the camera rays it shoots.

#include <algorithm>
#include <cmath>

#include "pathtrace/photo_records.h"

namespace qor::pathtrace {
namespace detail {
namespace {

// Converts a shot camera into a float frame and maps image positions to rays. makeCameraFrame
// fixes the axes, image-plane shift and lens; cameraRay then takes px and py in −1 to 1, with py
// pointing up, and two numbers that pick a lens point. focusDistanceAt runs both for one pixel to
// turn a measured depth into a focus distance. Panoramas leave early in both steps, so shift and
// lens don't apply to them.
constexpr float kLevelPitchLimit = 0.6108653F;  // 35° in radians

V3 toV3(const double p[3]) { return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])}; }

CameraFrame panoramaFrame(CameraFrame f)
{
    // The view is flattened to the horizon; looking straight up or down leaves no heading, so −z
    // is used.
    const V3 h{f.fwd.x, 0.0F, f.fwd.z};
    f.fwd = dot(h, h) > 1e-8F ? h / length(h) : V3{0.0F, 0.0F, -1.0F};
    f.right = safeNormalize(cross(f.fwd, {0.0F, 1.0F, 0.0F}));
    f.up = {0.0F, 1.0F, 0.0F};
    f.pano = true;
    // Not read by the panorama branch of cameraRay, but tracePass computes 2 · tanH / height from
    // it, which here gives π / height, the angle of one row.
    f.tanH = 1.5707964F;
    f.aspect = 2.0F;
    return f;
}

}  // namespace

CameraFrame makeCameraFrame(const PhotoCamera& frame, int width, int height)
{
    CameraFrame f;
    f.eye = toV3(frame.eye);
    f.fwd = safeNormalize(toV3(frame.target) - f.eye);
    if (frame.isPanorama) return panoramaFrame(f);
    // Tangent of half the vertical angle: a fovDeg of 90 gives 1.
    f.tanH = static_cast<float>(std::tan(frame.fovDeg * M_PI / 360.0));
    f.aspect = static_cast<float>(width) / static_cast<float>(height);
    // Keep verticals vertical: level the camera and move the image plane instead of tilting it.
    const float pitch = std::asin(std::clamp(f.fwd.y, -1.0F, 1.0F));
    float v = 0.0F;
    if (frame.keepVerticals && std::fabs(pitch) < kLevelPitchLimit && std::fabs(f.fwd.y) < 0.99F) {
        // Measured in half image heights; cameraRay multiplies by tanH again, so the centre ray
        // keeps its pitch. At 10° pitch and tanH 0.5, v is 0.176 / 0.5 = 0.35.
        v = std::tan(pitch) / f.tanH;
        f.fwd = safeNormalize({f.fwd.x, 0.0F, f.fwd.z});
    }
    f.shift = static_cast<float>(frame.shift) + v;
    f.shiftX = static_cast<float>(frame.shiftX);
    // Built after levelling, so right and up belong to the final fwd.
    f.right = safeNormalize(cross(f.fwd, {0.0F, 1.0F, 0.0F}));
    f.up = cross(f.right, f.fwd);
    if (frame.fNumber > 0.0) {
        f.lensR = static_cast<float>(0.012 / std::max(0.001, static_cast<double>(f.tanH)) / (2.0 * frame.fNumber));
        // Focus is measured along fwd, not along the ray; without a set distance it is the
        // target's depth on that axis.
        f.focus = frame.focusDistance > 0.0 ? static_cast<float>(frame.focusDistance)
                                            : std::max(0.05F, dot(toV3(frame.target) - f.eye, f.fwd));
    }
    return f;
}

}  // namespace detail

namespace {

// Concentric mapping of the unit square onto the unit disc.
void concentricDisc(float l1, float l2, float& r, float& phi)
{
    const float a = 2.0F * l1 - 1.0F;
    const float b = 2.0F * l2 - 1.0F;
    r = 0.0F;
    phi = 0.0F;
    // Without this the centre would reach the second branch and compute 0 / 0.
    if (a == 0.0F && b == 0.0F) return;
    if (a * a > b * b) {
        // r may be negative, which still names the right point: l1 = 0, l2 = 0.5 gives r = −1, phi
        // = 0, the disc's left edge.
        r = a;
        phi = kPi / 4.0F * (b / a);
    } else {
        r = b;
        phi = kPi / 2.0F - kPi / 4.0F * (a / b);
    }
}

}  // namespace

Ray cameraRay(const detail::CameraFrame& c, float px, float py, float l1, float l2)
{
    if (c.pano) {
        const float lon = kPi * px;
        const float lat = kPi / 2.0F * py;
        return {c.eye, safeNormalize((c.fwd * std::cos(lon) + c.right * std::sin(lon)) * std::cos(lat) +
                                     c.up * std::sin(lat))};
    }
    V3 d = safeNormalize(c.fwd + c.right * ((px + c.shiftX) * c.tanH * c.aspect) + c.up * ((py + c.shift) * c.tanH));
    if (c.lensR <= 0.0F) return {c.eye, d};
    float r = 0.0F;
    float phi = 0.0F;
    concentricDisc(l1, l2, r, phi);
    const V3 lens = (c.right * std::cos(phi) + c.up * std::sin(phi)) * (r * c.lensR);
    // Dividing by the cosine to fwd puts all focus points on a plane rather than a sphere.
    const V3 focusPoint = c.eye + d * (c.focus / std::max(dot(d, c.fwd), 0.001F));
    const V3 origin = c.eye + lens;
    return {origin, safeNormalize(focusPoint - origin)};
}

double focusDistanceAt(const PhotoCamera& camera, int width, int height, int px, int py, float depth)
{
    // Written as a negation so that a NaN depth also returns 0, which makeCameraFrame takes as no
    // set distance.
    if (!(depth > 0.0F) || width <= 0 || height <= 0) return 0.0;
    PhotoCamera pinhole = camera;
    pinhole.fNumber = 0.0;
    const detail::CameraFrame frame = detail::makeCameraFrame(pinhole, width, height);
    const float x = (static_cast<float>(px) + 0.5F) / static_cast<float>(width) * 2.0F - 1.0F;
    const float y = 1.0F - (static_cast<float>(py) + 0.5F) / static_cast<float>(height) * 2.0F;
    const Ray ray = cameraRay(frame, x, y, 0.5F, 0.5F);
    // Depth runs along the unit ray, so a depth of 5 at cosine 0.8 focuses at 4.
    return std::max(0.0F, dot(ray.d, frame.fwd)) * depth;
}

}  // namespace qor::pathtrace
