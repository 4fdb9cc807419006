// The furniture page's module options (fronts, handles, support, shelves, countertop) and the laundry
// rows that replace them, the four material cards with their popovers and RAL tints, and the price
// row with its breakdown.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "estimate/ral_colors.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/furniture.h"
#include "room/furniture_price.h"
#include "room/object_geometry.h"
#include "ui/catalog/material_picker.h"
#include "ui/catalog/material_swatch.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// One choice of a segmented row. The id is what the model stores and the command receives, so it
// must match the model's spelling; the label is source text that is translated only when shown.
// Plain pointers to literals let the tables be constexpr.
struct FurnitureOption {
    const char* id;
    const char* label;
    const char* icon;
};

// The order here is the order of the segments, and the first entry is the one marked when the
// stored value matches none. The laundry cabinet uses the same table.
constexpr FurnitureOption kFronts[] = {
    {"door", "Дверь", "front-door"},          {"doors2", "Две двери", "front-doors2"},
    {"drawer", "Ящик", "front-drawer"},       {"drawers2", "Два ящика", "front-drawers2"},
    {"drawers3", "Три ящика", "front-drawers3"}, {"door_drawer", "Ящик и дверь", "front-door-drawer"},
    {"flap", "Откидной", "front-flap"},       {"mirror", "Зеркало", "front-mirror"},
    {"open", "Открытый", "front-open"}};
constexpr FurnitureOption kHandles[] = {
    {"push", "Нажим", "handle-push"}, {"bar", "Скоба", "handle-bar"}, {"knob", "Кнопка", "handle-knob"},
    {"profile", "Профиль", "handle-profile"}};
constexpr FurnitureOption kSupports[] = {
    {"hang", "Подвес", "support-hang"}, {"plinth", "Цоколь", "support-plinth"}, {"legs", "Ножки", "support-legs"}};

// Returns an empty text for a value that is not in the table, which leaves the row's value label
// blank. Taking the array by reference lets the compiler supply its length.
template <std::size_t N>
QString optionLabel(const FurnitureOption (&table)[N], const std::string& value)
{
    for (const FurnitureOption& o : table)
        if (value == o.id) return trq(o.label);
    return {};
}

// Builds a caption with the current choice at its right and the icon segments beneath. The row
// knows nothing of the module: it hands the chosen id to the callback, which decides what to run.
template <std::size_t N>
QWidget* optionRow(const QString& caption, const FurnitureOption (&table)[N], const std::string& current,
                   std::function<void(const std::string&)> onChoice)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m.spaceXs);
    auto* top = new QHBoxLayout;
    auto* name = new QLabel(caption);
    name->setProperty("role", "hint");
    top->addWidget(name);
    top->addStretch(1);
    // Filled once from the stored value; the change handler below does not touch it.
    auto* value = new QLabel(optionLabel(table, current));
    value->setProperty("role", "value");
    top->addWidget(value);
    layout->addLayout(top);
    auto* choice = new Segmented;
    for (const FurnitureOption& o : table) {
        // The ids are converted as Latin-1 here and come back through the changed signal, so they
        // have to stay plain ASCII to survive the round trip.
        QToolButton* segment = choice->addSegment(QString::fromLatin1(o.id), QString(), trq(o.label));
        segment->setIcon(icon(QString::fromLatin1(o.icon)));
        segment->setIconSize(QSize(m.iconSize, m.iconSize));
        segment->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    choice->setCurrent(QString::fromStdString(current));
    // A stored value that selects no segment falls back to the first one, for example "push" for
    // handles. This and the call before it come ahead of the connect, so setting up the row cannot
    // run a command.
    if (choice->current().isEmpty()) choice->setCurrent(QString::fromLatin1(table[0].id));
    QObject::connect(choice, &Segmented::changed, row, [onChoice = std::move(onChoice)](const QString& id) {
        onChoice(id.toStdString());
    });
    layout->addWidget(choice);
    return row;
}

}  // namespace

// Every control sends only the key it changes, such as handle with "bar", and leaves the other
// options out of the command.
void Inspector::furnitureModuleSection(const model::Room& room, const model::Object& object, const model::Furniture& options)
{
    beginSection(trq("Модуль"));
    // Holds copies of the ids, because the room and object references end with this call while the
    // handlers run later. It is a std::function so that the laundry rows can take the same
    // callback, and each handler keeps its own copy.
    const std::function<void(nlohmann::json)> setModule = [this, room = room.id, id = object.id](nlohmann::json args) {
        run(detail::objectCall(room, id, "furniture.set", std::move(args)), nullptr, trq("Модуль мебели"));
    };
    // Leaves after the section has been begun, so the laundry rows stand under the same heading in
    // place of the ones below.
    if (model::isLaundryFurniture(options)) return laundryModuleRows(room, object, options, setModule);
    addRow(optionRow(trq("Фасады"), kFronts, options.fronts, [setModule](const std::string& v) { setModule({{"fronts", v}}); }));
    addRow(pairRow(optionRow(trq("Ручки"), kHandles, options.handle, [setModule](const std::string& v) { setModule({{"handle", v}}); }),
                   optionRow(trq("Опора"), kSupports, options.support,
                             [setModule](const std::string& v) { setModule({{"support", v}}); })));
    ValueField* shelves = valueField(trq("Полки"), ValueField::Count, trq("шт"),
                                     QString::fromStdString(integerText(options.shelves)), QStringLiteral("shelves"), {});
    // Does not go through setModule, since this command passes the field itself to run, where the
    // option rows pass null. The typed text is converted by countArg.
    connect(shelves, &ValueField::committed, this, [this, shelves, room = room.id, id = object.id](const QString& t) {
        run(detail::objectCall(room, id, "furniture.set", {{"shelves", countArg(t)}}), shelves, QString());
    });
    auto* top = new QPushButton(options.top ? trq("Есть") : trq("Нет"));
    top->setCheckable(true);
    // Set before the connect below; otherwise building the page for a module with a countertop
    // would emit toggled and run a command.
    top->setChecked(options.top);
    top->setProperty("toggle", true);
    top->setToolTip(trq("Столешница поверх корпуса: под накладную раковину или как полка"));
    connect(top, &QPushButton::toggled, this, [setModule](bool on) { setModule({{"top", on}}); });
    addRow(pairRow(shelves, captionBlock(trq("Столешница"), top)));
}

// Shows a hint about the niches for any laundry module, then the cabinet's options for the
// "laundry" type alone.
void Inspector::laundryModuleRows(const model::Room& room, const model::Object& object, const model::Furniture& options,
                                  const std::function<void(nlohmann::json)>& setModule)
{
    // The size comes from the object together with its asset; when the catalogue has no such
    // asset, the object's own size is used.
    const model::Asset* asset = workspace->session.catalog.findAsset(object.asset);
    const std::array<double, 3> size = asset ? model::objectSize(object, *asset) : object.size;
    // Chooses the wording below. A type other than "laundry" shows this count and the width step
    // per machine; a "laundry" module shows the height from which a second niche fits while it has
    // fewer than two, and the two-niche text from two on.
    const int niches = int(model::laundryCounterNiches(options, size).size());
    // The numbers come from the model's own rules, so the text and the niche count agree.
    const QString text =
        options.type != "laundry"
            ? trq2("Ниш: %1. Каждые %2 мм ширины — место ещё под одну машину.", QString::fromStdString(integerText(niches)),
                   QString::fromStdString(integerText(std::llround(model::kLaundryNicheStep))))
        : niches < 2 ? trq1("Ниша под машину, над ней — шкаф. От %1 мм высоты — две ниши.",
                            QString::fromStdString(integerText(std::llround(model::kLaundryTwoSlotHeight))))
                     : trq("Две ниши: внизу стиральная, сверху сушильная. Над ними — шкаф.");
    auto* hint = new QLabel(text);
    hint->setProperty("role", "hint");
    hint->setWordWrap(true);
    addRow(hint);
    // The remaining rows concern the cabinet above the niches, so other laundry types end with the
    // hint.
    if (options.type != "laundry") return;
    // Writes the same "fronts" key as the ordinary module; only the caption differs. Support and
    // countertop have no row here.
    addRow(optionRow(trq("Фасады шкафа"), kFronts, options.fronts, [setModule](const std::string& v) { setModule({{"fronts", v}}); }));
    ValueField* shelves = valueField(trq("Полки"), ValueField::Count, trq("шт"),
                                     QString::fromStdString(integerText(options.shelves)), QStringLiteral("shelves"), {});
    // As in the ordinary module, the ids are copied and the field is passed to run with its own
    // command.
    connect(shelves, &ValueField::committed, this, [this, shelves, room = room.id, id = object.id](const QString& t) {
        run(detail::objectCall(room, id, "furniture.set", {{"shelves", countArg(t)}}), shelves, QString());
    });
    addRow(pairRow(optionRow(trq("Ручки"), kHandles, options.handle, [setModule](const std::string& v) { setModule({{"handle", v}}); }),
                   shelves));
}

}  // namespace qor::ui
