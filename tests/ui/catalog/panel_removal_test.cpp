/*
 * Follows the panel's removal banner from question to outcome. Own tiles are saved through the
 * session and, where usages matter, laid on faces of the open room; the banner's text and buttons
 * are then checked against the own library, the project and the workspace's messages. A test that
 * lays tiles has to open a project first, and makes its panel once the tiles exist.
 */
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "desktop/present/tile_draft.h"
#include "desktop/session/sku_usages.h"
#include "panel_fixture.h"
#include "ui/kit/form_widgets.h"

namespace qor::ui::testing {
namespace {

// Each test fills panel itself, and button() and text() need it set. As a member of the derived
// class it is destroyed before the workspace, thumbs and session of PanelTest, which it points to.
class RemovalTest : public PanelTest {
protected:
    std::unique_ptr<CatalogPanel> panel;
    std::vector<std::pair<std::string, int>> messages;

    // Listening starts before a panel exists, so messages holds whatever the workspace reports
    // during the test body, in order.
    void SetUp() override
    {
        PanelTest::SetUp();
        QObject::connect(&ws, &Workspace::message,
                         [this](const QString& text, int level) { messages.emplace_back(text.toStdString(), level); });
    }
    /// An own tile saved into the user's library; its id.
    std::string ownTile(const std::string& name)
    {
        desktop::TileDraft draft;
        draft.name = name;
        draft.length = draft.width = "300";
        std::string id, error;
        std::vector<std::string> warnings;
        // A fatal ASSERT needs a function returning void, so a failed save is only recorded here
        // and the id is returned as it stands.
        EXPECT_TRUE(session.saveTileDraft(draft, id, warnings, error)) << error;
        return id;
    }
    /// Lays the tile on the room's floor and on the first `walls` walls.
    void lay(const std::string& id, int walls)
    {
        // front() needs at least one room, so openProject() has to run first.
        model::Room& room = session.project.rooms.front();
        model::SurfaceFinish finish;
        finish.skuSlots = {id};
        room.finishes["floor"] = finish;
        // Keys count from zero: walls = 5 gives "wall:0" to "wall:4", six places with the floor.
        for (int i = 0; i < walls; ++i) room.finishes["wall:" + std::to_string(i)] = finish;
    }
    QPushButton* button(const char* text) const
    {
        for (QPushButton* b : panel->removalBanner()->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        return nullptr;
    }
    std::string text() const { return panel->removalText()->text().toStdString(); }
};

TEST_F(RemovalTest, QuestionWithoutUsagesIsPlainText)
{
    // The markup and the ampersand would look different if the label rendered them as rich text.
    const std::string id = ownTile("Плитка <b>жирная</b> & Co");
    panel = makePanel();
    EXPECT_TRUE(panel->removalBanner()->isHidden());
    // A factory tile never opens the banner.
    panel->askRemoveTile("a1");
    EXPECT_TRUE(panel->removalBanner()->isHidden());
    panel->askRemoveTile(QString::fromStdString(id));
    EXPECT_FALSE(panel->removalBanner()->isHidden());
    EXPECT_EQ(text(), "Удалить «Плитка <b>жирная</b> & Co» из вашей библиотеки? В проекте она не используется.");
    EXPECT_EQ(panel->removalText()->textFormat(), Qt::PlainText);
    // Cancel closes and removes nothing.
    button("Отмена")->click();
    EXPECT_TRUE(panel->removalBanner()->isHidden());
    EXPECT_TRUE(session.isOwnTile(id));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RemovalTest, UsagesAreListedEscapedUpToFour)
{
    openProject();
    const std::string id = ownTile("A&B <i>");
    const std::string other = ownTile("Вторая");
    lay(id, 1);
    panel = makePanel();
    panel->askRemoveTile(QString::fromStdString(id));
    // The expected places come from skuUsages() itself, so the test follows its order and wording;
    // the floor and one wall make two.
    const std::vector<desktop::SkuUsage> two = desktop::skuUsages(session.project, id);
    ASSERT_EQ(two.size(), 2u);
    const std::string places = (QString::fromStdString(two[0].text) + ", " + QString::fromStdString(two[1].text)).toHtmlEscaped().toStdString();
    EXPECT_EQ(text(), "<b>«A&amp;B &lt;i&gt;» лежит в этом проекте</b> (" + places +
                          ").<br>Из библиотеки она удалится, а в проекте останется — замените её на гранях, если нужно.");
    EXPECT_EQ(panel->removalText()->textFormat(), Qt::RichText);
    // Six places: four labels and "ещё 2"; asking about another tile replaces the question.
    lay(other, 5);
    panel->askRemoveTile(QString::fromStdString(other));
    const std::vector<desktop::SkuUsage> six = desktop::skuUsages(session.project, other);
    ASSERT_EQ(six.size(), 6u);
    QStringList first;
    // Six usages less the four named leave the 2 in "ещё 2".
    for (int i = 0; i < 4; ++i) first << QString::fromStdString(six[i].text);
    EXPECT_NE(text().find((first.join(", ") + ", ещё 2)").toHtmlEscaped().toStdString()), std::string::npos) << text();
    // Removing: the library loses the tile, the faces keep it, and undo brings it back.
    button("Удалить")->click();
    EXPECT_TRUE(panel->removalBanner()->isHidden());
    EXPECT_FALSE(session.isOwnTile(other));
    // The finish refers to the tile by id, and removal from the library leaves that id on the
    // face.
    EXPECT_EQ(session.project.rooms.front().finishes.at("floor").skuSlots.front(), other);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (std::pair<std::string, int>{"Плитка «Вторая» удалена из библиотеки · Ctrl+Z — вернуть", 0}));
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.isOwnTile(other));
}

TEST_F(RemovalTest, RefusalIsAnErrorAndOtherTabsHideTheBanner)
{
    const std::string id = ownTile("Белая");
    panel = makePanel();
    panel->askRemoveTile(QString::fromStdString(id));
    // The tile leaves the library behind the banner's back: the session refuses.
    session.ownLibrary.catalog.skus.erase(id);
    button("Удалить")->click();
    ASSERT_EQ(messages.size(), 1u);
    // A refusal is reported with level 2, where the successful removal gave 0.
    EXPECT_EQ(messages[0].second, 2);
    EXPECT_EQ(messages[0].first, "Плитки «" + id + "» нет в вашей библиотеке — фабричную плитку удаляют вместе с пакетом");
    const std::string next = ownTile("Серая");
    panel->askRemoveTile(QString::fromStdString(next));
    // setCurrent() sets the bar's state, then changed() is called by hand so that the panel acts
    // on the switch.
    panel->tabBar()->setCurrent("asset");
    panel->tabBar()->changed("asset");
    EXPECT_TRUE(panel->removalBanner()->isHidden());
}

}  // namespace
}  // namespace qor::ui::testing
