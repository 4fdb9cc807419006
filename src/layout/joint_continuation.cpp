// Joint continuation works on an unfolded strip of walls: two walls share a corner, so a lattice
// origin on one wall becomes one on its neighbour by adding or subtracting a wall length along x,
// with y unchanged. Between a wall and the floor only the joints across the wall can be shared, so
// one layout slides along the wall until a joint line of each face meets the other at the wall.
#include "layout/joint_continuation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "layout/start_anchor.h"
#include "surface/face_list.h"
#include "surface/resolve_surface.h"
#include "surface/surface.h"

namespace qor::layout {

WallFrame wallFrame(const model::Room& room, int i)
{
    const model::WallFrame axis = model::contourWallFrame(geom::ccw(room.contour), i);
    WallFrame frame;
    if (i < 0 || i >= static_cast<int>(room.contour.size())) return frame;
    frame.origin = axis.origin;
    frame.direction = axis.along;
    frame.length = axis.length;
    return frame;
}

}  // namespace qor::layout

namespace qor::model {
namespace {

using geom::Vec2;
using layout::LayoutParams;

int wallCount(const Room& room) { return static_cast<int>(room.contour.size()); }

int nextWall(const Room& room, int i)
{
    const int n = wallCount(room);
    return n == 0 ? -1 : (i + 1) % n;
}

int previousWall(const Room& room, int i)
{
    const int n = wallCount(room);
    return n == 0 ? -1 : (i + n - 1) % n;
}

double lengthOfWall(const Room& room, int i) { return layout::wallFrame(room, i).length; }

// The index of a "wall:" key: leading spaces and anything after the number are ignored.
int wallOfKey(const std::string& key)
{
    if (key.size() <= 5 || key.compare(0, 5, "wall:") != 0) return -1;
    std::size_t at = 5;
    while (at < key.size() && key[at] == ' ') ++at;
    int index = -1;
    const auto [ptr, ec] = std::from_chars(key.data() + at, key.data() + key.size(), index);
    if (ec != std::errc() || ptr == key.data() + at) return -1;
    return index;
}

bool hasFinish(const Room& room, const std::string& key) { return room.finishes.count(key) > 0; }

// The layout parameters a tiled face is laid with: its article's sizes, pattern sizes and start.
bool faceLayout(const Room& room, const Catalog& catalog, const std::string& key, LayoutParams& params)
{
    const auto finish = room.finishes.find(key);
    if (finish == room.finishes.end()) return false;
    for (const Surface& s : surfacesOf(room)) {
        if (s.key != key) continue;
        params = effectiveLayoutParams(s, finish->second, catalog);
        return true;
    }
    return false;
}

// Where two joint centre lines of the layout cross: the min corner of the first tile's cell.
Vec2 jointReference(const LayoutParams& p)
{
    geom::Box cell, tile;
    if (!layout::firstTileBounds(p, cell, tile)) return p.origin;
    const double t = p.angle * std::numbers::pi / 180.0;
    return {std::cos(t) * cell.minX - std::sin(t) * cell.minY + p.origin.x,
            std::sin(t) * cell.minX + std::cos(t) * cell.minY + p.origin.y};
}

// The extent of the first tile's cell along the face's x axis.
double pitchAlongFace(const LayoutParams& p)
{
    geom::Box cell, tile;
    if (!layout::firstTileBounds(p, cell, tile)) return 0.0;
    const bool quarterTurn = std::abs(std::fmod(std::abs(p.angle), 180.0) - 90.0) < 1.0;
    return quarterTurn ? cell.maxY - cell.minY : cell.maxX - cell.minX;
}

// How far an angle lies from the nearest multiple of 90°, 0 to 45.
double offRightAngle(double a)
{
    double r = std::fmod(a, 90.0);
    if (r < 0) r += 90.0;
    return std::min(r, 90.0 - r);
}

double wallAngle(const layout::WallFrame& w) { return std::atan2(w.direction.y, w.direction.x) * 180.0 / std::numbers::pi; }

StartPoint jointStart(Vec2 at) { return {at, layout::AnchorMode::Joint, layout::AnchorMode::Joint}; }

SurfaceFinish continuedFinish(SurfaceFinish f, const LayoutParams& p, Vec2 point)
{
    f.params.patternId = p.patternId;
    f.params.joint = p.joint;
    f.params.angle = p.angle;
    f.jointFromSku = false;
    f.autoStart = false;
    f.start = jointStart(point);
    return f;
}

SurfaceFinish anchoredFinish(SurfaceFinish f, const LayoutParams& p, const LayoutParams& q, Vec2 point)
{
    f.autoStart = false;
    f.start = jointStart(point);
    if (std::abs(p.joint - q.joint) > 0.05) {
        f.params.joint = p.joint;
        f.jointFromSku = false;
    }
    return f;
}

// Q with the source's pattern, joint and angle and a given lattice origin.
LayoutParams continuedParams(LayoutParams q, const LayoutParams& p, Vec2 origin)
{
    q.patternId = p.patternId;
    q.joint = p.joint;
    q.angle = p.angle;
    q.origin = origin;
    return q;
}

bool fail(JointContinuation& r, const char* text)
{
    r.error = tr(text);
    return false;
}

// Turns the "from" argument into a face key; a is the target wall, −1 for the floor.
bool resolveSourceFace(const Room& room, const std::string& target, int a, const std::string& from,
                       JointContinuation& r, std::string& source)
{
    if (from == "auto" && a < 0) {
        double best = 0.0;
        for (int i = 0; i < wallCount(room); ++i) {
            const double len = lengthOfWall(room, i);
            if (hasFinish(room, wallKey(i)) && len > best) {
                best = len;
                source = wallKey(i);
            }
        }
        if (source.empty()) return fail(r, "нет облицованной стены — не с чем согласовать швы");
    } else if (from == "auto") {
        for (const std::string& key : {wallKey(nextWall(room, a)), wallKey(previousWall(room, a)), floorKey()}) {
            if (key != target && hasFinish(room, key)) {
                source = key;
                break;
            }
        }
        if (source.empty()) return fail(r, "рядом нет облицованной стены или пола — не с чем согласовать швы");
    } else if (from == "left" || from == "right") {
        if (a < 0) return fail(r, "соседние стены есть только у стены");
        source = wallKey(from == "left" ? nextWall(room, a) : previousWall(room, a));
    } else if (from == "floor" || from == "пол") {
        source = floorKey();
    } else {
        source = from;
    }
    if (source == target) return fail(r, "грань не может продолжать саму себя");
    return true;
}

bool wallFromWall(const Room& room, int a, int c, const LayoutParams& p, const LayoutParams& q,
                  const SurfaceFinish& target, JointContinuation& r)
{
    double x0 = p.origin.x;
    if (c == nextWall(room, a)) x0 -= lengthOfWall(room, c);
    else if (c == previousWall(room, a)) x0 += lengthOfWall(room, a);
    else return fail(r, "стена-источник не соседняя — швы продолжаются только через общий угол");
    const LayoutParams cont = continuedParams(q, p, {x0, p.origin.y});
    r.finish = continuedFinish(target, p, jointReference(cont));
    if (std::abs(pitchAlongFace(cont) - pitchAlongFace(p)) > 0.5)
        r.warnings.push_back(tr("формат плитки у стен разный — вертикальные швы совпадут только у угла"));
    return true;
}

bool wallFromFloor(const Room& room, int a, const LayoutParams& p, const LayoutParams& q,
                   const SurfaceFinish& target, JointContinuation& r)
{
    const layout::WallFrame w = layout::wallFrame(room, a);
    if (offRightAngle(p.angle - wallAngle(w)) > 0.5)
        return fail(r, "плитка пола уложена под углом к стене — швы стены и пола не совпадут");
    if (offRightAngle(q.angle) > 0.5) return fail(r, "раскладка стены повёрнута — швы с полом не совпадут");
    // The floor's joint line through r that runs across the wall meets it at x; the wall keeps its
    // own horizontal joints.
    const Vec2 ref = jointReference(p);
    const Vec2 point{geom::dot(ref - w.origin, w.direction), jointReference(q).y};
    r.finish = anchoredFinish(target, p, q, point);
    return true;
}

bool floorFromWall(const Room& room, int d, const LayoutParams& p, const LayoutParams& q,
                   const SurfaceFinish& target, JointContinuation& r)
{
    const layout::WallFrame w = layout::wallFrame(room, d);
    if (offRightAngle(q.angle - wallAngle(w)) > 0.5)
        return fail(r, "пол уложен под углом к стене — поверните раскладку пола (0° или 90°)");
    if (offRightAngle(p.angle) > 0.5) return fail(r, "раскладка стены повёрнута — швы с полом не совпадут");
    // Slide the floor along the wall until its joint across the wall meets the wall's vertical joint.
    const double wx = jointReference(p).x;
    const Vec2 ref = jointReference(q);
    const double f = wx - geom::dot(ref - w.origin, w.direction);
    r.finish = anchoredFinish(target, p, q, ref + f * w.direction);
    return true;
}

}  // namespace

JointContinuation continueJoints(const Room& room, const Catalog& catalog, const std::string& targetKey,
                                 const std::string& from)
{
    JointContinuation r;
    // Check the target face.
    const auto target = room.finishes.find(targetKey);
    if (target == room.finishes.end()) {
        fail(r, "на грани нет плитки — сначала положите плитку");
        return r;
    }
    const int a = wallOfKey(targetKey);
    const bool targetFloor = targetKey == floorKey();
    if (a < 0 && !targetFloor) {
        fail(r, "продолжить швы можно на стене или на полу");
        return r;
    }
    // Find and lay the source and the target.
    std::string source;
    if (!resolveSourceFace(room, targetKey, a, from, r, source)) return r;
    LayoutParams p, q;
    if (!faceLayout(room, catalog, source, p)) {
        fail(r, "на грани-источнике нет плитки");
        return r;
    }
    if (!faceLayout(room, catalog, targetKey, q)) {
        fail(r, "грань не найдена");
        return r;
    }
    r.sourceKey = source;
    const int d = wallOfKey(source);
    // Continue by the kind of the pair.
    bool done = false;
    if (a >= 0 && d >= 0) done = wallFromWall(room, a, d, p, q, target->second, r);
    else if (a >= 0 && source == floorKey()) done = wallFromFloor(room, a, p, q, target->second, r);
    else if (targetFloor && d >= 0) done = floorFromWall(room, d, p, q, target->second, r);
    else fail(r, "эти грани не граничат — швы не согласовать");
    r.ok = done;
    return r;
}

std::map<std::string, SurfaceFinish> alignWallJoints(const Room& room, const Catalog& catalog,
                                                     const std::string& sourceKey,
                                                     std::vector<std::string>& warnings)
{
    std::map<std::string, SurfaceFinish> result;
    const int b = wallOfKey(sourceKey);
    const int n = wallCount(room);
    LayoutParams p;
    if (b < 0 || b >= n || !faceLayout(room, catalog, sourceKey, p)) return result;
    Room copy = room;
    for (int e = 1; e < n; ++e) {
        const int g = (b + e) % n;
        // Unfold past every wall, tiled or not, so the strip stays continuous.
        p.origin.x += lengthOfWall(copy, g);
        const std::string key = wallKey(g);
        LayoutParams q;
        if (!hasFinish(copy, key) || !faceLayout(copy, catalog, key, q)) continue;
        const LayoutParams cont = continuedParams(q, p, p.origin);
        SurfaceFinish t = continuedFinish(copy.finishes[key], p, jointReference(cont));
        if (std::abs(pitchAlongFace(cont) - pitchAlongFace(p)) > 0.5)
            warnings.push_back(trArgs("Стена %1: формат плитки другой — швы совпадут только у угла", g + 1));
        copy.finishes[key] = t;
        result[key] = std::move(t);
    }
    return result;
}

}  // namespace qor::model
