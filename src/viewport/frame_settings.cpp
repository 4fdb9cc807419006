/*
 * Fits a photo frame of a given format and lens into a view and derives the cameras that go with
 * it. The half-angle tangents from frameTangents feed all the fields of view of the frame.
 * laidFrame widens the lens to the whole view, which applyFrame passes to the live camera, while
 * frameCamera keeps the lens of the frame alone for the photo. For photo and view to agree, the
 * frameCamera overload with a rectangle needs the one laid for the same settings and view size.
 */
#include "viewport/frame_settings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geom/view_matrix.h"

namespace qor::viewport {

namespace {

// Width over height in landscape, indexed by the format code in the same order as kFormatTexts in
// frame_json.cpp; the last is the square root of 2.
constexpr std::array<double, 6> kAspects{1.5, 4.0 / 3.0, 16.0 / 9.0, 1.25, 1.0, 1.4142135623730951};

constexpr double kMargin = 0.07;  // the frame's margin in the 3D view, a share of the smaller side

// Rounds half away from zero to an even number, at least 16.
int evenSide(double v) { return std::max(16, 2 * static_cast<int>(std::lround(v / 2.0))); }

}  // namespace

// The percentage is of the full height, and the factor 2 turns it into half heights: 15 % gives
// 0.3.
double FrameSettings::shift() const { return std::clamp(shiftPct, -30.0, 30.0) / 100.0 * 2.0; }

bool FrameSettings::sameAs(const FrameSettings& o) const
{
    // The tolerance makes 20 and 20.4 mm the same but not 20 and 20.5. Small steps can therefore
    // add up unnoticed unless the caller compares with a fixed earlier state.
    return format == o.format && portrait == o.portrait && std::abs(focalMm - o.focalMm) < 0.5 &&
           std::abs(shiftPct - o.shiftPct) < 0.5 && level == o.level;
}

double frameAspect(const FrameSettings& s)
{
    const double a = s.format >= 0 && s.format < static_cast<int>(kAspects.size()) ? kAspects[s.format] : 1.5;
    return s.portrait ? 1.0 / a : a;
}

void frameTangents(double focalMm, double aspect, double& tanH, double& tanV)
{
    // 18 is half the 36 mm long side, so k is the tangent across the longer side, whichever way
    // the frame stands. At 20 mm k is 0.9: an aspect of 1.5 gives tanH 0.9 and tanV 0.6, and its
    // portrait form swaps the two.
    const double f = std::clamp(focalMm, 12.0, 85.0), a = std::max(aspect, 0.1), k = 18.0 / f;
    if (a >= 1.0) {
        tanH = k;
        tanV = k / a;
    } else {
        tanH = a * k;
        tanV = k;
    }
}

double frameFieldOfView(double focalMm, double aspect)
{
    double tanH = 0.0, tanV = 0.0;
    frameTangents(focalMm, aspect, tanH, tanV);
    return degrees(2.0 * std::atan(tanH));
}

double frameVerticalFov(double focalMm, double aspect)
{
    double tanH = 0.0, tanV = 0.0;
    frameTangents(focalMm, aspect, tanH, tanV);
    return degrees(2.0 * std::atan(tanV));
}

FrameRect frameRect(const FrameSettings& s, double width, double height, double margin)
{
    const double w = std::max(width, 1.0), h = std::max(height, 1.0), a = frameAspect(s);
    // The factor 2 counts the margin on both sides. Limiting it to 0.4 keeps the padding at 0.8 of
    // the smaller side or less, so some room for the frame remains.
    const double pad = std::min(w, h) * std::clamp(margin, 0.0, 0.4) * 2.0;
    FrameRect r;
    // The tighter of the two sides decides. A 3:2 frame in 1000 × 800 with margin 0.07 has a pad
    // of 112: the height would allow 688 × 1.5 = 1032, the width only 888, so the frame is 888 ×
    // 592.
    r.width = std::min(std::max(1.0, h - pad) * a, std::max(1.0, w - pad));
    r.height = r.width / a;
    r.x = (w - r.width) / 2.0;
    r.y = (h - r.height) / 2.0;
    double tanH = 0.0, tanV = 0.0;
    frameTangents(s.focalMm, a, tanH, tanV);
    // The whole view's field for which the frame's height spans the lens's vertical angle.
    r.fov = degrees(2.0 * std::atan(h * tanV / r.height));
    // The setting counts in half frame heights, the camera in half view heights, hence the ratio.
    // A shift of 0.3 with a frame of 592 in a view of 800 becomes 0.222.
    r.shift = s.shift() * r.height / h;
    return r;
}

FrameRect laidFrame(const FrameSettings& s, double width, double height, const ViewPart& part)
{
    const double w = std::max(width, 1.0), h = std::max(height, 1.0);
    const double left = std::clamp(part.left, 0.0, 1.0) * w, right = std::clamp(part.right, 0.0, 1.0) * w;
    const double top = std::clamp(part.top, 0.0, 1.0) * h, bottom = std::clamp(part.bottom, 0.0, 1.0) * h;
    // Written as negations so that NaN edges fall back to the whole view too, like crossed edges
    // or edges less than a pixel apart.
    if (!(right - left >= 1.0) || !(bottom - top >= 1.0)) return frameRect(s, w, h, kMargin);
    // This result is relative to the part: its position needs the part's offset, and its field of
    // view and shift are replaced below because the camera draws the whole view.
    FrameRect r = frameRect(s, right - left, bottom - top, kMargin);
    r.x += left;
    r.y += top;
    // The lens is the whole view's, for which the frame's height spans the lens's vertical angle.
    double tanH = 0.0, tanV = 0.0;
    frameTangents(s.focalMm, frameAspect(s), tanH, tanV);
    r.fov = degrees(2.0 * std::atan(h * tanV / r.height));
    r.shift = s.shift() * r.height / h;
    return r;
}

void applyFrame(OrbitCamera& camera, const FrameSettings& s, double width, double height, const ViewPart& part)
{
    if (!s.enabled) return;
    const FrameRect r = laidFrame(s, width, height, part);
    camera.fov = r.fov;
    camera.shift = r.shift;
    camera.level = s.level;
}

double verticalFieldOfView(double horizontalDeg, double aspect)
{
    const double h = radians(std::clamp(horizontalDeg, 10.0, 150.0));
    // Angles don't scale with the aspect, their half-angle tangents do: 90° at 1.5 gives 2 ·
    // atan(1 / 1.5), about 67.4°.
    return std::clamp(degrees(2.0 * std::atan(std::tan(h / 2.0) / std::max(aspect, 0.1))), 30.0, 90.0);
}

FrameCamera frameCamera(Vec3 eye, Vec3 target, const FrameSettings& s)
{
    const double aspect = frameAspect(s);
    // Here the frame is the whole picture, so the lens's own vertical angle and the unscaled shift
    // apply, unlike in laidFrame.
    return {eye, target, frameVerticalFov(s.focalMm, aspect), aspect, s.shift(), 0.0, s.level};
}

FrameCamera frameCamera(Vec3 eye, Vec3 target, const FrameSettings& s, const FrameRect& laid, double width,
                        double height)
{
    FrameCamera camera = frameCamera(eye, target, s);
    // A rectangle without a size keeps the centred camera and would otherwise be divided by below.
    if (!(laid.width > 0.0) || !(laid.height > 0.0)) return camera;
    // The frame's middle off the view's, in half the frame's sides: the photo's lens is the frame's,
    // so its shifts move its middle there.
    camera.shiftX = (2.0 * laid.x + laid.width - std::max(width, 1.0)) / laid.width;
    // Added to the lens's own shift, not replacing it. Pixel rows count downwards, so the sign is
    // opposite to shiftX: a frame above the view's middle gives a positive amount.
    camera.shift += (std::max(height, 1.0) - 2.0 * laid.y - laid.height) / laid.height;
    return camera;
}

void framePixelSize(const FrameSettings& s, int longSide, int& width, int& height)
{
    const double a = frameAspect(s), l = std::max(longSide, 16);
    // Each side is rounded on its own, so the ratio can be slightly off: 1921 at 3:2 gives 1922 ×
    // 1280.
    width = evenSide(a >= 1.0 ? l : l * a);
    height = evenSide(a >= 1.0 ? l / a : l);
}

const std::vector<FramePreset>& framePresets()
{
    // Built once on the first call, so the returned reference stays valid afterwards. Shift, level
    // and thirds keep the defaults of FrameSettings.
    static const std::vector<FramePreset> presets = [] {
        const auto preset = [](const char* id, int format, bool portrait, double focal, double height) {
            FrameSettings s;
            s.enabled = true;
            s.format = format;
            s.portrait = portrait;
            s.focalMm = focal;
            return FramePreset{id, s, height};
        };
        return std::vector<FramePreset>{preset("interior", 0, false, 20, 1.25), preset("smallBath", 0, false, 16, 1.3),
                                        preset("detail", 3, true, 50, 1.1),     preset("social", 3, true, 24, 1.25),
                                        preset("wide", 2, false, 24, 1.25),     preset("print", 5, false, 20, 1.25)};
    }();
    return presets;
}

}  // namespace qor::viewport
