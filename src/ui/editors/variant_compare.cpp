// The comparison of finish variants: a card per variant with its wall and floor pictures, total
// and difference to the current one, and a table of the estimate positions, by default only those
// that differ.

#include <cmath>

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "desktop/session/session.h"
#include "estimate/finish_variants.h"
#include "model/catalog.h"
#include "surface/room_surfaces.h"
#include "ui/editors/variants.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/offer/offer_render.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

QString variantMoneyText(const Workspace& workspace, std::int64_t kopecks)
{
    return QString::fromStdString(workspace.session.formatMoney(kopecks)).remove(QStringLiteral(",00"));
}

QImage variantThumbnail(Workspace& workspace, const model::Project& project, QSize logical, double ratio)
{
    // The buffer is sized in device pixels and then told its ratio, so everything painted below
    // works in logical coordinates: 480×220 at a ratio of 1.5 gives 720×330 pixels. Without the
    // ratio the pictures would fill only part of the image.
    QImage image(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Theme::instance().palette().canvas);
    const model::Room* room = project.findRoom(workspace.roomId);
    // The room on screen may be absent from this project, in which case the first room stands in.
    // A project with no rooms yields the bare canvas colour, not a null image.
    if (!room && !project.rooms.empty()) room = &project.rooms.front();
    if (!room) return image;
    const std::vector<model::ResolvedSurface> faces = model::resolvedSurfacesOf(*room, workspace.session.catalog);
    // Both pointers point into `faces`, so that vector has to stay alive and unchanged until the
    // drawing is done.
    const model::ResolvedSurface* floor = nullptr;
    const model::ResolvedSurface* wall = nullptr;
    for (const model::ResolvedSurface& face : faces) {
        // The floor is taken whether or not it has any pieces, whereas a wall counts only if its
        // main layout has some; the first such wall wins.
        if (face.surface.key == model::floorKey()) floor = &face;
        else if (!wall && face.surface.kind == model::SurfaceKind::Wall && !face.layout.main.pieces.empty()) wall = &face;
    }
    const int gap = Theme::instance().metrics().spaceS;
    const int half = (logical.width() - gap) / 2;
    // The two slots share the width with the gap between them: a width of 480 and a gap of 8 give
    // halves of 236, the second starting at 244 and ending at 480.
    const QRect slots[] = {{0, 0, half, logical.height()}, {(logical.width() + gap) / 2, 0, half, logical.height()}};
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const model::ResolvedSurface* shown[] = {wall, floor};
    for (int k = 0; k < 2; ++k) {
        // A missing face leaves its own half empty; the other picture keeps its side, so the cards
        // stay comparable at a glance.
        if (!shown[k]) continue;
        const QImage picture =
            renderRoomImage(workspace.session, *room, *shown[k], int(std::lround(logical.width() * ratio)));
        if (picture.isNull()) continue;
        // Only the proportions of the rendered picture matter here, since the result is in logical
        // units: 960×480 put into a slot of 236×220 becomes 236×118, centred by the next step.
        const QSize fitted = picture.size().scaled(slots[k].size(), Qt::KeepAspectRatio);
        const QRect target(slots[k].center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
        p.drawImage(target, picture);
    }
    return image;
}

// The window flag makes this a separate top-level window even though it has a parent, which still
// owns it. The comparison starts out empty rather than null, so the table can be filled before the
// first refresh.
VariantCompare::VariantCompare(Workspace& ws, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace(ws), comparison(std::make_unique<model::VariantComparison>())
{
    const int gap = Theme::instance().metrics().spaceM;
    setWindowTitle(trq("Сравнение вариантов"));
    setObjectName(QStringLiteral("variantCompare"));
    resize(1100, 720);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2 * gap, 2 * gap, 2 * gap, 2 * gap);
    column->setSpacing(gap);
    cards = new QGridLayout;
    cards->setHorizontalSpacing(gap);
    column->addLayout(cards);
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(trq("Позиции сметы"), this);
    setRole(title, QStringLiteral("title"));
    row->addWidget(title);
    row->addStretch(1);
    differencesOnly = new QCheckBox(trq("Только различия"), this);
    // Checked before the signal is connected further down, because filling the table at this point
    // would use a table that does not exist yet.
    differencesOnly->setChecked(true);
    row->addWidget(differencesOnly);
    column->addLayout(row);
    table = new QTableWidget(this);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    column->addWidget(table, 1);
    connect(differencesOnly, &QCheckBox::toggled, this, &VariantCompare::fillTable);
    // A hidden window skips the work of comparing and rendering, so it has to be refreshed when it
    // is shown again.
    connect(&workspace, &Workspace::documentChanged, this, [this] {
        if (isVisible()) refresh();
    });
}

// Defined here because the header only declares the comparison type, and destroying the unique_ptr
// needs the complete one.
VariantCompare::~VariantCompare() = default;

void VariantCompare::refresh()
{
    // Taking an item out of the layout hands over the item but does not delete its widget, so both
    // are deleted; otherwise the old cards would stay as children of the window.
    while (QLayoutItem* item = cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    desktop::Session& session = workspace.session;
    if (!session.projectOpen) return;
    *comparison = model::compareVariants(session.project, session.catalog, session.salonRules);
    const int count = int(comparison->names.size());
    if (count > 0) {
        // The stored index is brought into range before it picks the total that all cards are
        // measured against: with three variants, 5 becomes 2. The check for a count above zero
        // keeps the clamp's upper bound from falling below its lower one.
        const int current = std::clamp(session.project.activeVariant, 0, count - 1);
        for (int i = 0; i < count; ++i)
            cards->addWidget(makeCard(i, comparison->totals[std::size_t(i)], comparison->totals[std::size_t(current)]), 0, i);
    }
    fillTable();
}

QFrame* VariantCompare::makeCard(int index, std::int64_t total, std::int64_t currentTotal)
{
    auto* card = new QFrame(this);
    card->setProperty("card", QStringLiteral("true"));
    auto* box = new QVBoxLayout(card);
    box->setSpacing(Theme::instance().metrics().spaceS);
    auto* picture = new QLabel(card);
    // The picture is drawn from a project value made for this variant, so showing a card does not
    // require switching to it.
    const model::Project variant = model::projectForVariant(workspace.session.project, index);
    picture->setPixmap(QPixmap::fromImage(variantThumbnail(workspace, variant, QSize(480, 220), devicePixelRatioF())));
    box->addWidget(picture);
    const auto label = [&](const QString& text, const char* role) {
        auto* l = new QLabel(text, card);
        // Plain text keeps a variant name that contains markup from being interpreted as rich
        // text.
        l->setTextFormat(Qt::PlainText);
        setRole(l, QLatin1String(role));
        box->addWidget(l);
    };
    label(QString::fromStdString(comparison->names[std::size_t(index)]), "title");
    label(variantMoneyText(workspace, total), "headline");
    const bool active = index == workspace.session.project.activeVariant;
    // The sign is written separately, hence the absolute value: a total of 9500000 kopecks against
    // 10000000 shows a minus sign and the money for 500000, as a hint, while a dearer variant gets
    // a plus and the warning role.
    if (active) label(trq("Сейчас в проекте"), "accent");
    else if (total == currentTotal) label(trq("Столько же, сколько текущий"), "hint");
    else
        label(trq2("%1%2 к текущему", total > currentTotal ? QStringLiteral("+") : QStringLiteral("\u2212"),
                   variantMoneyText(workspace, std::llabs(total - currentTotal))),
              total > currentTotal ? "warning" : "hint");
    auto* choose = new QPushButton(active ? trq("Выбран") : trq("Выбрать"), card);
    choose->setProperty("variant", QStringLiteral("primary"));
    choose->setEnabled(!active);
    // The local button hides the method of the same name, so the call needs `this->`. The index is
    // captured by value because it must outlive this function.
    connect(choose, &QPushButton::clicked, this, [this, index] { this->choose(index); });
    box->addWidget(choose);
    return card;
}

void VariantCompare::fillTable()
{
    const int count = int(comparison->names.size());
    // Clearing also drops the header texts, which is why they are set again below; the row count
    // has to be reset separately.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(count + 1);
    QStringList headers{trq("Позиция")};
    for (const std::string& name : comparison->names) headers << QString::fromStdString(name);
    table->setHorizontalHeaderLabels(headers);
    for (const model::ComparisonRow& row : comparison->rows) {
        // Rows are skipped before insertion, so the table's row numbers do not match the indexes
        // in the comparison.
        if (differencesOnly->isChecked() && !model::rowDiffers(row)) continue;
        const int r = table->rowCount();
        table->insertRow(r);
        QString name = QString::fromStdString(row.name);
        const model::Sku* sku = model::findSku(workspace.session.catalog, row.key);
        // A key without a catalog entry, or an entry without a positive first dimension, leaves
        // the name alone; a 600 by 300 one gets " · 600×300".
        if (sku && sku->size[0] > 0)
            name += QStringLiteral(" · %1×%2").arg(decimalQ(sku->size[0], 0), decimalQ(sku->size[1], 0));
        table->setItem(r, 0, new QTableWidgetItem(name));
        for (int j = 0; j < count; ++j) {
            // A row may hold fewer values than there are variants; the absent ones count as 0 and
            // show the same dash as a real zero.
            const std::int64_t amount = j < int(row.values.size()) ? row.values[std::size_t(j)] : 0;
            auto* cell = new QTableWidgetItem(amount == 0 ? QStringLiteral("—") : variantMoneyText(workspace, amount));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, j + 1, cell);
        }
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// Nothing in the window is updated directly here; the cards and the table follow through the
// documentChanged connection.
void VariantCompare::choose(int index) { workspace.run({"variant.switch", {{"index", index}}}, QString(), true); }

}  // namespace qor::ui
