#pragma once
// The rules of the property panel that hold without widgets: folding a long hint, where a refused
// argument's message goes, what the generic tool form sends, and the targets of its scrolls.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QString>
#include <nlohmann/json.hpp>

#include "cmd/api/tool.h"
#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "model/catalog.h"
#include "model/floor_plan.h"
#include "model/room.h"
#include "model/surface_finish.h"
#include "room/opening_outline.h"
#include "surface/surface.h"

namespace qor::cmd::api {
struct ProjectDiff;
}

namespace qor::model {
struct Asset;
struct Catalog;
struct Clearance;
struct Object;
}  // namespace qor::model

namespace qor::desktop {
struct TileDraft;
}  // namespace qor::desktop

namespace qor::ui::detail {

/// The short label of a hint over 84 characters in the role "hint" or "muted": its first sentence
/// (before ". ", ": " or "; ") when that has at most 42 characters, else "Подсказка по управлению".
/// Nothing when the hint stays one plain label.
std::optional<QString> foldedHint(const QString& text, const QString& role);

/// Where a refused argument's message goes, over the names of the page's fields (an empty name for
/// a field that is gone): the index of a field, kCallerField for the caller's own field, or
/// kStatusMessage for a level-2 message.
inline constexpr int kCallerField = -2;
inline constexpr int kStatusMessage = -1;
int errorTarget(const std::vector<QString>& names, bool callerLive, const QString& callerName, const QString& arg);

/// The field to focus after a rebuild: the `ordinal`-th of those named `name`, else the last of
/// them; -1 when none has the name.
int focusTarget(const std::vector<QString>& names, const QString& name, int ordinal);

/// One input of the tool form as the collector reads it.
struct FormInput {
    enum class Kind { Value, Check, Combo };
    QString name;
    cmd::api::ParamType type = cmd::api::ParamType::String;
    bool required = false;
    Kind kind = Kind::Value;
    QString text;  ///< a value field's text or a combo's value
    bool checked = false;
    std::optional<bool> defaultChecked = std::nullopt;  ///< a check's state the tool takes when it is not sent; none: unknown
};

/// The arguments the form sends: counts and numbers as the panel's fields read them, JSON values for
/// list, point and object types that parse, strings otherwise; empty texts and combo values left out;
/// a checkbox when it differs from what the tool takes without it, when that is unknown, or when required.
nlohmann::json collectFormArgs(const std::vector<FormInput>& inputs);

/// The difference report of a form's preview in the user's words: the entities without their ids,
/// an annotation by its kind alone ("размер"), lines alike merged into one with their count.
QString previewText(const cmd::api::ProjectDiff& diff);

/// The open section remembered under the key ("inspector/open/" and a page's first section title),
/// read from the settings at most once per run.
QString rememberedSection(const QString& key);
/// Stores the title in memory and writes it to the settings when it differs from the remembered one.
void rememberSection(const QString& key, const QString& title);
/// Forgets what was read into memory (for tests that start from the settings).
void resetRememberedSections();

/// The scroll value that brings a section's top 4 px under the header, within 0 .. maximum.
int sectionScrollTarget(int sectionTop, int barHeight, int maximum);
/// The end of the step past the view: four fifths of the viewport further down.
int moreBelowScrollEnd(int value, int viewportHeight);
/// The scroll value that shows the page's rows from `top` to `bottom` clear of the header over the
/// first `headerHeight` px of a viewport `viewportHeight` high and of the fade over its last
/// `fadeHeight` px, the top first when they do not fit; `value` when they are clear; within 0 .. maximum.
int revealScrollValue(int top, int bottom, int value, int viewportHeight, int headerHeight, int fadeHeight, int maximum);
/// Whether more of the page lies below: the fade shows exactly then.
bool canScrollFurther(int value, int maximum);

/// The joint a minus (−1) or plus (+1) button sends: ±0.5 mm rounded to a tenth, within 0 … 20, as
/// text with one decimal and a full stop ("2.5", "0.0").
std::string jointStepText(double joint, int direction);
/// The angle in 0 ≤ d < 360.
double normalizedAngle(double angle);
/// Whether the layout stands at the 45° diagonal (within 0.01°).
bool atDiagonal(double angle);
/// The shift pad's step choice for the whole run: "1", "10" or "half".
QString& shiftStepChoice();
/// A length as sent or set from a field: rounded to the 0.1 mm a field shows, halves away from zero.
double tenth(double mm);
/// The block a face key names: the text after "solid:" up to the next ":"; nothing for other keys
/// and for the faces of blocks made from the plan ("solid:plan:").
std::optional<std::string> solidKeyId(const std::string& key);
/// A length field of a plan wall segment: the segment, its caption and its text.
struct SegmentField {
    int segment = 0;
    QString caption;
    QString text;
};
/// The fields of the straight segments among the wall's first eight: "Длина по оси" for a wall of one
/// segment, else "Участок %1" with the segment's number; the length with one decimal when it lies
/// 0.05 mm or more from a whole number, else whole.
std::vector<SegmentField> planWallSegmentFields(const model::Wall& wall);
/// The points as [x, y] pairs, each coordinate rounded to 0.1 mm.
nlohmann::json tenthPoints(const geom::Polygon& points);
/// The anchor grid cell (column, row; row 0 at the bottom) that a stored start matches: x and y
/// within 1 mm of the bounds' low edge with mode min, high edge with max, or middle with any mode;
/// (−1, −1) unless both axes match, for an invalid start and for an automatic one.
std::pair<int, int> startAnchorCell(bool valid, bool autoStart, double x, double y, layout::AnchorMode mx,
                                    layout::AnchorMode my, const geom::Box& bounds);
/// The anchor grid cell under a widget position rounded to whole pixels; (−1, −1) outside.
std::pair<int, int> anchorCellAt(double x, double y);
/// The tooltip of a grid cell.
QString anchorCellTip(int column, int row);
/// The finish with border bands along the face's outline appended as regions ("Бордюр %1").
model::SurfaceFinish borderFinish(const model::SurfaceFinish& finish, const model::Surface& face);
/// The finish with a carpet appended: bands 300 mm in from the outline ("Ковёр: бордюр %1") and a
/// field at 45° inside them ("Ковёр: поле").
model::SurfaceFinish carpetFinish(const model::SurfaceFinish& finish, const model::Surface& face);
/// Where a new door of a room goes: the longest side without an opening (side 0 when every side
/// has one), 800 mm wide at most and 100 mm clear of each corner, centred.
struct DoorPlace {
    int wall = 0;
    double x = 0;
    double w = 0;
};
DoorPlace newDoorPlace(const model::Room& room);
/// The rectangle of a new shower zone: at most 900 × 900 mm in the corner of the contour's box
/// with the largest x and the smallest y, as four [x, y] points.
nlohmann::json newShowerPolygon(const geom::Polygon& contour);
/// "Душ", or "Душ 2", "Душ 3" … the first name no zone of the room has.
QString newShowerName(const model::Room& room);
/// The room's shower check messages that concern the zone: all of them for an unnamed zone or the
/// room's only zone, else those naming the zone in «» as the checks write it («Душ» is not «Душ 2»).
std::vector<std::string> showerZoneMessages(const model::Room& room, const model::ShowerZone& zone);
/// The edge level arguments: "podium" for a raised edge, "recess" for a sunk one, both 0 for level.
nlohmann::json edgeLevelArgs(double level);
/// The slope that brings the drain top to the typed level: the kept slope scaled by the new drop
/// (edge level − typed level) over the kept drop, to two decimals; none without a usable drop.
std::optional<double> drainLevelSlope(double edgeLevel, double typedLevel, double slopePct, double drop);
/// A linear drain's rotation in 0–179.9°, one decimal without trailing zeros, in the language's
/// decimal separator (an axis pointing left shows 0).
QString drainRotationText(double degrees);
/// The side choice of a linear drain: the prompt, then one entry per side of the counter-clockwise
/// outline with its number, length and label ("свободная" when it borders nothing).
std::vector<std::pair<QString, QString>> drainSideChoices(const model::ShowerZone& zone, const std::vector<std::string>& labels);
/// The step of a block's copy: the larger side of the footprint's bounding box plus 50 mm.
double copyStep(const geom::Polygon& footprint);
/// The copy offsets (dx, dy) in the order they are tried: +x, +y, −x, −y.
std::vector<std::pair<double, double>> copyOffsets(double step);
/// The shelves "Добавить полки" proposes for a niche of the height: one per 350 mm, 1 to 5.
int proposedShelves(double nicheHeight);
/// The row step proposed for a niche of the width: width + 150 mm rounded up to 50 mm.
double proposedRowStep(double nicheWidth);
/// The translated base-kind title and the area hint of a face's base zone outside its regions.
QString baseAreaHint(model::FinishBase base, double areaMm2);
/// A call of an object tool: the arguments with "room" and "object" added.
cmd::api::Call objectCall(const std::string& roomId, const std::string& objectId, const std::string& tool,
                          nlohmann::json args);
/// Whether an asset kind is one of the twelve plumbing kinds whose page always offers materials.
bool isPlumbingKind(const std::string& kind);
/// A rotation as a field shows it: within (−180, 180], one decimal without a trailing ",0", the
/// language's separator (270 → "-90", 12.5 → "12,5").
QString angleText(double degrees);
/// Whether a product has metal parts: a metallic body material, a metal material, a metal kind or
/// a metal category of its asset.
bool hasMetalFinish(const model::Object& object, const model::Asset* asset, const model::Catalog& catalog);
/// The label of a model detail by its look: "Металл", "Ткань", "Рисунок" or "Деталь".
QString detailKindLabel(double metallic, double roughness, bool textured);
/// The name of a colour: a preset's, else "RAL %1 %2" of a RAL Classic colour, else the text in upper case.
QString colorName(const std::string& colour);
/// The sixteen preset colours of model details, (hex, source name) in display order.
const std::vector<std::pair<const char*, const char*>>& presetColors();
/// A ceiling track's top (the z at which it touches the ceiling) and its cable length, never negative.
struct TrackValues {
    double top = 0.0;
    double drop = 0.0;
};
TrackValues trackValues(double roomHeight, double objectHeight, double z);
/// One card clearance as its line reads: the side (swapped for a mirrored object), the distance,
/// " от оси" and the rule.
QString clearanceText(const model::Clearance& clearance, bool mirrored);
/// An edge's cut for the cut summary: the size grouped by thin spaces, or "целая" for no cut.
QString cutSideText(double size);

// Doors and windows.

/// Where an opening's front view lies in a picture: its scale, left edge and base line, and the
/// height of the sill band under it.
struct PreviewMapping {
    double scale = 0;
    double left = 0;
    double base = 0;
    double band = 0;

    QPointF map(double x, double y) const { return {left + scale * x, base - scale * y}; }
    QRectF map(const model::ElevationRect& r) const { return QRectF(map(r.x0, r.z1), map(r.x1, r.z0)); }
};
/// The opening of w × h mm centred in the picture, its bottom 5 px (plus the band) above the lower
/// edge, with room for 40 mm of sill each side; a scale of 0 when the opening has no size.
PreviewMapping previewMapping(double w, double h, bool sillBand, double width, double height);
/// How a leaf or sash opens, drawn as a polyline of three points.
struct OpeningMark {
    bool dashed = false;
    std::array<QPointF, 3> points;
};
/// The marks of the leaf and sash parts (opening-local, mm) mapped into the picture: a solid turn or
/// swing mark with its apex at the hinge side, and a dashed tilt mark for a tilt-and-turn sash.
std::vector<OpeningMark> openingMarks(model::OpeningKind kind, model::DoorType doorType, const model::OpeningOptions& style,
                                      double w, const std::vector<model::ElevationRect>& parts, const PreviewMapping& mapping);
/// The lines of a door position icon, in its 84 × 64 logical pixels.
struct DoorIconGeometry {
    double bandTop = 0;
    double hingeX = 0;
    double hingeY = 0;
    double freeX = 0;
    double direction = 0;  ///< −1 out of the room (up), +1 into it (down)
};
DoorIconGeometry doorIconGeometry(bool opensOutward, bool leftHanded);
/// The slider position of an opening value: the share of the largest value c in percent, rounded.
int sliderPosition(double value, double largest);
/// The opening value of a slider position.
double sliderValue(int position, double largest);
/// "%1 %" of a travel in percent, or "%1°" of an angle, rounded whole.
QString openingValueText(double shown, bool percent);
/// The style edit of sash `index`: all three "sash" entries as stored with that one's kind or hinge
/// side replaced; with "tilt": false as well when tilt is on and no shown sash stays tilt-and-turn.
nlohmann::json sashEdit(const model::OpeningOptions& style, int index, std::optional<model::SashKind> kind,
                        std::optional<bool> hingeRight);
/// The style edit of the number of sashes, with "tilt": false as well when tilt is on and none of the
/// sashes then shown is tilt-and-turn.
nlohmann::json sashCountEdit(const model::OpeningOptions& style, int count);
/// +1 when x along the room wall of the opening grows the way "along" grows on its plan wall segment,
/// −1 when against it; +1 when the wall is missing or an index is out of range.
int planOpeningDirection(const model::Room& room, const model::Opening& opening, const model::PlanOpening& planOpening,
                         const model::Wall* wall);

// Lights, own tiles, imported models and wall items.

/// A number as typed into a light or lighting field: trimmed, a comma read as a point, blanks,
/// no-break spaces, "%", "°", "K" and "К" dropped; nothing for anything else ("1,2 м").
std::optional<double> parseNumber(const QString& text);
/// An hour of the day from 0 to 24: "18:30", "7:05", "18:" (an empty part counts 0) or a number.
std::optional<double> parseHour(const QString& text);
/// The light page's summary: kind, flux (per strip length) and colour temperature.
QString lightSummary(const model::Light& light);
/// The arguments of "light.add" for a strip round the room under its ceiling, in front of the
/// finished walls: thin (4 mm in, 2 mm down) or in a profile (9 mm in, 8 mm down).
nlohmann::json perimeterStripArgs(const model::Room& room, const model::Catalog& catalog, bool profile);
/// The sides of the own tile's preview, those of the draft in force (a text that makes no tile's
/// side leaves the side in force before it): the longer, then the shorter.
std::pair<double, double> previewSides(const desktop::TileDraft& draft);
/// The preview's caption: "1 200 × 600 мм", with " · лиц: n" when it lays n pictures.
QString previewCaption(double longSide, double shortSide, int pictures);
/// The picture of the preview tile in row d and column k (each −3 … 3) among n pictures.
int previewPicture(int row, int column, int count);
/// The kopecks of a product price typed in roubles ("1 234,5"): an empty text is 0; nothing for a
/// text that is not one finite number from 0 to 1 000 000 000 roubles.
std::optional<std::int64_t> importPriceKopecks(const QString& text);
/// The width, depth and height after one of them (axis 0, 1 or 2) was typed as `value` over the shown
/// sizes: all three scaled when proportions are kept and the shown size is above 0, else that one
/// alone; nothing for a value of 0 or less.
std::optional<std::array<double, 3>> importSizesAfter(int axis, double value, const std::array<double, 3>& shown,
                                                      bool keepProportions);
/// The room's wall item warnings about the item: those naming it in «», an unnamed item by its
/// kind's title as the checks name it.
std::vector<std::string> wallItemWarnings(const model::Room& room, const model::WallItem& item);

}  // namespace qor::ui::detail
