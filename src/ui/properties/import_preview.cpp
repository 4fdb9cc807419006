// The import page's picture of the model as it will stand: an orthographic three-quarter view from
// the front right and above, faces shaded and drawn back to front, the footprint, the front arrow
// and the insertion ring; drawn at once for a small model, on a worker for a large one.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <memory>
#include <numeric>

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>

#include "ui/kit/theme.h"
#include "ui/properties/import_draft.h"
#include "ui/properties/triangle_fill.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

using geom::Vec3;

// From this many triangles on the faces are drawn without outlines.
constexpr std::size_t kOutlineLimit = 4000;
// Up to this many triangles the page's picture is drawn at once (within half a frame, with the
// outlines of a model of up to 4,000 drawn too); a larger model's is drawn on a worker.
constexpr std::int64_t kDrawnAtOnce = 2000;

using geom::cross;
using geom::dot;

QPen linePen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(color, width, style, Qt::SquareCap, Qt::BevelJoin);
}

}  // namespace

// A stable radix sort of the depths' bits, arranged so that unsigned order is the reverse of the
// numbers' order, eleven bits a pass: a few linear passes where a comparison sort of the many faces
// of a large model took a frame's tenth, and an order that does not depend on the library's sort.
std::vector<std::uint32_t> farthestFirst(const std::vector<double>& depths)
{
    const std::size_t n = depths.size();
    std::vector<std::uint64_t> keys(n), keysMoved(n);
    std::vector<std::uint32_t> order(n), orderMoved(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto bits = std::bit_cast<std::uint64_t>(depths[i] + 0.0);  // −0 becomes +0
        const std::uint64_t ascending = bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
        keys[i] = ~ascending;
        order[i] = static_cast<std::uint32_t>(i);
    }
    constexpr int kBits = 11;
    constexpr std::uint64_t kMask = (1U << kBits) - 1;
    for (int shift = 0; shift < 64 && n > 1; shift += kBits) {
        std::vector<std::uint32_t> start(kMask + 2, 0);
        for (const std::uint64_t key : keys) ++start[((key >> shift) & kMask) + 1];
        // A digit that all keys share moves nothing.
        if (start[((keys[0] >> shift) & kMask) + 1] == n) continue;
        for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t at = start[(keys[i] >> shift) & kMask]++;
            keysMoved[at] = keys[i];
            orderMoved[at] = order[i];
        }
        keys.swap(keysMoved);
        order.swap(orderMoved);
    }
    return order;
}

QPixmap renderImportPreview(const std::vector<scene::ImportedTriangle>& triangles, int width, int height, double ratio)
{
    const Theme& theme = Theme::instance();
    return QPixmap::fromImage(importPreviewImage(triangles, width, height, ratio, theme.palette(), theme.font(12, 400)));
}

void showImportPreview(QLabel* label, const std::shared_ptr<const Inspector::ImportDraft>& draft, double ratio)
{
    if (draft->model.triangleCount() <= kDrawnAtOnce) {
        label->setPixmap(renderImportPreview(scene::importedTriangles(draft->model, draft->transform), 300, 210, ratio));
        return;
    }
    label->setPixmap(renderImportPreview({}, 300, 210, ratio));
    // The worker reads the draft's model, which stays as read while the draft lives, and copies of
    // everything the page may change meanwhile.
    const Theme& theme = Theme::instance();
    const std::uint64_t asked = ++*draft->previewAsked;
    QThreadPool::globalInstance()->start([draft, asked, transform = draft->transform, ratio, palette = theme.palette(),
                                          font = theme.font(12, 400), target = QPointer<QLabel>(label)] {
        if (*draft->previewAsked != asked) return;
        QImage image = importPreviewImage(scene::importedTriangles(draft->model, transform), 300, 210, ratio, palette, font);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, image = std::move(image)] {
                if (target) target->setPixmap(QPixmap::fromImage(image));
            },
            Qt::QueuedConnection);
    });
}

QImage importPreviewImage(const std::vector<scene::ImportedTriangle>& triangles, int width, int height, double ratio,
                          const Theme::Palette& palette, const QFont& font)
{
    // An image, whose pixels the face fill writes itself.
    QImage image(int(width * ratio), int(height * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette.raised);
    if (triangles.empty()) return image;

    // View axes and the screen bounds of the model, the arrow's tip and the insertion point.
    const Vec3 v = geom::normalise({-0.55, 0.8, -0.45});
    const Vec3 r = geom::normalise(cross(v, Vec3{0, 0, 1}));
    const Vec3 u = cross(r, v);
    double a = 1e300, b = -1e300, front = 1e300, left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    auto extend = [&](Vec3 p) {
        left = std::min(left, dot(p, r));
        right = std::max(right, dot(p, r));
        top = std::min(top, -dot(p, u));
        bottom = std::max(bottom, -dot(p, u));
    };
    for (const scene::ImportedTriangle& t : triangles)
        for (const Vec3& p : t.points) {
            a = std::min(a, p.x);
            b = std::max(b, p.x);
            front = std::min(front, p.y);
            extend(p);
        }
    const Vec3 arrowFrom{0, front, 0};
    const Vec3 tip{0, front - std::max(0.35 * (b - a), 150.0), 0};
    extend(tip);
    extend(Vec3{0, 0, 0});

    // Scale to leave 12 px on every side, the middle of the bounds at the middle of the picture.
    const double k = std::min((height - 24) / std::max(bottom - top, 1e-9), (width - 24) / std::max(right - left, 1e-9));
    auto at = [&](Vec3 p) {
        return QPointF(width / 2.0 - k * (left + right) / 2 + k * dot(p, r), height / 2.0 - k * (top + bottom) / 2 - k * dot(p, u));
    };
    auto painter = std::make_unique<QPainter>(&image);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(linePen(palette.muted, 1, Qt::DashLine));
    const QPointF footprint[] = {at(Vec3{a, front, 0}), at(Vec3{b, front, 0}), at(Vec3{b, 0, 0}), at(Vec3{a, 0, 0})};
    for (int i = 0; i < 4; ++i) painter->drawLine(footprint[i], footprint[(i + 1) % 4]);

    // Faces farthest first, lit alike on both sides.
    std::vector<double> depths(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const auto& p = triangles[i].points;
        depths[i] = dot((p[0] + p[1] + p[2]) * (1.0 / 3), v);
    }
    const std::vector<std::uint32_t> order = farthestFirst(depths);
    const Vec3 light = geom::normalise({0.4, -0.6, 0.7});
    const bool outlines = triangles.size() < kOutlineLimit;
    auto fillOf = [&](const std::array<Vec3, 3>& p) {
        const double h = std::abs(dot(geom::normalise(cross(p[1] - p[0], p[2] - p[0])), light)) * 0.5 + 0.45;
        return QColor::fromRgbF(float(0.86 * h), float(0.87 * h), float(0.88 * h), 1.0F);
    };
    if (outlines) {
        for (const std::uint32_t i : order) {
            const auto& p = triangles[i].points;
            const QColor fill = fillOf(p);
            const QPointF corners[] = {at(p[0]), at(p[1]), at(p[2])};
            painter->setPen(linePen(fill.darker(112), 0.4));
            painter->setBrush(fill);
            painter->drawConvexPolygon(corners, 3);  // a triangle is convex: the faster fill
        }
    } else {
        // Without outlines the faces go straight into the pixels, in device pixels, as the painter
        // would fill them: its cost per call is what many small faces spend their time on.
        // The faces are first gathered in drawing order with their corners and colours, in a short
        // loop whose reads of the scattered triangles overlap, then filled one after another.
        painter.reset();
        struct Face {
            QPointF a, b, c;
            QRgb color;
        };
        std::vector<Face> faces(order.size());
        constexpr std::size_t kAhead = 16;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k + kAhead < order.size()) __builtin_prefetch(&triangles[order[k + kAhead]]);
            const auto& p = triangles[order[k]].points;
            faces[k] = {at(p[0]) * ratio, at(p[1]) * ratio, at(p[2]) * ratio, fillOf(p).rgb()};
        }
        TriangleFill fill(image);
        for (const Face& f : faces) fill.fill(f.a, f.b, f.c, f.color);
        painter = std::make_unique<QPainter>(&image);
        painter->setRenderHint(QPainter::Antialiasing);
    }

    // The front arrow and the insertion ring with their labels.
    painter->setFont(font);
    const QPointF p0 = at(arrowFrom);
    const QPointF p1 = at(tip);
    painter->setPen(linePen(palette.accent, 2));
    painter->drawLine(p0, p1);
    const QPointF along = p1 - p0;
    const QPointF d = along / std::max(std::hypot(along.x(), along.y()), 1e-9);
    const QPointF e(-d.y(), d.x());
    const QPointF head[] = {p1 + 2 * d, p1 - 9 * d + 5 * e, p1 - 9 * d - 5 * e};
    painter->setBrush(palette.accent);
    painter->drawPolygon(head, 3);
    painter->drawText(p1 + QPointF(6, 4), trq("фронт"));
    const QPointF q = at(Vec3{0, 0, 0});
    painter->setPen(linePen(palette.danger, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(q, 5.0, 5.0);
    painter->drawText(q + QPointF(8, -6), trq("к стене"));
    painter.reset();
    return image;
}

}  // namespace qor::ui
