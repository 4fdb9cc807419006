// The inset tools: "inset.add", "inset.edit", "inset.remove" and "inset.decorAt". An inset is a zone
// of a face's finish where the layout gives way to a decor laid as one piece, a bare zone or a
// cut-out; every tool stores the face's changed finish in one room edit.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/salon_tools.h"
#include "cmd/tools/tool_detail.h"
#include "geom/polygon.h"
#include "layout/regions.h"
#include "model/catalog.h"
#include "model/room.h"

namespace qor::cmd::api::detail::salon_tools {
namespace {

using editor_tools::replaceFinish;

/// An outline parameter of at least three points.
Param polygonParam(const char* description, bool required)
{
    // The description is translated here, so callers pass the plain source text and must not wrap
    // it in tr() themselves.
    Param param("polygon", ParamType::Polygon, tr(description), required);
    param.minPoints = 3;
    return param;
}

/// The last inset of the list whose id or name is the text, or null.
model::Inset* findInset(std::vector<model::Inset>& insets, const std::string& ref)
{
    // The search runs from the back. New insets are appended, so when two share a name, the one
    // added later is found. The result points into the caller's list and must not be used once
    // that list grows, shrinks or is moved away.
    const auto found = std::find_if(insets.rbegin(), insets.rend(), [&ref](const model::Inset& inset) {
        return inset.id == ref || inset.name == ref;
    });
    return found == insets.rend() ? nullptr : &*found;
}

/// The kind the argument "kind" names; decor for any other text.
model::InsetKind insetKind(const Args& args)
{
    const std::string kind = args.getString("kind");
    if (kind == "empty") return model::InsetKind::Empty;
    if (kind == "cutout") return model::InsetKind::Cutout;
    return model::InsetKind::Decor;
}

/// The name of a new inset when the call gives none.
std::string defaultInsetName(model::InsetKind kind, const model::Sku* decor)
{
    // Without a decor the kind can be just Empty or Cutout, because insetAddHandler rejects a
    // decor inset that has no article before it asks for a name. That is why two names are enough
    // below.
    if (decor) return decor->name;
    return kind == model::InsetKind::Empty ? tr("Без облицовки") : tr("Вырез");
}

// Builds the new inset completely, then appends it to the finish that finishOf returns. Checks
// that can fail come first, so a refused call sets neither the result nor the command. Unlike the
// edit and remove handlers, this one does not look the face up in the room's finishes itself and
// has no failure of its own for a face without an entry.
bool insetAddHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    FaceTarget target;
    if (!resolveTarget(args, project, target, error)) return false;
    model::Inset inset;
    inset.kind = insetKind(args);
    // The outline may be drawn in either direction; it is stored counter-clockwise, as in the
    // other handlers that write a polygon.
    inset.polygon = geom::ccw(args.getPoints("polygon"));
    const model::Sku* decor = nullptr;
    if (inset.kind == model::InsetKind::Decor) {
        // "sku" is optional in the parameter list because empty zones and cut-outs have no
        // article, so the decor kind has to demand it here.
        if (!args.has("sku")) return fail(error, keyPath(args, "sku"), tr("выберите декор"));
        decor = requireTileSku(args, context, "sku", error);
        if (!decor) return false;
        inset.sku = decor->id;
    }
    inset.name = args.has("name") ? args.getString("name") : defaultInsetName(inset.kind, decor);
    // `decor` is null for an empty zone or a cut-out.
    model::SurfaceFinish finish = finishOf(*target.room, target.key, decor);
    // The layout is resolved from the room as it stands, before the inset joins the finish, so
    // pinAutoStart works from the layout the user had until now.
    pinAutoStart(finish, resolvedFaceOf(*target.room, context, target.key));
    inset.id = model::newId();
    // The id and the label are read out before the inset is moved into the list; after the move
    // its strings can no longer be relied on.
    built.result["insetId"] = inset.id;
    std::string label = inset.name + " — " + target.face.name;
    finish.insets.push_back(std::move(inset));
    built.command = replaceFinish(*target.room, std::move(label), std::move(target.key), std::move(finish));
    return true;
}

// Changes the fields the call gives and leaves the others alone; the inset keeps its id, its kind
// and its place in the list. The inset is looked up before the article is checked, so a call wrong
// in both fails at "inset".
bool insetEditHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                      Error& error)
{
    FaceTarget target;
    if (!resolveTarget(args, project, target, error)) return false;
    const auto own = target.room->finishes.find(target.key);
    // A face without an entry gets an empty finish. The search below then finds nothing, and the
    // call fails at "inset" just as it does for an unknown name.
    model::SurfaceFinish finish = own == target.room->finishes.end() ? model::SurfaceFinish{} : own->second;
    const std::string ref = args.getString("inset");
    // `inset` points into the local copy `finish`, so the changes below reach the command without
    // being written back.
    model::Inset* inset = findInset(finish.insets, ref);
    if (!inset) return fail(error, keyPath(args, "inset"), trArgs("врезка «%1» не найдена", ref));
    if (args.has("sku")) {
        const model::Sku* decor = requireTileSku(args, context, "sku", error);
        if (!decor) return false;
        inset->sku = decor->id;
        // The name follows the new article unless the call brings its own: "sku" alone renames the
        // inset to the decor's name, while "sku" with "name" leaves the given name in place.
        if (!args.has("name")) inset->name = decor->name;
    }
    if (args.has("polygon")) inset->polygon = geom::ccw(args.getPoints("polygon"));
    if (args.has("name")) inset->name = args.getString("name");
    // The label has to be a copy, because `inset` points into `finish`, which the next statement
    // moves away.
    std::string label = inset->name;
    built.command = replaceFinish(*target.room, std::move(label), std::move(target.key), std::move(finish));
    return true;
}

// Removes every inset whose id or name matches, whereas inset.edit takes the last match. With two
// insets named "A" and one named "B", the reference "A" removes two and leaves "B"; an id picks
// out a single one of them.
bool insetRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                        Error& error)
{
    FaceTarget target;
    if (!resolveTarget(args, project, target, error)) return false;
    const auto own = target.room->finishes.find(target.key);
    if (own == target.room->finishes.end()) return fail(error, keyPath(args, "inset"), tr("врезка не найдена"));
    model::SurfaceFinish finish = own->second;
    const std::string ref = args.getString("inset");
    // erase_if returns how many insets it removed. Zero means the reference matched nothing, and
    // the call fails instead of storing an unchanged finish.
    if (std::erase_if(finish.insets, [&ref](const model::Inset& i) { return i.id == ref || i.name == ref; }) == 0)
        return fail(error, keyPath(args, "inset"), trArgs("врезка «%1» не найдена", ref));
    std::string label = trArgs("Удалить декор — %1", target.face.name);
    built.command = replaceFinish(*target.room, std::move(label), std::move(target.key), std::move(finish));
    return true;
}

/// The first laid piece whose outline holds the point: the main area's pieces, then each region's.
const layout::LaidTile* pieceAt(const model::ResolvedSurface& laid, geom::Vec2 point)
{
    // The main area is searched first, so its piece wins if a region's piece holds the point as
    // well. The result points into `laid` and lives no longer than it does.
    for (const layout::LaidTile& piece : laid.layout.main.pieces)
        if (geom::contains(piece.outline, point)) return &piece;
    for (const layout::RegionLayout& region : laid.layout.regions) {
        for (const layout::LaidTile& piece : region.result.pieces)
            if (geom::contains(piece.outline, point)) return &piece;
    }
    // Reached when no piece holds the point, for instance when it falls in a joint or outside the
    // laid area.
    return nullptr;
}

/// The first decor inset whose outline holds the point, or null.
model::Inset* decorAt(std::vector<model::Inset>& insets, geom::Vec2 point)
{
    // Empty zones and cut-outs are passed over, so a point inside one is not taken for a decor and
    // goes on to the search among the laid pieces.
    const auto found = std::find_if(insets.begin(), insets.end(), [point](const model::Inset& inset) {
        return inset.kind == model::InsetKind::Decor && geom::contains(inset.polygon, point);
    });
    return found == insets.end() ? nullptr : &*found;
}

/// Whether the decor may take the piece's place: the piece is a rectangle whose sides match the
/// decor's within 1.5 mm, either way round; fails at "sku" otherwise.
bool checkDecorFormat(const Args& args, const model::Sku& decor, const geom::Polygon& piece, Error& error)
{
    // Sizes are compared longer side with longer and shorter with shorter, which makes the
    // orientation irrelevant. A 600×300 decor fits a piece 299 wide and 601 high: 600 against 601
    // and 300 against 299 both differ by 1. At 602 high the difference is 2, and the decor is
    // refused.
    const geom::Box box = geom::bounds(piece);
    const double dx = box.maxX - box.minX;
    const double dy = box.maxY - box.minY;
    const double longer = std::max(decor.size[0], decor.size[1]);
    const double shorter = std::min(decor.size[0], decor.size[1]);
    // The bounding box says nothing about the shape, since a notched piece can have the same box
    // as a full rectangle; isBoxLike rules such pieces out.
    const bool matches = geom::isBoxLike(piece, 1.0) && std::abs(longer - std::max(dx, dy)) <= 1.5 &&
                         std::abs(shorter - std::min(dx, dy)) <= 1.5;
    if (matches) return true;
    return fail(error, keyPath(args, "sku"),
                trArgs("декор %1×%2 не совпадает с плиткой %3×%4 — выберите декор того же формата или «Панно»",
                       formatWhole(decor.size[0]), formatWhole(decor.size[1]), formatWhole(dx), formatWhole(dy)));
}

// Works in two ways. Where a decor already covers the point, that inset gets the new article;
// otherwise the laid piece under the point is found, checked and covered by a new inset. The
// existing decor has to be tried first, because the layout gives way inside an inset and a search
// for a piece there would not find the tile that was replaced.
bool insetDecorAtHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                         Error& error)
{
    FaceTarget target;
    if (!resolveTarget(args, project, target, error)) return false;
    const model::Sku* decor = requireTileSku(args, context, "sku", error);
    if (!decor) return false;
    const auto own = target.room->finishes.find(target.key);
    if (own == target.room->finishes.end())
        return fail(error, keyPath(args, "surface"),
                    trArgs("на грани «%1» нет плитки — декор ставится на плитку раскладки", target.face.name));
    const geom::Vec2 point = args.getPoint("point");
    model::SurfaceFinish finish = own->second;

    // A decor already there takes the new article, whatever its format.
    if (model::Inset* existing = decorAt(finish.insets, point)) {
        // The outline and the id stay, so a repeated call returns the same insetId as the one that
        // placed the decor, and no second inset is stacked on the first.
        existing->sku = decor->id;
        existing->name = decor->name;
        built.result["insetId"] = existing->id;
        built.command = replaceFinish(*target.room, trArgs("Декор «%1»", decor->name), std::move(target.key),
                                      std::move(finish));
        return true;
    }
    const std::optional<model::ResolvedSurface> laid = resolvedFaceOf(*target.room, context, target.key);
    // `piece` points into `laid`, which therefore has to stay alive until the outline is copied
    // below. A face that could not be laid gives a null piece and fails like a point in a joint.
    const layout::LaidTile* piece = laid ? pieceAt(*laid, point) : nullptr;
    if (!piece) return fail(error, keyPath(args, "point"), tr("в этой точке нет плитки раскладки"));
    if (!piece->whole)
        return fail(error, keyPath(args, "point"), tr("плитка подрезана — декор ставится на целую плитку"));
    if (!checkDecorFormat(args, *decor, piece->outline, error)) return false;

    model::Inset inset;
    inset.id = model::newId();
    inset.kind = model::InsetKind::Decor;
    inset.name = decor->name;
    inset.sku = decor->id;
    // The inset takes the piece's real outline, not the decor's catalogue size: a 600×300 decor
    // accepted on a 601×299 piece gets a 601×299 zone.
    inset.polygon = geom::ccw(piece->outline);
    // As in inset.add, the start is dealt with before the new inset is appended, using the layout
    // in which the piece was found.
    pinAutoStart(finish, laid);
    built.result["insetId"] = inset.id;
    finish.insets.push_back(std::move(inset));
    built.command = replaceFinish(*target.room, trArgs("Декор «%1» — %2", decor->name, target.face.name),
                                  std::move(target.key), std::move(finish));
    return true;
}

}  // namespace

void addInsetDecorAt(Registry& registry)
{
    std::vector<Param> params = faceParams();
    // Both are marked required, so the handler reads them without asking has() first.
    params.push_back(Param("point", ParamType::Point, tr("Точка грани, мм."), true));
    params.push_back(Param("sku", ParamType::String, tr("Декор."), true));
    registry.add(Tool{"inset.decorAt",
                      tr("Декор вместо плитки раскладки: плитка основы или области в точке point заменяется "
                         "декором того же формата (штучный товар в смете). Повтор на той же плитке — заменить "
                         "артикул декора. Возвращает insetId."),
                      std::move(params), insetDecorAtHandler});
}

void addInsetAdd(Registry& registry)
{
    std::vector<Param> params = faceParams();
    // The names listed here must stay in step with insetKind, which turns a text it does not know
    // into a decor.
    pushWithDefault(params, enumParam("kind", {"decor", "empty", "cutout"}, tr("Вид врезки."), false), "decor");
    params.push_back(polygonParam("Контур (координаты грани).", true));
    params.push_back(Param("sku", ParamType::String, tr("Декор (для kind = decor)."), false));
    params.push_back(Param("name", ParamType::String, tr("Название."), false));
    registry.add(Tool{"inset.add",
                      tr("Врезка произвольного контура: декор (sku), «пусто» (без облицовки) или вырез. "
                         "Возвращает insetId."),
                      std::move(params), insetAddHandler});
}

void addInsetEdit(Registry& registry)
{
    // Just the reference is required. The rest have no defaults, because the handler uses has() to
    // tell a field to change from one to keep.
    std::vector<Param> params = faceParams();
    params.push_back(Param("inset", ParamType::String, tr("Врезка: id или название."), true));
    params.push_back(Param("sku", ParamType::String, tr("Декор."), false));
    params.push_back(polygonParam("Контур.", false));
    params.push_back(Param("name", ParamType::String, tr("Название."), false));
    registry.add(Tool{"inset.edit", tr("Изменить врезку: артикул декора, контур, название."), std::move(params),
                      insetEditHandler});
}

void addInsetRemove(Registry& registry)
{
    std::vector<Param> params = faceParams();
    // A name may stand for several insets here, and all of them are removed.
    params.push_back(Param("inset", ParamType::String, tr("Врезка: id или название."), true));
    registry.add(Tool{"inset.remove", tr("Удалить врезку (декор, панно): на её месте снова раскладка."),
                      std::move(params), insetRemoveHandler});
}

}  // namespace qor::cmd::api::detail::salon_tools
