// A room named with 500 letters keeps to its place: the elevation's room row stays clear of the
// property panel, its heading cut before the panel, the estimate's room filter stays narrow, and
// the property panel's header cuts the name with "…" within its width.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>

#include "ui/kit/holst_frame.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/theme.h"
#include "ui/properties/property_panel.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST_F(WindowTest, ALongRoomNameIsCutInTheRoomRowAndTheEstimateOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    Theme::instance().apply(1);
    MainWindow& w = make();
    openRoom();
    const QString name(500, QChar(0x0416));
    edit(name.toUtf8().constData());
    w.resize(1440, 900);
    w.workspace->select({1, session.project.rooms.at(0).id, {}, {}, -1});
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));

    w.setTab(1);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + "/long-name-elevation.png"));
    ASSERT_EQ(w.roomCombo->count(), 1);
    EXPECT_EQ(w.roomCombo->itemData(0, Qt::ToolTipRole).toString(), name);
    EXPECT_TRUE(w.roomCombo->itemText(0).endsWith(QChar(0x2026)));
    // In the window's coordinates: the row floats over the view area.
    const QRect inView = w.viewStack->rect().marginsRemoved(w.holst->occlusion());
    const QRect canvas(w.viewStack->mapTo(&w, inView.topLeft()), inView.size());
    const QWidget* row = w.roomCombo->parentWidget();
    const int rowRight = row->mapTo(&w, QPoint(row->width() - 1, 0)).x();
    EXPECT_LE(rowRight, canvas.right()) << "the room row runs under the property panel";

    w.setTab(4);
    // The footer's buttons are laid out again once the rows filled its labels: a few turns of the loop.
    for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + "/long-name-estimate.png"));
    for (const QPushButton* b : w.estimateView->findChildren<QPushButton*>())
        if (b->isVisible() && !b->text().isEmpty()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " is cut";
        }
    EstimateView& estimate = *w.estimateView;
    EXPECT_LE(estimate.roomFilter->width(), 300);
    EXPECT_LE(estimate.minimumSizeHint().width(), estimate.width()) << "the estimate's page is wider than its place";
    EXPECT_TRUE(estimate.rect().contains(QRect(estimate.stamp->mapTo(&estimate, QPoint()), estimate.stamp->size())))
        << "the footer's stamp is cut off";
}

// The header of the property panel over the room's page (the name as its title) and the floor's
// page (the name above the title): each line within the header's width, the name cut with "…".
TEST_F(WindowTest, ALongRoomNameIsCutWithAnEllipsisInThePropertyPanelsHeaderOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    Theme::instance().apply(1);
    MainWindow& w = make();
    openRoom();
    const QString name(500, QChar(0x0416));
    edit(name.toUtf8().constData());
    w.resize(1440, 900);
    const std::string room = session.project.rooms.at(0).id;
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    const InspectorNav* nav = w.inspector->nav;
    for (const desktop::Selection& pick : {desktop::Selection{1, room, {}, {}, -1}, desktop::Selection{2, room, "floor", {}, -1}}) {
        SCOPED_TRACE(pick.kind == 1 ? "the room" : "the floor");
        w.workspace->select(pick);
        for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/long-name-panel-%1.png").arg(pick.kind)));
        bool named = false;
        for (const QLabel* label : {nav->kickerLabel, nav->titleLabel}) {
            ASSERT_TRUE(label->isVisible());
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            for (const QString& line : lines)
                EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width())
                    << line.size() << " letters of «" << label->toolTip().left(20).toStdString() << "…» run past the header";
            if (!label->toolTip().contains(name)) continue;
            named = true;
            EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << "the name is cut without «…»";
        }
        EXPECT_TRUE(named) << "the header names the room";
    }
}

}  // namespace
}  // namespace qor::ui::testing
