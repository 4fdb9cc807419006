/*
 * Builds a scroll area around a combo box, a spin box and a slider, sends synthetic wheel events
 * and tells from the field values and the scroll bar who took each turn. WheelGuardPanel does the
 * setup and reaches its fields by index 0 to 2, so one test body can loop over the kinds. The
 * tests cover fields present when guardWheel runs, one added afterwards and a panel left
 * unguarded.
 */
#include "ui/kit/wheel_guard.h"

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

/// A scrolled panel, taller than its area, holding one field of each kind guarded against the wheel.
struct WheelGuardPanel {
    QWidget window;
    QScrollArea* area = new QScrollArea(&window);
    // Has no parent until setWidget hands it to the area, which is itself a child of window;
    // everything is then destroyed with window.
    QWidget* inner = new QWidget;
    QComboBox* combo = new QComboBox(inner);
    QSpinBox* spin = new QSpinBox(inner);
    QSlider* slider = new QSlider(Qt::Horizontal, inner);

    explicit WheelGuardPanel(bool guarded)
    {
        auto* layout = new QVBoxLayout(inner);
        combo->addItems({"один", "два", "три"});
        combo->setCurrentIndex(1);
        spin->setRange(0, 100);
        spin->setValue(50);
        slider->setRange(0, 100);
        slider->setValue(50);
        for (QWidget* field : std::initializer_list<QWidget*>{combo, spin, slider}) {
            layout->addWidget(field);
            layout->addSpacing(400);
        }
        area->setWidget(inner);
        area->setGeometry(0, 0, 240, 200);
        window.resize(240, 200);
        if (guarded) guardWheel(area);
        window.show();
        // Keyboard focus needs an active window; without this the later setFocus and hasFocus
        // checks would fail.
        QApplication::setActiveWindow(&window);
    }
    /// One notch of the wheel turned towards the user over the widget.
    static void turnWheelOver(QWidget* widget)
    {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        // The angle is in eighths of a degree, so -120 is 15 degrees, one usual notch. sendEvent
        // passes through QApplication::notify, which offers an ignored wheel event to the parents
        // in turn, and so to the scroll area.
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }
    int fieldValue(int which) const
    {
        return which == 0 ? combo->currentIndex() : which == 1 ? spin->value() : slider->value();
    }
    QWidget* field(int which) const
    {
        return which == 0 ? static_cast<QWidget*>(combo) : which == 1 ? static_cast<QWidget*>(spin) : slider;
    }
};

TEST(WheelGuard, AnUnfocusedFieldLeavesTheWheelToThePanelAndAFocusedOneTakesIt)
{
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        WheelGuardPanel panel(true);
        QWidget* field = panel.field(which);
        const int before = panel.fieldValue(which);
        panel.area->ensureWidgetVisible(field);
        const int scrolled = panel.area->verticalScrollBar()->value();
        EXPECT_NE(field->focusPolicy(), Qt::WheelFocus);
        EXPECT_EQ(unfocusedGuardedField(field), field);

        // A turn over a spin box lands on its inner editor, so the event is sent there and has to
        // climb through the spin box.
        WheelGuardPanel::turnWheelOver(which == 1 ? panel.spin->findChild<QWidget*>() : field);
        EXPECT_EQ(panel.fieldValue(which), before);
        EXPECT_NE(panel.area->verticalScrollBar()->value(), scrolled);

        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(unfocusedGuardedField(field), nullptr);
        WheelGuardPanel::turnWheelOver(field);
        EXPECT_NE(panel.fieldValue(which), before);
    }
}

TEST(WheelGuard, FieldsAddedLaterAreGuardedAndUnguardedPanelsKeepTheUsualWheel)
{
    WheelGuardPanel panel(true);
    auto* later = new QComboBox(panel.inner);
    later->addItems({"а", "б"});
    panel.inner->layout()->addWidget(later);
    later->show();
    EXPECT_NE(later->focusPolicy(), Qt::WheelFocus);
    WheelGuardPanel::turnWheelOver(later);
    EXPECT_EQ(later->currentIndex(), 0);

    WheelGuardPanel plain(false);
    EXPECT_EQ(unfocusedGuardedField(plain.combo), nullptr);
    WheelGuardPanel::turnWheelOver(plain.combo);
    // The combo box starts at index 1 of three, so one unhindered notch moves it.
    EXPECT_NE(plain.combo->currentIndex(), 1);
}

}  // namespace
}  // namespace qor::ui
