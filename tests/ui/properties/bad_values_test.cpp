// Bad values typed into the count and number fields of the panel and of the door and window tools,
// as a hostile user types them: every field reads "12 000" as twelve thousand and refuses it by its
// range, refuses "1e9" as the length fields do, and each refusal quotes the text as it was typed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "object_fixture.h"
#include "model/deal.h"
#include "room/furniture.h"
#include "ui/views/estimate_own_lines.h"

namespace qor::ui::testing {
namespace {

// Room "A" (2000 × 1500, 2700 high, walls 100 thick) with a door on wall 1 and a window on wall 2,
// a shower zone, a vanity and a wall niche with shelves.
class BadValuesTest : public ObjectPageTest {
protected:
    // The field tables below read what is stored by position: objects[0], niches[0],
    // showerZones[0], openings[0] for the door and openings[1] for the window. Adding another
    // object, niche or opening ahead of these would make the checks read the wrong one.
    BadValuesTest()
    {
        addDoorWindowAndShower(room());
        model::Furniture vanity;
        vanity.type = "vanity";
        vanity.shelves = 1;
        addObject("furniture.vanity", 1000, 20, 0, "f1").furniture = vanity;
        addNiche(600, 600).shelves = 2;
        room().niches[0].wall = 2;
    }
};

// The refusal doubles as the expected outcome: the tests look at its first character to decide
// whether the stored value must stay as it was. An accepted text therefore needs "" here, not a
// null pointer.
struct Typed {
    const char* text;
    const char* refusal;  ///< the refusal under the field; empty when the value is taken
};

// Returning the stored value as a double lets whole shelf counts and millimetre sizes go through
// the same comparison.
struct FieldCase {
    const char* name;
    std::uint32_t kind;  ///< the pick that shows the field
    const char* item;
    const char* arg;
    std::function<double(const model::Room&)> stored;  ///< what the project holds of the field
    std::vector<Typed> typed;
};

// Types each text into its field and compares the message under it. The rows of a field share one
// project, so an accepted value stays for the rows after it: once "+3" is taken as the shelf
// count, each later refusal has to leave 3 in place.
TEST_F(BadValuesTest, EveryFieldReadsOneWayAndRefusesWithTheTextAsTyped)
{
    // The frame sets the smallest sizes: 2 × 35 = 70 mm for a door and 2 × 60 = 120 mm for a
    // window, both exclusive. The upper bounds come from the room, so the messages give the
    // overrun: a door 12000 high under a 2700 ceiling is 9300 too high, and the 9900 for the
    // window's sill is 12000 plus its height of 600 minus 2700.
    const std::vector<FieldCase> fields = {
        {"Полки (мебель)", 5, "f1", "shelves",
         [](const model::Room& r) { return r.objects[0].furniture.shelves; },
         {{"12 000", "значение 12 000 должно быть не больше 12"},
          {"1,5", "«1,5»: Нужно целое число"},
          {"+3", ""},
          {"1e9", "«1e9»: Непонятный символ «e»"},
          {"abc", "«abc»: Ожидалось число, а не «a»"},
          {"", "Пустое значение"},
          {"13", "значение 13 должно быть не больше 12"},
          {"-1", "значение -1 должно быть не меньше 0"},
          {"99999999999999999999", "значение 99999999999999999999 должно быть не больше 12"}}},
        {"Сколько (ниша)", 9, "n1", "shelves",
         [](const model::Room& r) { return r.niches[0].shelves; },
         {{"12 000", "значение 12 000 должно быть не больше 20"},
          {"1,5", "«1,5»: Нужно целое число"},
          {"+3", ""},
          {"1e9", "«1e9»: Непонятный символ «e»"},
          {"abc", "«abc»: Ожидалось число, а не «a»"},
          {"", "Пустое значение"},
          {"-1", "значение -1 должно быть не меньше 0"},
          {"99999999999999999999", "значение 99999999999999999999 должно быть не больше 20"}}},
        {"Уклон к трапу", 6, "s1", "slope",
         [](const model::Room& r) { return r.showerZones[0].slopePct; },
         {{"12 000", "значение 12 000 должно быть не больше 5"},
          {"1,5", ""},
          {"+3", ""},
          {"1e9", "«1e9»: Непонятный символ «e»"},
          {"abc", "«abc»: Ожидалось число, а не «a»"},
          {"", "Пустое значение"},
          {"99999999999999999999", "значение 99999999999999999999 должно быть не больше 5"}}},
        {"Ширина двери", 4, "door", "w",
         [](const model::Room& r) { return r.openings[0].w; },
         // The wall binds a width: the refusal names what it leaves, not a fixed largest.
         {{"12 000", "Дверь выходит за конец стены 1 на 10300 мм — сдвиньте влево или уменьшите ширину"},
          {"0,5", "значение 0,5 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"+3", "значение +3 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"1e9", "«1e9»: Непонятный символ «e»"},
          {"abc", "«abc»: Ожидалось число, а не «a»"},
          {"", "Пустое значение"},
          {"0.0001", "значение 0.0001 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"-100", "значение -100 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"0", "значение 0 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"1\u2009200", ""},
          {"1 200", ""}}},
        {"Высота двери", 4, "door", "h",
         [](const model::Room& r) { return r.openings[0].h; },
         {{"0,5", "значение 0,5 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"12 000", "Дверь выше потолка на 9300 мм — уменьшите высоту"},
          {"1e9", "«1e9»: Непонятный символ «e»"},
          {"-100", "значение -100 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"0.0001", "значение 0.0001 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"2 100", ""}}},
        {"Ширина окна", 4, "win", "w",
         [](const model::Room& r) { return r.openings[1].w; },
         {{"100", "значение 100 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
          {"-100", "значение -100 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
          {"0", "значение 0 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
          {"99999999999999999999", "Окно выходит за конец стены 2 на 99999999999999999999 мм — сдвиньте влево или уменьшите ширину"}}},
        {"Низ окна от пола", 4, "win", "y",
         [](const model::Room& r) { return r.openings[1].y; },
         {{"12 000", "Окно выше потолка на 9900 мм — уменьшите высоту"},
          {"1e9", "«1e9»: Непонятный символ «e»"},
          {"-100", "значение -100 мм должно быть не меньше 0 мм"}}},
    };
    for (const FieldCase& f : fields) {
        for (const Typed& t : f.typed) {
            SCOPED_TRACE(std::string(f.name) + " ← «" + t.text + "»");
            // Selecting the thing again for each row brings its fields back into the panel before
            // the next text is typed.
            pick(f.kind, f.item);
            const double before = f.stored(room());
            // Argument names are plain ASCII, but the typed texts can hold a thin space (U+2009),
            // which takes three bytes in UTF-8 and would be garbled if read as Latin-1.
            typeInto(QString::fromLatin1(f.arg), QString::fromUtf8(t.text));
            settle();
            EXPECT_EQ(refusal(QString::fromLatin1(f.arg)), t.refusal);
            // Accepted rows are not compared here; the value they leave is checked once, after the
            // loop.
            if (*t.refusal) {
                EXPECT_EQ(f.stored(room()), before);
            }
        }
    }
    // What was taken: "+3" shelves in both, a slope of "+3", and the sizes as written with groups.
    EXPECT_EQ(room().objects[0].furniture.shelves, 3);
    EXPECT_EQ(room().niches[0].shelves, 3);
    EXPECT_EQ(room().showerZones[0].slopePct, 3.0);
    // The last two width rows write 1200 with a thin space and with an ordinary one, and both must
    // be read as a group separator.
    EXPECT_EQ(room().openings[0].w, 1200.0);
    EXPECT_EQ(room().openings[0].h, 2100.0);
}

// Runs the same kind of rows against the settings of the drawing tools, which live in
// ws.toolSettings rather than in the project. A refusal must leave the setting alone and also send
// no status message.
TEST_F(BadValuesTest, TheDrawingToolsRefuseInTheirFieldsAsThePanelDoes)
{
    // The pointer to member names which setting a row fills, so one loop can read each of them
    // before and after typing. It only fits settings declared as double.
    struct ToolCase {
        int tool;
        const char* arg;
        double ToolSettings::*setting;
        std::vector<Typed> typed;
    };
    // The order of the rows matters, because limits depend on settings that earlier rows leave
    // behind. The window's height is limited to 2700 − 900 = 1800 while the sill is still 900;
    // that row ends on 1400, which gives the sill its limit of 1300. Likewise the niche's
    // elevation limit of 2300 needs the height of 400 typed before it. A block ends on a height of
    // 1100, so an elevation of 1 601 puts its top at 2701, one above the ceiling.
    const ToolCase tools[] = {
        {3, "w", &ToolSettings::windowWidth,
         {{"-100", "значение -100 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
          {"0", "значение 0 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
          {"100000000000000000000", "значение 100000000000000000000 мм должно быть не больше 10000 мм"},
          {"1e20", "«1e20»: Непонятный символ «e»"},
          {"0,5", "значение 0,5 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
          {"12 000", "значение 12 000 мм должно быть не больше 10000 мм"},
          {"abc", "«abc»: Ожидалось число, а не «a»"},
          {"1 200", ""}}},
        // A window of the set height (1 400) and sill (900) stands below the room's 2 700 mm ceiling.
        {3, "h", &ToolSettings::windowHeight,
         {{"0,5", "значение 0,5 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
          {"1 801", "значение 1 801 мм должно быть не больше 1800 мм (потолок 2700 мм минус низ 900 мм)"},
          {"12 000", "значение 12 000 мм должно быть не больше 1800 мм (потолок 2700 мм минус низ 900 мм)"},
          {"1 400", ""}}},
        {3, "y", &ToolSettings::windowSill,
         {{"-100", "значение -100 мм должно быть не меньше 0 мм"},
          {"0.0001", "значение 0.0001 мм округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не меньше 0,1 мм"},
          {"99999999999999999999", "значение 99999999999999999999 мм должно быть не больше 1300 мм (потолок 2700 мм минус высота 1400 мм)"},
          {"12 000", "значение 12 000 мм должно быть не больше 1300 мм (потолок 2700 мм минус высота 1400 мм)"},
          {"1301", "значение 1301 мм должно быть не больше 1300 мм (потолок 2700 мм минус высота 1400 мм)"},
          {"1300", ""},
          {"850", ""}}},
        {2, "w", &ToolSettings::doorWidth,
         {{"0,5", "значение 0,5 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"0.0001", "значение 0.0001 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"-100", "значение -100 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"0", "значение 0 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"900", ""}}},
        {2, "h", &ToolSettings::doorHeight,
         {{"-100", "значение -100 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"0.0001", "значение 0.0001 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
          {"2 701", "значение 2 701 мм должно быть не больше 2700 мм (потолок 2700 мм)"},
          {"2 700", ""}}},
        // The other drawing tools: each length within the bounds of the thing the tool makes.
        {1, "thickness", &ToolSettings::wallThickness,
         {{"-100", "значение -100 мм должно быть не меньше 20 мм"},
          {"0,5", "значение 0,5 мм должно быть не меньше 20 мм"},
          {"100000000000000000000", "значение 100000000000000000000 мм должно быть не больше 2000 мм"},
          {"1e9", "«1e9»: Непонятный символ «e»"},
          {"150", ""}}},
        {1, "height", &ToolSettings::wallHeight,
         {{"-100", "значение -100 мм должно быть не меньше 0 мм"},
          {"12 000", "значение 12 000 мм должно быть не больше 10000 мм"},
          {"2 500", ""}}},
        // A block of the set height and bottom stands below the ceiling, told over it as its tool tells it.
        {4, "height", &ToolSettings::blockHeight,
         {{"-100", "значение -100 мм должно быть не меньше 20 мм"},
          {"19,9", "значение 19,9 мм должно быть не меньше 20 мм"},
          {"100000000000000000000", "объём выше помещения: 100000000000000000000 мм при высоте 2700 мм"},
          {"2 701", "объём выше помещения: 2701 мм при высоте 2700 мм"},
          {"1 100", ""}}},
        {4, "elevation", &ToolSettings::blockElevation,
         {{"-100", "значение -100 мм должно быть не меньше 0 мм"},
          {"0,01", "значение 0,01 мм округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не меньше 0,1 мм"},
          {"1 601", "объём выше помещения: 2701 мм при высоте 2700 мм"},
          {"1 600", ""},
          {"0", ""}}},
        {4, "depth", &ToolSettings::blockDepth,
         {{"0", "значение 0 мм должно быть не меньше 20 мм"}, {"6 000", "значение 6 000 мм должно быть не больше 5000 мм"}}},
        {5, "size", &ToolSettings::columnSide,
         {{"-100", "значение -100 мм должно быть не меньше 20 мм"},
          {"100000000000000000000", "значение 100000000000000000000 мм должно быть не больше 10000 мм"},
          {"400", ""}}},
        // A niche is no narrower or lower than the rectangles the tools draw, and stands below the ceiling.
        {6, "w", &ToolSettings::nicheWidth,
         {{"-100", "значение -100 мм должно быть не меньше 20 мм"},
          {"0,5", "значение 0,5 мм должно быть не меньше 20 мм"},
          {"20", ""},
          {"100000000000000000000", "значение 100000000000000000000 мм должно быть не больше 10000 мм"},
          {"1\u2009200", ""}}},
        {6, "h", &ToolSettings::nicheHeight,
         {{"0", "значение 0 мм должно быть не меньше 20 мм"},
          {"19,9", "значение 19,9 мм должно быть не меньше 20 мм"},
          {"1 701", "значение 1 701 мм должно быть не больше 1700 мм (потолок 2700 мм минус низ 1000 мм)"},
          {"400", ""}}},
        {6, "depth", &ToolSettings::nicheDepth,
         {{"-100", "значение -100 мм должно быть не меньше 10 мм"}, {"1 200", "значение 1 200 мм должно быть не больше 1000 мм"}}},
        {6, "y", &ToolSettings::nicheElevation,
         {{"-100", "значение -100 мм должно быть не меньше 0 мм"},
          {"0.0001", "значение 0.0001 мм округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не меньше 0,1 мм"},
          {"2 301", "значение 2 301 мм должно быть не больше 2300 мм (потолок 2700 мм минус высота 400 мм)"},
          {"1 000", ""}}},
        {6, "shelfThickness", &ToolSettings::shelfThickness,
         {{"-100", "значение -100 мм должно быть больше 1 мм"},
          {"100000000000000000000", "значение 100000000000000000000 мм должно быть не больше 100 мм"},
          {"101", "значение 101 мм должно быть не больше 100 мм"},
          {"10", ""}}},
        {6, "rowStep", &ToolSettings::nicheRowStep,
         {{"-100", "значение -100 мм должно быть больше 0 мм"},
          {"100000000000000000000", "значение 100000000000000000000 мм должно быть не больше 10000 мм"},
          {"abc", "«abc»: Ожидалось число, а не «a»"},
          {"800", ""},
          {"0", ""}}},
        {11, "length", &ToolSettings::stripLength,
         {{"-100", "значение -100 мм должно быть не меньше 100 мм"},
          {"99", "значение 99 мм должно быть не меньше 100 мм"},
          {"100000000000000000000", "значение 100000000000000000000 мм должно быть не больше 10000 мм"},
          {"10 001", "значение 10 001 мм должно быть не больше 10000 мм"},
          {"1,2 м", ""}}},
        {8, "beltHeight", &ToolSettings::beltHeight,
         {{"-100", "значение -100 мм должно быть не меньше 20 мм"},
          {"0,5", "значение 0,5 мм должно быть не меньше 20 мм"},
          {"5 000", "значение 5 000 мм должно быть не больше 2700 мм (потолок 2700 мм)"},
          {"2 700", ""}}},
    };
    // The rows that only show with shelves, with a row of niches and for a strip on a wall.
    ws.toolSettings.nicheShelves = 1;
    // A row count above one is needed for the rowStep field to appear in the panel; argument names
    // in the table must match fields that are really shown.
    ws.toolSettings.nicheRowCount = 2;
    ws.toolSettings.lightPreset = "strip-4000-10w";
    ws.toolSettings.stripMount = "wall";
    open(360, 1400);
    for (const ToolCase& c : tools) {
        // Which fields the panel shows depends on the tool, so the tool is set first, then the
        // panel is rebuilt and pending work is let finish before a field is looked up.
        ws.setTool(c.tool);
        panel->rebuild();
        settle();
        for (const Typed& t : c.typed) {
            SCOPED_TRACE(std::to_string(c.tool) + " " + c.arg + " ← «" + t.text + "»");
            const double before = ws.toolSettings.*c.setting;
            // Dropping earlier messages ties the emptiness check below to this row alone, since an
            // accepted text before it may have reported something.
            messages.clear();
            typeInto(QString::fromLatin1(c.arg), QString::fromUtf8(t.text));
            EXPECT_EQ(refusal(QString::fromLatin1(c.arg)), t.refusal);
            if (*t.refusal) {
                EXPECT_EQ(ws.toolSettings.*c.setting, before);
                EXPECT_TRUE(messages.empty()) << "no status for a refused setting";
            }
        }
    }
    // From here on the values left by the last accepted row of a field are checked, which proves
    // that those texts were stored and not merely left without a refusal.
    EXPECT_EQ(ws.toolSettings.windowWidth, 1200.0);
    EXPECT_EQ(ws.toolSettings.windowSill, 850.0);
    EXPECT_EQ(ws.toolSettings.doorWidth, 900.0);
    EXPECT_EQ(ws.toolSettings.wallThickness, 150.0);
    EXPECT_EQ(ws.toolSettings.wallHeight, 2500.0);
    EXPECT_EQ(ws.toolSettings.blockHeight, 1100.0);
    EXPECT_EQ(ws.toolSettings.columnSide, 400.0);
    EXPECT_EQ(ws.toolSettings.nicheWidth, 1200.0);
    EXPECT_EQ(ws.toolSettings.shelfThickness, 10.0);
    // The step takes 0 although a negative one is told it must be greater than 0. The row with "0"
    // comes after "800", so the 0 here shows that it replaced a real value.
    EXPECT_EQ(ws.toolSettings.nicheRowStep, 0.0);
    // Typed as "1,2 м": the comma is the decimal mark and the unit is metres, so 1.2 m is stored
    // as 1200 mm.
    EXPECT_EQ(ws.toolSettings.stripLength, 1200.0);
}

// Goes through the form of a command, where a text reaches the project only after the apply button
// is pressed. Refusal and stored value are therefore checked after the click, not after typing.
TEST_F(BadValuesTest, TheCommandPalettesToolFormReadsCountsAndNumbersAsTheFieldsDo)
{
    // Takes the whole project, unlike the table for the panel's fields, because the offer's values
    // belong to the project and not to a room.
    struct FormCase {
        const char* arg;
        std::function<double(const model::Project&)> stored;
        std::vector<Typed> typed;
    };
    // Each list ends on an accepted text, so the values left in the deal can be checked after the
    // loops. "1,5" is refused for the days, which must be whole, while the percentage takes "7,5".
    const FormCase cases[] = {
        {"validDays", [](const model::Project& p) { return p.deal.validDays; },
         {{"12 000", "значение 12 000 должно быть не больше 365"},
          {"1e9", "«1e9»: Непонятный символ «e»"},
          {"1,5", "«1,5»: Нужно целое число"},
          {"-1", "значение -1 должно быть не меньше 0"},
          {"99999999999999999999", "значение 99999999999999999999 должно быть не больше 365"},
          {"+30", ""}}},
        {"discountPct", [](const model::Project& p) { return p.deal.total.pct; },
         {{"1e9", "«1e9»: Непонятный символ «e»"},
          {"12 000", "значение 12 000 должно быть не больше 100"},
          {"abc", "«abc»: Ожидалось число, а не «a»"},
          {"7,5", ""}}},
    };
    open(360, 1400);
    for (const FormCase& c : cases) {
        for (const Typed& t : c.typed) {
            SCOPED_TRACE(std::string(c.arg) + " ← «" + t.text + "»");
            // Opened again for each row, as applying an accepted text closes the form; the field
            // is looked up anew for the same reason, and a pointer kept from an earlier row could
            // dangle.
            panel->openToolForm("deal.set");
            settle();
            const double before = c.stored(session.project);
            ValueField* field = argField(QString::fromLatin1(c.arg));
            ASSERT_NE(field, nullptr);
            field->editor()->setText(QString::fromUtf8(t.text));
            // QLineEdit::setText does not emit textEdited, and nothing here leaves the field or
            // presses Enter, so the text is handed over explicitly.
            field->commit();
            // The button is found by its caption because the page holds other buttons too;
            // changing the caption would leave nothing clicked, and the accepted rows would then
            // fail.
            for (QPushButton* b : panel->page->findChildren<QPushButton*>())
                if (b->text() == "Применить") b->click();
            settle();
            EXPECT_EQ(refusal(QString::fromLatin1(c.arg)), t.refusal);
            if (*t.refusal) {
                EXPECT_EQ(c.stored(session.project), before);
            }
        }
    }
    EXPECT_EQ(session.project.deal.validDays, 30);
    EXPECT_EQ(session.project.deal.total.pct, 7.5);
}

// A form sends its texts later: a refused one stays in its field, marked, when the focus leaves, and
// the form then sends nothing, rather than going back to the form's first text and applying that.
TEST_F(BadValuesTest, TheToolFormKeepsARefusedTextWhenLeft)
{
    open(360, 1400);
    // Qt gives keyboard focus only inside the active window, and this test depends on the field
    // gaining focus and losing it again.
    panel->activateWindow();
    panel->openToolForm("deal.set");
    settle();
    ValueField* days = argField("validDays");
    ASSERT_NE(days, nullptr);
    const int before = session.project.deal.validDays;
    days->editor()->setFocus();
    days->editor()->setText("1,5");
    // setText resets the line edit's modified flag, whereas typing sets it. Setting it by hand
    // makes the text count as the user's own edit when the focus leaves.
    days->editor()->setModified(true);
    // Leaving the field is the event under test: the refused text must neither be replaced by the
    // earlier value nor lose its message.
    days->editor()->clearFocus();
    settle();
    EXPECT_EQ(days->text(), "1,5");
    EXPECT_EQ(refusal("validDays"), "«1,5»: Нужно целое число");
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Применить") b->click();
    settle();
    EXPECT_EQ(session.project.deal.validDays, before);
    // An unchanged deal alone could also mean that a command was sent and refused later; the empty
    // list shows that none was sent.
    EXPECT_TRUE(scripts.empty());
}

// The palette's offer form names every field whole and apart, the unit in the name where the tool
// takes two units of one discount; Enter in a field applies the form; a refused field out of view
// above the buttons is scrolled into view, and takes the focus.
TEST_F(BadValuesTest, TheOffersFormNamesItsFieldsApartAppliesOnEnterAndShowsTheRefusedField)
{
    // The second size is much smaller than the 1400 of the other tests, so that the form does not
    // fit and has to scroll.
    open(360, 540);
    panel->activateWindow();
    panel->openToolForm("deal.set");
    settle();
    std::vector<std::string> captions;
    // Gathers the captions of the fields. The label for the refusal is skipped, since its text is
    // not a caption and could repeat between fields.
    for (ValueField* f : panel->page->findChildren<ValueField*>())
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l != f->messageLabel() && !l->text().isEmpty()) captions.push_back(l->text().toStdString());
    // adjacent_find only sees equal neighbours, so duplicates are looked for in a sorted copy.
    std::vector<std::string> sorted = captions;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a caption twice";
    for (const char* whole : {"Дата «дд.мм.гггг»", "Срок действия, дней", "Скидка на всё, %", "Скидка на всё, копейки",
                              "Скидка по позиции, %", "Скидка по позиции, копейки", "Имя клиента", "Телефон клиента",
                              "E-mail клиента"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), whole), captions.end()) << whole;

    // A refused count near the top, the view scrolled down to the buttons.
    ValueField* days = argField("validDays");
    ASSERT_NE(days, nullptr);
    days->editor()->setText("1,5");
    // Scrolling to the end moves the refused field away from the view, as it is for someone who
    // has just reached the buttons.
    panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
    settle();
    // A precondition: if part of the field were still visible, the later check could pass without
    // the panel having scrolled at all.
    ASSERT_FALSE(panel->viewport()->rect().intersects(QRect(days->mapTo(panel->viewport(), QPoint(0, 0)), days->size())));
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Применить") b->click();
    settle();
    ASSERT_EQ(refusal("validDays"), "«1,5»: Нужно целое число");
    // The position is worked out again because mapTo gives viewport coordinates, which change with
    // every scroll.
    const QRect shown(days->mapTo(panel->viewport(), QPoint(0, 0)), days->size());
    EXPECT_TRUE(panel->viewport()->rect().contains(shown)) << shown.y() << " in " << panel->viewport()->height();
    EXPECT_TRUE(days->editor()->hasFocus());
    // A refused amount near the end, the view scrolled up to the start: the field comes in whole,
    // its reason under it included.
    days->editor()->setText("");
    // setText alone does not emit textEdited, so the signal is sent by hand. The days field has to
    // stop being refused, or the next press would lead back to it instead of to the amount.
    Q_EMIT days->editor()->textEdited("");  // as typing it away
    ValueField* amount = argField("lineAmount");
    ASSERT_NE(amount, nullptr);
    amount->editor()->setText("abc");
    panel->verticalScrollBar()->setValue(0);
    settle();
    // Only "not wholly inside" is required here, unlike the first case: a field cut off at the
    // lower edge must be brought in as well.
    ASSERT_FALSE(panel->viewport()->rect().contains(QRect(amount->mapTo(panel->viewport(), QPoint(0, 0)), amount->size())));
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Применить") b->click();
    settle();
    ASSERT_EQ(refusal("lineAmount"), "«abc»: Ожидалось число, а не «a»");
    // The field's rectangle takes in the message label below the input, so containing it whole
    // means that the reason can be read without scrolling.
    const QRect whole(amount->mapTo(panel->viewport(), QPoint(0, 0)), amount->size());
    EXPECT_TRUE(amount->messageLabel()->isVisible());
    EXPECT_TRUE(panel->viewport()->rect().contains(whole)) << whole.bottom() << " in " << panel->viewport()->height();
    // A leftover "abc" would be refused again and keep the Enter key below from applying the form.
    amount->editor()->setText("");

    // Enter in a field applies the form.
    days->editor()->setText("20");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns and does not take ownership, so the event can
    // live on the stack.
    QApplication::sendEvent(days->editor(), &enter);
    settle();
    EXPECT_EQ(session.project.deal.validDays, 20);
    // An empty toolForm shows that the form was closed after applying, not only that the value was
    // stored.
    EXPECT_TRUE(panel->toolForm.isEmpty());
}

// The own line of the estimate («Добавить строку»): a quantity and a price read as every amount is,
// 0, an empty price and a fraction of a piece taken, and a quantity that would show as 0 told so.
TEST(OwnLineBadValues, QuantityAndPriceAreReadOneWayAndRefusedWithTheTextAsTyped)
{
    // For a refused row the quantity and price are fillers: the loop moves on before comparing
    // them.
    struct Row {
        const char* qty;
        const char* price;
        const char* refusal;  ///< empty when the line is taken
        double quantity;
        std::int64_t kopecks;
    };
    // Prices are typed in roubles and stored in kopecks, so "1 850,50" gives 185050 and "100"
    // gives 10000, while an empty price counts as 0. Quantities are kept to six decimal places:
    // 0.0001 survives, but 0.0000001 would turn into 0 and is refused, although a typed "0" is
    // taken.
    const Row rows[] = {
        {"0.0000001", "100",
         "Количество: 0.0000001 шт округляется в смете до 0 (с точностью до 0,000001) — введите 0 или не меньше 0,000001", 0,
         0},
        {"0.0001", "100", "", 0.0001, 10000},
        {"2,4", "100", "", 2.4, 10000},
        {"0", "100", "", 0, 10000},
        {"-100", "100", "Количество: не меньше 0, а введено «-100»", 0, 0},
        {"-0,5", "100", "Количество: не меньше 0, а введено «-0,5»", 0, 0},
        {"1e9", "100", "Количество: число, например 12 или 2,5", 0, 0},
        {"12 000", "", "", 12000, 0},
        {"1\u2009200", "1\u2009850,50", "", 1200, 185050},
        {"2", "-100", "Цена: не меньше 0, а введено «-100»", 0, 0},
    };
    // The parent is declared before the form, so it outlives the form's pointers to the input
    // fields, which are used through the whole loop.
    QWidget parent;
    const OwnLineForm form = buildOwnLineForm(&parent, nullptr, QString());
    // The name is filled in once, leaving quantity and price as the only inputs that differ
    // between rows.
    form.name->setText("Доставка");
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.qty) + " | " + r.price);
        form.qty->setText(QString::fromUtf8(r.qty));
        form.price->setText(QString::fromUtf8(r.price));
        // Both are output arguments of read. They are declared inside the loop so that nothing
        // from a refused row is carried into the next.
        QLineEdit* invalid = nullptr;
        QString refusal;
        const std::optional<model::CustomLine> line = form.read("", invalid, refusal);
        if (*r.refusal) {
            EXPECT_FALSE(line);
            EXPECT_EQ(refusal.toStdString(), r.refusal);
            continue;
        }
        ASSERT_TRUE(line) << refusal.toStdString();
        // The quantity is a floating-point number and is compared with a tolerance of a few units
        // in the last place; the price is a whole number of kopecks and must match exactly.
        EXPECT_DOUBLE_EQ(line->qty, r.quantity);
        EXPECT_EQ(line->price, r.kopecks);
    }
}

// Calls the check directly, without a panel; an empty string means that the size is accepted.
TEST(OpeningToolRefusal, SizesAndSillAsTheToolThatPlacesThemChecksThem)
{
    EXPECT_EQ(openingToolRefusal(model::OpeningKind::Window, "w", "600"), "");
    // The bound itself is refused: two frame sides of 60 mm use up all 120 mm and leave no
    // opening.
    EXPECT_EQ(openingToolRefusal(model::OpeningKind::Window, "w", "120").toStdString(),
              "значение 120 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны");
    // A unit may follow the number, so "1 м" is 1000 mm and clears the 70 mm minimum; read as 1 mm
    // it would be refused.
    EXPECT_EQ(openingToolRefusal(model::OpeningKind::Door, "h", "1 м").toStdString(), "");
    EXPECT_EQ(openingToolRefusal(model::OpeningKind::Door, "y", "-1").toStdString(), "значение -1 мм должно быть не меньше 0 мм");
}

}  // namespace
}  // namespace qor::ui::testing
