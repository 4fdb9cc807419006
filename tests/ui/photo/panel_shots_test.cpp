// Pictures of the light panel, the frame panel and the shortcut window in the light and the dark
// theme: no label is cut off, the panels' own colours follow the theme, and with QOR_SHOT_DIR set
// the pictures are saved there to be looked at.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

#include "light_fixture.h"
#include "ui/editors/hotkeys_window.h"
#include "ui/kit/theme.h"
#include "ui/photo/frame_panel.h"
#include "ui/photo/sun_dial.h"

namespace qor::ui::testing {
namespace {

/// Lays the widget out at its size hint (or the given size), grabs it and saves it when asked.
QImage shoot(QWidget& widget, const char* name, QSize size = {})
{
    widget.adjustSize();
    if (size.isValid()) widget.resize(size);
    widget.show();
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromUtf8(dir) + '/' + name + (Theme::instance().isDark() ? "-dark" : "-light") + ".png");
    return image;
}

/// Every visible one-line label shows its whole text.
void expectNoClippedLabels(QWidget& root)
{
    for (QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root) || label->wordWrap() || label->text().isEmpty()) continue;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width() + 1)
            << label->text().toStdString();
    }
}

class PanelShots : public LightPanelTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { Theme::instance().apply(GetParam()); }
    void TearDown() override { Theme::instance().apply(1); }
};

TEST_P(PanelShots, LightPanelSunOnOffAndDragged)
{
    LightPanel& p = make();
    shoot(p, "light-sun-on");
    expectNoClippedLabels(p);
    const QImage dial = p.dial->grab().toImage();
    const QColor disc = dial.pixelColor(94 - 50, 94);
    EXPECT_LT(std::abs(disc.lightness() - Theme::instance().palette().raised.lightness()), 60);
    p.sunButton->click();
    shoot(p, "light-sun-off");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(140, 70), p.dial->mapToGlobal(QPointF(140, 70)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.dial, &press);
    shoot(p, "light-dragged");
    EXPECT_TRUE(p.dial->dragging());
}

TEST_P(PanelShots, FramePanelWithAPreset)
{
    QSettings().clear();
    FramePanel panel(nullptr);
    panel.presetButtons[2]->click();
    shoot(panel, "frame-detail");
    expectNoClippedLabels(panel);
    EXPECT_GE(panel.width(), Theme::instance().metrics().sidePanelWidth);
}

TEST_P(PanelShots, ShortcutWindowWithASearch)
{
    HotkeysWindow window(nullptr);
    std::vector<ShortcutRow> rows = planShortcutRows();
    rows.insert(rows.end(), viewShortcutRows().begin(), viewShortcutRows().end());
    rows.push_back({"Ctrl+S", "Сохранить", "Файл", ""});
    window.setShortcuts(rows);
    shoot(window, "hotkeys-all", {760, 620});
    window.searchField()->setText(QStringLiteral("Стрелки"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QImage image = shoot(window, "hotkeys-search", {760, 620});
    const QColor back = image.pixelColor(4, 300);
    EXPECT_EQ(back.lightness() < 128, Theme::instance().isDark());
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->property("role").toString() != "kbd" || !label->isVisibleTo(&window)) continue;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width() + 1)
            << label->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, PanelShots, ::testing::Values(1, 2));

}  // namespace
}  // namespace qor::ui::testing
