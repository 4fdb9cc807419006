/*
 * Turns plain values into what the property panel shows or sends: labels, JSON arguments, extra
 * finish regions and scroll positions. Results depend on the arguments, apart from fresh region
 * ids and the remembered sections, which share one in-process hash in front of QSettings; that
 * hash has no lock, so its callers belong on one thread. Border and carpet finishes take the same
 * path: the tile is narrowed to a band, the layout code splits the face outline into parts, and
 * the parts are appended as regions to a copy of the finish. Positions that match nothing come
 * back as negative values, which callers must test before using them as an index.
 */
#include "ui/properties/panel_logic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <QHash>
#include <QStringList>
#include <QSettings>

#include "base/ids.h"
#include "cmd/api/diff_report.h"
#include "cmd/api/project_diff.h"
#include "base/number_format.h"
#include "desktop/interact/plan_drawing.h"
#include "desktop/present/grouped_number.h"
#include "geom/polygon.h"
#include "layout/regions.h"
#include "room/plan_walls.h"
#include "surface/shower_geometry.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/tr_qt.h"

namespace qor::ui::detail {
namespace {

// The index of the first ". ", ": " or "; " in the text; -1 when there is none.
int sentenceEnd(const QString& text)
{
    // A mark counts only with a space after it, so "1.5 mm" is not cut at its point and a mark
    // ending the text is not found.
    for (int i = 0; i + 1 < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == u'.' || c == u':' || c == u';') && text[i + 1] == u' ') return i;
    }
    return -1;
}

// Picks the types whose typed text collectFormArgs tries as JSON; Integer and Number have branches
// of their own before it is asked.
bool parsesAsJson(cmd::api::ParamType type)
{
    using cmd::api::ParamType;
    switch (type) {
    case ParamType::Point:
    case ParamType::Polygon:
    case ParamType::Object:
    case ParamType::StringList:
    case ParamType::NumberList: return true;
    default: return false;
    }
}

// The process-wide memory cache in front of the settings.
QHash<QString, QString>& openSections()
{
    // Built at the first call and handed out by reference, so the functions below change this one
    // hash.
    static QHash<QString, QString> cache;
    return cache;
}

// The parameters of a band: straight, unturned, one row of the tile's smaller side (at most 100 mm).
layout::LayoutParams bandParams(const layout::LayoutParams& params)
{
    layout::LayoutParams band = params;
    band.patternId = "straight";
    band.angle = 0;
    // A 600 × 300 tile gives a band 100 wide, an 80 × 200 tile one of 80. The length tileL stays
    // as it was.
    band.tileW = std::min({params.tileL, params.tileW, 100.0});
    return band;
}

// Appends a region per part whose outer contour encloses area, named by `name` of its number.
void appendParts(model::SurfaceFinish& finish, const std::vector<layout::RegionSpec>& parts,
                 const std::function<QString(const layout::RegionSpec&, int)>& name)
{
    int number = 0;
    for (const layout::RegionSpec& part : parts) {
        // A part whose inward contours crossed over encloses nothing: left out like an empty one.
        if (part.area.empty() || geom::signedArea(part.area.front().outer) <= 0) continue;
        model::Region region;
        region.id = model::newId();
        // The number grows only for parts that are kept, so skipping an empty part leaves no gap
        // in the names.
        region.name = name(part, ++number).toStdString();
        region.polygon = part.area.front().outer;
        if (!finish.skuSlots.empty()) region.skuSlots = {finish.skuSlots.front()};
        region.params = part.params;
        region.priority = part.priority;
        region.autoStart = false;
        finish.regions.push_back(std::move(region));
    }
}

}  // namespace

QString rememberedSection(const QString& key)
{
    auto& cache = openSections();
    auto it = cache.find(key);
    // A key missing from the settings is cached as an empty string too, so it is not looked up
    // again.
    if (it == cache.end()) it = cache.insert(key, QSettings().value(key).toString());
    return *it;
}

void rememberSection(const QString& key, const QString& title)
{
    // The comparison loads the stored title first if need be, so an unchanged title costs no
    // write.
    if (rememberedSection(key) == title) return;
    openSections()[key] = title;
    QSettings().setValue(key, title);
}

// Empties the memory alone; the next lookup of a key reads the settings again.
void resetRememberedSections() { openSections().clear(); }

std::optional<QString> foldedHint(const QString& text, const QString& role)
{
    if (text.size() <= 84 || (role != u"hint" && role != u"muted")) return std::nullopt;
    const int end = sentenceEnd(text);
    // The index of the mark is also the length of the text before it: 42 characters still pass, 43
    // do not.
    if (end < 0 || end > 42) return trq("Подсказка по управлению");
    return text.left(end);
}

int errorTarget(const std::vector<QString>& names, bool callerLive, const QString& callerName, const QString& arg)
{
    // An empty argument must not be searched for, as it would match the empty names that stand for
    // fields already gone.
    if (!arg.isEmpty()) {
        if (callerLive && callerName == arg) return kCallerField;
        // Runs from the end, so of two fields with the same name the later one gets the message.
        for (int i = int(names.size()) - 1; i >= 0; --i)
            if (names[i] == arg) return i;
    }
    return callerLive ? kCallerField : kStatusMessage;
}

int focusTarget(const std::vector<QString>& names, const QString& name, int ordinal)
{
    if (name.isEmpty()) return -1;
    int seen = 0, last = -1;
    for (int i = 0; i < int(names.size()); ++i) {
        if (names[i] != name) continue;
        // The ordinal counts from 0. With two fields of the name, ordinal 1 gives the second, and
        // ordinal 5 falls through to the second as well.
        if (seen++ == ordinal) return i;
        last = i;
    }
    return last;
}

nlohmann::json collectFormArgs(const std::vector<FormInput>& inputs)
{
    nlohmann::json args = nlohmann::json::object();
    for (const FormInput& in : inputs) {
        const std::string key = in.name.toStdString();
        if (in.kind == FormInput::Kind::Check) {
            // An unknown state without it (no default to compare with) differs from every box.
            if (in.checked != in.defaultChecked || in.required) args[key] = in.checked;
            continue;
        }
        const QString text = in.text.trimmed();
        // Blank text is left out even for a required input; the collector itself reports nothing.
        if (text.isEmpty()) continue;
        const std::string utf8 = text.toStdString();
        // A count or a number reads as every such field of the panel reads it ("12 000", "1,5", no
        // exponent); what it does not read goes as typed, for the tool to refuse.
        if (in.kind == FormInput::Kind::Value && in.type == cmd::api::ParamType::Integer) {
            const nlohmann::json count = countArg(text);
            args[key] = count.is_null() ? nlohmann::json(utf8) : count;
        } else if (in.kind == FormInput::Kind::Value && in.type == cmd::api::ParamType::Number) {
            const std::optional<double> number = plainNumberOf(text);
            args[key] = number ? nlohmann::json(*number) : nlohmann::json(utf8);
        } else if (in.kind == FormInput::Kind::Value && parsesAsJson(in.type)) {
            // Parsing runs without exceptions and without accepting comments: unfinished text such
            // as "[1, 2" comes back discarded and is sent as the typed string.
            nlohmann::json parsed = nlohmann::json::parse(utf8, nullptr, false, false);
            args[key] = parsed.is_discarded() ? nlohmann::json(utf8) : std::move(parsed);
        } else {
            // Combo values end here whatever their type, so a combo of type Integer still sends a
            // string.
            args[key] = utf8;
        }
    }
    return args;
}

QString previewText(const cmd::api::ProjectDiff& diff)
{
    QString text = QString::fromStdString(cmd::api::describeDiff(diff));
    for (const cmd::api::EntityChange& e : diff.entities) {
        // Ids have to go before the lines are compared, since two otherwise equal lines would
        // differ by them. The line break in the pattern limits the match to an id that ends its
        // line.
        text.replace(QString::fromStdString(" [" + e.id + "]\n"), QStringLiteral("\n"));
        if (e.kind != "annotation" || e.name.empty()) continue;
        const QString kind = QString::fromStdString(cmd::api::entityKindText(e.kind));
        const QString name = QString::fromStdString(e.name);
        text.replace(kind + QStringLiteral(" «") + name + QStringLiteral("»"), name.toLower());
    }
    QStringList merged;
    int repeats = 1;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // Merges only neighbouring bullet lines. The count is added when the run ends, because a
        // suffix put on at once would make the third copy differ from merged.back().
        if (!merged.isEmpty() && line.startsWith(u'•') && merged.back() == line) {
            ++repeats;
            continue;
        }
        if (repeats > 1) merged.back() += QStringLiteral(" × ") + QString::fromStdString(integerText(repeats));
        repeats = 1;
        merged.push_back(line);
    }
    // The last run has no following line to close it, so its count is added here.
    if (repeats > 1) merged.back() += QStringLiteral(" × ") + QString::fromStdString(integerText(repeats));
    return merged.join(u'\n');
}

std::string jointStepText(double joint, int direction)
{
    // The step is taken before the limits apply: 2.0 up gives 2.5, 19.8 up gives 20.3 and stops at
    // 20.0, 0.3 down gives −0.2 and stops at 0.0.
    const double v = std::clamp(std::round((joint + 0.5 * direction) * 10.0) / 10.0, 0.0, 20.0);
    // Built from whole tenths, so the separator does not depend on the locale: 2.5 becomes 25,
    // then "2" and "5". The lower limit of 0 keeps the remainder from being negative.
    const long tenths = std::lround(v * 10.0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// fmod keeps the sign of its first argument, hence the added turn and the second fmod: −30 gives
// 330, 750 gives 30, −360 gives 0.
double normalizedAngle(double angle) { return std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0); }

// Whole turns do not matter, so 405 and −315 count as the diagonal; 225 and −45 do not.
bool atDiagonal(double angle) { return std::abs(normalizedAngle(angle) - 45.0) < 0.01; }

double tenth(double mm) { return std::round(mm * 10.0) / 10.0; }

std::optional<std::string> solidKeyId(const std::string& key)
{
    constexpr std::string_view prefix = "solid:";
    // Block faces made from the plan must be refused here, or the cut below would return "plan" as
    // their id.
    if (!key.starts_with(prefix) || key.starts_with("solid:plan:")) return std::nullopt;
    const std::size_t end = key.find(':', prefix.size());
    // "solid:a1:top" and "solid:a1" both give "a1"; the second has no closing colon and runs to
    // the end.
    return key.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
}

std::vector<SegmentField> planWallSegmentFields(const model::Wall& wall)
{
    constexpr int kMostFields = 8;
    const int count = model::segmentCount(wall);
    std::vector<SegmentField> out;
    // Arcs use up places among the eight and keep their numbers: a straight, an arc and a straight
    // give fields captioned 1 and 3, with segment indexes 0 and 2.
    for (int i = 0; i < count && i < kMostFields; ++i) {
        const model::WallSegment segment = model::wallSegment(wall, i);
        if (segment.arc) continue;  // its length follows from its ends
        const double length = segment.length();
        const bool whole = std::abs(length - std::round(length)) < 0.05;
        out.push_back({i, count == 1 ? trq("Длина по оси") : trq1("Участок %1", QString::fromStdString(integerText(i + 1))),
                       QString::fromStdString(formatDecimal(length, whole ? 0 : 1))});
    }
    return out;
}

nlohmann::json tenthPoints(const geom::Polygon& points)
{
    // Created as an array explicitly, so a polygon without points gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (geom::Vec2 p : points) list.push_back({tenth(p.x), tenth(p.y)});
    return list;
}

std::pair<int, int> startAnchorCell(bool valid, bool autoStart, double x, double y, layout::AnchorMode mx,
                                    layout::AnchorMode my, const geom::Box& bounds)
{
    using layout::AnchorMode;
    if (!valid || autoStart) return {-1, -1};
    // On an axis from 0 to 3000, 0.4 with Min gives 0 and 1500 gives 1 with any mode, while 0.4
    // with Max matches nothing.
    auto axis = [](double v, AnchorMode mode, double low, double high) {
        if (std::abs(v - low) < 1.0 && mode == AnchorMode::Min) return 0;
        if (std::abs(v - high) < 1.0 && mode == AnchorMode::Max) return 2;
        if (std::abs(v - (low + high) / 2) < 1.0) return 1;
        return -1;
    };
    const int column = axis(x, mx, bounds.minX, bounds.maxX);
    const int row = axis(y, my, bounds.minY, bounds.maxY);
    if (column < 0 || row < 0) return {-1, -1};
    return {column, row};
}

std::pair<int, int> anchorCellAt(double x, double y)
{
    const long px = std::lround(x), py = std::lround(y);
    // Tested before the division, since −5 / 26 truncates to 0 and would pass for the first cell.
    if (px < 0 || py < 0) return {-1, -1};
    // Cells are 26 px wide and high. Widget y grows downwards while rows count from the bottom, so
    // y = 10 is row 2 and y = 60 is row 0.
    const int column = int(px / 26), row = 2 - int(py / 26);
    if (column > 2 || row < 0) return {-1, -1};
    return {column, row};
}

QString anchorCellTip(int column, int row)
{
    // Listed row by row from the bottom to suit the index row * 3 + column. Both must lie in 0 to
    // 2, so a (−1, −1) cell has to be dropped before the call.
    static const std::array<QString, 9> places = {
        trq("левого нижнего угла"),  trq("середины нижней кромки"), trq("правого нижнего угла"),
        trq("середины левой кромки"), trq("центра грани"),          trq("середины правой кромки"),
        trq("левого верхнего угла"), trq("середины верхней кромки"), trq("правого верхнего угла")};
    const QString from = trq1("Начать раскладку от %1", places[row * 3 + column]);
    return column == 1 && row == 1 ? trq1("%1: по центру будет плитка или шов, где подрезки шире", from)
                                   : trq1("%1: целая плитка ляжет от этой точки", from);
}

model::SurfaceFinish borderFinish(const model::SurfaceFinish& finish, const model::Surface& face)
{
    model::SurfaceFinish out = finish;
    // An outline of fewer than three points encloses nothing, so the copy goes back without bands.
    if (face.outline.size() < 3) return out;
    const auto parts = layout::borderBandRegions(face.outline, 0, bandParams(finish.params), 100, "border");
    appendParts(out, parts, [](const layout::RegionSpec&, int n) { return trq1("Бордюр %1", QString::fromStdString(integerText(n))); });
    return out;
}

model::SurfaceFinish carpetFinish(const model::SurfaceFinish& finish, const model::Surface& face)
{
    model::SurfaceFinish out = finish;
    if (face.outline.size() < 3) return out;
    layout::LayoutParams field = finish.params;
    // The field differs from the finish only in its angle; tile and pattern stay, unlike in the
    // bands.
    field.angle = 45;
    const auto parts = layout::carpetLayoutRegions(face.outline, 300, bandParams(finish.params), field, 100);
    // The field is the one part laid one priority lower; the bands are numbered in their order.
    int band = 0;
    // The number passed in is ignored because it counts the field as well. The test for 99 relies
    // on the 100 handed to the layout call, so the two must change together.
    appendParts(out, parts, [&band](const layout::RegionSpec& part, int) {
        return part.priority == 99 ? trq("Ковёр: поле") : trq1("Ковёр: бордюр %1", QString::fromStdString(integerText(++band)));
    });
    return out;
}

DoorPlace newDoorPlace(const model::Room& room)
{
    double best = -1;
    int chosen = 0;
    for (int i = 0; i < int(room.contour.size()); ++i) {
        const bool taken = std::any_of(room.openings.begin(), room.openings.end(),
                                       [i](const model::Opening& o) { return o.wall == i; });
        // The penalty outweighs real side lengths, so a free side of 3000 beats a taken one of
        // 4000. With all sides taken no score exceeds −1 and side 0 stays chosen. Equal scores
        // keep the earlier side.
        const double score = desktop::roomSideLength(room, i) - (taken ? 1e6 : 0);
        if (score > best) {
            best = score;
            chosen = i;
        }
    }
    const double length = desktop::roomSideLength(room, chosen);
    // A side of 3000 gives a door of 800 at x = 1100; a side of 900 gives 700 at x = 100.
    const double w = std::min(length - 200, 800.0);
    return {chosen, std::round((length - w) * 0.5), w};
}

nlohmann::json newShowerPolygon(const geom::Polygon& contour)
{
    const geom::Box box = geom::bounds(contour);
    // Half the box limits the size in small rooms: a box 1200 wide gives 600, one 3000 wide gives
    // 900.
    const double a = box.maxX - std::min((box.maxX - box.minX) * 0.5, 900.0);
    const double b = box.minY + std::min((box.maxY - box.minY) * 0.5, 900.0);
    return {{a, box.minY}, {box.maxX, box.minY}, {box.maxX, b}, {a, b}};
}

QString newShowerName(const model::Room& room)
{
    const QString base = trq("Душ");
    auto taken = [&room](const QString& name) {
        return std::any_of(room.showerZones.begin(), room.showerZones.end(),
                           [&name](const model::ShowerZone& z) { return QString::fromStdString(z.name) == name; });
    };
    if (!taken(base)) return base;
    // Takes the lowest free number: beside "Душ" and "Душ 3" the new zone is "Душ 2". The loop
    // ends because the room has finitely many zones.
    for (int n = 2;; ++n) {
        const QString name = base + QLatin1Char(' ') + QString::fromStdString(integerText(n));
        if (!taken(name)) return name;
    }
}

std::vector<std::string> showerZoneMessages(const model::Room& room, const model::ShowerZone& zone)
{
    std::vector<std::string> messages = model::checkShowerZones(room);
    if (zone.name.empty() || room.showerZones.size() == 1) return messages;
    const std::string quoted = "«" + zone.name + "»";
    std::erase_if(messages, [&quoted](const std::string& m) { return m.find(quoted) == std::string::npos; });
    return messages;
}

// The sign picks the key and the value is sent positive: −30 becomes "recess" 30.
nlohmann::json edgeLevelArgs(double level)
{
    if (level > 0) return {{"podium", level}};
    if (level < 0) return {{"recess", -level}};
    return {{"podium", 0}, {"recess", 0}};
}

std::optional<double> drainLevelSlope(double edgeLevel, double typedLevel, double slopePct, double drop)
{
    const double rise = edgeLevel - typedLevel;
    // A tiny kept drop would blow up the division, and a rise of 0 or less means the typed level
    // is not below the edge.
    if (drop < 1e-6 || rise <= 0) return std::nullopt;
    // A rise of 20 over a kept drop of 15 at 2 % gives 2.67.
    return std::round(rise * slopePct / drop * 100) / 100;
}

QString drainRotationText(double degrees)
{
    // A line looks the same after half a turn, so −90 shows as 90 and 180 as 0. One half turn is
    // applied in each direction at most, which suits input from −180 to 180.
    if (degrees < 0) degrees += 180;
    // From 179.95 on, one decimal would round up to 180.
    if (degrees >= 179.95) degrees -= 180;
    return shortDecimalQ(degrees, 1);
}

std::vector<std::pair<QString, QString>> drainSideChoices(const model::ShowerZone& zone, const std::vector<std::string>& labels)
{
    std::vector<std::pair<QString, QString>> out{{QString(), trq("Вдоль стороны…")}};
    // Labels are matched by index, so they must follow the sides of this counter-clockwise
    // outline, not the stored point order.
    const geom::Polygon outline = geom::ccw(zone.polygon);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const geom::Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const QString label = i < labels.size() && !labels[i].empty() ? QString::fromStdString(labels[i]) : trq("свободная");
        // The value sent is the index from 0, while the caption counts from 1.
        out.emplace_back(QString::fromStdString(integerText(int(i))),
                         trq3("Сторона %1 · %2 мм · %3", QString::fromStdString(integerText(int(i) + 1)),
                              mmValue(std::hypot(q.x - p.x, q.y - p.y)), label));
    }
    return out;
}

QString cutSideText(double size)
{
    return size > 0 ? QString::fromStdString(desktop::groupedNumber(size)) : trq("целая");
}

int sectionScrollTarget(int sectionTop, int barHeight, int maximum)
{
    // The upper limit is kept at 0 or more because std::clamp requires its low bound not to exceed
    // the high one.
    return std::clamp(sectionTop - 4 - barHeight, 0, std::max(0, maximum));
}

// Multiplying before the integer division keeps the fraction: a height of 7 gives 5, not 4. The
// result is not limited to the scroll range.
int moreBelowScrollEnd(int value, int viewportHeight) { return value + (4 * viewportHeight) / 5; }

int revealScrollValue(int top, int bottom, int value, int viewportHeight, int headerHeight, int fadeHeight, int maximum)
{
    int target = value;
    if (bottom > target + viewportHeight - fadeHeight) target = bottom - (viewportHeight - fadeHeight);
    // Comes after the bottom so that the top wins. In a 500 px view with a 40 px header and a 60
    // px fade, rows 100 to 900 first give 460, then 60.
    if (top < target + headerHeight) target = top - headerHeight;
    return std::clamp(target, 0, std::max(0, maximum));
}

// The last 4 px count as the end: with a maximum of 100, 95 still scrolls and 96 does not.
bool canScrollFurther(int value, int maximum) { return maximum > 0 && value < maximum - 4; }

}  // namespace qor::ui::detail
