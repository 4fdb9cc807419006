// The tile card: the widget tree, the filling of one tile (picture, faces, sizes, data sheet, price)
// and the large cover-scaled picture at its top.

#include "ui/catalog/tile_card.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

/// The card's large picture: rounded, cover-scaled, half as high as wide.
class TexturePane : public QWidget {
public:
    explicit TexturePane(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("TexturePane")); }
    void setPixmap(const QPixmap& pixmap)
    {
        picture = pixmap;
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    // The height follows the width the layout grants: 280 gives 140, the same shape as the size
    // hint.
    int heightForWidth(int width) const override { return width / 2; }
    QSize sizeHint() const override { return {280, 140}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF area = rect();
        const double radius = Theme::instance().metrics().radiusM;
        QPainterPath clip;
        clip.addRoundedRect(area, radius, radius);
        p.setClipPath(clip);
        // This return also protects the divisions below, since a null picture has a size of zero.
        if (picture.isNull()) {
            p.fillRect(area, Theme::instance().palette().sunken);
            return;
        }
        // Cover: the largest centred part of the picture with the widget's aspect.
        const QSizeF size = picture.deviceIndependentSize();
        // The larger of the two ratios makes the picture fill both directions, and the excess is
        // cut off. A 200 by 200 picture in a 280 by 140 pane gives max(0.7, 1.4) = 1.4, so the
        // visible part is 200 by 100, starting at (0, 50).
        const double s = std::max(area.height() / size.height(), area.width() / size.width());
        const QSizeF part(area.width() / s, area.height() / s);
        const QRectF source(QPointF((size.width() - part.width()) / 2, (size.height() - part.height()) / 2), part);
        // drawPixmap takes its source rectangle in the pixmap's real pixels, while the sums above
        // are in logical ones. At a ratio of 2 the part (0, 50, 200, 100) becomes (0, 100, 400,
        // 200).
        const double dpr = picture.devicePixelRatio();
        p.drawPixmap(area, picture, QRectF(source.topLeft() * dpr, source.size() * dpr));
    }

private:
    QPixmap picture;
};

namespace {

QLabel* roleLine(const QString& text, const char* role, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QLatin1String(role));
    return label;
}

}  // namespace

// The floor keeps the picture usable when the pane is still very narrow: 90 gives 160, while 280
// stays 280.
int textureSide(int paneWidth) { return std::max(paneWidth, 160); }

// Builds the fixed frame once; the swatch row, the chip row and the property grid stay empty until
// setTile() fills them. The button handlers read `sku_` and `target_` at the moment of the click,
// so they need no new connection when the tile changes.
TileCard::TileCard(Workspace* workspace_, QWidget* parent) : QWidget(parent), workspace(workspace_)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* backButton = new QToolButton(this);
    setIcon(backButton, QStringLiteral("chevron-left"));
    backButton->setToolTip(trq("К коллекции (Backspace)"));
    connect(backButton, &QToolButton::clicked, this, &TileCard::back);
    heading = new ElidedLabel(this);
    positionHint = roleLine(QString(), "hint", this);
    header->addWidget(backButton, 0);
    header->addWidget(heading, 1);
    header->addWidget(positionHint, 0);
    column->addLayout(header);
    texture = new TexturePane(this);
    // Ignoring the width hint lets the column decide the width, so the pane can become narrower
    // than its hint of 280.
    texture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(texture);
    swatchRow = new QHBoxLayout;
    swatchRow->setSpacing(4);
    column->addLayout(swatchRow);
    titleLabel = roleLine(QString(), "title", this);
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    hintLabel = roleLine(QString(), "hint", this);
    hintLabel->setWordWrap(true);
    column->addWidget(hintLabel);
    chipRow = new QHBoxLayout;
    chipRow->setSpacing(4);
    column->addLayout(chipRow);
    props = new QGridLayout;
    props->setHorizontalSpacing(12);
    props->setVerticalSpacing(4);
    props->setColumnStretch(1, 1);
    column->addLayout(props);
    primary = new QPushButton(this);
    primary->setProperty("variant", QStringLiteral("primary"));
    // The button has two meanings, chosen by the same test on `target_` that picks its text and
    // icon in setTile(). The two places must change together.
    connect(primary, &QPushButton::clicked, this, [this] {
        if (target_.isEmpty())
            Q_EMIT brush(sku_);
        else
            Q_EMIT apply(sku_, false);
    });
    column->addWidget(primary);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    brushButton = new QPushButton(trq("Кисть"), this);
    setIcon(brushButton, QStringLiteral("brush"));
    connect(brushButton, &QPushButton::clicked, this, [this] { Q_EMIT brush(sku_); });
    allWallsButton = new QPushButton(trq("На все стены"), this);
    connect(allWallsButton, &QPushButton::clicked, this, [this] { Q_EMIT apply(sku_, true); });
    buttons->addWidget(brushButton);
    buttons->addWidget(allWallsButton);
    column->addLayout(buttons);
    column->addStretch(1);
}

void TileCard::setTile(const TileCardInfo& info)
{
    // The fields are stored before the lookup because the fill methods and the button handlers
    // read them. As a result sku() returns the requested id even if the catalogue lacks it.
    sku_ = info.sku;
    variants_ = info.variants;
    title_ = info.title;
    position_ = info.position;
    count_ = info.count;
    target_ = info.target;
    allWalls_ = info.allWalls;
    desktop::Session& session = workspace->session;
    const model::Sku* sku = model::findSku(session.catalog, sku_.toStdString());
    // fillSwatches() dereferences its own lookup without a test and depends on this return.
    if (!sku) return;
    const double ratio = devicePixelRatioF();
    heading->setFullText(title_);
    // A position is shown from two variants on, as in "3 из 12"; a single one leaves the hint
    // empty.
    positionHint->setText(count_ >= 2 ? trq2("%1 из %2", QString::number(position_), QString::number(count_)) : QString());
    // The picture is made for the pane's width at this moment. A later resize only rescales it
    // when painting, until the next setTile().
    texture->setPixmap(tileSwatch(&session, *sku, textureSide(texture->width()), ratio, true));
    fillSwatches(ratio);
    titleLabel->setText(qs(sku->name));
    QStringList facts;
    // Empty parts are dropped before joining, so no separator is left without text beside it. A
    // title for the finish is asked for only if the tile has one.
    for (const std::string& part : {sku->manufacturer, sku->collection, desktop::materialTitle(sku->material),
                                    sku->finish.empty() ? std::string() : desktop::finishTitle(sku->finish)})
        if (!part.empty()) facts << qs(part);
    hintLabel->setText(facts.join(QStringLiteral(" · ")));
    fillChips();
    fillProps();
    primary->setText(target_.isEmpty() ? trq("Взять кистью") : trq1("Положить %1", target_));
    setIcon(primary, target_.isEmpty() ? QStringLiteral("brush") : QStringLiteral("check"));
    // Without a target the primary button already takes the brush, so a second brush button would
    // repeat it.
    brushButton->setVisible(!target_.isEmpty());
    allWallsButton->setVisible(allWalls_);
}

// Requires that `sku_` is in the catalogue, which setTile() has checked before calling.
void TileCard::fillSwatches(double ratio)
{
    clearLayout(swatchRow);
    desktop::Session& session = workspace->session;
    const model::Sku& sku = *model::findSku(session.catalog, sku_.toStdString());
    if (sku.faces.size() < 2) return;
    const int side = Theme::instance().metrics().rowHeight - 8;
    // At most six faces are drawn, but the label after them gives the full number: nine faces show
    // six pictures and the count 9.
    for (std::size_t i = 0; i < sku.faces.size() && i < 6; ++i) {
        // The swatch is drawn from a copy reduced to one face, so the catalogue's own entry is
        // left unchanged.
        model::Sku one = sku;
        one.faces = {sku.faces[i]};
        QLabel* swatch = roleLine(QString(), "swatch", this);
        swatch->setPixmap(tileSwatch(&session, one, side, ratio, true));
        swatchRow->addWidget(swatch);
    }
    swatchRow->addWidget(roleLine(trQ("%1 лиц", static_cast<int>(sku.faces.size())), "hint", this), 1);
}

// Rebuilds the size chips from `variants_`. A lone variant gets no chips, as there is nothing to
// choose, and ids the catalogue lacks are skipped.
void TileCard::fillChips()
{
    clearLayout(chipRow);
    if (variants_.size() < 2) return;
    const model::Catalog& catalog = workspace->session.catalog;
    for (const QString& id : variants_) {
        const model::Sku* variant = model::findSku(catalog, id.toStdString());
        if (!variant) continue;
        auto* chip = new NavChip(qs(desktop::tileSizeText(*variant)), this);
        chip->setToolTip(qs(variant->name));
        chip->setActive(id == sku_);
        // The id is captured by copy, because the next setTile() replaces the list the loop reads
        // from.
        connect(chip, &NavChip::clicked, this, [this, id] { Q_EMIT chooseSku(id); });
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
}

// Fills the grid from the data sheet, leaving out what the hint line already shows. The price rows
// are left out too, and one price row with a link is added at the end instead.
void TileCard::fillProps()
{
    clearLayout(props);
    desktop::Session& session = workspace->session;
    const model::Sku* sku = model::findSku(session.catalog, sku_.toStdString());
    if (!sku) return;
    const auto money = [](std::int64_t amount) { return desktop::roundedMoney(amount, "₽"); };
    const QString pricePrefix = trq("Цена");
    int row = 0;
    for (const desktop::SpecRow& spec : desktop::tileSpecSheet(*sku, money)) {
        const QString label = qs(spec.label);
        // The label is compared with both the source word and its translation, so the row is
        // recognised in either form.
        bool onHintLine = false;
        for (const char* kept : {"Коллекция", "Фабрика", "Материал"})
            onHintLine = onHintLine || label == QLatin1String(kept) || label == trq(kept);
        // The prefix test drops every label that begins with the price word, whatever unit follows
        // it.
        if (onHintLine || label.startsWith(pricePrefix)) continue;
        props->addWidget(roleLine(label, "muted", this), row, 0);
        auto* value = new QLabel(qs(spec.value), this);
        value->setWordWrap(true);
        // The row number advances only once label and value are both placed, so skipped rows leave
        // no gaps and `row` ends at the free line for the price.
        props->addWidget(value, row++, 1);
    }
    props->addWidget(roleLine(pricePrefix, "muted", this), row, 0);
    auto* priceLabel = new QLabel(this);
    priceLabel->setTextFormat(Qt::RichText);
    priceLabel->setWordWrap(true);
    // An empty text means there is no price to show and selects the warning wording below.
    // Otherwise the text is escaped, since the label reads its content as rich text.
    const QString text = qs(desktop::tilePriceText(*sku, session.ownPrice(sku->id).has_value(), "₽"));
    if (!text.isEmpty())
        priceLabel->setText(trq1("%1 · <a href='price'>изменить…</a>", text.toHtmlEscaped()));
    else
        priceLabel->setText(trq1("<span style='color:%1'>не задана</span> · <a href='price'>своя цена…</a>",
                                 Theme::instance().palette().warning.name()));
    // Both wordings carry the same link, so one handler serves them. The corner is computed at the
    // click, when the label has its final place and height.
    connect(priceLabel, &QLabel::linkActivated, this, [this, priceLabel] {
        Q_EMIT price(sku_, priceLabel->mapToGlobal(QPoint(0, priceLabel->height())));
    });
    props->addWidget(priceLabel, row, 1);
}

}  // namespace qor::ui
