/*
 * Takes one panel through its tile card, filter section, tree and removal banner, in the light and
 * then the dark theme, and checks the layout at each stop. With QOR_TEST_SHOTS set, each stop is
 * also saved as a picture. Panel, project and own tile are made once, so every step closes what it
 * opened before the next one starts.
 */
#include <cstdlib>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>

#include "desktop/present/tile_draft.h"
#include "panel_fixture.h"
#include "ui/catalog/catalog_tree_view.h"
#include "ui/catalog/tile_card.h"
#include "ui/event_wait.h"
#include "ui/kit/nav_widgets.h"

namespace qor::ui::testing {
namespace {

// Saves the picture under QOR_TEST_SHOTS, named with the theme and the screen height.
void saveShot(QWidget& widget, const std::string& name, int theme)
{
    // Without the variable no picture is written, and the layout checks still run.
    const char* dir = std::getenv("QOR_TEST_SHOTS");
    if (!dir) return;
    const int height = widget.screen() ? widget.screen()->geometry().height() : 0;
    // On a screen 1080 px high the light card becomes "c3-card-1080-light.png". The result of
    // save() is not checked, so a failed write does not fail the test.
    widget.grab().save(QString::fromStdString(std::string(dir) + "/c3-" + name + "-" + std::to_string(height) +
                                              (theme == 1 ? "-light.png" : "-dark.png")));
}

// No two of the widgets overlap, and each lies inside the parent's width.
void expectSideBySide(const std::vector<QWidget*>& widgets, const QWidget& parent)
{
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        // Mapping to the common parent makes widgets from different containers comparable.
        // QRect::right() is left + width - 1, so a widget filling a parent of 420 px ends at 419.
        const QRect a(widgets[i]->mapTo(&parent, QPoint()), widgets[i]->size());
        EXPECT_LE(a.right(), parent.width()) << i;
        for (std::size_t k = i + 1; k < widgets.size(); ++k)
            EXPECT_FALSE(a.intersects(QRect(widgets[k]->mapTo(&parent, QPoint()), widgets[k]->size()))) << i << " " << k;
    }
}

TEST_F(PanelTest, CardFiltersTreeAndBannerAsShown)
{
    openProject();
    desktop::TileDraft draft;
    draft.name = "Своя белая";
    draft.length = draft.width = "300";
    std::string own, error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(session.saveTileDraft(draft, own, warnings, error)) << error;
    fill();  // the save reloaded the libraries
    // Has to follow fill(), which writes a1 anew and would drop the faces.
    session.catalog.skus["a1"].faces.resize(9);
    model::SurfaceFinish finish;
    finish.skuSlots = {own};
    model::Room& room = session.project.rooms.front();
    room.finishes["floor"] = finish;
    // With the floor this makes six usages, enough for the banner to shorten its list to four and
    // "ещё 2".
    for (int i = 0; i < 5; ++i) room.finishes["wall:" + std::to_string(i)] = finish;
    auto panel = makePanel();
    const int screenHeight = panel->screen()->availableGeometry().height();
    // Keeps the window within the screen: 768 px available gives 728, 1080 gives the cap of 1000.
    panel->resize(420, std::min(screenHeight - 40, 1000));
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        // The card of a tile with 9 faces and 3 sizes.
        panel->searchField()->setText("Stone");
        panel->showCard("a1");
        spin(20);
        TileCard& card = *panel->tileCard();
        std::vector<QWidget*> chips;
        for (NavChip* chip : card.findChildren<NavChip*>()) chips.push_back(chip);
        EXPECT_EQ(chips.size(), 2u);  // "Белый" comes in two sizes
        expectSideBySide(chips, card);
        std::vector<QWidget*> swatches;
        for (QLabel* label : card.findChildren<QLabel*>())
            if (label->property("role").toString() == QLatin1String("swatch")) swatches.push_back(label);
        // Nine faces give only six swatches, so the row has an upper limit.
        EXPECT_EQ(swatches.size(), 6u);
        expectSideBySide(swatches, card);
        saveShot(*panel, "card", theme);
        // The open filter section.
        Q_EMIT card.back();
        panel->searchField()->clear();
        panel->filterToggle()->setChecked(true);
        spin(20);
        EXPECT_GT(panel->filterPane()->height(), 100);
        saveShot(*panel, "filters", theme);
        panel->filterToggle()->setChecked(false);
        // Tree mode at the root of the tiles tab.
        panel->treeButton()->setChecked(true);
        spin(20);
        EXPECT_FALSE(panel->treeView()->isHidden());
        // The real screen decides here: 900 px available expects the compact tree, 1080 the full
        // one.
        EXPECT_EQ(panel->treeView()->isCompact(), screenHeight < 950);
        saveShot(*panel, "tree", theme);
        panel->treeButton()->setChecked(false);
        // The banner of a tile used in six places.
        panel->askRemoveTile(QString::fromStdString(own));
        spin(20);
        QLabel& text = *panel->removalText();
        EXPECT_TRUE(text.text().contains(QString::fromUtf8("ещё 2")));
        // A wrapped label lower than heightForWidth() would cut off its last lines.
        EXPECT_GE(text.height(), text.heightForWidth(text.width()));
        saveShot(*panel, "banner", theme);
        panel->removalBanner()->hide();
    }
    // The theme instance is shared by the whole test program, so the light theme is put back for
    // whatever runs next.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
