// The quick thumbnail: the object's triangles seen from the studio camera, drawn back to front as
// flat polygons lit by one light from above the camera, on a transparent ground.
#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include "desktop/present/asset_studio.h"
#include "scene/build/colour.h"
#include "ui/thumbs/asset_thumbs.h"

namespace qor::ui {
namespace {

geom::Vec3 vec(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }

struct Flat {
    QPolygonF polygon;
    double depth = 0;
    QColor color;
};

QColor shade(const desktop::PreviewTriangle& t, geom::Vec3 light)
{
    // A face turned away from the light keeps a third of its colour; metals a little more contrast.
    const double lit = std::abs(geom::dot(vec(t.normal), light));
    const double k = 0.35 + (0.65 + 0.1 * t.metallic) * lit;
    auto channel = [k](float c) { return static_cast<int>(std::lround(255 * scene::linearToSrgb(static_cast<float>(c * k)))); };
    return QColor(channel(t.color[0]), channel(t.color[1]), channel(t.color[2]));
}

}  // namespace

QImage quickAssetThumbnail(const std::vector<desktop::PreviewTriangle>& triangles, int pixels)
{
    if (triangles.empty() || pixels <= 0) return {};
    desktop::AssetStudio studio;
    studio.points.reserve(3 * triangles.size());
    for (const desktop::PreviewTriangle& t : triangles)
        for (const auto& p : {t.p0, t.p1, t.p2}) studio.points.push_back(p);
    const auto [lo, hi] = desktop::pointBounds(studio.points);
    studio.fitCamera(lo, hi);
    const auto [fwd, right, up] = desktop::lookAtBasis(studio.eye, studio.target);
    const double t = std::tan(studio.fovDeg * M_PI / 360);
    const geom::Vec3 light = geom::normalise(up * 0.6 - fwd + right * 0.3);
    auto project = [&, fwd = fwd, right = right, up = up](const std::array<float, 3>& p, double& depth) {
        const geom::Vec3 r = vec(p) - studio.eye;
        depth = std::max(0.001, geom::dot(r, fwd));
        const double x = geom::dot(r, right) / (depth * t);
        const double y = geom::dot(r, up) / (depth * t);
        return QPointF((x + 1) * pixels / 2, (1 - y) * pixels / 2);
    };
    std::vector<Flat> flats;
    flats.reserve(triangles.size());
    for (const desktop::PreviewTriangle& tri : triangles) {
        Flat f;
        double d0 = 0, d1 = 0, d2 = 0;
        f.polygon << project(tri.p0, d0) << project(tri.p1, d1) << project(tri.p2, d2);
        f.depth = (d0 + d1 + d2) / 3;
        f.color = shade(tri, light);
        flats.push_back(std::move(f));
    }
    std::sort(flats.begin(), flats.end(), [](const Flat& a, const Flat& b) { return a.depth > b.depth; });
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Flat& f : flats) {
        // A hairline in the fill colour closes the antialiasing seams between neighbours.
        p.setPen(QPen(f.color, 0.6));
        p.setBrush(f.color);
        p.drawPolygon(f.polygon);
    }
    return image;
}

}  // namespace qor::ui
