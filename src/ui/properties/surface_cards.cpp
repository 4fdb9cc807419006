// The tile card of each pattern slot of a face, with its data sheet foldout, and the section
// that reshuffles the printed faces of a tile.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "base/number_format.h"
#include "desktop/present/tile_attributes.h"
#include "desktop/session/session.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// One settings key for all tile cards: opening the details on one card decides how cards built
// later start out.
const char* const kDetailsKey = "inspector/tileDetails";

// Creates a label whose look is picked by its role property. It has no parent yet; the layout it
// is added to takes care of that.
QLabel* label(const QString& text, const char* role)
{
    auto* l = new QLabel(text);
    l->setProperty("role", role);
    return l;
}

// Lays out the data sheet in two columns, captions on the left and values on the right. An empty
// list gives an empty widget.
QWidget* specGrid(const std::vector<desktop::SpecRow>& rows)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    // The value column takes all the spare width, which leaves the wrapped values the most room;
    // top alignment keeps a caption level with the first line of its value.
    layout->setColumnStretch(1, 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        layout->addWidget(label(QString::fromStdString(rows[i].label), "hint"), i, 0, Qt::AlignTop);
        QLabel* value = label(QString::fromStdString(rows[i].value), "muted");
        value->setWordWrap(true);
        layout->addWidget(value, i, 1, Qt::AlignTop);
    }
    return grid;
}

// Picks a few rows of the data sheet for the one-line summary. The outer loop runs over the wanted
// captions, so the order is fixed here and not by the sheet. A caption with no row is skipped
// without leaving a stray separator: collection and price alone give two values with one dot
// between them.
QString summary(const std::vector<desktop::SpecRow>& rows)
{
    QStringList parts;
    // Rows are found by their translated caption, so these words must match the captions the data
    // sheet uses, in translation too; a renamed caption would silently drop out of the summary.
    for (const char* wanted : {"Коллекция", "Формат, мм", "Цена"})
        for (const desktop::SpecRow& row : rows)
            if (row.label == trq(wanted).toStdString()) parts << QString::fromStdString(row.value);
    return parts.join(QStringLiteral(" · "));
}

}  // namespace

// Shows one pattern slot as a clickable card that opens the tile picker. The tile may be in one of
// three states: found in the catalog, set but not found there, or not set at all, and just the
// first has a picture and details.
void Inspector::surfaceTileCard(const desktop::Selection& pick, const model::SurfaceFinish& finish, int slot)
{
    desktop::Session& session = workspace->session;
    const layout::Pattern* pattern = layout::findPattern(finish.params.patternId);
    // An unknown pattern counts as having one slot, and so does a pattern that reports zero.
    const int slots = pattern ? std::max(1, int(pattern->slotCount)) : 1;
    // The finish may list fewer tiles than the pattern has slots; a slot past the end is treated
    // as not set.
    const std::string id = slot < int(finish.skuSlots.size()) ? finish.skuSlots[slot] : std::string();
    const model::Sku* sku = id.empty() ? nullptr : model::findSku(session.catalog, id);

    auto* card = new ClickCard(false);
    card->setToolTip(trq("Заменить плитку"));
    auto* row = new QHBoxLayout(card);
    auto* image = new QLabel;
    image->setFixedSize(48, 48);
    if (sku) image->setPixmap(tileSwatch(&session, *sku, 48, devicePixelRatioF(), true));
    row->addWidget(image, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    row->addLayout(column, 1);
    if (slots >= 2) {
        // The slot caption appears for patterns with two or more slots. A slot without a name of
        // its own is numbered from 1, so slot 0 reads as tile 1.
        const bool labelled = pattern && slot < int(pattern->slots.size()) && !pattern->slots[slot].empty();
        column->addWidget(label(labelled ? QString::fromStdString(pattern->slots[slot])
                                         : trq1("Плитка %1", QString::fromStdString(integerText(slot + 1))),
                                "hint"));
    }
    auto* name = new ElidedLabel;
    name->setProperty("role", "strong");
    // A tile that is missing from the catalog is shown by its id, so the user can still see what
    // the finish refers to.
    name->setFullText(sku ? QString::fromStdString(sku->name)
                          : id.empty() ? trq("Плитка не выбрана") : QString::fromStdString(id));
    column->addWidget(name);
    const std::vector<desktop::SpecRow> rows =
        sku ? desktop::tileSpecSheet(*sku, [&session](std::int64_t a) { return session.formatMoney(a); })
            : std::vector<desktop::SpecRow>{};
    column->addWidget(label(sku ? summary(rows) : trq("Нет в каталоге"), "muted"));
    if (sku) {
        const bool open = QSettings().value(kDetailsKey, false).toBool();
        QWidget* details = specGrid(rows);
        details->setVisible(open);
        column->addWidget(details);
        auto* toggle = new QPushButton(open ? trq("Свернуть") : trq("Подробнее"));
        toggle->setProperty("variant", "ghost");
        toggle->setFixedHeight(24);
        connect(toggle, &QPushButton::clicked, this, [toggle, details] {
            // Asks isHidden and not isVisible: the latter is also false when a parent is hidden,
            // while the former reflects the state of the details themselves.
            const bool show = details->isHidden();
            details->setVisible(show);
            toggle->setText(show ? trq("Свернуть") : trq("Подробнее"));
            QSettings().setValue(kDetailsKey, show);
        });
        column->addWidget(toggle, 0, Qt::AlignLeft);
    }
    // The card is passed to the picker, and the command runs from the picker's callback, so
    // closing it without a choice need not change the finish. The slot goes with the tile so that
    // the other slots stay as they are.
    connect(card, &ClickCard::clicked, this, [this, card, pick, slot] {
        openTilePicker(card, [this, pick, slot](const std::string& picked) {
            run(desktop::surfaceCall(pick, "surface.setTile", {{"sku", picked}, {"slot", slot}}), nullptr, QString());
        });
    });
    addRow(card);
}

// Adds the section when the tile in the first slot has at least two printed faces; with one face
// there is nothing to shuffle. Tiles in the other slots are not looked at.
void Inspector::surfaceVariantsRow(const model::SurfaceFinish& finish, const desktop::Selection& pick)
{
    if (finish.skuSlots.empty()) return;
    const model::Sku* sku = model::findSku(workspace->session.catalog, finish.skuSlots.front());
    if (!sku || sku->faces.size() <= 1) return;
    beginSection(trq("Варианты рисунка"));
    hintLine(trq1("%1 вариантов лица, соседние плитки без повторов",
                  QString::fromStdString(integerText(std::int64_t(sku->faces.size())))),
             "muted");
    auto* shuffle = new QPushButton(trq("Перемешать лица"));
    setIcon(shuffle, QStringLiteral("arrows-shuffle"));
    connect(shuffle, &QPushButton::clicked, this, [this, finish, pick] {
        // The captured finish is constant inside the handler, so the seed is raised in a copy. The
        // command takes the whole finish, which is why the copy carries all the other settings
        // too: with faceSeed 7 at build time it sends the same finish with 8.
        model::SurfaceFinish next = finish;
        ++next.faceSeed;
        run(desktop::surfaceCall(pick, "surface.setFinish", {{"finish", nlohmann::json(next)}}), nullptr,
            trq("Перемешать лица"));
    });
    addRow(shuffle);
}

}  // namespace qor::ui
