// Numbers typed into the panel's fields as a hostile user would: each field kind reads the
// spellings the program writes (digit groups with a space, a no-break or a narrow no-break space,
// a decimal comma or point), refuses what it would show as 0 as it refuses 0, quotes what was
// typed, and puts a refusal under the field that was edited.
#include <optional>

#include "geom/polygon.h"
#include "panel_fixture.h"

namespace qor::ui::testing {
namespace {

// Room "A" (2000 × 1500, 2700 high, walls 100 thick) with a door on wall 1 and a window on wall 2,
// and a shower zone.
class TypedNumbersTest : public InspectorTest {
protected:
    TypedNumbersTest()
    {
        model::Room& room = session.project.rooms[0];
        addDoorWindowAndShower(room);
        open(360, 1400);
    }
    void showPick(desktop::Selection pick)
    {
        ws.select(pick);
        panel->rebuild();
        settle();
    }
    /// Types the text into the field of the argument, commits it, and lets the page build again.
    void enter(const QString& arg, const QString& text)
    {
        scripts.clear();
        typeInto(arg, text);
        settle();
    }
    const model::Opening& opening(int i) const { return session.project.rooms[0].openings.at(std::size_t(i)); }
};

struct TypedCase {
    const char* typed;
    std::optional<double> stored;  ///< the value the project holds afterwards when accepted
    const char* refusal;           ///< the refusal under the field when refused
};

TEST_F(TypedNumbersTest, ALengthFieldReadsTypedSpellingsAndQuotesWhatWasTyped)
{
    const TypedCase cases[] = {
        {"1 200", 1200, ""},
        {"1\u00A0250", 1250, ""},
        {"1\u202F300", 1300, ""},
        {"150,5", 150.5, ""},
        {"160.5", 160.5, ""},
        // Kept as the field shows it, to a tenth of a millimetre.
        {"150,54", 150.5, ""},
        {"19,96", 20, ""},
        // A wall is no thinner than the smallest side the tools build.
        {"19,94", std::nullopt, "значение 19,94 мм должно быть не меньше 20 мм"},
        {"0", std::nullopt, "значение 0 мм должно быть не меньше 20 мм"},
        {"0.0001", std::nullopt, "значение 0.0001 мм должно быть не меньше 20 мм"},
        {"0,04", std::nullopt, "значение 0,04 мм должно быть не меньше 20 мм"},
        {"-100", std::nullopt, "значение -100 мм должно быть не меньше 20 мм"},
        {"12 000", std::nullopt, "значение 12 000 мм должно быть не больше 2000 мм"},
        {"99999999999999999999", std::nullopt, "значение 99999999999999999999 мм должно быть не больше 2000 мм"},
        {"1e9", std::nullopt, "«1e9»: Непонятный символ «e»"},
        {"1,2,3", std::nullopt, "«1,2,3»: Непонятный символ «,»"},
        {"abc", std::nullopt, "«abc»: Ожидалось число, а не «a»"},
        {"1 0000", std::nullopt, "Лишний пробел в «1 0000»: цифры числа разделяют пробелом по три"},
        {"1 1800", std::nullopt, "Лишний пробел в «1 1800»: цифры числа разделяют пробелом по три"},
    };
    showPick({3, roomId(0), "", "", 0});
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const double before = session.project.rooms[0].wallThicknessAt(0);
        enter("thickness", QString::fromUtf8(c.typed));
        if (c.stored) {
            EXPECT_EQ(refusal("thickness"), "");
            EXPECT_DOUBLE_EQ(session.project.rooms[0].wallThicknessAt(0), *c.stored);
        } else {
            EXPECT_EQ(refusal("thickness"), c.refusal);
            EXPECT_DOUBLE_EQ(session.project.rooms[0].wallThicknessAt(0), before);
        }
    }
}

TEST_F(TypedNumbersTest, WhatAFieldWouldShowAsZeroIsRefusedAndTheRoundingNamed)
{
    struct Field {
        desktop::Selection pick;
        const char* arg;
    };
    const Field fields[] = {{{3, roomId(0), "", "", 0}, "thickness"},
                            {{4, roomId(0), "", "door", -1}, "w"},
                            {{4, roomId(0), "", "door", -1}, "h"}};
    for (const Field& f : fields) {
        SCOPED_TRACE(f.arg);
        showPick(f.pick);
        const model::Project before = session.project;
        enter(f.arg, "0");
        const QString zero = QString::fromStdString(refusal(f.arg));
        ASSERT_FALSE(zero.isEmpty());
        // A small positive length is refused by the smallest its thing is built with: a wall's
        // thickness its 20 mm, a door's side the frame's limit, which binds first. A negative one is
        // refused as 0 is.
        const bool side = std::string(f.arg) != "thickness";
        for (const char* typed : {"0.0001", "0,049"}) {
            enter(f.arg, QString::fromUtf8(typed));
            EXPECT_EQ(refusal(f.arg), "значение " + std::string(typed) +
                                          (side ? " мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"
                                                : " мм должно быть не меньше 20 мм"));
        }
        enter(f.arg, "-0,01");
        EXPECT_EQ(refusal(f.arg), QString(zero).replace(QStringLiteral("значение 0 мм"), QStringLiteral("значение -0,01 мм")).toStdString());
        EXPECT_EQ(session.project.rooms[0].openings, before.rooms[0].openings);
        EXPECT_EQ(session.project.rooms[0].wallThickness, before.rooms[0].wallThickness);
    }
}

TEST_F(TypedNumbersTest, APlainNumberFieldReadsTheSpellingsOfTheLengthFields)
{
    const TypedCase cases[] = {
        {"1,5", 1.5, ""},
        {"1.8", 1.8, ""},
        {" 2 ", 2, ""},
        {"1e9", std::nullopt, "«1e9»: Непонятный символ «e»"},
        {"1,2,3", std::nullopt, "«1,2,3»: Непонятный символ «,»"},
        {"abc", std::nullopt, "«abc»: Ожидалось число, а не «a»"},
        {"12 000", std::nullopt, "значение 12 000 должно быть не больше 5"},
        {"12\u00A0000", std::nullopt, "значение 12\u00A0000 должно быть не больше 5"},
        {"99999999999999999999", std::nullopt, "значение 99999999999999999999 должно быть не больше 5"},
        {"0,0001", std::nullopt, "значение 0,0001 должно быть не меньше 0,5"},
    };
    showPick({6, roomId(0), "", "s1", -1});
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const double before = session.project.rooms[0].showerZones[0].slopePct;
        enter("slope", QString::fromUtf8(c.typed));
        if (c.stored) {
            EXPECT_EQ(refusal("slope"), "");
            EXPECT_DOUBLE_EQ(session.project.rooms[0].showerZones[0].slopePct, *c.stored);
        } else {
            EXPECT_EQ(refusal("slope"), c.refusal);
            EXPECT_DOUBLE_EQ(session.project.rooms[0].showerZones[0].slopePct, before);
        }
    }
}

TEST_F(TypedNumbersTest, ASillThatRaisesTheWindowAboveTheCeilingIsRefusedUnderTheSill)
{
    showPick({4, roomId(0), "", "win", -1});
    enter("y", "12 000");
    EXPECT_EQ(refusal("y"), "Окно выше потолка на 9900 мм — уменьшите высоту");
    EXPECT_EQ(refusal("x"), "");
    EXPECT_EQ(refusal("h"), "");
    EXPECT_DOUBLE_EQ(opening(1).y, 900);
    // Moving it along the wall past the wall's end is still answered under "От левого угла".
    enter("x", "5000");
    EXPECT_FALSE(refusal("x").empty());
    EXPECT_EQ(refusal("y"), "Окно выше потолка на 9900 мм — уменьшите высоту");
    EXPECT_DOUBLE_EQ(opening(1).x, 300);
}

}  // namespace
}  // namespace qor::ui::testing
