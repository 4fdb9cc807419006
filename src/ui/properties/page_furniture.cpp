// The page of a parametric furniture module: its number and type, the quick actions (mirror, to the
// wall, duplicate, delete), its size with plinth or height above the floor and the three fit
// buttons, then its options, materials, price and clearances.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/furniture.h"
#include "room/object_geometry.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/window/salon_clip.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The button carries no text, so the tooltip is the one place that tells the user what it does. It
// is created without a parent; the layout it is added to takes it over. The width is 4 px more
// than the height, both following the theme's row height.
QPushButton* actionButton(const QString& icon, const QString& tooltip)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* button = new QPushButton;
    setIcon(button, icon);
    button->setToolTip(tooltip);
    button->setFixedSize(m.rowHeight + 4, m.rowHeight);
    return button;
}

// Text sits under the icon, so the minimum height is larger than a plain row, and the horizontal
// policy is Expanding so that the buttons of one row can share its width. A disabled button still
// gets its tooltip, which is how the page explains why a fit cannot be used.
QToolButton* fitButton(const QString& iconName, const QString& text, const QString& tooltip, bool enabled)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* button = new QToolButton;
    button->setIcon(icon(iconName));
    button->setText(text);
    button->setToolTip(tooltip);
    button->setEnabled(enabled);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(m.iconSize, m.iconSize));
    button->setMinimumHeight(m.spaceXs + 12 + m.rowHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont font = button->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// Builds the page top to bottom from the room, object and asset it is given. These references
// serve the building only: the click and commit handlers keep copies of the room and object ids,
// because they run long after this call has returned. A new handler must do the same.
void Inspector::pageFurniture(const model::Room& room, const model::Object& object, const model::Asset& asset)
{
    // Resolved once from object and asset together, then handed to the module, material and price
    // rows so that they describe the same options. The size section takes the asset instead and
    // resolves them again for itself.
    const model::Furniture options = model::effectiveFurniture(object, asset);
    const int number = model::furnitureNumber(room, workspace->session.catalog, object);
    QString where = QString::fromStdString(room.name);
    // A negative wall index means the object stands at no wall, and the heading then names just
    // the room.
    if (object.wall >= 0) where += trq1(" · стена %1", QString::fromStdString(integerText(room.wallNumber(object.wall))));
    // Mirror fronts change the title for the "wall" type alone; any other combination takes its
    // label from furnitureTypeLabel.
    const QString type = options.type == "wall" && options.fronts == "mirror"
                             ? trq("Зеркальный шкаф")
                             : QString::fromStdString(model::furnitureTypeLabel(options));
    header(trq1("%1 · мебель", where), trq1("М-%1 · ", QString::fromStdString(integerText(number))) + type, QString());

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Theme::instance().metrics().spaceXs);
    // A factory of click handlers: call("object.mirror") returns a function without arguments that
    // sends that tool with the two ids and no further parameters. The ids are copied in, while the
    // tool is kept as a bare pointer, so pass string literals, which live as long as the program.
    auto call = [this, room = room.id, id = object.id](const char* tool) {
        return [this, room, id, tool] { run(detail::objectCall(room, id, tool, nlohmann::json::object()), nullptr, QString()); };
    };
    QPushButton* mirror = actionButton(QStringLiteral("flip-horizontal"), trq("Отразить слева направо (Ctrl+R)"));
    connect(mirror, &QPushButton::clicked, this, call("object.mirror"));
    QPushButton* wall = actionButton(QStringLiteral("arrow-bar-to-up"),
                                     trq("Прижать к стене: спиной к ближайшей, с отступом 12 мм под плитку"));
    connect(wall, &QPushButton::clicked, this, call("object.toWall"));
    QPushButton* copy = actionButton(QStringLiteral("stack-2"), trq("Дублировать рядом (Ctrl+D)"));
    // Unlike its three neighbours, this button does not name the object by id: it copies whatever
    // the workspace has selected and pastes it straight away, so its result depends on the
    // selection at the time of the click.
    connect(copy, &QPushButton::clicked, this,
            [this] { MainWindow::pasteClipboard(*workspace, MainWindow::copySelection(*workspace), true); });
    QPushButton* remove = actionButton(QStringLiteral("trash"), trq("Удалить (Del)"));
    connect(remove, &QPushButton::clicked, this, call("object.remove"));
    for (QPushButton* b : {mirror, wall, copy, remove}) layout->addWidget(b);
    layout->addStretch(1);
    addRow(row);

    furnitureSizeSection(room, object, asset);
    furnitureModuleSection(room, object, options);
    furnitureMaterialSection(room, object, options);
    // The price row gets the size from objectSize, the same source as the size fields, so both
    // speak of the same dimensions.
    furniturePriceRow(options, model::objectSize(object, asset));
    objectClearancesSection(room, object, &asset);
}

void Inspector::furnitureSizeSection(const model::Room& room, const model::Object& object, const model::Asset& asset)
{
    beginSection(trq("Размер"));
    const model::Furniture options = model::effectiveFurniture(object, asset);
    const std::array<double, 3> size = model::objectSize(object, asset);
    // Makes one length field and wires its commit. The key serves twice, as the field's key and as
    // the name of the JSON argument, so it must be spelled as the tool expects. The typed text is
    // sent as a string without being parsed here, together with the field it came from.
    auto field = [&](const QString& label, const char* key, double value, const char* tool) {
        ValueField* f = valueField(label, ValueField::Length, trq("мм"), mmValue(value), QString::fromLatin1(key), {});
        connect(f, &ValueField::committed, this, [this, f, key, tool, room = room.id, id = object.id](const QString& t) {
            run(detail::objectCall(room, id, tool, {{key, t.toStdString()}}), f, QString());
        });
        return f;
    };
    addRow(pairRow(field(trq("Ширина"), "width", size[0], "object.resize"), field(trq("Глубина"), "depth", size[1], "object.resize")));
    // The slot beside the height depends on the support, tested first: a hung module shows its
    // height above the floor, taken from pos[2] and sent through object.transform, even if it is
    // laundry furniture. Laundry furniture that is not hung gets an empty widget that fills the
    // second half of the pair. The rest edit the plinth through furniture.set.
    QWidget* second = options.support == "hang" ? field(trq("От пола"), "z", object.pos[2], "object.transform")
                      : model::isLaundryFurniture(options) ? new QWidget
                                                           : field(trq("Цоколь"), "plinth", options.plinth, "furniture.set");
    addRow(pairRow(field(trq("Высота"), "height", size[2], "object.resize"), second));
    hintLine(trq("Подгонка"), "hint");
    // Becomes true as soon as one solid of the room is a box or an installation. It both enables
    // the third fit button and picks its tooltip, so the two cannot disagree.
    bool base = false;
    for (const model::Solid& s : room.solids)
        base = base || s.kind == model::SolidKind::Box || s.kind == model::SolidKind::Installation;
    auto* fits = new QWidget;
    auto* layout = new QHBoxLayout(fits);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // One fit button as data. The mode is the text sent to furniture.fit, and the icon is a name
    // rather than an image.
    struct Fit {
        const char* icon;
        QString text;
        QString tip;
        bool enabled;
        const char* mode;
    };
    for (const Fit& f : {Fit{"fit-width", trq("Ширина по месту"),
                             trq("Во всё свободное место у стены: до угла, соседнего изделия, короба или двери"), true, "width"},
                         Fit{"fit-ceiling", trq("До потолка"), trq("Высота до потолка, низ на месте"), true, "ceiling"},
                         Fit{"fit-install", trq("Над инсталляцией"),
                             base ? trq("На облицованный верх инсталляции, по её ширине и вровень с лицом")
                                  : trq("В помещении нет инсталляции или короба"),
                             base, "solid"}}) {
        QToolButton* b = fitButton(QString::fromLatin1(f.icon), f.text, f.tip, f.enabled);
        // The mode is copied out of f, since f refers to an entry of a temporary list that is gone
        // once the loop ends. The copied pointer stays good because it points to a string literal.
        connect(b, &QToolButton::clicked, this, [this, room = room.id, id = object.id, mode = f.mode] {
            run(detail::objectCall(room, id, "furniture.fit", {{"mode", mode}}), nullptr, QString());
        });
        // Equal stretch gives the three buttons equal shares of the row, whatever the length of
        // their texts.
        layout->addWidget(b, 1);
    }
    addRow(fits);
}

}  // namespace qor::ui
