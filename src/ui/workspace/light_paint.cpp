#include "ui/workspace/light_paint.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <functional>
#include <initializer_list>
#include <map>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/light_fixtures.h"
#include "ui/kit/theme.h"
#include "ui/workspace/light_tool.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using model::LightKind;

constexpr double kDegree = M_PI / 180.0;

bool picks(const desktop::Selection& selection, const model::Light& light)
{
    return selection.kind == 11 && selection.itemId == light.id;
}

QPen symbolPen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// The dashed polyline of a strip along its path, with a handle on each stored point when selected.
void paintStripPath(QPainter& painter, const QTransform& view, const model::Light& light, const QColor& colour,
                    bool marked, bool handles)
{
    std::vector<geom::Vec2> points = light.path;
    if (light.closed && points.size() >= 3) points.push_back(points.front());
    QPen pen = symbolPen(colour, marked ? 5.0 : 4.0);
    pen.setDashPattern({2, 1});
    pen.setCapStyle(Qt::FlatCap);
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p = view.map(QPointF(points[i].x, points[i].y));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    if (!handles) return;
    painter.setPen(symbolPen(colour, 1.5));
    painter.setBrush(Theme::instance().palette().handleHalo);
    for (const geom::Vec2 q : light.path) {
        const QPointF p = view.map(QPointF(q.x, q.y));
        painter.drawRect(QRectF(p.x() - 4, p.y() - 4, 8, 8));
    }
}

// The radius of a lamp's symbol, screen pixels.
double lampRadius(const model::Light& light, double s) { return std::max(std::max(80.0, light.size) * 0.5 * s, 7.0); }

// The radius of a spot's beam circle on the floor, screen pixels.
double spotBeam(const model::Light& light, double roomHeight, double s)
{
    const double h = light.fromCeiling ? roomHeight - light.z : light.z;
    return std::tan(std::min(150.0, light.beam) * 0.5 * kDegree) * h * s;
}

// A body standing out of the wall: the quadrilateral from P − a·u to P + a·u, d deep along n, and
// `rays` short rays from its room side.
void paintWallBody(QPainter& painter, QPointF p, QPointF u, QPointF n, double a, double d, QColor fill, int rays,
                   double spread, double rayLength)
{
    const QPolygonF body({p - a * u, p + a * u, p + a * u + d * n, p - a * u + d * n});
    painter.setBrush(fill);
    painter.drawPolygon(body);
    painter.setBrush(Qt::NoBrush);
    for (int i = -(rays / 2); i <= rays / 2; ++i) {
        const QPointF from = p + (i * spread) * u + d * n;
        painter.drawLine(from, from + rayLength * n);
    }
}

// The dotted circle a spot's beam lights on the floor, when wider than 1.5 × the symbol.
void paintBeam(QPainter& painter, QPointF p, double s, const model::Light& light, double roomHeight,
               const QColor& colour)
{
    const double r = lampRadius(light, s), beam = spotBeam(light, roomHeight, s);
    if (light.kind != LightKind::Spot || beam <= 1.5 * r) return;
    const QPen main = painter.pen();
    const QBrush brush = painter.brush();
    painter.setPen(symbolPen(colour, 1.0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(p, beam, beam);
    painter.setPen(main);
    painter.setBrush(brush);
}

// x × a / 255 for the four bytes of x at once, rounded as the raster engine rounds.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// Premultiplied pixels of an image within `clip`, into which dots of one colour are blended. The
// dots fall on rows far from each other in memory: their pixels are fetched ahead in runs of dots,
// and blended, in order, when a run is full and at `flush`.
class DotPixels {
public:
    DotPixels(const QImage& image, const QRect& clip)
        : bits_(const_cast<uchar*>(image.constBits())), stride_(image.bytesPerLine()), clip_(clip)
    {
    }
    ~DotPixels() { flush(); }
    DotPixels(const DotPixels&) = delete;
    DotPixels& operator=(const DotPixels&) = delete;

    const QRect& clip() const { return clip_; }
    void setColour(QRgb premultiplied)
    {
        flush();
        colour_ = premultiplied;
    }
    // A dot whose middle lies at `at` across the run at row or column `along`: two pixels share it
    // by how near each one's middle is.
    void dot(double at, int along, bool acrossColumns)
    {
        const double from = at - 0.5;
        const double first = std::floor(from);
        const auto inner = static_cast<std::uint32_t>((from - first) * 255 + 0.5);
        const int i = static_cast<int>(first);
        if (acrossColumns) {
            add(i, along, 255 - inner);
            add(i + 1, along, inner);
        } else {
            add(along, i, 255 - inner);
            add(along, i + 1, inner);
        }
    }
    void flush()
    {
        for (int k = 0; k < count_; ++k) {
            // The colour at the coverage over the pixel, as the engine lays a solid colour.
            std::uint32_t& pixel = *pending_[k].pixel;
            const std::uint32_t c = byteMul(colour_, pending_[k].coverage);
            pixel = c + byteMul(pixel, 255 - (c >> 24));
        }
        count_ = 0;
    }

private:
    struct Pending {
        std::uint32_t* pixel;
        std::uint32_t coverage;
    };
    void add(int x, int y, std::uint32_t coverage)
    {
        if (coverage == 0 || x < clip_.left() || x > clip_.right() || y < clip_.top() || y > clip_.bottom()) return;
        auto* pixel = reinterpret_cast<std::uint32_t*>(bits_ + static_cast<qsizetype>(y) * stride_) + x;
        __builtin_prefetch(pixel, 1);
        pending_[count_++] = {pixel, coverage};
        if (count_ == kRun) flush();
    }

    static constexpr int kRun = 64;
    uchar* bits_;
    qsizetype stride_;
    QRect clip_;
    std::uint32_t colour_ = 0;
    int count_ = 0;
    std::array<Pending, kRun> pending_;
};

// A circle of radius r about c (device pixels) dotted as a one-pixel cosmetic dot line: a dot on
// every third pixel step of the run, which goes clockwise from three o'clock as the engine strokes
// an ellipse, along rows where the circle is steeper than 45° and along columns elsewhere. Only
// the steps whose dot may touch the clip are laid.
void dotCircle(DotPixels& out, QPointF c, double r)
{
    const QRect& clip = out.clip();
    const double cx = c.x(), cy = c.y();
    // Far beyond any screen the rows would not fit an int.
    constexpr double kFar = 1e8;
    if (!(r > 0) || r > kFar || std::abs(cx) > kFar || std::abs(cy) > kFar || cx + r + 2 < clip.left() ||
        cx - r - 2 > clip.right() + 1 || cy + r + 2 < clip.top() || cy - r - 2 > clip.bottom() + 1)
        return;
    const double h = r * M_SQRT1_2, r2 = r * r;
    // Rows and columns whose middles lie within h of the centre: [first, last].
    const auto span = [h](double centre, int& first, int& last) {
        first = static_cast<int>(std::ceil(centre - h - 0.5));
        last = static_cast<int>(std::ceil(centre + h - 0.5)) - 1;
    };
    int row0 = 0, row1 = 0, col0 = 0, col1 = 0;
    span(cy, row0, row1);
    span(cx, col0, col1);
    if (row1 < row0 || col1 < col0) return;
    const int mid = std::clamp(static_cast<int>(std::ceil(cy - 0.5)), row0, row1 + 1);
    const auto reach = [r2](double d) { return std::sqrt(std::max(0.0, r2 - d * d)); };
    struct Range {
        int low = 1, high = 0;
    };
    // The columns of the arc y = cy ± reach(x − cx) whose dots may touch the clip's rows: where
    // reach lies in [low, high], on either side of the centre, a pixel wider each way.
    const auto columns = [&](double low, double high, Range& right, Range& left) {
        low = std::max(low, 0.0);
        if (high < low || low > r) return;
        const double near = reach(high), far = reach(low);
        right = {static_cast<int>(std::ceil(cx - 0.5 + near)) - 1, static_cast<int>(std::floor(cx - 0.5 + far)) + 1};
        left = {static_cast<int>(std::ceil(cx - 0.5 - far)) - 1, static_cast<int>(std::floor(cx - 0.5 - near)) + 1};
        if (left.high >= right.low - 1) {
            right.low = left.low;
            left = {};
        }
    };
    Range belowRight, belowLeft, aboveRight, aboveLeft;
    columns(clip.top() - 1.5 - cy, clip.bottom() + 2.5 - cy, belowRight, belowLeft);
    columns(cy - clip.bottom() - 2.5, cy - clip.top() + 1.5, aboveRight, aboveLeft);
    // The sides' rows, unless the side lies wholly beside the clip.
    const Range rows{clip.top(), clip.bottom()};
    const Range none;
    const Range& rightRows = cx + h - 2 > clip.right() + 1 || cx + r + 2 < clip.left() ? none : rows;
    const Range& leftRows = cx - r - 2 > clip.right() + 1 || cx - h + 2 < clip.left() ? none : rows;
    // A stretch of the run from `from` to `to` by `dir`: its steps n = 0 … count − 1 come after
    // `step` steps of the run, and a dot lies on every step of the run that is a multiple of three.
    std::int64_t step = 0;
    const auto stretch = [&step, &clip](int from, int to, int dir, bool alongRows, std::initializer_list<Range> ranges,
                                        const auto& lay) {
        const int count = (to - from) * dir + 1;
        if (count <= 0) return;
        const int low = alongRows ? clip.top() : clip.left(), high = alongRows ? clip.bottom() : clip.right();
        for (const Range& range : ranges) {
            const int a = std::max(range.low, low), b = std::min(range.high, high);
            if (b < a) continue;
            const int n0 = std::max(0, dir > 0 ? a - from : from - b);
            const int n1 = std::min(count - 1, dir > 0 ? b - from : from - a);
            for (int n = n0 + static_cast<int>((3 - (step + n0) % 3) % 3); n <= n1; n += 3) lay(from + n * dir);
        }
        step += count;
    };
    // The right side going down, the bottom going left, the left side going up, the top going
    // right and the right side down to three o'clock.
    const auto right = [&](int j) { out.dot(cx + reach(j + 0.5 - cy), j, true); };
    stretch(mid, row1, 1, true, {rightRows}, right);
    stretch(col1, col0, -1, false, {belowRight, belowLeft},
            [&](int i) { out.dot(cy + reach(i + 0.5 - cx), i, false); });
    stretch(row1, row0, -1, true, {leftRows}, [&](int j) { out.dot(cx - reach(j + 0.5 - cy), j, true); });
    stretch(col0, col1, 1, false, {aboveLeft, aboveRight},
            [&](int i) { out.dot(cy - reach(i + 0.5 - cx), i, false); });
    stretch(row0, mid - 1, 1, true, {rightRows}, right);
}

// A lamp seen from above: the symbol of its kind around its point p, s screen pixels per mm; a
// spot's beam circle only when `beam`.
void paintLamp(QPainter& painter, QPointF p, double s, const model::Light& light, double roomHeight, const QColor& colour,
               bool beam)
{
    const double r = lampRadius(light, s);
    const double theta = light.rotation * kDegree;
    const QPointF u(std::sin(theta), std::cos(theta));
    const QPointF n(std::cos(theta), -std::sin(theta));
    switch (light.kind) {
    case LightKind::Spot: {
        if (beam) paintBeam(painter, p, s, light, roomHeight, colour);
        const double k = 0.7071 * r;
        painter.drawEllipse(p, r, r);
        painter.drawLine(p + QPointF(-k, -k), p + QPointF(k, k));
        painter.drawLine(p + QPointF(-k, k), p + QPointF(k, -k));
        break;
    }
    case LightKind::Surface:
        painter.drawEllipse(p, r, r);
        painter.setBrush(colour);
        painter.drawEllipse(p, 0.35 * r, 0.35 * r);
        break;
    case LightKind::Pendant:
        painter.drawEllipse(p, r, r);
        painter.drawEllipse(p, 0.55 * r, 0.55 * r);
        painter.drawLine(QPointF(p.x(), p.y() - 0.55 * r), QPointF(p.x(), p.y() + 0.55 * r));
        break;
    case LightKind::Strip: {
        const double w = std::max(std::max(20.0, light.size) * s, 4.0);
        const double d = std::max(16.0 * s, 3.0);
        paintWallBody(painter, p, u, n, w, d, colour, 3, 0.8 * w, 2.2 * d);
        break;
    }
    case LightKind::Mirror: {
        const double m = std::max(light.size * 0.5 * s, 8.0);
        const double d = std::max(40.0 * s, 3.0);
        QColor fill = colour;
        fill.setAlpha(90);
        paintWallBody(painter, p, u, n, m, d, fill, 5, m / 2.5, 1.2 * d);
        break;
    }
    case LightKind::Sconce: {
        QPainterPath path(p + r * u);
        path.arcTo(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r), std::atan2(-std::cos(theta), std::sin(theta)) / kDegree,
                   -180.0);
        path.closeSubpath();
        QColor fill = colour;
        fill.setAlpha(70);
        painter.setBrush(fill);
        painter.drawPath(path);
        break;
    }
    }
}

// How far the lamp's symbol without a beam circle reaches from its point, screen pixels, its pen
// included.
double lampReach(const model::Light& light, double s)
{
    double reach = lampRadius(light, s);
    switch (light.kind) {
    case LightKind::Strip:
        reach = std::hypot(std::max(std::max(20.0, light.size) * s, 4.0), 3.2 * std::max(16.0 * s, 3.0));
        break;
    case LightKind::Mirror:
        reach = std::hypot(std::max(light.size * 0.5 * s, 8.0), 2.2 * std::max(40.0 * s, 3.0));
        break;
    default: break;
    }
    return reach + 3.0;
}

// What a lamp's picture depends on: its look, the pixel ratio and where its point falls inside a
// device pixel, in quarters.
struct LampKey {
    int kind = 0;
    std::uint64_t size = 0, rotation = 0, scale = 0, ratio = 0;
    bool marked = false;
    QRgb colour = 0;
    int phaseX = 0, phaseY = 0;
    auto operator<=>(const LampKey&) const = default;
};

struct LampPicture {
    QImage image;
    int reach = 0;  ///< device pixels from the picture's corner to the pixel holding the point
};

constexpr double kLampPictureLimit = 64;  ///< device pixels of reach; larger lamps are drawn directly
constexpr qsizetype kLampPictureBytes = 16 << 20;

// The painter is in widget pixels without a transform; lamps of the same look are stroked once and
// copied, placed to a quarter of a device pixel, or on the nearest whole one when `whole`. A spot's
// beam circle, which grows with the zoom, is drawn directly beneath when `beam`.
bool paintLampPicture(QPainter& painter, QPointF p, double s, const model::Light& light, double roomHeight,
                      const QColor& colour, bool marked, bool beam, bool whole)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double reach = lampReach(light, s) * ratio;
    if (reach > kLampPictureLimit || !std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
    if (beam) paintBeam(painter, p, s, light, roomHeight, colour);
    const QPointF device = p * ratio;
    const double half = whole ? 0.5 : 0.0;
    const double cx = std::floor(device.x() + half), cy = std::floor(device.y() + half);
    const int qx = whole ? 0 : static_cast<int>(std::round((device.x() - cx) * 4));
    const int qy = whole ? 0 : static_cast<int>(std::round((device.y() - cy) * 4));
    // Round lamps look the same at any rotation.
    const bool turns = light.kind != LightKind::Spot && light.kind != LightKind::Surface && light.kind != LightKind::Pendant;
    const LampKey key{static_cast<int>(light.kind), std::bit_cast<std::uint64_t>(light.size),
                      std::bit_cast<std::uint64_t>(turns ? light.rotation : 0.0), std::bit_cast<std::uint64_t>(s),
                      std::bit_cast<std::uint64_t>(ratio), marked, colour.rgba(), qx, qy};
    // Painting runs on the GUI thread only.
    static std::map<LampKey, LampPicture> pictures;
    static qsizetype bytes = 0;
    auto it = pictures.find(key);
    if (it == pictures.end()) {
        if (bytes > kLampPictureBytes) {
            pictures.clear();
            bytes = 0;
        }
        LampPicture picture;
        picture.reach = static_cast<int>(std::ceil(reach));
        const int side = 2 * picture.reach + 2;
        picture.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.image.setDevicePixelRatio(ratio);
        picture.image.fill(Qt::transparent);
        QPainter q(&picture.image);
        q.setRenderHints(painter.renderHints());
        q.setPen(symbolPen(colour, marked ? 2.2 : 1.6));
        q.setBrush(Qt::NoBrush);
        const QPointF centre((picture.reach + qx / 4.0) / ratio, (picture.reach + qy / 4.0) / ratio);
        paintLamp(q, centre, s, light, roomHeight, colour, false);
        q.end();
        bytes += picture.image.sizeInBytes();
        it = pictures.emplace(key, std::move(picture)).first;
    }
    painter.drawImage(QPointF((cx - it->second.reach) / ratio, (cy - it->second.reach) / ratio), it->second.image);
    return true;
}

void drawLightSymbol(QPainter& painter, const QTransform& view, const model::Light& light, double roomHeight,
                     bool selected, bool hovered, bool ghost, bool beam)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const QColor colour = selected ? palette.brand : palette.objectLine;
    const bool marked = selected || hovered;
    painter.setPen(symbolPen(colour, marked ? 2.2 : 1.6));
    painter.setBrush(Qt::NoBrush);
    if (ghost) painter.setOpacity(0.55);
    if (light.kind == LightKind::Strip && !light.vertical)
        paintStripPath(painter, view, light, colour, marked, selected && !ghost);
    else
        paintLamp(painter, view.map(QPointF(light.x, light.y)), std::hypot(view.m11(), view.m12()), light, roomHeight,
                  colour, beam);
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(1.0);
}

}  // namespace

void paintLightSymbol(QPainter& painter, const QTransform& view, const model::Light& light, double roomHeight,
                      bool selected, bool hovered, bool ghost)
{
    drawLightSymbol(painter, view, light, roomHeight, selected, hovered, ghost, true);
}

void paintRoomLights(QPainter& painter, const model::Room& room, const QTransform& view,
                     const desktop::Selection& selection, const desktop::Selection& hover, bool beams, bool settling)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const double s = std::hypot(view.m11(), view.m12());
    painter.save();
    painter.resetTransform();
    for (const model::Light& light : room.lights) {
        const bool selected = picks(selection, light), hovered = picks(hover, light);
        const bool lamp = light.kind != LightKind::Strip || light.vertical;
        if (!lamp || !paintLampPicture(painter, view.map(QPointF(light.x, light.y)), s, light, room.height,
                                       selected ? palette.brand : palette.objectLine, selected || hovered, beams,
                                       settling))
            drawLightSymbol(painter, view, light, room.height, selected, hovered, false, beams);
    }
    painter.restore();
}

void paintRoomBeams(QPainter& painter, const model::Room& room, const QTransform& view,
                    const desktop::Selection& selection, const QRectF* within)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const double s = std::hypot(view.m11(), view.m12());
    painter.save();
    painter.resetTransform();
    for (const model::Light& light : room.lights) {
        if (light.kind != LightKind::Spot) continue;
        const QPointF p = view.map(QPointF(light.x, light.y));
        if (within) {
            // The circle with its pen's pixel on either side.
            const double reach = spotBeam(light, room.height, s) + 2;
            if (!within->intersects(QRectF(p.x() - reach, p.y() - reach, 2 * reach, 2 * reach))) continue;
        }
        paintBeam(painter, p, s, light, room.height, picks(selection, light) ? palette.brand : palette.objectLine);
    }
    painter.restore();
}

bool canDotBeams(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32;
}

void dotRoomBeams(QImage& image, QPoint origin, double ratio, const QRect& clip, const model::Room& room,
                  const QTransform& view, const desktop::Selection& selection)
{
    const QRect pixels = clip.intersected(image.rect());
    if (!canDotBeams(image) || pixels.isEmpty()) return;
    const Theme::Palette& palette = Theme::instance().palette();
    const double s = std::hypot(view.m11(), view.m12());
    // The image's rows, shared: a painter may be open on it.
    DotPixels out(image, pixels);
    for (const model::Light& light : room.lights) {
        if (light.kind != LightKind::Spot) continue;
        const double beam = spotBeam(light, room.height, s);
        if (beam <= 1.5 * lampRadius(light, s)) continue;
        const QPointF p = view.map(QPointF(light.x, light.y));
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(beam)) continue;
        out.setColour(qPremultiply((picks(selection, light) ? palette.brand : palette.objectLine).rgba()));
        dotCircle(out, QPointF(origin.x() + p.x() * ratio, origin.y() + p.y() * ratio), beam * ratio);
    }
}

std::uint64_t beamSelectionKey(const desktop::Selection& selection)
{
    return selection.kind == 11 ? std::hash<std::string>{}(selection.roomId + '\n' + selection.itemId) | 1 : 0;
}

void paintLightToolPreview(QPainter& painter, const Workspace& workspace, const model::Room* room,
                           const QTransform& view, const LightDraft& draft)
{
    if (!room) return;
    const model::LightPreset& preset = workspace.currentLightPreset();
    const LightToolMode mode = lightToolMode(preset, workspace.toolSettings.stripMount);
    painter.save();
    painter.resetTransform();
    model::Light light = preset.light;
    if (mode == LightToolMode::StripPolyline) {
        light.path = draft.points;
        if (draft.hasHover) light.path.push_back(draft.hover);
        if (light.path.size() >= 2) paintLightSymbol(painter, view, light, room->height, false, false, true);
        painter.setPen(symbolPen(Theme::instance().palette().objectLine, 1.5));
        painter.setBrush(Qt::NoBrush);
        for (const geom::Vec2 q : draft.points) painter.drawEllipse(view.map(QPointF(q.x, q.y)), 3.5, 3.5);
    } else if (draft.hasHover) {
        geom::Vec2 at = draft.hover;
        light.rotation = 0.0;
        light.vertical = mode == LightToolMode::VerticalStrip;
        if (light.vertical || light.kind == LightKind::Mirror || light.kind == LightKind::Sconce)
            snapToWall(*room, draft.hover, workspace.session.catalog, at, light.rotation, nullptr);
        light.x = at.x;
        light.y = at.y;
        paintLightSymbol(painter, view, light, room->height, false, false, true);
    }
    painter.restore();
}

desktop::Selection hitLight(const model::Room& room, geom::Vec2 point, double tolerance)
{
    for (const model::Light& light : room.lights) {
        bool hit = false;
        if (light.kind == LightKind::Strip && !light.vertical) {
            const std::vector<geom::Vec2>& path = light.path;
            for (std::size_t i = 1; i < path.size() && !hit; ++i)
                hit = geom::segmentDistance(point, path[i - 1], path[i]) <= tolerance + 10.0;
            if (!hit && light.closed && path.size() >= 3)
                hit = geom::segmentDistance(point, path.back(), path.front()) <= tolerance + 10.0;
        } else {
            const double c = light.size * 0.5;
            hit = geom::length(point - geom::Vec2{light.x, light.y}) <= std::max(60.0, c) + tolerance;
            if (!hit && light.kind == LightKind::Mirror) {
                const double t = light.rotation * kDegree;
                const geom::Vec2 a{light.x - c * std::sin(t), light.y + c * std::cos(t)};
                const geom::Vec2 b{light.x + c * std::sin(t), light.y - c * std::cos(t)};
                hit = geom::segmentDistance(point, a, b) <= tolerance + 40.0;
            }
        }
        if (hit) return {11, room.id, {}, light.id, -1};
    }
    return {};
}

}  // namespace qor::ui
