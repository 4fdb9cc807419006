// The tiles of «Недавние» are named on their cards as the other cards are: the name is painted, whole
// or elided, inside the card and not over its neighbour, in both themes.

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include "ui/catalog/catalog_delegate.h"
#include "ui/catalog/catalog_model.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

// The recent row's card painted into a picture of its cell, with the name given.
QImage recentCardPicture(const QString& name)
{
    QListView view;
    CatalogModel model{nullptr};
    auto* delegate = new CatalogDelegate(&view);
    view.setViewMode(QListView::IconMode);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    CatalogRow row = makeCatalogItem(name, "recent");
    QPixmap swatch(80, 80);
    swatch.fill(QColor(0xC8, 0xB0, 0x8A));
    row.setData(swatch, Qt::DecorationRole);
    model.appendRow(std::move(row));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 66, 70);
    QImage picture(66, 70, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Theme::instance().palette().shell);
    QPainter painter(&picture);
    delegate->paint(&painter, option, model.index(0, 0));
    return picture;
}

TEST(RecentCardName, TheNameIsPaintedInsideTheCardInBothThemes)
{
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        const QImage bare = recentCardPicture(QString());
        for (const QString& name : {QString::fromUtf8("Белый"), QString::fromUtf8("Керамогранит Белый матовый 60×60")}) {
            const QImage named = recentCardPicture(name);
            if (const char* dir = std::getenv("QOR_TEST_SHOTS"))
                named.scaled(264, 280).save(QStringLiteral("%1/recent-card-%2-%3.png")
                                                .arg(QString::fromUtf8(dir), theme == 1 ? "light" : "dark")
                                                .arg(name.size()));
            QRect drawn;
            for (int y = 0; y < bare.height(); ++y)
                for (int x = 0; x < bare.width(); ++x)
                    if (bare.pixel(x, y) != named.pixel(x, y)) drawn |= QRect(x, y, 1, 1);
            const std::string what = name.toStdString() + (theme == 2 ? ", dark" : ", light");
            ASSERT_FALSE(drawn.isEmpty()) << what << ": the card shows no name";
            // Inside the card's tile: the cell less 4 px at the right and the bottom.
            EXPECT_TRUE(QRect(0, 0, 62, 66).contains(drawn)) << what << ": " << drawn.x() << ", " << drawn.y() << " "
                                                             << drawn.width() << "×" << drawn.height();
            // A line of text, not a mark: several pixels wide and as tall as the small font's letters.
            EXPECT_GT(drawn.width(), 20) << what;
            EXPECT_GT(drawn.height(), 6) << what;
        }
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui
