// The page of an active drawing tool: its name, how to use it and the settings with which it makes
// walls, doors, windows, blocks, columns, niches and regions. The rows write the workspace's tool
// settings in place; only the floor height runs a tool.
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/expression.h"
#include "cmd/api/registry.h"
#include "cmd/api/size_limits.h"
#include "cmd/tools/opening_size.h"
#include "desktop/interact/block_calls.h"
#include "desktop/interact/niche_depth.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/niche_faces.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

std::vector<Inspector::Choice> blockKindChoices()
{
    return {{QStringLiteral("installation"), trq("Инсталляция")}, {QStringLiteral("box"), trq("Короб")},
            {QStringLiteral("podium"), trq("Подиум")},             {QStringLiteral("bathScreen"), trq("Экран ванны")},
            {QStringLiteral("step"), trq("Ступень")},             {QStringLiteral("countertop"), trq("Столешница")},
            {QStringLiteral("shelf"), trq("Полка")}};
}

}  // namespace

namespace {

/// A setting field whose typed length is refused under it when `refusal` names a fault. A length it
/// takes is held to the tenth of a millimetre the field shows, so that the field, the status line and
/// the tool have one value.
ValueField* checkedLengthField(Inspector* panel, const QString& caption, double& setting, const QString& argName,
                               std::function<QString(const QString&)> refusal)
{
    ValueField* field = panel->valueField(caption, ValueField::Length, trq("мм"), mmValue(setting), argName, {});
    Workspace* ws = panel->workspace;
    QObject::connect(field, &ValueField::committed, panel, [ws, field, &setting, refusal](const QString& text) {
        if (const QString why = refusal ? refusal(text) : QString(); !why.isEmpty()) return field->setError(why);
        const std::optional<double> value = parseLength(text);
        if (!value) return;
        setting = detail::tenth(*value);
        // The setting in force, as the field writes it: what a refused text goes back to.
        field->setValue(mmValue(setting));
        Q_EMIT ws->message(trq1("Инструмент: %1 мм", QString::fromStdString(desktop::groupedLength(setting))), 0);
    });
    return field;
}

ValueField* openingToolField(Inspector* panel, const QString& caption, double& setting, model::OpeningKind kind,
                             const char* arg)
{
    return checkedLengthField(panel, caption, setting, QString::fromLatin1(arg),
                              [kind, arg](const QString& text) { return openingToolRefusal(kind, arg, text); });
}

/// The bounds of `param` with, where the current room has a ceiling (the floor's height on the plan),
/// that ceiling less `other` mm as the highest: the window, box or niche of the setting and the
/// `other` size above or below it stands under the ceiling.
double toolCeiling(const Workspace* ws)
{
    const model::Room* room = ws->room();
    return room ? room->height : ws->session.project.floorPlan.height;
}

cmd::api::Param underCeiling(const Workspace* ws, const cmd::api::Param& param, double other)
{
    return cmd::api::underCeiling(boundedToolParam(param), toolCeiling(ws), other);
}

}  // namespace

ValueField* underCeilingField(Inspector* panel, const QString& caption, std::string_view tool,
                              const cmd::api::Param& param, const QString& argName, const std::vector<ToolSize>& sizes,
                              std::function<QString(const QString&)> first)
{
    const auto settingOf = [&sizes](std::string_view arg) -> double* {
        for (const ToolSize& size : sizes)
            if (!arg.empty() && size.arg == arg) return size.setting;
        return nullptr;
    };
    double* setting = settingOf(param.name);
    Q_ASSERT(setting);
    const double* other = settingOf(cmd::api::ceilingPaired(tool, param.name));
    const Workspace* ws = panel->workspace;
    const std::string toolName(tool);
    return checkedLengthField(panel, caption, *setting, argName, [ws, toolName, param, other, first](const QString& text) {
        if (QString why = first ? first(text) : QString(); !why.isEmpty()) return why;
        // A tool that tells a thing over the ceiling in its own words is told so here too.
        if (const ExprResult read = evalLength(text.trimmed().toStdString(), LengthUnit::mm); read.ok)
            if (const std::string own = cmd::api::ownCeilingRefusal(
                    toolName, cmd::api::keptLength(read.value) + (other ? *other : 0.0), toolCeiling(ws));
                !own.empty())
                return QString::fromStdString(own);
        return toolLengthRefusal(underCeiling(ws, param, other ? *other : 0.0), text);
    });
}

namespace {

/// An opening tool's height: the frame's limit, which binds first, then the ceiling over the tool's
/// sizes `sizes`.
ValueField* openingHeightField(Inspector* panel, model::OpeningKind kind, const std::vector<ToolSize>& sizes)
{
    return underCeilingField(panel, trq("Высота"), "opening.add", toolParam("opening.add", "h"), QStringLiteral("h"), sizes,
                             [kind](const QString& text) {
                                 return openingSideTypedRefusal(kind, model::OpeningOptions(), text);
                             });
}

/// The length of a side or a height that the tool makes and only needs to be more than 0.
const cmd::api::Param& positiveToolLength()
{
    static const cmd::api::Param param = [] {
        cmd::api::Param p("size", cmd::api::ParamType::Length, std::string(), false);
        p.minimum = 0.0;
        p.exclusiveMinimum = true;
        return p;
    }();
    return param;
}

/// The parameter held to no less than the smallest the tool makes: a smaller column would only be
/// refused at the click.
cmd::api::Param noSmallerThan(cmd::api::Param param, double smallest)
{
    param.minimum = smallest;
    param.exclusiveMinimum = false;
    return param;
}

/// What the niche tool cuts of the set depth into the walls and box faces of the room that are too
/// thin for it: "80 мм — стена 100 мм", "50 мм — короб 70 мм", one such part for each depth of host;
/// empty when every host takes the depth.
QString nicheDepthNote(const model::Room* room, double depth)
{
    if (!room) return {};
    std::vector<double> walls;
    std::vector<double> boxes;
    auto note = [depth](std::vector<double>& thin, double host) {
        if (desktop::nicheDepthFor(host, depth) < depth && std::find(thin.begin(), thin.end(), host) == thin.end())
            thin.push_back(host);
    };
    for (int wall = 0; wall < int(room->contour.size()); ++wall) note(walls, room->wallThicknessAt(wall));
    for (const model::Solid& solid : room->solids)
        for (int side = 0; side < int(solid.footprint.size()); ++side)
            if (const model::FaceFrame face = model::solidSideFrame(*room, solid, side); face.valid) note(boxes, face.depth);
    std::sort(walls.begin(), walls.end());
    std::sort(boxes.begin(), boxes.end());
    QStringList parts;
    for (const double t : walls) parts << QString::fromStdString(desktop::nicheDepthCut(t, depth, false));
    for (const double t : boxes) parts << QString::fromStdString(desktop::nicheDepthCut(t, depth, true));
    return parts.join(QStringLiteral("; "));
}

/// The niche's depth setting with, under it, the depth the tool will cut where a wall of the room is
/// too thin to take it and leave a back.
ValueField* nicheDepthField(Inspector* panel, ToolSettings& s)
{
    ValueField* field = boundedToolField(panel, trq("Глубина"), s.nicheDepth, QStringLiteral("depth"),
                                         toolParam("niche.add", "depth"));
    Workspace* ws = panel->workspace;
    field->setHint(nicheDepthNote(ws->room(), s.nicheDepth));
    // After the setting has taken the new depth.
    QObject::connect(field, &ValueField::committed, panel,
                     [ws, field, &s] { field->setHint(nicheDepthNote(ws->room(), s.nicheDepth)); });
    return field;
}

}  // namespace

const cmd::api::Param& toolParam(const char* tool, const char* arg)
{
    const cmd::api::Tool* found = cmd::api::defaultRegistry().find(tool);
    return *std::find_if(found->params.begin(), found->params.end(),
                         [arg](const cmd::api::Param& p) { return p.name == arg; });
}

cmd::api::Param boundedToolParam(const cmd::api::Param& param)
{
    cmd::api::Param bounded = param;
    if (!bounded.maximum) bounded.maximum = kLargestToolLength;
    return bounded;
}

ValueField* boundedToolField(Inspector* panel, const QString& caption, double& setting, const QString& argName,
                             const cmd::api::Param& param)
{
    return checkedLengthField(panel, caption, setting, argName,
                              [bounded = boundedToolParam(param)](const QString& text) {
                                  return toolLengthRefusal(bounded, text);
                              });
}

QString toolLengthRefusal(const cmd::api::Param& param, const QString& typed)
{
    nlohmann::json value;
    cmd::api::Error error;
    if (!param.readArg(typed.trimmed().toStdString(), value, error, param.name))
        return quotedAsTyped(QString::fromStdString(error.message), typed);
    return {};
}

QString openingToolRefusal(model::OpeningKind kind, const std::string& arg, const QString& typed)
{
    if (arg == "w" || arg == "h")
        if (QString side = openingSideTypedRefusal(kind, model::OpeningOptions(), typed); !side.isEmpty()) return side;
    // The wall the tool is clicked on binds later; until then the largest a drawing tool sets.
    return toolLengthRefusal(boundedToolParam(toolParam("opening.add", arg.c_str())), typed);
}

QString openingSideTypedRefusal(model::OpeningKind kind, const model::OpeningOptions& style, const QString& typed)
{
    const ExprResult read = evalLength(typed.trimmed().toStdString(), LengthUnit::mm);
    if (!read.ok) return {};
    // The frame binds before the size's own "more than 0": a width of 0 or less is told the frame's
    // limit, as a width of 0,5 is.
    const std::string refusal = cmd::api::openingSideRefusal(kind, style, read.value);
    return refusal.empty() ? QString() : quotedAsTyped(QString::fromStdString(refusal), typed);
}

void Inspector::pageDrawTool()
{
    ToolSettings& s = workspace->toolSettings;
    header(trq("Инструмент"), Workspace::toolName(workspace->tool), QString());
    const auto pair = [this](QWidget* left, QWidget* right) { addRow(pairRow(left, right)); };
    switch (workspace->tool) {
    case 1: drawToolWall(s); break;
    case 2:
        hintLine(trq("Наведите на стену — проём встанет в неё, размеры до углов видны на плане. Щелчок — поставить."), "hint");
        beginSection(trq("Дверь"));
        pair(openingToolField(this, trq("Ширина"), s.doorWidth, model::OpeningKind::Door, "w"),
             openingHeightField(this, model::OpeningKind::Door, {{"h", &s.doorHeight}}));
        break;
    case 3: {
        hintLine(trq("Наведите на стену и щёлкните. Подоконник — высота низа окна от пола."), "hint");
        beginSection(trq("Окно"));
        const std::vector<ToolSize> sizes = {{"h", &s.windowHeight}, {"y", &s.windowSill}};
        pair(openingToolField(this, trq("Ширина"), s.windowWidth, model::OpeningKind::Window, "w"),
             openingHeightField(this, model::OpeningKind::Window, sizes));
        addRow(underCeilingField(this, trq("Низ от пола"), "opening.add", toolParam("opening.add", "y"), QStringLiteral("y"),
                                 sizes));
        break;
    }
    case 4: drawToolBox(s); break;
    case 5:
        hintLine(workspace->canDrawWalls()
                     ? trq("Колонна плана — на всю высоту этажа; прямоугольник мышью или щелчок — квадрат.")
                     : trq("Прямоугольник мышью или щелчок — квадрат."),
                 "hint");
        beginSection(trq("Колонна"));
        addRow(boundedToolField(this, trq("Сторона (щелчком)"), s.columnSide, QStringLiteral("size"),
                                noSmallerThan(positiveToolLength(), cmd::api::kSmallestSide)));
        break;
    case 6: {
        hintLine(trq("На плане — щелчок у стены или у короба (ниша встанет в его грань); на развёртке — прямоугольник "
                     "мышью, на фронте короба — ниша в коробе."),
                 "hint");
        beginSection(trq("Ниша"));
        const std::vector<ToolSize> sizes = {{"h", &s.nicheHeight}, {"y", &s.nicheElevation}};
        pair(boundedToolField(this, trq("Ширина"), s.nicheWidth, QStringLiteral("w"), toolParam("niche.add", "w")),
             underCeilingField(this, trq("Высота"), "niche.add", toolParam("niche.add", "h"), QStringLiteral("h"), sizes));
        pair(nicheDepthField(this, s), underCeilingField(this, trq("Низ от пола"), "niche.add", toolParam("niche.add", "y"),
                                                         QStringLiteral("y"), sizes));
        nicheToolSection();
        break;
    }
    case 7: hintLine(trq("Прямоугольник мышью на полу помещения. Уклон, трап и бортик — в свойствах зоны."), "hint"); break;
    case 8: drawToolRegion(s); break;
    case 9:
        hintLine(trq("Щёлкните две точки на подложке, расстояние между которыми известно (например, стена по размеру), "
                     "и введите его с клавиатуры. Масштаб подложки пересчитается."),
                 "hint");
        break;
    case 10:
        hintLine(trq("Щёлкните две точки (работают привязки и трекинг), затем — положение размерной линии. Размер ляжет "
                     "на лист плана."),
                 "hint");
        break;
    case 11: pageLightTool(); break;
    default: break;
    }
    // The way back stays outside the folding sections, so it shows whichever section is open.
    rowLayout = pageLayout;
    rowLayout->addSpacing(8);
    auto* done = new QPushButton(trq("Готово — выбор (Esc)"));
    done->setObjectName(QStringLiteral("toolDone"));  // Esc in the panel clicks it
    connect(done, &QPushButton::clicked, this, [this] { workspace->setTool(0); });
    addRow(done);
}

void Inspector::drawToolWall(ToolSettings& s)
{
    beginSection(trq("Стена"));
    const double floor = workspace->session.project.floorPlan.height;
    ValueField* height = valueField(trq("Высота"), ValueField::Length, trq("мм"),
                                    s.wallHeight > 0 ? mmValue(s.wallHeight) : QString(), QStringLiteral("height"), {});
    height->editor()->setPlaceholderText(trq1("этаж %1", QString::fromStdString(desktop::groupedNumber(floor))));
    height->takesEmpty = true;
    connect(height, &ValueField::committed, this, [&s, height](const QString& text) {
        // Empty is the floor's height, as the placeholder says.
        const bool floorHeight = text.isEmpty();
        if (const QString why = floorHeight ? QString() : toolLengthRefusal(toolParam("wall.add", "height"), text);
            !why.isEmpty())
            return height->setError(why);
        s.wallHeight = detail::tenth(parseLength(text.trimmed()).value_or(0.0));
        height->setValue(s.wallHeight > 0 ? mmValue(s.wallHeight) : QString());
    });
    addRow(pairRow(boundedToolField(this, trq("Толщина"), s.wallThickness, QStringLiteral("thickness"),
                                    toolParam("wall.add", "thickness")),
                   height));
    addRow(comboRow(trq("Привязка оси"),
                    {{QStringLiteral("center"), trq("По оси")},
                     {QStringLiteral("left"), trq("По левой грани")},
                     {QStringLiteral("right"), trq("По правой грани")}},
                    s.wallJustify, [&s](const QString& v) { s.wallJustify = v; }));
    addRow(comboRow(trq("Участок"),
                    {{QStringLiteral("line"), trq("Прямой")},
                     {QStringLiteral("arc"), trq("Дугой — через точку на дуге или радиус")}},
                    s.wallArc ? QStringLiteral("arc") : QStringLiteral("line"),
                    [&s](const QString& v) { s.wallArc = v == u"arc"; }));
    hintLine(trq("Клавиша A — дуга или прямая на ходу. Дугой: щёлкните конец, затем точку, через которую пройдёт дуга, "
                 "или введите радиус и Enter. Готовую стену можно выгнуть за круглую ручку на её середине."),
             "hint");
    beginSection(trq("Этаж"));
    ValueField* floorHeight =
        valueField(trq("Высота этажа"), ValueField::Length, trq("мм"), mmValue(floor), QStringLiteral("height"), {});
    connect(floorHeight, &ValueField::committed, this, [this, floorHeight](const QString& text) {
        run(cmd::api::Call{"plan.setHeight", {{"height", text.toStdString()}}}, floorHeight, QString());
    });
    addRow(floorHeight);
}

void Inspector::drawToolBox(ToolSettings& s)
{
    hintLine(trq("На плане: два угла, многоугольник или вдоль стены; на развёртке — прямоугольник по высоте "
                 "(столешница, полка, экран ванны). Размеры вводите с клавиатуры: «1800;600», Enter."),
             "hint");
    beginSection(trq("Блок"));
    addRow(comboRow(trq("Как строить"),
                    {{QStringLiteral("rect"), trq("Прямоугольник (два угла)")},
                     {QStringLiteral("poly"), trq("Многоугольник")},
                     {QStringLiteral("wall"), trq("Вдоль стены")}},
                    s.blockMode, [this, &s](const QString& v) {
                        s.blockMode = v;
                        rebuild();
                    }));
    const std::vector<Choice> kinds = blockKindChoices();
    addRow(comboRow(trq("{тип}Вид"), kinds, s.blockKind, [this, &s](const QString& v) {
        const desktop::BlockTemplate preset = desktop::blockPreset(v.toStdString());
        s.blockKind = v;
        s.blockHeight = preset.height;
        s.blockElevation = preset.elevation;
        s.blockDepth = preset.depth;
        rebuild();
    }));
    ValueField* name = valueField(trq("Название"), ValueField::Text, QString(), s.blockName, QStringLiteral("name"), {});
    for (const auto& [value, text] : kinds)
        if (value == s.blockKind) name->editor()->setPlaceholderText(trq1("как вид: «%1»", text));
    name->setHint(trq("Своё имя нового блока: «Короб под стояк», «Ниша для бойлера»"));
    connect(name, &ValueField::committed, this, [&s](const QString& text) { s.blockName = text.trimmed(); });
    addRow(name);
    const std::vector<ToolSize> sizes = {{"height", &s.blockHeight}, {"elevation", &s.blockElevation}};
    // A block drawn along a wall is made by the wall tool, which tells a block over the ceiling in its words.
    const std::string_view blockTool = s.blockMode == QStringLiteral("wall") ? "solid.addOnWall" : "solid.add";
    addRow(pairRow(underCeilingField(this, trq("Высота"), blockTool, toolParam("solid.add", "height"),
                                     QStringLiteral("height"), sizes),
                   underCeilingField(this, trq("Низ от пола"), blockTool, toolParam("solid.add", "elevation"),
                                     QStringLiteral("elevation"), sizes)));
    addRow(boundedToolField(this, trq("Глубина от стены"), s.blockDepth, QStringLiteral("depth"),
                            toolParam("solid.addOnWall", "depth")));
}

void Inspector::drawToolRegion(ToolSettings& s)
{
    hintLine(trq("Область делит грань: своя плитка, схема и старт. На полу — ковёр или зона; на стене — пояс или вставка."),
             "hint");
    beginSection(trq("Область"));
    addRow(comboRow(trq("Как рисовать"),
                    {{QStringLiteral("rect"), trq("Прямоугольник мышью")},
                     {QStringLiteral("belt"), trq("Пояс по всей стене (щелчок на высоте)")}},
                    s.regionMode, [&s](const QString& v) { s.regionMode = v; }));
    // The belt's bottom is where the click is: its height stands under the ceiling alone.
    addRow(underCeilingField(this, trq("Высота пояса"), cmd::api::kBeltNoun, cmd::api::beltParam("height"),
                             QStringLiteral("beltHeight"), {{"height", &s.beltHeight}}));
    const model::Sku* sku =
        s.regionSku.isEmpty() ? nullptr : model::findSku(workspace->session.catalog, s.regionSku.toStdString());
    auto* tile = new QPushButton(sku ? trq1("Плитка: %1", QString::fromStdString(sku->name)) : trq("Плитка: как у грани"));
    connect(tile, &QPushButton::clicked, this, [this, tile, &s] {
        openTilePicker(tile, [this, &s](const std::string& picked) {
            s.regionSku = QString::fromStdString(picked);
            rebuild();
        });
    });
    addRow(tile);
}

}  // namespace qor::ui
