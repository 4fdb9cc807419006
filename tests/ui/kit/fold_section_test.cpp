/*
 * Checks folding sections, whose folded state is remembered by title both in a list in memory and
 * under one settings key, and the buttons that open a text popup. User clicks on a header change
 * both stores, and a new section reads its first state from the remembered titles. The animated
 * cases replace the spring's clock and step it by hand, so heights in mid-fold do not depend on
 * real time.
 */
#include "ui/kit/fold_section.h"

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"
#include "ui/kit/spring.h"
#include "ui/settings_read.h"

namespace qor::ui {
namespace {

// Each case starts with nothing remembered, in memory and in the settings.
class FoldSectionTest : public LightThemeTest {
protected:
    void SetUp() override
    {
        // Both stores outlive a single section, so a title left by one case would make a section
        // of the same title start folded in the next.
        LightThemeTest::SetUp();
        detail::foldedTitles().clear();
        QSettings().remove("inspector/collapsed");
    }
    static QStringList stored() { return QSettings().value("inspector/collapsed").toStringList(); }
};

// Runs the spring to rest on a clock of 8 ms steps.
void settle(SpringAnimator& spring)
{
    // The spring keeps the clock after this function returns, so the time is shared with the
    // lambda rather than captured by reference from the stack.
    auto now = std::make_shared<std::int64_t>(0);
    spring.setClock([now] { return *now; });
    spring.step();
    // The limit of 2000 steps, 16 seconds of spring time, ends the loop even if the spring never
    // comes to rest.
    for (int i = 0; i < 2000 && spring.isRunning(); ++i) {
        *now += 8;
        spring.step();
    }
}

TEST_F(FoldSectionTest, RememberedTitleStartsFoldedWithoutRewritingTheSetting)
{
    // Only the list in memory is filled, so a key found in the settings below could only have been
    // written by the constructor.
    detail::foldedTitles() = {"Шов"};
    FoldSection section("Шов");
    EXPECT_TRUE(section.isCollapsed());
    EXPECT_TRUE(section.header->collapsed);
    EXPECT_TRUE(section.body->isHidden());
    EXPECT_FALSE(QSettings().contains("inspector/collapsed"));
}

TEST_F(FoldSectionTest, UserTogglesAreStoredOnceAndSharedByTitle)
{
    FoldSection first("Раскладка");
    first.header->click();
    EXPECT_EQ(stored(), QStringList{"Раскладка"});
    first.setCollapsed(true, true);  // the same state again, animated: still one entry
    EXPECT_EQ(stored(), QStringList{"Раскладка"});
    EXPECT_EQ(testing::settingAsConfigparserReads("inspector", "collapsed"), "Раскладка");
    FoldSection twin("Раскладка");  // same title, same remembered state
    EXPECT_TRUE(twin.isCollapsed());
    first.header->click();
    EXPECT_TRUE(stored().isEmpty());
    first.setCollapsed(true, false);  // not the user's choice: not remembered
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(FoldSectionTest, HiddenSectionFoldsAtOnceAndLaterUnfoldsFromZero)
{
    FoldSection section("Затирка");
    section.bodyLayout->addWidget(new QLabel("строка"));
    // The section has not been shown yet, so the animated flag has no effect and the body is
    // hidden without a single spring step.
    section.setCollapsed(true, true);
    EXPECT_TRUE(section.body->isHidden());
    section.show();
    section.setCollapsed(false, true);
    EXPECT_FALSE(section.body->isHidden());
    EXPECT_EQ(section.spring->value().x(), 0.0);
    EXPECT_TRUE(section.spring->isRunning());
    settle(*section.spring);
    // At rest the height limit is lifted entirely, so the body can still grow with content added
    // later.
    EXPECT_EQ(section.body->maximumHeight(), QWIDGETSIZE_MAX);
}

TEST_F(FoldSectionTest, QuickSecondClickReversesFromTheCurrentHeight)
{
    FoldSection section("Старт");
    for (int i = 0; i < 5; ++i) section.bodyLayout->addWidget(new QLabel("строка"));
    std::int64_t now = 0;
    section.spring->setClock([&now] { return now; });
    section.show();
    // The pending layout must run first, otherwise the height read as the upper bound would not be
    // the laid out one.
    QApplication::processEvents();
    const int full = section.body->height();
    section.header->click();
    for (int i = 0; i < 3; ++i) {
        now += 8;
        section.spring->step();
    }
    // Three steps of 8 ms put the spring 24 ms into the fold, strictly between closed and full
    // height.
    const double midway = section.spring->value().x();
    EXPECT_GT(midway, 0.0);
    EXPECT_LT(midway, full);
    section.header->click();
    EXPECT_EQ(section.spring->value().x(), midway);  // not jumped back to 0 or the full height
    settle(*section.spring);
    EXPECT_FALSE(section.body->isHidden());
    EXPECT_FALSE(section.isCollapsed());
}

TEST_F(FoldSectionTest, HelpPopupSitsRightAlignedBelowItsButton)
{
    QWidget window;
    window.resize(400, 200);
    auto* layout = new QVBoxLayout(&window);
    QToolButton* button = makeHelpButton("Подробное объяснение раздела", &window);
    layout->addWidget(button, 0, Qt::AlignRight | Qt::AlignTop);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(button->size(), QSize(22, 22));
    EXPECT_EQ(button->text(), "?");
    // This point is one past the button's last pixel, while QRect::right() names the last pixel
    // itself, hence the + 1 when the popup's edge is compared.
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    button->click();
    auto* popup = window.findChild<QFrame*>("Palette");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
    // 280 + 24 gives 304, and the frame may add at most 2, so widths from 304 to 306 pass.
    EXPECT_GE(popup->width(), 280 + 24);  // the text, its margins and the frame's border
    EXPECT_LE(popup->width(), 280 + 24 + 2);
    EXPECT_EQ(popup->geometry().right() + 1, corner.x());
    EXPECT_EQ(popup->geometry().top(), corner.y() + 4);
    EXPECT_EQ(popup->findChild<QLabel*>()->text(), "Подробное объяснение раздела");
    popup->close();
}

TEST_F(FoldSectionTest, PopupButtonAsksForItsTextAtEveryOpening)
{
    QWidget window;
    int asked = 0;
    QToolButton* button = makePopupButton([&asked] { return QString::number(++asked); }, &window);
    window.show();
    button->click();
    button->click();
    EXPECT_EQ(asked, 2);
    // The button's callback refers to the local counter, which is destroyed before the window, so
    // the button goes first.
    delete button;
}

}  // namespace
}  // namespace qor::ui
