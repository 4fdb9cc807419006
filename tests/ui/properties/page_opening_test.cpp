/*
 * Checks the properties page of an opening: its header, its rows, and the calls that its controls
 * send. Each test adds an opening with the id "o1" to the first room, selects it, rebuilds the
 * panel, then works the widgets and reads the newest recorded call. Widgets are looked up again
 * after settle(), since an edit may have rebuilt the page.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "panel_fixture.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/value_field.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// Room "A" with one opening on its first wall; the page shows when the opening is picked.
class OpeningPageTest : public InspectorTest {
protected:
    // Appends rather than replaces, so a loop has to clear the list first to keep "o1" unique. The
    // width of 12000 makes the size line show its thousands separator.
    model::Opening& addOpening(model::OpeningKind kind, const std::string& name = {})
    {
        model::Opening o;
        o.id = "o1";
        o.kind = kind;
        o.name = name;
        o.x = 300;
        o.y = 100;
        o.w = 12000;
        o.h = 2100;
        return session.project.rooms[0].openings.emplace_back(o);
    }
    void show()
    {
        if (!panel) open(360, 900);
        desktop::Selection pick;
        pick.kind = 4;
        pick.roomId = roomId(0);
        pick.itemId = "o1";
        ws.select(pick);
        panel->rebuild();  // the project was edited behind the panel's back
        settle();
    }
    QStringList labels() const
    {
        QStringList out;
        for (QLabel* l : panel->page->findChildren<QLabel*>()) out << l->text();
        return out;
    }
    // Valid only once a control has sent something; it reads the first call of the newest script.
    const cmd::api::Call& lastCall() const { return scripts.back().calls.at(0); }
};

TEST_F(OpeningPageTest, HeaderAndRowsFollowTheKind)
{
    struct Case {
        model::OpeningKind kind;
        const char* name;
        const char* headline;
        const char* yLabel;
    };
    // A name given to the opening replaces the word for its kind, and an unlisted kind gets a
    // general one. Only the door calls its lower edge a threshold.
    for (const Case c : {Case{model::OpeningKind::Door, "", "Дверь", "Порог"},
                         Case{model::OpeningKind::Window, "", "Окно", "Низ от пола"},
                         Case{model::OpeningKind::Vent, "Вытяжка", "Вытяжка", "Низ от пола"},
                         Case{static_cast<model::OpeningKind>(7), "", "Люк", "Низ от пола"}}) {
        session.project.rooms[0].openings.clear();
        addOpening(c.kind, c.name);
        show();
        EXPECT_EQ(panel->kicker, "A · стена 1");
        EXPECT_EQ(panel->title, c.headline);
        EXPECT_TRUE(labels().contains(QString::fromUtf8("12\u2009000 × 2\u2009100 мм"))) << c.headline;
        EXPECT_TRUE(labels().contains(c.yLabel)) << c.headline;
        for (const char* section : {"Положение", "Размер", "Откосы"}) EXPECT_GE(panel->sectionIndexByTitle(section), 0);
    }
}

TEST_F(OpeningPageTest, EditsSendTheTypedTextsBooleansAndJointNames)
{
    addOpening(model::OpeningKind::Door);
    show();
    // Setting the text does not commit it, so the signal is sent by hand. The sum goes out
    // unevaluated, as typed.
    argField("w")->editor()->setText("900+50");
    Q_EMIT argField("w")->committed("900+50");
    EXPECT_EQ(lastCall().tool, "opening.edit");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"opening", "o1"}, {"w", "900+50"}}));
    settle();
    Q_EMIT argField("x")->committed("450");
    EXPECT_EQ(lastCall().tool, "opening.move");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"opening", "o1"}, {"x", "450"}}));  // no "y"
    settle();
    QCheckBox* tiled = nullptr;
    for (QCheckBox* box : panel->page->findChildren<QCheckBox*>())
        if (box->text() == "Облицевать откосы плиткой стены") tiled = box;
    ASSERT_NE(tiled, nullptr);
    tiled->setChecked(true);
    EXPECT_EQ(lastCall().params.at("tiledReveals"), true);
    EXPECT_EQ(scripts.back().title, "Облицовка откосов");
    settle();
    QComboBox* joint = nullptr;
    // Keeps the last combo on the page; the search for the miter entry below confirms that it is
    // the right one.
    for (QComboBox* c : panel->page->findChildren<QComboBox*>()) joint = c;
    ASSERT_NE(joint, nullptr);
    const int miter = joint->findText("Запил 45°");
    ASSERT_GE(miter, 0);
    // The combo is first put on another entry, so that choosing the miter is a real change.
    // setCurrentIndex does not emit activated, which is therefore sent separately.
    const int other = miter == 0 ? 1 : 0;
    joint->setCurrentIndex(other);
    Q_EMIT joint->activated(miter);
    EXPECT_EQ(lastCall().params.at("edgeJoint"), "miter");
    EXPECT_EQ(scripts.back().title, "Внешние углы");
}

TEST_F(OpeningPageTest, ElevationButtonStandsOutsideTheSections)
{
    addOpening(model::OpeningKind::Window).wall = 2;
    show();
    EXPECT_EQ(panel->kicker, "A · стена 3");
    QPushButton* elevation = nullptr;
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Развёртка") elevation = b;
    ASSERT_NE(elevation, nullptr);
    // Inside a section the button would disappear whenever that section is folded.
    for (FoldSection* s : panel->page->findChildren<FoldSection*>()) EXPECT_FALSE(s->isAncestorOf(elevation));
    std::vector<int> opened;
    QObject::connect(panel.get(), &Inspector::openWall, [&opened](int wall) { opened.push_back(wall); });
    elevation->click();
    // The signal carries the wall's index from 0, while the header counts from 1: index 2 is shown
    // as wall 3.
    EXPECT_EQ(opened, std::vector<int>{2});
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_opening_light.png")));
}

}  // namespace
}  // namespace qor::ui::testing
