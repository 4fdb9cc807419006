// The furniture page's four material cards (carcass, fronts, countertop, fittings), each opening a
// popover with the material picker and, for a tintable material, eight RAL tints; and the price row
// with the breakdown of areas, fittings and assembly in its tooltip.
#include <charconv>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "estimate/ral_colors.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/furniture_price.h"
#include "ui/catalog/material_picker.h"
#include "ui/catalog/material_swatch.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/properties/color_swatch.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// One material part of a module and what its card and popover act on.
struct MaterialPart {
    // The value sent as the command's "part" argument; "metal" also selects the grey fallback
    // swatch in furnitureMaterialSection.
    std::string id;
    QString title;
    // Used twice for a part without a known material: as the card's second line and as the text
    // handed to the picker for its empty choice.
    QString noneText;
    std::string material;
    // Colours the card's swatch only; the popover neither reads it nor marks the matching tint.
    std::string color;
    std::vector<std::string> categories;
};

// Bare codes, because colorHexOf is asked with the code alone; the tooltip and the command add the
// prefix themselves, so "9003" is sent as "RAL 9003".
constexpr const char* kRalTints[] = {"9003", "9010", "1013", "7044", "7047", "7016", "9005", "5014"};

// Builds a fresh popover on each click. The references need to live only for this call: what the
// handlers use later is copied into them, so the card's own data may go while the popover is open.
void openPartPopover(Inspector* panel, QWidget* anchor, const MaterialPart& part, const std::string& room,
                     const std::string& object)
{
    // A popup window closes by itself on a click outside it. Its parent is the current page, or
    // the panel when there is no page, so it cannot outlive either.
    auto* popover = new QFrame(panel->page ? panel->page.data() : static_cast<QWidget*>(panel), Qt::Popup);
    // Without this, closing would only hide the frame, and every opening would leave another one
    // behind under the parent.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setProperty("role", "popover");
    auto* layout = new QVBoxLayout(popover);
    // The one way out of the popover, shared by the picker and the tints. Closing first only
    // schedules the deletion, so the captured ids are still valid when the command is built below.
    // Picking the empty choice for the fronts, for instance, sends material "none" and part
    // "front".
    auto send = [panel, popover, room, object, id = part.id](nlohmann::json args) {
        popover->close();
        args["part"] = id;
        panel->run(detail::objectCall(room, object, "object.setMaterial", std::move(args)), nullptr, QString());
    };
    auto* picker = new MaterialPicker(panel->workspace, QString::fromStdString(part.material), part.noneText,
                                      part.categories, popover);
    // The popover is the connection's context, so the handler ends with it. An empty id is turned
    // into the word "none", and no colour is sent with a material pick.
    QObject::connect(picker, &MaterialPicker::picked, popover, [send](const QString& id) {
        send({{"material", id.isEmpty() ? std::string("none") : id.toStdString()}});
    });
    layout->addWidget(picker);
    // Null for a part that has no material or one the catalogue does not know; such a part gets no
    // tint row, just like a material that is not tintable.
    const model::LibraryMaterial* m = model::findMaterial(panel->workspace->session.catalog, part.material);
    if (m && m->tintable) {
        auto* row = new QHBoxLayout;
        for (const char* code : kRalTints) {
            auto* swatch = new QToolButton;
            swatch->setFixedSize(24, 24);
            swatch->setToolTip(QStringLiteral("RAL ") + QLatin1String(code));
            // The 12 px radius is half the 24 px side, which makes the button a circle.
            swatch->setStyleSheet(QStringLiteral("QToolButton{border-radius:12px;border:1px solid rgba(0,0,0,.12);background:") +
                                  QString::fromStdString(model::colorHexOf(code)) + QStringLiteral("}"));
            // A tint keeps the part's material and sends it again together with the colour. The
            // material is copied, while the code may stay a pointer because it refers to a string
            // literal.
            QObject::connect(swatch, &QToolButton::clicked, popover, [send, material = part.material, code] {
                send({{"material", material}, {"color", std::string("RAL ") + code}});
            });
            row->addWidget(swatch);
        }
        row->addStretch(1);
        layout->addLayout(row);
    }
    // A popup is placed in screen coordinates, hence the mapping from the card; it opens 4 px
    // below the card's lower edge.
    popover->move(anchor->mapToGlobal(QPoint(0, anchor->height() + 4)));
    popover->show();
}

/// "%1 м²" with two decimals in the language's separator.
QString areaText(double m2)
{
    return trq1("%1 м²", QString::fromStdString(formatDecimal(m2, 2)));
}

}  // namespace

// Lays out one card per part and opens the popover from it. Nothing is changed here: the edit goes
// through the command that the popover runs.
void Inspector::furnitureMaterialSection(const model::Room& room, const model::Object& object, const model::Furniture& options)
{
    beginSection(trq("Материалы"));
    // The body and metal finishes are stored on the object itself, the front and top ones in its
    // furniture options. The order of the entries decides the place in the grid, and the last list
    // limits the picker to the categories that suit the part.
    const std::vector<MaterialPart> parts{
        {"body", trq("Корпус"), trq("Белый мат"), object.finishMaterial, object.finishColor, {"paint", "wood", "coating", "stone", "concrete"}},
        {"front", trq("Фасады"), trq("Как корпус"), options.frontMaterial, options.frontColor, {"paint", "wood", "coating", "stone", "glass"}},
        {"top", trq("Столешница"), trq("Как корпус"), options.topMaterial, options.topColor, {"stone", "wood", "concrete", "coating"}},
        {"metal", trq("Ручки"), trq("Сталь сатин"), object.metalMaterial, object.metalColor, {"metal", "coating"}}};
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const MaterialPart& part = parts[i];
        const model::LibraryMaterial* m = model::findMaterial(workspace->session.catalog, part.material);
        QPixmap swatch(22, 22);
        if (m) {
            swatch = materialSwatch(workspace, *m, 22, QString::fromStdString(part.color), nullptr);
        } else {
            // The parts other than metal share one light fill when they have no known material.
            swatch.fill(part.id == "metal" ? QColor(196, 198, 200) : QColor(238, 235, 229));
        }
        ClickCard* card = swatchCard(swatch, part.title, m ? QString::fromStdString(m->name) : part.noneText);
        // The part and both ids are copied because the list and the references end with this call,
        // long before a click. The card pointer is good for as long as the handler can run, since
        // the card is the sender.
        connect(card, &ClickCard::clicked, this,
                [this, card, part, room = room.id, id = object.id] { openPartPopover(this, card, part, room, id); });
        // Two cards a row: index 2, the countertop, lands in row 1, column 0.
        layout->addWidget(card, int(i / 2), int(i % 2));
    }
    addRow(grid);
}

// Quantities, price and part count are all worked out from the same options and size, so the
// tooltip's breakdown describes the same module as the amount shown.
void Inspector::furniturePriceRow(const model::Furniture& options, const std::array<double, 3>& size)
{
    const desktop::Session& session = workspace->session;
    const model::FurnitureQuantities q = model::furnitureQuantities(options, size);
    const std::int64_t price = model::furniturePrice(options, size, session.salonRules.rules.furniture);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, Theme::instance().metrics().spaceS, 0, 0);
    auto* parts = new QLabel(trq1("Цена модуля · %1 деталей",
                                  QString::fromStdString(integerText(std::int64_t(model::furnitureParts(options, size).size())))));
    parts->setProperty("role", "hint");
    layout->addWidget(parts);
    layout->addStretch(1);
    auto* amount = new QLabel(QString::fromStdString(session.formatMoney(price)));
    amount->setProperty("role", "title");
    layout->addWidget(amount);
    // The carcass line is unconditional; the lines after it appear only for quantities above zero,
    // so a module without a mirror or drawers does not list them as zeros.
    QStringList lines{trq1("Корпус %1", areaText(q.carcassM2))};
    if (q.frontM2 > 0) lines << trq1("Фасады %1", areaText(q.frontM2));
    if (q.mirrorM2 > 0) lines << trq1("Зеркало %1", areaText(q.mirrorM2));
    if (q.topM2 > 0) lines << trq1("Столешница %1", areaText(q.topM2));
    const auto count = [](int n) { return QString::fromStdString(integerText(n)); };
    if (q.drawers > 0) lines << trq1("Ящики с доводчиком: %1", count(q.drawers));
    if (q.hinges > 0) lines << trq1("Петли: %1", count(q.hinges));
    if (q.handles > 0) lines << trq1("Ручки: %1", count(q.handles));
    if (q.pushLatches > 0) lines << trq1("Толкатели: %1", count(q.pushLatches));
    if (q.profileM > 0) lines << trq1("Профиль-ручка %1 м", QString::fromStdString(formatDecimal(q.profileM, 2)));
    // Taken from the same salon rules that the price was computed with, and listed whatever its
    // value.
    lines << trq1("Сборка и установка: %1", QString::fromStdString(session.formatMoney(session.salonRules.rules.furniture.assembly)));
    row->setToolTip(lines.join(QLatin1Char('\n')));
    addRow(row);
}

}  // namespace qor::ui
