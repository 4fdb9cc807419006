// The start block's options: evening out the cuts, continuing the seams of a neighbouring face with
// its menu of sources, and starting the layout on the axis of an opening.
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "base/ids.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "cmd/api/runner.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/surface_kinds.h"
#include "surface/resolve_surface.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Formats through integerText so that counts and wall numbers in messages and menus share one
// integer format.
QString count(std::int64_t n) { return QString::fromStdString(integerText(n)); }

// Reads a number from a command result without throwing: a missing key, or a value that is not a
// number, comes back as 0. A fractional value is cut towards zero, so 12.7 would read as 12.
std::int64_t intOf(const nlohmann::json& result, const char* key)
{
    const auto it = result.find(key);
    return it != result.end() && it->is_number() ? it->get<std::int64_t>() : 0;
}

}  // namespace

// Adds one row with three buttons: even out the cuts, continue seams from an automatically chosen
// source, and a narrow arrow that opens the list of sources. The handlers capture pick by value,
// because they run long after this call has returned. A null resolved costs nothing but the exact
// limit in the first tooltip.
void Inspector::startOptionsRow(const model::Room& room, const std::string& key, const desktop::Selection& pick,
                                const model::ResolvedSurface* resolved)
{
    // Searching backwards from position 0 can match nowhere but at the very start, so this is a
    // prefix test: "wall:2" passes, and a key with "wall:" further in does not.
    const bool wall = key.rfind("wall:", 0) == 0;
    // Seams can be continued on walls and on the floor. For other faces both seam buttons are
    // still built, but disabled below, which keeps the row's shape the same.
    const bool seams = wall || key == model::floorKey();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The limit comes from the resolved layout of this face; without one the tooltip falls back to
    // the general wording of a third of a tile.
    const QString limit = resolved ? groupedNumberText(resolved->layout.main.minCut) : trq("1/3 плитки");
    QToolButton* cuts = outlinedToolButton(
        QStringLiteral("arrow-autofit-content"),
        trq1("Выровнять подрезки: программа ищет сдвиг без узких подрезок (уже %1 мм) и с самой широкой крайней", limit),
        trq("Подрезки"));
    cuts->setObjectName(QStringLiteral("optimizeCuts"));
    addNavAction(cuts, QStringLiteral("arrow-autofit-content"));
    // Executes the script directly instead of going through run, because the message needs the
    // numbers the command returns.
    connect(cuts, &QToolButton::clicked, this, [this, pick] {
        cmd::api::Script script{"", 0, {desktop::surfaceCall(pick, "layout.optimize", {{"keepY", false}})}};
        const cmd::api::ScriptResult result = workspace->execute(script, false);
        if (!result.ok) return Q_EMIT workspace->message(QString::fromStdString(result.error.message), 2);
        // The script holds exactly one call, so once ok is confirmed the front entry is that
        // call's result. Reading it before the ok check could touch an empty list.
        const nlohmann::json& out = result.calls.front().result;
        const auto improved = out.find("improved");
        // Nothing is reported when the command found no better shift, or when the flag is absent
        // or not a boolean.
        if (improved == out.end() || !improved->is_boolean() || !improved->get<bool>()) return;
        const std::int64_t after = intOf(out, "narrowAfter");
        // The last argument is 1 while narrow cuts remain and 0 when none do. With 5 narrow cuts
        // before and 2 after the text shows 5 → 2 and the argument is 1.
        Q_EMIT workspace->message(trq3("Подрезки выровнены: узких %1 → %2, самая узкая %3 мм",
                                       count(intOf(out, "narrowBefore")), count(after),
                                       groupedNumberText(double(intOf(out, "minCut")))),
                                  after > 0 ? 1 : 0);
    });
    QToolButton* match = outlinedToolButton(
        QStringLiteral("link"),
        wall ? trq("Продолжить швы: в створ с соседней стеной (через угол) или с полом")
             : trq("Продолжить швы: швы пола в створ со швами стены"),
        trq("Швы"));
    connect(match, &QToolButton::clicked, this, [this, pick] {
        run(desktop::surfaceCall(pick, "layout.matchSeams", {{"from", "auto"}}), nullptr, QString());
    });
    QToolButton* source = outlinedToolButton(QStringLiteral("chevron-down"), trq("С какой грани продолжить швы"), QString());
    // Opens the menu on a plain press, since this button has no click action of its own.
    source->setPopupMode(QToolButton::InstantPopup);
    source->setProperty("noArrow", true);
    auto* menu = new QMenu(source);
    // Adds a menu item whose arguments differ but whose command is the same. The arguments are
    // copied into the handler, as the lists passed in below are temporaries.
    auto entry = [this, menu, pick](const QString& text, nlohmann::json args) {
        connect(menu->addAction(text), &QAction::triggered, this,
                [this, pick, args] { run(desktop::surfaceCall(pick, "layout.matchSeams", args), nullptr, QString()); });
    };
    const int n = int(room.contour.size());
    // The n > 0 test also protects the remainder operations below from dividing by zero.
    if (wall && n > 0) {
        const int w = desktop::wallIndexOfKey(key);
        // The wall on the left has the next index and the one on the right the previous, both
        // wrapping round the contour. With 4 walls and w = 3 the left neighbour is (3 + 1) % 4 = 0
        // and the right is (3 - 1 + 4) % 4 = 2. Adding n before the remainder keeps w = 0 from
        // giving -1.
        entry(trq1("С левой стены (стена %1)", count(room.wallNumber((w + 1) % n))), {{"from", "left"}});
        entry(trq1("С правой стены (стена %1)", count(room.wallNumber((w - 1 + n) % n))), {{"from", "right"}});
        entry(trq("С пола"), {{"from", "floor"}});
        menu->addSeparator();
        entry(trq("Все стены по кругу от этой"), {{"around", true}});
    } else {
        // Offers the walls that have an entry in finishes. The text shows the wall's number from
        // wallNumber, while the command receives the contour index, as in "wall:2"; the two must
        // not be swapped.
        for (int i = 0; i < n; ++i)
            if (room.finishes.contains("wall:" + std::to_string(i)))
                entry(trq1("Со стены %1", count(room.wallNumber(i))), {{"from", "wall:" + std::to_string(i)}});
    }
    source->setMenu(menu);
    match->setEnabled(seams);
    source->setEnabled(seams);
    layout->addWidget(cuts, 1);
    layout->addWidget(match, 1);
    layout->addWidget(source, 0);
    addRow(row);
}

// Builds the button that starts the layout from an opening, in one of three forms: disabled when
// there is nothing to offer, a direct click for a single opening, a menu for several. The caller
// places the returned button in a layout.
QToolButton* Inspector::openingStartButton(const model::Room& room, int wall, bool floor, const desktop::Selection& pick)
{
    // These pointers lead into room.openings and serve while the button is being built. The
    // handlers copy the opening's id instead, so a later change to the room cannot leave them with
    // a dangling pointer.
    std::vector<const model::Opening*> offered;
    // A wall offers its own openings of either kind, the floor offers doors of the whole room. The
    // wall >= 0 test keeps a negative index, used for faces that are not walls, from matching an
    // opening's wall.
    for (const model::Opening& o : room.openings)
        if ((wall >= 0 && o.wall == wall) || (floor && o.kind == model::OpeningKind::Door)) offered.push_back(&o);
    QToolButton* button = floor ? outlinedToolButton(QStringLiteral("door"), trq("Целая плитка у порога по оси двери"),
                                                     trq("От двери"))
                                : outlinedToolButton(QStringLiteral("door"), trq("Старт от оси проёма на этой стене"),
                                                     trq("От проёма"));
    button->setEnabled(!offered.empty());
    auto startFrom = [this, pick](const std::string& id) {
        run(desktop::surfaceCall(pick, "layout.startFrom", {{"from", "opening"}, {"opening", id}}), nullptr, QString());
    };
    if (offered.size() == 1) {
        connect(button, &QToolButton::clicked, this, [startFrom, id = offered.front()->id] { startFrom(id); });
        return button;
    }
    if (offered.empty()) return button;
    auto* menu = new QMenu(button);
    for (const model::Opening* o : offered) {
        // An unnamed opening is called a door or, for any other kind, a window; the size after it
        // helps to tell two unnamed ones apart.
        const QString name = !o->name.empty() ? QString::fromStdString(o->name)
                             : o->kind == model::OpeningKind::Door ? trq("Дверь")
                                                                    : trq("Окно");
        const QString text = trq3("%1 %2×%3", name, groupedNumberText(o->w), groupedNumberText(o->h));
        connect(menu->addAction(text), &QAction::triggered, this, [startFrom, id = o->id] { startFrom(id); });
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

// Collects the items that can fix the start of this face: shower drains on the floor, objects, and
// niches in the wall. Each menu entry sends the item type, its id and which axis rule to apply.
QToolButton* Inspector::startFromItemButton(const model::Room& room, int faceWall, bool isFloor,
                                            const desktop::Selection& face)
{
    QToolButton* button = outlinedToolButton(QStringLiteral("crosshair"),
                                             trq("Старт от трапа, оси сантехники, борта ванны или края ниши"),
                                             trq("От предмета"));
    auto* menu = new QMenu(button);
    // item and axis are kept as bare pointers, which works because the calls below pass string
    // literals that live as long as the program. A caller with a temporary string would have to
    // copy it; id is copied already.
    auto entry = [this, menu, face](const QString& text, const char* item, const std::string& id, const char* axis) {
        connect(menu->addAction(text), &QAction::triggered, this, [this, face, item, id, axis] {
            run(desktop::surfaceCall(face, "layout.startFromItem", {{"item", item}, {"id", id}, {"axis", axis}}), nullptr,
                QString());
        });
    };
    if (isFloor)
        for (const model::ShowerZone& zone : room.showerZones) {
            const QString drain = zone.name.empty() ? trq("трапа") : trq1("трапа «%1»", QString::fromStdString(zone.name));
            entry(trq1("Плитка по центру %1", drain), "drain", zone.id, "center");
            entry(trq1("Шов по оси %1", drain), "drain", zone.id, "joint");
        }
    for (const model::Object& object : room.objects) {
        // Keeps objects that belong to this face: a wall takes those with its own index, the floor
        // also takes those with a negative wall index, which stand on no wall. For faceWall = 2 an
        // object with wall 2 stays and one with wall -1 is skipped.
        if (!(object.wall == faceWall || (isFloor && object.wall < 0))) continue;
        const model::Asset* asset = workspace->session.catalog.findAsset(object.asset);
        // An object whose asset is not in the catalog has no name to show, so it gets no entries.
        if (!asset) continue;
        const QString name = QStringLiteral("«") + QString::fromStdString(asset->name) + QStringLiteral("»");
        entry(trq1("Плитка по оси %1", name), "object", object.id, "center");
        entry(trq1("Шов по оси %1", name), "object", object.id, "joint");
        // Starting a whole row from a rim concerns height on a wall, so the floor does not get
        // this entry.
        if (faceWall >= 0) entry(trq1("Целый ряд от борта %1", name), "rim", object.id, "center");
    }
    for (const model::Niche& niche : room.niches) {
        if (niche.wall != faceWall) continue;
        const QString name = QString::fromStdString(model::quotedName(niche.name, qor::tr("Ниша")));
        entry(trq1("Швы по краям ниши%1", name), "niche", niche.id, "center");
    }
    // Must come after all the loops, since it is the finished menu that decides whether the button
    // can be pressed.
    button->setEnabled(!menu->isEmpty());
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

}  // namespace qor::ui
