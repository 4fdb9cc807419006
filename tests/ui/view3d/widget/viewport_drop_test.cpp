// Drops onto the 3D view on a fake backend: assets reported at every move and at the drop, SKUs
// hovering surfaces and objects but landing on surfaces only, and leaving the view.

#include <QDragEnterEvent>
#include <QMimeData>

#include "ui/view3d/widget/widget_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;

namespace {

// Straight to the widget's handlers: the application would route drag events through a drag in progress.
void deliver(QWidget* widget, QEvent* event)
{
    // QWidget::event is protected but QObject::event is public; the call is virtual, so it still
    // runs the widget's own override.
    static_cast<QObject*>(widget)->event(event);
}

struct ViewportDrop : WidgetFixture {
    void SetUp() override
    {
        make(false);
        // The pixel that at() gives for a room point depends on the camera, so the view is set
        // before any test aims at one.
        lookAtWall();
    }

    // A null argument leaves its format out, while "" adds the format with empty data. The events
    // keep only a pointer to the result, so it must outlive their delivery.
    static std::unique_ptr<QMimeData> payload(const char* sku, const char* asset)
    {
        auto data = std::make_unique<QMimeData>();
        if (sku) data->setData(QStringLiteral("application/x-qor-sku"), sku);
        if (asset) data->setData(QStringLiteral("application/x-qor-asset"), asset);
        return data;
    }

    bool move(const QMimeData& data, QPoint p)
    {
        QDragMoveEvent event(p, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        // Starts out ignored, so a true result can come only from the widget accepting the move.
        event.ignore();
        deliver(widget.get(), &event);
        return event.isAccepted();
    }

    bool drop(const QMimeData& data, QPoint p)
    {
        // Control is held here but not in move(), so a test can tell that the drop's own modifiers
        // reach the signal.
        QDropEvent event(QPointF(p), Qt::CopyAction, &data, Qt::NoButton, Qt::ControlModifier);
        event.ignore();
        deliver(widget.get(), &event);
        return event.isAccepted();
    }
};

}  // namespace

TEST_F(ViewportDrop, EnterTakesOnlyOurFormats)
{
    // The casts give every tuple the same type, which the braced list needs: a bare nullptr would
    // deduce std::nullptr_t.
    for (const auto& [sku, asset, accepted] : {std::tuple{"T1", (const char*)nullptr, true},
                                               std::tuple{(const char*)nullptr, "A1", true},
                                               std::tuple{(const char*)nullptr, (const char*)nullptr, false}}) {
        const auto data = payload(sku, asset);
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
        event.ignore();
        deliver(widget.get(), &event);
        EXPECT_EQ(event.isAccepted(), accepted);
    }
}

TEST_F(ViewportDrop, AssetsAreReportedAtEveryMoveAndTheDropEvenWithAnSku)
{
    QSignalSpy asset(widget.get(), &ViewportWidget::assetDragged);
    QSignalSpy sku(widget.get(), &ViewportWidget::skuDropped);
    const auto data = payload("T1", "A1");
    EXPECT_TRUE(move(*data, QPoint(40, 40)));
    // The same point again: a report is due even when the pointer has not moved, so two moves and
    // one drop make three.
    EXPECT_TRUE(move(*data, QPoint(40, 40)));
    EXPECT_TRUE(drop(*data, at(1.0, 1.5, 0)));
    ASSERT_EQ(asset.count(), 3);
    EXPECT_EQ(asset.at(2).at(0).toString(), QStringLiteral("A1"));
    // The fourth argument tells the drop (true) from a move (false).
    EXPECT_TRUE(asset.at(2).at(3).toBool());
    EXPECT_FALSE(asset.at(0).at(3).toBool());
    EXPECT_EQ(sku.count(), 0);
}

TEST_F(ViewportDrop, SkusLandOnSurfacesOnly)
{
    QSignalSpy hovered(widget.get(), &ViewportWidget::surfaceHovered);
    QSignalSpy dropped(widget.get(), &ViewportWidget::skuDropped);
    const auto data = payload("T1", nullptr);
    EXPECT_TRUE(move(*data, at(3.3, 0.7, 0.5)));  // over the cabinet: accepted while moving
    // The very point just accepted for a move is refused for the drop, and adds nothing to the
    // count checked below.
    EXPECT_FALSE(drop(*data, at(3.3, 0.7, 0.5)));
    // Near the view's corner even a move is refused.
    EXPECT_FALSE(move(*data, QPoint(2, 2)));
    EXPECT_TRUE(drop(*data, at(2.6, 1.5, 0)));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(1).toString(), QStringLiteral("wall:1"));
    EXPECT_EQ(dropped.at(0).at(2).toString(), QStringLiteral("T1"));
    EXPECT_EQ(dropped.at(0).at(3).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    EXPECT_FALSE(drop(*payload("", nullptr), at(2.6, 1.5, 0)));  // an empty SKU is never reported
    EXPECT_EQ(dropped.count(), 1);
    // Only the first report is checked, the one for the cabinet; later events may add their own.
    EXPECT_EQ(hovered.at(0).at(1).toString(), QStringLiteral("object:o1"));
}

// No enter or move comes first, so both signals must be sent even with no hover to clear: (-1, -1)
// for the place and an empty id for the surface.
TEST_F(ViewportDrop, LeavingAlwaysClearsTheHover)
{
    QSignalSpy hovered(widget.get(), &ViewportWidget::surfaceHovered);
    QSignalSpy place(widget.get(), &ViewportWidget::placeHover);
    QDragLeaveEvent leave;
    deliver(widget.get(), &leave);
    ASSERT_EQ(place.count(), 1);
    EXPECT_EQ(place.at(0).at(0).toPoint(), QPoint(-1, -1));
    ASSERT_EQ(hovered.count(), 1);
    EXPECT_TRUE(hovered.at(0).at(1).toString().isEmpty());
}
