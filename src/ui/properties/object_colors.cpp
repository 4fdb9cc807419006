// The "Цвет" section of a product's page: one card per visible detail of its 3D model with the
// detail's colour or material, a popover that gives it a preset colour, an own colour or a library
// material, and the return of every detail to the factory colours in one step.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QToolButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "cmd/api/script.h"
#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "estimate/ral_colors.h"
#include "model/catalog.h"
#include "model/room.h"
#include "scene/model/material_list.h"
#include "ui/catalog/material_picker.h"
#include "ui/catalog/material_swatch.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/properties/color_swatch.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// What a detail's card and popover act on.
struct DetailTarget {
    // The ids are copies because click handlers carry this struct after the room and object
    // references used to build the page are gone.
    std::string room;
    std::string object;
    // The number that object.setMaterial receives as "detail" and that a PartFinish entry is
    // matched by.
    int index = 0;
    std::string material;  ///< the entry's material id; empty without an entry
    // Taken from the entry's own colour, else the library material's, else the model's; the
    // popover compares it with the presets to mark the current one.
    std::string color;     ///< the colour the card shows
    // True from a metallic value of 0.5 up; it narrows the popover's material picker to metals and
    // coatings.
    bool metal = false;
};

// Paints at twice the size with a device pixel ratio of 2, so size 22 gives a 44 by 44 bitmap
// while the drawing below still counts in 22 logical units.
QPixmap colorDot(const QColor& colour, int size)
{
    // Models list many details of few colours: a dot is painted once per colour, size and theme.
    const QColor border = Theme::instance().palette().border;
    // The border colour stands for the theme in the key, so a theme with another border does not
    // get a dot painted for the old one. HexArgb keeps two colours apart that differ in alpha
    // alone.
    const QString key = QStringLiteral("qor-dot-%1-%2-%3").arg(colour.name(QColor::HexArgb), border.name()).arg(size);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;
    QPixmap pixmap(2 * size, 2 * size);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(colour);
    // The half unit inset keeps the 1 wide outline inside the pixmap: for size 22 the path runs
    // from 0.5 to 21.5 and the pen covers 0 to 22.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    // Painting has to end before the pixmap is shared with the cache and the caller.
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// Common end of the three ways to choose in the popover. A material of "none" with a colour gives
// a plain colour, "none" without one returns the detail to the factory, and an id without a colour
// sets the material as it is.
void applyDetailColor(Inspector* panel, QWidget* popover, const DetailTarget& t, const std::string& material,
                      const std::string& color)
{
    // WA_DeleteOnClose deletes through the event loop and not at once, so references into the
    // captures of the popover's own handlers still hold for the call below.
    popover->close();
    nlohmann::json args = {{"detail", t.index}, {"material", material}};
    // The key is left out for an empty colour, so a material pick sends no "color" at all.
    if (!color.empty()) args["color"] = color;
    panel->run(detail::objectCall(t.room, t.object, "object.setMaterial", std::move(args)), nullptr, trq("Цвет детали"));
}

void openDetailPopover(Inspector* panel, QWidget* page, QWidget* anchor, const DetailTarget& t)
{
    // As a Qt::Popup the frame closes on a click outside it; the page owns it, so it cannot
    // outlive the page.
    auto* popover = new QFrame(page, Qt::Popup);
    // Without this each click on a card would leave one more hidden frame among the page's
    // children.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setProperty("role", "popover");
    auto* layout = new QVBoxLayout(popover);
    layout->setSpacing(Theme::instance().metrics().spaceS);
    const model::LibraryMaterial* kept = model::findMaterial(panel->workspace->session.catalog, t.material);
    // A new colour keeps the detail's present material only if that can be tinted. With a material
    // that cannot, or none found in the catalog, the colour goes out with "none" and replaces the
    // material.
    const std::string tint = kept && kept->tintable ? t.material : std::string("none");
    auto* colourLabel = new QLabel(trq("Цвет"));
    colourLabel->setProperty("role", "muted");
    layout->addWidget(colourLabel);
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    int i = 0;
    for (const auto& [hex, name] : detail::presetColors()) {
        const QString text = QString::fromLatin1(hex);
        // Letter case is ignored, so a stored "#f2efe8" still marks the preset "#F2EFE8"; a colour
        // between presets marks none.
        QToolButton* swatch = colorSwatch(text, text.compare(QString::fromStdString(t.color), Qt::CaseInsensitive) == 0, popover);
        swatch->setToolTip(trq(name));
        QObject::connect(swatch, &QToolButton::clicked, popover,
                         [panel, popover, t, tint, h = std::string(hex)] { applyDetailColor(panel, popover, t, tint, h); });
        // Eight swatches a row: the sixteen presets fill two rows, and number 9, counted from 0,
        // lands in row 1, column 1.
        grid->addWidget(swatch, i / 8, i % 8);
        ++i;
    }
    layout->addLayout(grid);
    auto* own = new QLineEdit;
    own->setPlaceholderText(trq("Свой цвет: RAL 7044 или #RRGGBB"));
    // Shared by the Return key and the typed text hook. Everything is captured by value because
    // both run after this function has returned.
    const auto apply = [panel, popover, own, t, tint] {
        // An empty result means the text is no known colour: the message is shown and the popover
        // stays open with the text in place to be corrected.
        const std::string colour = model::colorHexOf(own->text().trimmed().toStdString());
        if (colour.empty()) {
            Q_EMIT panel->workspace->message(trq("Нет такого цвета: введите номер RAL Classic, например 7044, или #RRGGBB"), 0);
            return;
        }
        applyDetailColor(panel, popover, t, tint, colour);
    };
    QObject::connect(own, &QLineEdit::returnPressed, popover, apply);
    // The modified test keeps an untouched, empty field from being taken for a wrong colour and
    // raising the message.
    joinTypedText(own, [own, apply] {
        if (own->isModified()) apply();
    });
    layout->addWidget(own);
    auto* materialLabel = new QLabel(trq("Материал"));
    materialLabel->setProperty("role", "muted");
    layout->addWidget(materialLabel);
    // Metal details are offered metals and coatings; the other details get both of these too, plus
    // wood, stone, ceramic and concrete.
    const std::vector<std::string> categories = t.metal ? std::vector<std::string>{"metal", "coating"}
                                                        : std::vector<std::string>{"wood", "coating", "stone", "metal",
                                                                                   "ceramic", "concrete"};
    auto* picker = new MaterialPicker(panel->workspace, QString::fromStdString(t.material), trq("Как у фабрики"),
                                      categories, popover);
    // The picker reports its factory choice as an empty id, which the call needs spelled as
    // "none". The empty colour drops an earlier tint from the request.
    QObject::connect(picker, &MaterialPicker::picked, popover, [panel, popover, t](const QString& id) {
        applyDetailColor(panel, popover, t, id.isEmpty() ? std::string("none") : id.toStdString(), {});
    });
    layout->addWidget(picker);
    // A popup is a window of its own, so the place 4 units under the card's lower left corner has
    // to be given in screen coordinates.
    popover->move(anchor->mapToGlobal(QPoint(0, anchor->height() + 4)));
    popover->show();
}

/// The card of one detail: its swatch, label and state; a click opens its popover.
QWidget* detailColorRow(Inspector* panel, const model::Object& object, const scene::ModelMaterial& d, const QString& label,
                        const std::string& roomId)
{
    // Stays null for a detail without an entry. The loop does not stop at a match, so of two
    // entries with one index the last wins.
    const model::PartFinish* entry = nullptr;
    for (const model::PartFinish& p : object.parts)
        if (p.index == d.index) entry = &p;
    Workspace* ws = panel->workspace;
    // Can be null although an entry exists, for example when the entry holds just a colour; the
    // choices below therefore test the two separately.
    const model::LibraryMaterial* material = entry ? model::findMaterial(ws->session.catalog, entry->material) : nullptr;
    // An own colour beats the material's, and that beats the model's: an entry with "#8A5A3C" on a
    // grey material gives "#8A5A3C".
    const std::string colour = entry && !entry->color.empty() ? entry->color : material ? material->color : d.color;
    // A material is found only through an entry, so entry may be read wherever material is set.
    // The caption puts the material first: a tinted material shows its name, and the own colour is
    // named just for an entry without a found material.
    ClickCard* card = swatchCard(material ? materialSwatch(ws, *material, 22, QString::fromStdString(entry->color), nullptr)
                                          : colorDot(QColor(QString::fromStdString(colour)), 22),
                                 label,
                                 material ? QString::fromStdString(material->name)
                                 : entry && !entry->color.empty() ? trq1("Свой цвет · %1", detail::colorName(entry->color))
                                                                  : trq("Как у фабрики"));
    const DetailTarget target{roomId, object.id, d.index, entry ? entry->material : std::string(), colour, d.metallic >= 0.5F};
    // The page is looked up at the click and not when the card is built; the panel itself serves
    // as the parent if there is no page.
    QObject::connect(card, &ClickCard::clicked, panel,
                     [panel, card, target] { openDetailPopover(panel, panel->page ? panel->page.data() : panel, card, target); });
    return card;
}

}  // namespace

// Returns false before anything is added when no detail is left to show, so the caller can tell
// that there is no section.
bool Inspector::factoryColorRow(const model::Room& room, const model::Object& object, const model::Asset& asset)
{
    scene::SceneOptions options;
    options.contentFolders = workspace->session.contentRoots();
    options.modelCache = workspace->session.modelCache;
    std::vector<scene::ModelMaterial> details = scene::modelMaterialList(asset, options);
    // Drops transparent and glowing details and those with a share of 0.002 or less, which would
    // fill the page with cards for specks.
    std::erase_if(details, [](const scene::ModelMaterial& d) { return d.transparent || d.glows || d.share <= 0.002; });
    if (details.empty()) return false;
    // Index order gives the numbered labels below a fixed order that does not hang on how the list
    // was collected.
    std::sort(details.begin(), details.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    beginSection(trq("Цвет"));
    std::map<QString, int> seen;
    for (const scene::ModelMaterial& d : details) {
        QString label = detail::detailKindLabel(d.metallic, d.roughness, d.textured);
        // The first detail of a kind keeps the bare label and later ones are numbered from 2:
        // "Ткань", "Ткань 2", "Ткань 3".
        if (const int n = ++seen[label]; n > 1) label += QStringLiteral(" ") + QString::number(n);
        addRow(detailColorRow(this, object, d, label, room.id));
    }
    // Without entries there is nothing to return to the factory; the result is still true because
    // the section has been added.
    if (object.parts.empty()) return true;
    auto* reset = new QToolButton;
    reset->setText(trq("Все детали как у фабрики"));
    reset->setAutoRaise(true);
    reset->setCursor(Qt::PointingHandCursor);
    // One script carries a call for each entry, so a single click sends them together. It walks
    // the object's entries and not the cards, which also resets entries of details filtered out
    // above.
    cmd::api::Script script;
    script.title = trq("Детали как у фабрики").toStdString();
    for (const model::PartFinish& p : object.parts)
        script.calls.push_back(detail::objectCall(room.id, object.id, "object.setMaterial", {{"detail", p.index}, {"material", "none"}}));
    connect(reset, &QToolButton::clicked, this, [this, script] { runCalls(script, nullptr); });
    addRow(reset);
    return true;
}

}  // namespace qor::ui
