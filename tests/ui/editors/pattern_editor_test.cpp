// The pattern editor over a small project: the pattern built from the pieces (slots, labels,
// lattice, default name), applied as one history step, saved into the salon library and read back
// by a fresh session and by Python, armed as a brush; loading an own pattern, seeding from the
// face, clamped joints, the slot limit, the tile list and the preview of a slab larger than itself.
#include <cmath>
#include <tuple>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/history.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/editors/pattern_canvas.h"
#include "ui/editors/pattern_editor.h"
#include "ui/editors/pattern_preview.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/workspace/workspace.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// An article with only the fields the editor shows or lays by: its size as length by width, a name
// made from the id ("a" gives "Плитка a"), and a colour that may stay empty.
model::Sku tile(const std::string& id, double l, double w, const std::string& colour = "")
{
    model::Sku sku;
    sku.id = id;
    sku.name = "Плитка " + id;
    sku.manufacturer = "Фабрика";
    sku.collection = "Серия";
    sku.size = {l, w};
    sku.color = colour;
    return sku;
}

// The members are destroyed in reverse order, so the editor goes first, then the workspace and
// session it refers to, and the folder last. Keep that order when adding members.
class PatternEditorTest : public ::testing::Test {
protected:
    PatternEditorTest()
    {
        // The theme is one object shared by the whole process, so each test sets it anew instead
        // of taking what an earlier one left.
        Theme::instance().apply(1);
        session.newProject("Ванная", 2700);
        // The room and the articles are put straight into the session, with no tool call and so no
        // history step.
        session.project.rooms.push_back(model::rectRoom("A", 2000, 1500, 2700));
        for (const model::Sku& sku : {tile("a", 600, 300, "#3366CC"), tile("b", 300, 300, "#CC6633")})
            session.catalog.skus[sku.id] = sku;
        room = session.project.rooms[0].id;
        // "a" stands here twice and "missing" is in no catalog: seeding from this face must yield
        // two pieces, not four.
        session.project.rooms[0].finishes["floor"].skuSlots = {"a", "b", "a", "missing"};
        workspace.reset();
    }
    // Can be called before or after open(): an open editor follows the workspace's selection.
    void selectFloor()
    {
        desktop::Selection floor;
        floor.kind = 2;
        floor.roomId = room;
        floor.surface = "floor";
        workspace.select(floor);
    }
    // Replaces the fixture's editor, so a reference returned earlier dangles after the next call.
    // The window is sized but not shown; tests that need focus show it themselves.
    PatternEditor& open(const std::string& id = std::string())
    {
        editor = std::make_unique<PatternEditor>(workspace, id, nullptr);
        editor->resize(1240, 760);
        return *editor;
    }

    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace workspace{session, nullptr};
    std::string room;
    std::unique_ptr<PatternEditor> editor;
};

TEST_F(PatternEditorTest, ThePatternTakesSlotsLabelsLatticeAndADefaultName)
{
    PatternEditor& e = open();
    // A piece is article, length, width, the x and y of its centre, and its angle.
    e.canvas->setPieces({{"a", 600, 300, 0, 0, 0}});
    layout::Pattern p = e.currentPattern();
    // The lattice comes from the piece and the starting 2 mm joint: 600 + 2 along the row, 300 + 2
    // to the next one.
    EXPECT_EQ(p.a.x.mm, 602);
    EXPECT_EQ(p.a.y.mm, 0);
    EXPECT_EQ(p.b.x.mm, 0);
    EXPECT_EQ(p.b.y.mm, 302);
    // setText alone changes nothing in the pattern; commit() is what takes the value. The shift
    // then becomes the x part of the second lattice vector.
    e.rowShiftField->editor()->setText("301");
    e.rowShiftField->commit();
    EXPECT_EQ(e.currentPattern().b.x.mm, 301);

    // Centres one joint apart: the first tile ends at 300, "b" runs from 302 to 602, and the last
    // tile starts at 604, so its centre is 604 + 300 = 904.
    e.canvas->setPieces({{"a", 600, 300, 0, 0, 0}, {"b", 300, 300, 452, 0, 0}, {"a", 600, 300, 904, 0, 0}});
    p = e.currentPattern();
    // Slots are listed by first appearance and not repeated, so the third piece shares slot 0 with
    // the first.
    EXPECT_EQ(p.slotSkus, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.slots, (std::vector<std::string>{"Плитка a", "Плитка b"}));
    EXPECT_EQ(p.tiles[2].slot, 0);
    EXPECT_EQ(p.name, "Своя: 3 плит., 2 арт.");
    // rfind with position 0 matches at the very start only, so this is a prefix test.
    EXPECT_EQ(p.id.rfind("my-", 0), 0u);
    // The spaces around a typed name are trimmed before it enters the pattern.
    e.nameField->editor()->setText("  Ёлка  ");
    e.nameField->commit();
    EXPECT_EQ(e.currentPattern().name, "Ёлка");
    EXPECT_NE(e.currentPattern().id, p.id) << "the name is part of the content";

    // A joint beyond 0 … 20 mm is held to it, and the field shows the joint laid.
    const std::tuple<const char*, double, const char*> joints[] = {{"25", 20, "20"}, {"-3", 0, "0"}, {"4", 4, "4"}, {"2+1,5", 3.5, "2+1,5"}};
    // A value that had to be held is rewritten in the field (25 becomes 20), while one in range
    // stays as typed: "2+1,5" is worked out to 3.5, yet the field keeps the sum.
    for (const auto& [typed, joint, shown] : joints) {
        e.jointField->editor()->setText(typed);
        e.jointField->commit();
        EXPECT_DOUBLE_EQ(e.canvas->joint, joint) << typed;
        EXPECT_EQ(e.jointField->text().toStdString(), shown) << typed;
    }
}

// The editor is a window of its own, over the main window's status line: a length or an angle left
// refused goes back to the value in force and its own status line says what was refused, until the
// next edit shows the pattern's line again.
TEST_F(PatternEditorTest, AValueLeftRefusedIsToldInTheEditorsStatusLine)
{
    PatternEditor& e = open();
    e.canvas->setPieces({{"a", 600, 300, 0, 0, 0}});
    e.show();
    // Focus moves only within the active window, and the refusal is told when the field loses
    // focus.
    QApplication::setActiveWindow(&e);
    struct Case {
        ValueField* field;
        const char* typed;
        const char* told;
    };
    const Case cases[] = {
        {e.jointField, "abc", "Шов: «abc» — ожидалось число, а не «a»; оставлено 2 мм"},
        {e.rowShiftField, "12 ъ", "Сдвиг следующего ряда: «12 ъ»"},
    };
    for (const Case& c : cases) {
        // Read before the bad text goes in, since this is the text the field must return to.
        const QString inForce = c.field->text();
        c.field->editor()->setFocus();
        c.field->editor()->setText(QString::fromUtf8(c.typed));
        // setText clears the line edit's modified flag; setting it by hand makes the text count as
        // typed by the user.
        c.field->editor()->setModified(true);
        e.nameField->editor()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(c.field->text(), inForce);
        // Only the beginning is compared, so the second case leaves the wording after the quoted
        // text open.
        EXPECT_TRUE(e.status->text().startsWith(QString::fromUtf8(c.told))) << e.status->text().toStdString();
        EXPECT_EQ(e.status->property("role").toString(), "warning");
    }
    e.jointField->editor()->setText("3");
    e.jointField->commit();
    EXPECT_TRUE(e.status->text().startsWith("Повтор")) << e.status->text().toStdString();
}

// Typed as keys and left by Tab, at a wide screen and at the window's least size: a refused text
// names, and goes back to, the value in force: the shift and the angle just taken, the joint it was
// held to, the angle a turn by the tool row gave.
TEST_F(PatternEditorTest, ARefusedValueLeftNamesTheValueInForce)
{
    // The focus widget is looked up again for the release, because the press may already have
    // moved the focus, as Tab does.
    const auto key = [](int code, const QString& text = QString()) {
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
        QApplication::processEvents();
    };
    // Types the text over the field's own and leaves it by the key.
    const auto type = [&key](ValueField* field, const char* text, int leave) {
        field->editor()->setFocus(Qt::MouseFocusReason);
        field->editor()->selectAll();
        key(Qt::Key_Backspace);
        // A line edit inserts the event's text, so key code 0 is enough and Cyrillic or signs need
        // no key codes.
        for (const QChar c : QString::fromUtf8(text)) key(0, QString(c));
        key(leave, leave == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
    };
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        SCOPED_TRACE(size.width());
        PatternEditor& e = open();
        e.resize(size);
        e.show();
        QApplication::setActiveWindow(&e);
        e.canvas->setPieces({{"a", 600, 300, 0, 0, 0}});
        // Assigning the selection directly emits nothing, so the signal is sent by hand for the
        // angle field to take up the tile.
        e.canvas->selection = {0};
        Q_EMIT e.canvas->selectionChanged();
        QApplication::processEvents();

        type(e.rowShiftField, "100", Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(e.rowShift, 100);
        type(e.rowShiftField, "abc", Qt::Key_Tab);
        EXPECT_EQ(e.status->text().toStdString(), "Сдвиг следующего ряда: «abc» — ожидалось число, а не «a»; оставлено 100 мм");
        EXPECT_EQ(e.rowShiftField->text().toStdString(), "100");
        EXPECT_DOUBLE_EQ(e.rowShift, 100);

        // 25 is held to 20, so the refusal that follows must name 20, neither the typed 25 nor the
        // starting 2.
        type(e.jointField, "25", Qt::Key_Return);
        type(e.jointField, "abc", Qt::Key_Tab);
        EXPECT_EQ(e.status->text().toStdString(), "Шов: «abc» — ожидалось число, а не «a»; оставлено 20 мм");
        EXPECT_EQ(e.jointField->text().toStdString(), "20");

        type(e.angleField, "-100", Qt::Key_Return);
        // The remainder makes equal angles compare equal: -100 and 260 both give 0 here.
        EXPECT_NEAR(std::remainder(e.canvas->selectionAngle() + 100, 360), 0, 1e-9) << "the tile turns";
        type(e.angleField, "abc", Qt::Key_Tab);
        EXPECT_EQ(e.status->text().toStdString(), "«abc» — ожидалось число, а не «a»; оставлено -100°");
        EXPECT_EQ(e.angleField->text().toStdString(), "-100");

        // A turn on the canvas rewrites the field in the range from 0: -100 + 90 = -10, shown as
        // 350. The next refusal must name this angle and not the last typed one.
        e.canvas->rotateSelection(90);
        EXPECT_EQ(e.angleField->text().toStdString(), "350");
        type(e.angleField, "abc", Qt::Key_Tab);
        EXPECT_EQ(e.status->text().toStdString(), "«abc» — ожидалось число, а не «a»; оставлено 350°");
        EXPECT_NEAR(e.canvas->selectionAngle(), 350, 1e-9);
        // Closes this window before the next size opens its own; `e` must not be used beyond this
        // point.
        editor.reset();
    }
}

TEST_F(PatternEditorTest, ApplyingIsOneHistoryStepAndTheSameCompositionIsListedOnce)
{
    // An empty selection, so the pattern is valid but has no face to go to.
    workspace.select(desktop::Selection{});
    PatternEditor& e = open();
    e.canvas->setPieces({{"a", 600, 300, 0, 0, 0}});
    ASSERT_TRUE(e.valid) << e.status->text().toStdString();
    EXPECT_FALSE(e.applyButton->isEnabled()) << "no face selected";
    EXPECT_EQ(e.applyButton->toolTip(), "Выберите стену или пол в окне программы");
    EXPECT_TRUE(e.saveButton->isEnabled());
    EXPECT_FALSE(e.apply());
    // The button must follow a selection made in the workspace while the editor is already open.
    selectFloor();
    EXPECT_TRUE(e.applyButton->isEnabled());
    const std::size_t steps = session.history->undoCount();
    // Each call adds its own history step, hence steps + 2, but the id comes from the content, so
    // the second call finds the pattern already listed and the project keeps one.
    ASSERT_TRUE(e.apply());
    ASSERT_TRUE(e.apply());
    EXPECT_EQ(session.history->undoCount(), steps + 2);
    EXPECT_EQ(session.project.patterns.size(), 1u);
    const model::SurfaceFinish& floor = session.project.rooms[0].finishes.at("floor");
    EXPECT_EQ(floor.params.patternId, e.currentPattern().id);
}

TEST_F(PatternEditorTest, SeventeenArticlesFailTheCheckAndTheSalonSaveRefusesThem)
{
    PatternEditor& e = open();
    std::vector<EditPiece> pieces;
    // Slot numbers run from 0 to 15, so the seventeenth article would need number 16. The tiles
    // stand 100 + 2 mm apart and do not overlap, which leaves the slot number as the reason for
    // the refusal.
    for (int i = 0; i < 17; ++i) {
        const std::string id = "s" + std::to_string(i);
        session.catalog.skus[id] = tile(id, 100, 100);
        pieces.push_back({id, 100, 100, i * 102.0, 0, 0});
    }
    e.canvas->setPieces(pieces);
    EXPECT_FALSE(e.valid);
    EXPECT_EQ(e.status->text(), "номер слота вне 0..15");
    EXPECT_FALSE(e.saveButton->isEnabled());
    EXPECT_FALSE(e.brushButton->isEnabled());
    // The method refuses by itself, not just through the disabled button, and the session below
    // repeats the check for callers that bypass the editor.
    EXPECT_FALSE(e.saveToLibrary());
    std::string error;
    EXPECT_FALSE(session.saveSalonPattern(e.currentPattern(), error));
    EXPECT_NE(error.find("номер слота вне 0..15"), std::string::npos) << error;
    EXPECT_EQ(layout::findPattern(e.currentPattern().id), nullptr) << "nothing registered";
}

TEST_F(PatternEditorTest, ASavedPatternIsReadBackByAFreshSessionAndByPython)
{
    PatternEditor& e = open();
    e.canvas->setPieces({{"a", 600, 300, 0, 0, 0}, {"b", 300, 300, 452, 0, 0}});
    e.nameField->editor()->setText("Пара");
    e.nameField->commit();
    e.refresh();
    ASSERT_TRUE(e.saveToLibrary());
    const layout::Pattern p = e.currentPattern();
    const QString file = QString::fromStdString(session.libraryDir) + "/patterns/" + QString::fromStdString(p.id) + ".json";
    ASSERT_TRUE(QFile::exists(file));
    // A second session on the same folder reads the same library; no message of it may speak of a
    // pattern that failed to load.
    desktop::Session fresh{desktop::testSessionConfig(folder)};
    for (const std::string& message : fresh.messages) EXPECT_EQ(message.find("схем"), std::string::npos) << message;
    // Works out the id independently of the program: the JSON without "id", keys sorted, no
    // spaces, UTF-8 unescaped, is hashed byte by byte, and the low 48 bits give the 12 hex digits
    // after "my-". A change in how the program serialises or hashes a pattern shows up here as
    // False.
    const char* script = R"(
import json,sys
o=json.load(open(sys.argv[1],encoding='utf-8'))
i=o.pop('id')
t=json.dumps(o,sort_keys=True,separators=(',',':'),ensure_ascii=False).encode('utf-8')
h=1469598103934665603
for c in t: h=((h^c)*0x100000001b3)&0xFFFFFFFFFFFFFFFF
print(sorted(o.keys()), o['format'], o['version'], i=='my-%012x'%(h&0xFFFFFFFFFFFF))
)";
    QProcess python;
    python.start("python3", {"-c", script, file});
    // Also fails when python3 cannot be started, so the test needs it on the path.
    ASSERT_TRUE(python.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
              "['format', 'joint', 'lattice', 'name', 'slots', 'tiles', 'version'] qor-pattern 2 True")
        << python.readAllStandardError().toStdString();

    PatternEditor reopened(workspace, p.id, nullptr);
    ASSERT_EQ(reopened.canvas->pieces.size(), 2u);
    EXPECT_NEAR(reopened.canvas->pieces[1].x, 452, 1e-6);
    EXPECT_NEAR(reopened.canvas->pieces[1].length, 300, 1e-6);
    EXPECT_EQ(reopened.nameField->text(), "Пара");
    EXPECT_EQ(reopened.currentPattern().id, p.id) << "the same composition, the same id";

    // Arming the brush stores the pattern's id behind the "pattern:" prefix.
    ASSERT_TRUE(e.layWithBrush());
    EXPECT_EQ(workspace.brush, "pattern:" + p.id);
}

TEST_F(PatternEditorTest, ABuiltInPatternStartsFromTheFacesTilesSideBySide)
{
    selectFloor();
    PatternEditor& e = open("straight");
    ASSERT_EQ(e.canvas->pieces.size(), 2u) << "a twice-listed and a missing article add nothing";
    EXPECT_EQ(e.canvas->pieces[0].sku, "a");
    // Half of "a", the joint, then half of "b": the centre lies at 452.
    EXPECT_DOUBLE_EQ(e.canvas->pieces[1].x, 300 + 2 + 150);
    EXPECT_TRUE(e.angleField->editor()->isReadOnly() == false) << "the last added tile is selected";

    // At least the header and the two articles of the face.
    ASSERT_GE(e.tileList->count(), 3);
    QListWidgetItem* header = e.tileList->item(0);
    EXPECT_EQ(header->text(), "На этой грани");
    // Without flags the header can be neither selected nor dragged as if it were an article.
    EXPECT_EQ(header->flags(), Qt::NoItemFlags);
    QListWidgetItem* first = e.tileList->item(1);
    EXPECT_EQ(first->text(), "Плитка a\n600×300 · a");
    // mimeData hands over a new object that the caller owns.
    std::unique_ptr<QMimeData> data(e.tileList->model()->mimeData({e.tileList->model()->index(1, 0)}));
    EXPECT_EQ(data->data("application/x-qor-sku"), "a");
    Q_EMIT e.tileList->itemDoubleClicked(first);
    EXPECT_EQ(e.canvas->pieces.size(), 3u);
    e.search->setText("ничего такого");
    // With no match the group header goes too.
    EXPECT_EQ(e.tileList->count(), 0);
}

TEST_F(PatternEditorTest, ThePreviewPaintsASlabLargerThanItselfAndTheEditorInBothThemes)
{
    PatternPreview preview(session, nullptr);
    preview.resize(300, 180);
    layout::Pattern slab = layout::buildCustomPattern("slab", 2, {6002, 0}, {0, 6002}, {{0, geom::rect(-1000, -1000, 6000, 6000)}},
                                                      {"a"}, {"a"});
    preview.setPattern(slab, true);
    const QImage shot = preview.grab().toImage();
    // The middle of the 300 by 180 preview, which must show the plain colour of article "a".
    EXPECT_EQ(shot.pixelColor(150, 90), QColor("#3366CC")) << "no corner inside, still painted";

    selectFloor();
    PatternEditor& e = open("straight");
    e.show();
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        e.canvas->setPieces({{"a", 600, 300, 0, 0, 0}, {"b", 300, 300, 452, 0, 0}});
        e.grab().save((QString::fromStdString(shotFolder()) + QString("/pattern-editor-valid-%1.png").arg(mode)));
        // The first "b" starts at 400 - 150 = 250, 50 mm inside "a", which ends at 300; the second
        // stands apart, from 350 to 650 in y.
        e.canvas->setPieces({{"a", 600, 300, 0, 0, 0}, {"b", 300, 300, 400, 0, 0}, {"b", 300, 300, 0, 500, 0}});
        EXPECT_FALSE(e.valid);
        e.grab().save((QString::fromStdString(shotFolder()) + QString("/pattern-editor-invalid-%1.png").arg(mode)));
    }
    // The theme outlives this test, so mode 2 must not leak into the ones after it.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
