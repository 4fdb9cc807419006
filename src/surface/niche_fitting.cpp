#include "surface/niche_fitting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "base/ids.h"
#include "base/translation.h"
#include "estimate/quantity_text.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "surface/niche_faces.h"
#include "surface/room_surfaces.h"

namespace qor::model {
namespace {

/// Joint positions counted by their position rounded to 0.05 mm (position × 20).
using JointSet = std::map<std::int64_t, int>;

void countJoint(JointSet& set, double position) { ++set[std::llround(position * 20.0)]; }

/// The joint within `radius` of v that most tiles share, the nearer on a tie and the lower of
/// equally near ones; v itself when none is that close.
double snapToJoint(const JointSet& set, double v, double radius)
{
    double best = -1.0;
    double snapped = v;
    for (const auto& [key, count] : set) {
        const double c = static_cast<double>(key) / 20.0;
        const double e = std::abs(c - v);
        if (e > radius) continue;
        const double score = count * 1000.0 - e;
        if (score > best) {
            best = score;
            snapped = c;
        }
    }
    return snapped;
}

std::string hostText(const Niche& niche, const char* onWall, const char* onSide)
{
    return tr(niche.solid.empty() ? onWall : onSide);
}

}  // namespace

NicheFit fitNicheToSeams(const Room& room, const Catalog& catalog, const Niche& niche)
{
    NicheFit fit;
    fit.niche = niche;

    // The face the niche is cut into, as laid.
    const FaceFrame frame = nicheHostFrame(room, niche);
    const std::vector<ResolvedSurface> faces = resolvedSurfacesOf(room, catalog);
    const ResolvedSurface* host = nullptr;
    for (const ResolvedSurface& face : faces)
        if (face.surface.key == frame.key) host = &face;
    if (!frame.valid || !host) {
        fit.error = hostText(niche, "На стене нет плитки — подгонять нишу не к чему. Сначала выложите стену",
                             "На грани короба нет плитки — подгонять нишу не к чему. Сначала выложите её");
        return fit;
    }

    // Joints along both edges of every whole tile; heights measured from the floor like the niche's y.
    const double joint = host->params.joint;
    JointSet vertical;
    JointSet horizontal;
    for (const layout::LaidTile& tile : host->layout.main.pieces) {
        if (!tile.whole) continue;
        const geom::Box box = geom::bounds(tile.outline);
        countJoint(vertical, box.minX - joint / 2);
        countJoint(vertical, box.maxX + joint / 2);
        countJoint(horizontal, box.minY - joint / 2 + frame.bottom);
        countJoint(horizontal, box.maxY + joint / 2 + frame.bottom);
    }
    if (vertical.empty()) {
        fit.error = tr("На стене нет целых плиток — швов для подгонки нет");
        return fit;
    }

    // Snap the four edges; a joint within half the smaller tile side is close enough.
    const double radius = std::min(host->params.tileL, host->params.tileW) / 2;
    const double left = snapToJoint(vertical, niche.x, radius);
    const double right = snapToJoint(vertical, niche.x + niche.w, radius);
    const double lower = snapToJoint(horizontal, niche.y, radius);
    const double upper = snapToJoint(horizontal, niche.y + niche.h, radius);
    if (right - left < 50 || upper - lower < 50) {
        fit.error = tr("После подгонки ниша получилась бы уже 50 мм — задайте размер больше");
        return fit;
    }

    fit.niche.x = left;
    fit.niche.y = lower;
    fit.niche.w = right - left;
    fit.niche.h = upper - lower;
    fit.dx = fit.niche.x - niche.x;
    fit.dy = fit.niche.y - niche.y;
    fit.dw = fit.niche.w - niche.w;
    fit.dh = fit.niche.h - niche.h;
    fit.changed = std::max({std::abs(fit.dx), std::abs(fit.dy), std::abs(fit.dw), std::abs(fit.dh)}) >= 0.5;
    fit.ok = true;
    return fit;
}

NicheRow nicheRow(const Room& room, const Niche& templateNiche, int count, double step)
{
    NicheRow row;
    const FaceFrame frame = nicheHostFrame(room, templateNiche);
    const double hostWidth = frame.valid ? frame.width : 0.0;
    if (count <= 0) {
        row.error = tr("В ряду должна быть хотя бы одна ниша");
        return row;
    }
    // Neighbours keep at least 10 mm between them; a single niche is never compared with the step.
    if (count >= 2 && step < templateNiche.w + 10) {
        row.error = trArgs("Шаг %1 мм меньше ширины ниши %2 мм — ниши налезут друг на друга", formatFixed(step, 0),
                           formatFixed(templateNiche.w, 0));
        return row;
    }
    for (int i = 0; i < count; ++i) {
        Niche niche = templateNiche;
        niche.x = templateNiche.x + i * step;
        if (niche.x + niche.w > hostWidth + 0.5) {
            row.error = trArgs("В ряду помещается %1 из %2 ниш — %3%4 мм", i, count,
                               hostText(templateNiche, "стена ", "грань "), formatFixed(hostWidth, 0));
            return row;
        }
        if (i > 0) {
            niche.id = newId();
            niche.name = trArgs("Ниша %1", i + 1);
        }
        row.niches.push_back(std::move(niche));
    }
    return row;
}

std::vector<Light> nicheLights(const Room& room)
{
    std::vector<Light> lights;
    for (const Niche& niche : room.niches) {
        if (!niche.led || niche.w <= 0 || niche.h <= 0 || niche.depth <= 0) continue;
        const FaceFrame frame = nicheHostFrame(room, niche);
        if (!frame.valid) continue;
        // The strip runs inside the niche, 20 mm behind the face plane or in the middle of a
        // shallower niche, 22 mm below its top.
        const double d = std::min(niche.depth / 2, 20.0);
        const geom::Vec2 back = frame.origin - frame.normal * d;
        Light light;
        light.id = "niche:" + niche.id + ":led";
        light.name = trArgs("Подсветка: %1", niche.name.empty() ? tr("ниша") : niche.name);
        light.kind = LightKind::Strip;
        light.fromCeiling = false;
        light.z = niche.y + niche.h - 22;
        light.lumens = niche.lumens;
        light.kelvin = niche.kelvin;
        light.beam = 120;
        light.size = 10;
        light.path = {back + frame.axis * niche.x, back + frame.axis * (niche.x + niche.w)};
        lights.push_back(std::move(light));
    }
    return lights;
}

}  // namespace qor::model
