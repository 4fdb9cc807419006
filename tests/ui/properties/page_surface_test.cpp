/*
 * Checks the page of a wall or floor face, with its tile picker, layout, joint and grout rows, and
 * the small functions that turn values into texts and colours. A fixture fills the catalogue and
 * tiles the floor, then a test selects a face, presses the real buttons and fields, and compares
 * the tool call that was sent. Some tests also save pictures of the panel in both themes. The
 * theme is one object shared by the whole process, so a test that switches it has to switch back
 * before it ends.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QToolButton>

#include "panel_fixture.h"
#include "test_data.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/grout_row.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/tile_picker.h"
#include "ui/thumbs/pattern_icon.h"

namespace qor::ui::testing {
namespace {

// Every article starts at 600 × 300; callers overwrite what has to differ. The name is built from
// the id, which is why searching for an id or checking a title needs no further set-up.
model::Sku article(const std::string& id, const std::string& kind, const std::string& color)
{
    model::Sku sku;
    sku.id = id;
    sku.name = "Плитка " + id;
    sku.kind = kind;
    sku.color = color;
    sku.size = {600, 300};
    return sku;
}

// Takes the first button whose whole text is equal, at any depth of the page, and returns null
// when there is none, so a caller can assert on presence.
QPushButton* button(QWidget* page, const QString& text)
{
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Finds a field by the tool argument it edits, not by its caption, so a changed label does not
// break the lookup.
ValueField* field(QWidget* page, const QString& arg)
{
    for (ValueField* f : page->findChildren<ValueField*>())
        if (f->argName == arg) return f;
    return nullptr;
}

// A room "A" whose floor is tiled with a catalogue tile, with cement and epoxy grouts around.
class SurfacePageTest : public InspectorTest {
protected:
    SurfacePageTest()
    {
        // The numbers are what the tests below rely on: the joint of 3 is the one the face
        // inherits, four printed faces bring up the section on pattern variants, and the price per
        // square metre differs in unit from the piece price of the second tile.
        model::Sku tile = article("T-600", "tile", "#D0C8B8");
        tile.manufacturer = "Керамика Юг";
        tile.collection = "Ёлки";
        tile.recommendedJoint = 3;
        tile.price.perM2 = 150000;
        tile.faces.resize(4);
        session.catalog.skus[tile.id] = tile;
        model::Sku wall = article("W-300", "tile", "");
        wall.size = {300, 200};
        wall.price.perPiece = 5000;
        session.catalog.skus[wall.id] = wall;
        // Six plain grouts are more than the row offers, which lets a test see the list being cut
        // to four.
        for (int i = 0; i < 6; ++i) session.catalog.skus["G" + std::to_string(i)] = article("G" + std::to_string(i), "grout", "#C0C0C0");
        // Has the same colour as the floor tile and is the one epoxy grout, so its place among the
        // swatches is known.
        model::Sku epoxy = article("E1", "grout", "#D0C8B8");
        epoxy.material = "epoxy";
        session.catalog.skus[epoxy.id] = epoxy;
        model::SurfaceFinish floor;
        floor.skuSlots = {"T-600"};
        session.project.rooms[0].finishes["floor"] = floor;
    }
    // Waits for the panel after the pick, so the page can be searched as soon as this returns.
    void showFace(const std::string& key)
    {
        ws.select(makeSurfaceSelection(roomId(0), key));
        settle();
    }
    // Packs tool and arguments of the last script's first call into one object, so that a single
    // comparison also catches an unexpected extra argument. Something must have been sent before.
    nlohmann::json lastCall() const { return {{"tool", scripts.back().calls.at(0).tool}, {"params", scripts.back().calls.at(0).params}}; }
};

TEST_F(SurfacePageTest, EmptyFaceOffersTheTileButtonsAndPicksATile)
{
    open();
    showFace("wall:1");
    // The key counts walls from 0 and the title from 1, so wall:1 is shown as wall 2.
    EXPECT_EQ(panel->title, "Стена 2 · 4,05 м²");
    QPushButton* choose = button(panel->page, "Выбрать плитку");
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->objectName(), "replaceTile");
    ASSERT_NE(button(panel->page, "Плитка только в области"), nullptr);
    ASSERT_NE(button(panel->page, "Собрать свою раскладку"), nullptr);
    int tool = -1;
    // The lambda writes to a local variable, which works because the click below runs the
    // connected code before it returns.
    QObject::connect(panel.get(), &Inspector::startTool, [&](int t) { tool = t; });
    button(panel->page, "Плитка только в области")->click();
    EXPECT_EQ(tool, 8);

    // The material section comes first; the tile button answers once "Отделка" is the open section.
    panel->goToSection(panel->sectionIndexByTitle("Отделка"));
    EXPECT_TRUE(panel->clickReplaceTile());
    auto* picker = qobject_cast<TilePicker*>(panel->tilePicker.data());
    ASSERT_NE(picker, nullptr);
    // The seven grouts in the same catalogue have to be left out.
    EXPECT_EQ(picker->list->model()->rowCount(), 2);  // tiles only, in id order
    EXPECT_EQ(picker->list->model()->index(0, 0).data(Qt::UserRole).toString(), "T-600");
    EXPECT_EQ(picker->list->currentIndex().row(), 0);
    // Calls the view's signal directly in place of a mouse click; row 1 is W-300, the tile after
    // T-600.
    picker->list->clicked(picker->list->model()->index(1, 0));
    EXPECT_EQ(lastCall(), nlohmann::json({{"tool", "surface.setTile"},
                                          {"params", {{"room", roomId(0)}, {"surface", "wall:1"}, {"sku", "W-300"}}}}));
}

TEST_F(SurfacePageTest, PickerSearchesNamesFactoriesSizesAndKeepsOneOpen)
{
    open();
    showFace("floor");
    EXPECT_FALSE(panel->clickReplaceTile());  // "Отделка" is not the open section: its button is hidden
    panel->goToSection(panel->sectionIndexByTitle("Отделка"));
    struct Case {
        QString text;
        int found;
    };
    panel->clickReplaceTile();
    QPointer<QWidget> first = panel->tilePicker;
    auto* picker = qobject_cast<TilePicker*>(first.data());
    ASSERT_NE(picker, nullptr);
    // Each text covers one rule of the search: letter case is ignored, ё matches е, the id counts,
    // and a size may be written with a Latin x or with ×.
    for (const Case& c : {Case{"юг", 1}, Case{"елки", 1}, Case{"w-300", 1}, Case{"600x300", 1}, Case{"600×300", 1},
                          Case{"300x200", 1}, Case{"нет такой", 0}}) {
        picker->search->setText(c.text);
        EXPECT_EQ(picker->list->model()->rowCount(), c.found) << c.text.toStdString();
    }
    // With no row left there must be no current row either, or a later confirmation could refer to
    // a tile that is not listed.
    EXPECT_EQ(picker->list->currentIndex().row(), -1);
    panel->clickReplaceTile();
    QApplication::processEvents();
    // A QPointer turns null when its widget is destroyed, so both ways of closing the old picker
    // pass: deleted already, or just hidden.
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_NE(panel->tilePicker.data(), first.data());
}

TEST_F(SurfacePageTest, TileFactsNamePricesAndSkipUnknownWords)
{
    model::Sku sku = article("X", "tile", "");
    sku.material = "porcelain";
    sku.finish = "weird";
    sku.rectified = true;
    // An unknown finish word is dropped without leaving an empty place between the separators, and
    // a missing price is said in words.
    EXPECT_EQ(tileFacts(session, sku), "600×300 мм · керамогранит · ректификат · цена не указана");
    sku.price.perPiece = 5000;
    EXPECT_TRUE(tileFacts(session, sku).endsWith("/шт"));
    // The piece price is still set here, so this shows that the price per square metre wins when
    // an article has both.
    sku.price.perM2 = 150000;
    EXPECT_TRUE(tileFacts(session, sku).endsWith("/м²"));
}

TEST_F(SurfacePageTest, TiledFaceShowsCardsLayoutGroutAndResult)
{
    open();
    showFace("floor");
    EXPECT_EQ(panel->subject.title, "Плитка T-600");
    EXPECT_EQ(panel->currentSection, panel->sectionIndexByTitle("Раскладка"));  // chosen after a face was selected
    auto cards = panel->page->findChildren<ClickCard*>();
    ASSERT_EQ(cards.size(), 1);
    ASSERT_NE(button(panel->page, "Заменить"), nullptr);
    EXPECT_GE(panel->sectionIndexByTitle("Варианты рисунка"), 0);  // four printed faces
    EXPECT_GE(panel->sectionIndexByTitle("Результат"), 0);
    ValueField* joint = field(panel->page, "joint");
    ASSERT_NE(joint, nullptr);
    // The caption is not a child of the field but of the block around its row, two parents up. It
    // says the joint comes from the card because the finish sets none of its own.
    const auto captions = joint->parentWidget()->parentWidget()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [](QLabel* l) { return l->text() == "Шов · из карточки"; }));

    // Grout: automatic checked, then four cement and one epoxy candidate.
    auto swatches = panel->page->findChildren<GroutSwatch*>();
    // Positions follow the order shown: 0 is the automatic choice, 1 to 4 are cement, 5 is epoxy.
    // Two of the six cement grouts are left out.
    ASSERT_EQ(swatches.size(), 1 + 4 + 1);
    EXPECT_TRUE(swatches[0]->isChecked() && swatches[0]->automatic);
    EXPECT_TRUE(swatches[5]->epoxy);
    swatches[2]->click();
    EXPECT_EQ(lastCall()["tool"], "surface.setGrout");

    // Opening another section and rebuilding without a new pick keeps it.
    panel->goToSection(panel->sectionIndexByTitle("Результат"));
    panel->rebuild();
    settle();
    EXPECT_EQ(panel->currentSection, panel->sectionIndexByTitle("Результат"));
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_face_result_light.png")));
    panel->goToSection(panel->sectionIndexByTitle("Раскладка"));
    settle();
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_face_light.png")));
    Theme::instance().apply(2);
    settle();
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_face_dark.png")));
    // Back to the light theme for the tests that follow; one of them reads a pixel in the light
    // accent colour.
    Theme::instance().apply(1);
    settle();
}

// A refused joint shows its message under the whole row, as wide as the row: the − and + buttons
// stay level with the field and the typed text keeps its width.
TEST_F(SurfacePageTest, AJointRefusalLiesUnderTheWholeRow)
{
    open();
    showFace("floor");
    ValueField* joint = field(panel->page, "joint");
    ASSERT_NE(joint, nullptr);
    // Taken before the refusal, to compare with the width once the message is there.
    const int editorWidth = joint->editor()->width();
    joint->editor()->setText("-5");
    joint->commit();
    QPointer<ValueField> kept(joint);
    ASSERT_FALSE(kept.isNull());
    // Layouts are normally recalculated when events are processed. Activating them here, the row
    // first and then its container, gives valid positions at once.
    joint->parentWidget()->layout()->activate();
    joint->parentWidget()->parentWidget()->layout()->activate();
    QLabel* message = joint->messageLabel();
    ASSERT_TRUE(message->isVisible());
    ASSERT_FALSE(message->text().isEmpty());
    QWidget* row = joint->parentWidget();
    // Field, message and buttons may sit in different parents, so all rectangles are converted to
    // the row's coordinates before they are compared.
    const QRect editor(joint->editor()->mapTo(row, QPoint(0, 0)), joint->editor()->size());
    const QRect text(message->mapTo(row, QPoint(0, 0)), message->size());
    EXPECT_EQ(joint->editor()->width(), editorWidth);
    for (QToolButton* b : row->findChildren<QToolButton*>()) {
        const QRect button(b->mapTo(row, QPoint(0, 0)), b->size());
        // One pixel is allowed because the centre of an even height is rounded.
        EXPECT_LE(std::abs(button.center().y() - editor.center().y()), 1) << b->text().toStdString();
        EXPECT_GE(text.top(), button.bottom()) << b->text().toStdString();
    }
    EXPECT_GT(text.width(), joint->width());
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        row->parentWidget()->grab().save(QString::fromStdString(shotFile(theme == 1 ? "joint_refusal_light.png"
                                                                                    : "joint_refusal_dark.png")));
    }
    Theme::instance().apply(1);
}

TEST_F(SurfacePageTest, JointAndRotationButtonsSendTheirSteps)
{
    open();
    showFace("floor");
    // The comma expression clicks the button and then returns true, so a wrong tooltip fails the
    // assertion instead of passing without a click.
    auto clickTip = [&](const QString& tip) {
        for (QToolButton* b : panel->page->findChildren<QToolButton*>())
            if (b->toolTip() == tip) return b->click(), true;
        return false;
    };
    ASSERT_TRUE(clickTip("Шире на 0,5 мм: шов между плитками"));
    EXPECT_EQ(lastCall()["params"]["joint"], "3.5");  // the resolved joint comes from the card: 3
    // The layout starts at 0, and 0 - 90 is brought back into the full circle as 270.
    ASSERT_TRUE(clickTip("Повернуть раскладку на 90° против часовой стрелки вокруг точки начала"));
    EXPECT_EQ(lastCall()["params"]["angle"], 270.0);
    settle();
    auto* diagonal = panel->page->findChild<QToolButton*>("rotate45");
    ASSERT_NE(diagonal, nullptr);
    EXPECT_FALSE(diagonal->isChecked());
    diagonal->click();
    // The diagonal button sets 45 outright; it does not add 45 to the present angle.
    EXPECT_EQ(lastCall()["params"]["angle"], 45.0);

    ValueField* angle = field(panel->page, "angle");
    ASSERT_NE(angle, nullptr);
    angle->editor()->setText("400");  // refused by the tool: shown under the exact field
    angle->commit();
    // isVisibleTo asks about the message relative to its field, so the answer does not depend on
    // whether the section around it is unfolded.
    EXPECT_TRUE(angle->messageLabel()->isVisibleTo(angle));
}

TEST_F(SurfacePageTest, FloorThresholdAndClearFinish)
{
    open();
    showFace("floor");
    EXPECT_EQ(panel->title, "Пол · 3 м²");
    button(panel->page, "Снять отделку с грани")->click();
    EXPECT_EQ(lastCall(), nlohmann::json({{"tool", "surface.clearFinish"},
                                          {"params", {{"room", roomId(0)}, {"surface", "floor"}}}}));
}

TEST_F(SurfacePageTest, GroutColourFallsBackToTheNeutralColour)
{
    model::Sku grout = article("g", "grout", "#FFFFFF");
    EXPECT_EQ(groutColor(&grout), QColor("#FFFFFF"));
    // The accepted form is # with six digits. QColor itself would also read the short #FFF, so
    // these cases show that the function is stricter than Qt.
    for (const char* text : {"FFFFFF", "#FFF", ""}) {
        grout.color = text;
        EXPECT_EQ(groutColor(&grout), QColor("#B4B0A9")) << text;
    }
    EXPECT_EQ(groutColor(nullptr), QColor("#B4B0A9"));
    // The checked ring in the light theme is the accent colour.
    GroutSwatch swatch(QColor("#FFFFFF"), false, true, nullptr);
    swatch.setChecked(true);
    const QImage image = swatch.grab().toImage();
    // A point near the top edge, where the ring of a checked swatch runs. The white fill would
    // give #ffffff instead.
    EXPECT_EQ(image.pixelColor(15, 1).name(), "#b5532f");
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::detail {
namespace {

TEST(LayoutRows, JointStepsAnglesAndEdgeTexts)
{
    struct Step {
        double joint;
        int direction;
        std::string text;
    };
    // A step is 0.5 and the result is held between 0 and 20: 0 - 0.5 stays at 0.0, and 19.8 + 0.5
    // = 20.3 is cut to 20.0. One decimal is written, so 1.96 + 0.5 reads 2.5.
    for (const Step& s : {Step{2, -1, "1.5"}, Step{2, 1, "2.5"}, Step{0, -1, "0.0"}, Step{19.8, 1, "20.0"},
                          Step{1.96, 1, "2.5"}})
        EXPECT_EQ(jointStepText(s.joint, s.direction), s.text) << s.joint;
    EXPECT_DOUBLE_EQ(normalizedAngle(-30), 330);
    // The result stays below 360, so a full turn comes back as 0.
    EXPECT_DOUBLE_EQ(normalizedAngle(270 + 90), 0);
    EXPECT_DOUBLE_EQ(normalizedAngle(-90), 270);
    // The angle may miss 45 by a little: 0.005 still counts as diagonal, 0.02 does not.
    EXPECT_TRUE(atDiagonal(44.995));
    EXPECT_FALSE(atDiagonal(44.98));
    EXPECT_EQ(cutSideText(0), "целая");
    // Zero stands for a side that is not cut. Other lengths are rounded to whole millimetres, with
    // a thin space between the thousands.
    EXPECT_EQ(cutSideText(1250.4), QString::fromUtf8("1\u2009250"));
    EXPECT_EQ(mmValue(1.96), "2");
}

}  // namespace
}  // namespace qor::ui::detail

namespace qor::ui {
namespace {

TEST(PatternIcon, DrawsKnownPatternsAndCachesThem)
{
    Theme::instance().apply(1);
    const QIcon straight = patternIcon("straight");
    ASSERT_FALSE(straight.isNull());
    const QImage image = straight.pixmap(40, 40).toImage();
    // Every third pixel is enough to tell a drawn pattern from a flat square and keeps the loop
    // short.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GE(colours.size(), 2);  // tiles on the joint colour, not one flat square
    // Equal cache keys mean the second call handed out the same icon and did not draw it again.
    EXPECT_EQ(patternIcon("straight").cacheKey(), straight.cacheKey());
    EXPECT_TRUE(patternIcon("no-such-pattern").isNull());
}

}  // namespace
}  // namespace qor::ui

namespace qor::ui::testing {
namespace {

TEST_F(InspectorTest, PickerLoadsSwatchesOnlyForTheVisibleRowsPlusOne)
{
    for (int i = 0; i < 200; ++i) {
        // Starting at 1000 gives all ids four digits, so the order of the texts is also the
        // numeric order.
        const std::string id = "t" + std::to_string(1000 + i);
        session.catalog.skus[id] = article(id, "tile", "#C0C0C0");
    }
    TilePicker picker(&ws, nullptr);
    picker.show();
    QApplication::processEvents();
    // The role is true while a row still waits for its swatch, so rows where it is not true are
    // counted as loaded.
    auto loaded = [&picker] {
        int n = 0;
        const QAbstractItemModel& rows = *picker.list->model();
        for (int row = 0; row < rows.rowCount(); ++row) n += !rows.index(row, 0).data(Qt::UserRole + 1).toBool();
        return n;
    };
    const int rowHeight = picker.list->sizeHintForRow(0);
    // Whole division counts the rows that fit completely. The row cut by the lower edge and one
    // more below it make up the two extra loaded rows.
    const int visible = picker.list->viewport()->height() / rowHeight;
    EXPECT_EQ(loaded(), visible + 2);  // rows 0 … visible + 1
    picker.list->verticalScrollBar()->setValue(picker.list->verticalScrollBar()->maximum());
    EXPECT_GT(loaded(), visible + 2);
    // Jumping to the end may add at most one more window of rows. Loading everything passed on the
    // way would go far beyond twice the first count.
    EXPECT_LT(loaded(), 2 * (visible + 2) + 1);
}

}  // namespace
}  // namespace qor::ui::testing
