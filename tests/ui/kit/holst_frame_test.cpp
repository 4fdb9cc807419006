#include "ui/kit/holst_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"

namespace qor::ui {
namespace {

using Side = HolstFrame::Side;

// A frame of the given width over a canvas with one child, panels on both sides.
struct Frame {
    QWidget* canvas = new QWidget;
    QWidget* inner = new QWidget(canvas);
    QWidget* leftPanel = new QWidget;
    QWidget* rightPanel = new QWidget;
    HolstFrame frame{canvas};
    std::vector<std::string> signals_;

    explicit Frame(int width)
    {
        frame.setPanel(Side::Left, leftPanel);
        frame.setPanel(Side::Right, rightPanel);
        frame.resize(width, 700);
        frame.show();
        QObject::connect(&frame, &HolstFrame::openChanged, [this](Side s, bool on) {
            signals_.push_back(std::string(s == Side::Left ? "L" : "R") + (on ? " open" : " closed"));
        });
        QObject::connect(&frame, &HolstFrame::expandedChanged, [this](Side s, bool on) {
            signals_.push_back(std::string(s == Side::Left ? "L" : "R") + (on ? " expanded" : " unexpanded"));
        });
    }
    void openRight()
    {
        frame.setPinned(Side::Right, true);
        frame.setOpen(Side::Right, true);
    }
};

using HolstFrames = LightThemeTest;

TEST_F(HolstFrames, RightPanelDocksFromTheLeastCanvasWidthOn)
{
    Frame f(76 + 76 + 340 + 959);
    f.openRight();
    EXPECT_FALSE(f.frame.isDocked(Side::Right));
    EXPECT_EQ(f.frame.occlusion(), QMargins(0, 0, 340, 0));
    EXPECT_EQ(f.rightPanel->geometry(), QRect(f.frame.width() - 76 - 340, 0, 340, 700));
    f.frame.resize(f.frame.width() + 1, 700);
    EXPECT_TRUE(f.frame.isDocked(Side::Right));
    EXPECT_EQ(f.frame.occlusion(), QMargins());
    EXPECT_EQ(f.canvas->geometry(), QRect(76, 0, 960, 700));
}

TEST_F(HolstFrames, WithRoomForOnePanelTheRightDocksAndTheLeftFloats)
{
    Frame f(76 + 76 + 340 + 480 + 500);
    f.openRight();
    f.frame.setPinned(Side::Left, true);
    f.frame.setOpen(Side::Left, true);
    EXPECT_TRUE(f.frame.isDocked(Side::Right));
    EXPECT_FALSE(f.frame.isDocked(Side::Left));
    EXPECT_TRUE(f.frame.isLeftFloating());
    EXPECT_EQ(f.frame.occlusion().left(), 480);
}

TEST_F(HolstFrames, AWidePanelGetsNinetyPercentOfTheSpace)
{
    struct WidePanel : QWidget {
        QSize minimumSizeHint() const override { return {1000, 10}; }
    };
    Frame f(76 + 76 + 501);
    auto* wide = new WidePanel;
    f.frame.setPanel(Side::Left, wide);
    f.frame.setOpen(Side::Left, true);
    EXPECT_EQ(wide->width(), 501 * 9 / 10);
}

TEST_F(HolstFrames, ExpandingAndClosingSignalInTheirOrder)
{
    Frame f(1600);
    f.frame.setOpen(Side::Right, true);
    f.frame.setExpanded(Side::Left, true);
    EXPECT_TRUE(f.frame.isOpen(Side::Left));
    EXPECT_TRUE(f.rightPanel->isHidden());
    EXPECT_EQ(f.leftPanel->width(), 1600 - 152);
    f.frame.setOpen(Side::Left, false);
    EXPECT_EQ(f.signals_, (std::vector<std::string>{"R open", "L expanded", "L unexpanded", "L closed"}));
    f.signals_.clear();
    f.frame.setOpen(Side::Left, false);
    HolstFrame bare(new QWidget);
    bare.setOpen(Side::Left, true);
    EXPECT_FALSE(bare.isOpen(Side::Left));
    EXPECT_TRUE(f.signals_.empty());
}

TEST_F(HolstFrames, DocumentModeGivesTheCanvasEverythingAndUnchecksTheRails)
{
    Frame f(1600);
    f.frame.rail(Side::Left)->addButton("catalog", "layout-grid", "Каталог", "");
    f.frame.setActiveId(Side::Left, "catalog");
    f.frame.setOpen(Side::Left, true);
    EXPECT_TRUE(f.frame.rail(Side::Left)->button("catalog")->isChecked());
    f.frame.setDocumentMode(true);
    EXPECT_EQ(f.canvas->geometry(), QRect(0, 0, 1600, 700));
    EXPECT_FALSE(f.frame.rail(Side::Left)->button("catalog")->isChecked());
    f.frame.setDocumentMode(false);
    EXPECT_TRUE(f.frame.rail(Side::Left)->button("catalog")->isChecked());
}

TEST_F(HolstFrames, EscapeAndCanvasClicksCloseAFloatingLeftPanel)
{
    Frame f(1200);
    auto* field = new QLineEdit(f.rightPanel);
    f.frame.setOpen(Side::Left, true);
    ASSERT_TRUE(f.frame.isLeftFloating());
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(field, &override));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(field, &escape);
    EXPECT_FALSE(f.frame.isOpen(Side::Left));

    // A click into the canvas closes it and still reaches the canvas.
    f.frame.setOpen(Side::Left, true);
    struct Presses : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override { return count += e->type() == QEvent::MouseButtonPress, false; }
    } presses;
    f.inner->installEventFilter(&presses);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.inner, &press);
    EXPECT_FALSE(f.frame.isOpen(Side::Left));
    EXPECT_EQ(presses.count, 1);

    // While a modal dialog is up, Escape is left alone.
    f.frame.setOpen(Side::Left, true);
    QDialog dialog(&f.frame);
    dialog.setModal(true);
    dialog.show();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(field, &again);
    EXPECT_TRUE(f.frame.isOpen(Side::Left));
}

TEST_F(HolstFrames, RailButtonsAreCheckedByExactId)
{
    SideRail rail;
    rail.addButton("a", "eye", "А", "");
    rail.addButton("b", "eye", "Б", "");
    rail.addStretch();
    QStringList clicked;
    QObject::connect(&rail, &SideRail::clicked, [&](const QString& id) { clicked << id; });
    rail.button("b")->click();
    EXPECT_EQ(clicked, QStringList{"b"});
    rail.setCurrent("a");
    EXPECT_TRUE(rail.button("a")->isChecked());
    EXPECT_FALSE(rail.button("b")->isChecked());
    rail.setCurrent("A");
    EXPECT_FALSE(rail.button("a")->isChecked());
    EXPECT_EQ(rail.button("a")->size(), QSize(72, 50));
    EXPECT_EQ(rail.button("zz"), nullptr);
}

}  // namespace
}  // namespace qor::ui
