#include "ui/kit/nav_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"

namespace qor::ui {
namespace {

using NavTest = LightThemeTest;

// A header of the given width in a shown parent, so its own resizes run the relayout.
struct Bar {
    QWidget viewport;
    InspectorNav* nav;
    explicit Bar(int width) : nav(new InspectorNav(&viewport))
    {
        viewport.resize(width, 600);
        viewport.show();
        nav->resize(width, 10);
    }
    void fill(const QStringList& titles, const std::vector<InspectorNav::NavAction>& actions = {})
    {
        nav->setContent("Поверхность", "Стена 1", titles, actions);
        QApplication::processEvents();
    }
    std::vector<int> shownChips() const
    {
        std::vector<int> shown;
        for (int i = 0; i < int(nav->chips.size()); ++i)
            if (!nav->chips[i]->isHidden()) shown.push_back(i);
        return shown;
    }
};

QStringList longTitles() { return {"Плитка", "Раскладка", "Старт", "Затирка", "Зоны", "Раскрой", "Материал"}; }

TEST_F(NavTest, HeightFollowsTitleSubjectAndChips)
{
    Bar bar(360);
    EXPECT_EQ(bar.nav->preferredHeight(), 0);
    bar.nav->setContent("", "", {}, {});
    EXPECT_TRUE(bar.nav->isHidden());
    bar.fill({"Только один"});
    EXPECT_TRUE(bar.nav->chips.empty());
    EXPECT_TRUE(bar.nav->moreButton->isHidden());
    EXPECT_EQ(bar.nav->preferredHeight(), 52);
    bar.fill({"Плитка", "Раскладка"});
    EXPECT_EQ(bar.nav->preferredHeight(), 52 + 34);
    bar.nav->setSubject({QPixmap(), "Керамогранит", "600 × 300"});
    EXPECT_EQ(bar.nav->preferredHeight(), 52 + 48 + 34);
    bar.nav->relayout();
    QApplication::processEvents();
    EXPECT_EQ(bar.nav->height(), 52 + 48 + 34);
    EXPECT_EQ(bar.nav->subjectStrip->geometry(), QRect(16, 48, 360 - 32, 48));
    EXPECT_EQ(bar.nav->chips[0]->y(), 52 + 50);
}

TEST_F(NavTest, TwoLineTitleAddsOneLineSpacing)
{
    Bar bar(220);
    bar.nav->setContent("", "Очень длинное название грани помещения, которое не входит в одну строку и ещё длиннее",
                        {}, {});
    QApplication::processEvents();
    const QStringList lines = bar.nav->titleLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    EXPECT_EQ(bar.nav->headerHeight(), 52 + bar.nav->titleLabel->fontMetrics().lineSpacing());
}

TEST_F(NavTest, ChipsThatAllFitUseTheRoomOfTheMoreButton)
{
    // The last chip is wider than the "Ещё" button, so the others still leave it its room.
    const QStringList titles{"Плитка", "Старт", "Раскладка и затирка"};
    Bar probe(2000);
    probe.fill(titles);
    int sum = 0;
    for (NavChip* chip : probe.nav->chips) sum += chip->sizeHint().width() + 2;
    // Exactly wide enough for the three chips, not for the "Ещё" button beside the last.
    ASSERT_GT(probe.nav->chips[2]->sizeHint().width(), probe.nav->moreButton->sizeHint().width());
    Bar bar(16 + sum - 2 + 16);
    bar.fill(titles);

    EXPECT_EQ(bar.shownChips(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(bar.nav->moreButton->isHidden());
}

TEST_F(NavTest, CurrentChipInTheOverflowIsPulledIntoTheRow)
{
    Bar bar(300);
    bar.fill(longTitles());
    const std::vector<int> before = bar.shownChips();
    ASSERT_LT(before.size(), longTitles().size());
    EXPECT_FALSE(bar.nav->moreButton->isHidden());
    EXPECT_EQ(bar.nav->moreButton->menu()->actions().size(), int(longTitles().size() - before.size()));

    bar.nav->setCurrent(6);
    const std::vector<int> after = bar.shownChips();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(bar.nav->chips[6]->x(), [&] {  // the current chip stands last in the row
        int x = 0;
        for (int i : after) x = std::max(x, bar.nav->chips[i]->x());
        return x;
    }());
    EXPECT_TRUE(bar.nav->chips[6]->active);
    QStringList menu;
    for (QAction* a : bar.nav->moreButton->menu()->actions()) menu << a->text();
    EXPECT_FALSE(menu.contains("Материал"));
    std::vector<int> requested;
    QObject::connect(bar.nav, &InspectorNav::sectionRequested, [&](int i) { requested.push_back(i); });
    bar.nav->moreButton->menu()->actions().first()->trigger();
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(longTitles().indexOf(menu.first()), requested[0]);
}

TEST_F(NavTest, ProxiesRepeatLiveEnabledButtonsOnceScrolled)
{
    Bar bar(360);
    QPushButton live("Оптимизировать");
    live.setToolTip("Меньше подрезки");
    QPushButton off("Отразить");
    off.setEnabled(false);
    auto* gone = new QPushButton("Повернуть");
    QPointer<QAbstractButton> goneRef(gone);
    delete gone;
    int liveClicks = 0, offClicks = 0;
    QObject::connect(&live, &QPushButton::clicked, [&] { ++liveClicks; });
    QObject::connect(&off, &QPushButton::clicked, [&] { ++offClicks; });
    bar.fill({}, {{"arrow-autofit-content", &live}, {"flip-horizontal", &off}, {"rotate-clockwise", goneRef}});
    ASSERT_EQ(bar.nav->proxies.size(), 2u);
    EXPECT_EQ(bar.nav->proxies[0]->toolTip(), "Оптимизировать — Меньше подрезки");
    EXPECT_TRUE(bar.nav->proxies[0]->isHidden());
    EXPECT_EQ(bar.nav->titleLabel->width(), 360 - 32 - 60);  // their room is kept even while hidden
    bar.nav->setScrolled(true);
    EXPECT_FALSE(bar.nav->proxies[0]->isHidden());
    EXPECT_EQ(bar.nav->proxies[1]->pos(), QPoint(360 - 16 - 26, 52 - 30));
    EXPECT_EQ(bar.nav->proxies[0]->pos(), QPoint(360 - 16 - 26 - 30, 52 - 30));
    bar.nav->proxies[0]->click();
    bar.nav->proxies[1]->click();
    EXPECT_EQ(liveClicks, 1);
    EXPECT_EQ(offClicks, 0);
}

TEST_F(NavTest, MoreBelowNamesAtMostTwoSections)
{
    QWidget parent;
    MoreBelow more(&parent);
    struct Case {
        QStringList titles;
        QString text;
    };
    for (const Case& c : {Case{{}, "ещё ниже"}, Case{{"Зоны", "Раскрой"}, "ещё ниже: Зоны, Раскрой"},
                          Case{{"Зоны", "Раскрой", "Материал"}, "ещё ниже: Зоны, Раскрой…"}}) {
        more.setSections(c.titles);
        EXPECT_EQ(more.text(), c.text);
    }
    EXPECT_EQ(more.sizeHint().height(), 24);
}

TEST_F(NavTest, SubjectStripTooltipAndChipTooltip)
{
    QWidget parent;
    SubjectStrip strip(&parent);
    strip.setSubject({QPixmap(), "Керамогранит", ""});
    EXPECT_EQ(strip.toolTip(), "Керамогранит");
    strip.setSubject({QPixmap(), "Керамогранит", "600 × 300"});
    EXPECT_EQ(strip.toolTip(), "Керамогранит\n600 × 300");
    NavChip chip("Старт", &parent);
    EXPECT_EQ(chip.toolTip(), "Перейти к разделу «Старт»");
    EXPECT_EQ(chip.sizeHint().height(), 26);
}

}  // namespace
}  // namespace qor::ui
