/*
 * Checks the panel's logic and text helpers mostly as plain functions, from input values to an
 * expected result, without building a panel. Most tests walk a table of cases, where the numbers
 * sit on both sides of a limit. The form tests go further: they build inputs as a tool form would,
 * collect them into JSON arguments and run the tool on a small project. The remembered-section
 * test works on state outside itself, a cache in memory and QSettings, so it clears both before it
 * starts. The field text tests live in the outer namespace and cover number formats, length
 * parsing, device pixel rounding and two small factories.
 */
#include "ui/properties/panel_logic.h"

#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QToolButton>

#include <gtest/gtest.h>

#include "cmd/api/project_diff.h"
#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "desktop/present/form_fields.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/room.h"
#include "ui/kit/pixel_lines.h"
#include "ui/properties/field_text.h"
#include "ui/tr_qt.h"

namespace qor::ui::detail {
namespace {

using cmd::api::ParamType;

// The letter is one QChar but two bytes in UTF-8, so these limits hold in characters; a count of
// bytes would fold a text of 84 letters.
QString repeat(int n) { return QString(n, QChar(u'ж')); }

// A result of nullopt means the hint stays on the page in full. Otherwise the result is the line
// to show in its place: the first sentence when it is short enough, or the general help caption.
TEST(InspectorHint, FoldsPast84CharactersIntoItsShortFirstSentence)
{
    const QString help = "Подсказка по управлению";
    struct Case {
        QString text;
        QString role;
        std::optional<QString> folded;
    };
    // These two straddle the limit for a first sentence: 42 characters are still shown as the
    // folded line, 43 give way to the general caption.
    const QString first42 = repeat(42), first43 = repeat(43);
    for (const Case& c : {Case{repeat(84), "hint", std::nullopt},
                          Case{repeat(85), "hint", help},  // no sentence end at all
                          Case{first42 + ". " + repeat(60), "muted", first42},
                          Case{first43 + ": " + repeat(60), "hint", help},
                          Case{repeat(20) + "; " + repeat(70), "hint", repeat(20)},
                          Case{repeat(20) + ".x " + repeat(70), "hint", help},  // "." not followed by a blank
                          Case{repeat(120), "strong", std::nullopt}}) {
        EXPECT_EQ(foldedHint(c.text, c.role), c.folded) << c.text.size() << " " << c.role.toStdString();
    }
}

// The result is either an index into the names or one of two special targets. The order of choice
// is the calling field if it carries the argument's name, then the last live field of that name,
// then the calling field whatever its name, and the status message when there is no live caller.
TEST(InspectorErrors, RefusalGoesToTheCallersFieldOrTheLastLiveOneOfItsName)
{
    // Index 3 has no name on purpose: a refusal that names no argument must not match it, so the
    // last two cases expect the caller or the status and not 3.
    const std::vector<QString> names{"length", "angle", "length", "", "angle"};
    struct Case {
        bool callerLive;
        QString callerName;
        QString arg;
        int target;
    };
    for (const Case& c : {
             Case{true, "length", "length", kCallerField},  // the caller's own segment field
             Case{true, "angle", "length", 2},              // the caller edits another argument
             Case{false, "", "angle", 4},                   // last live field of the name
             Case{true, "length", "height", kCallerField},  // no field of the name
             Case{false, "", "height", kStatusMessage},
             Case{true, "length", "", kCallerField},  // a refusal naming no argument
             Case{false, "", "", kStatusMessage},
         })
        EXPECT_EQ(errorTarget(names, c.callerLive, c.callerName, c.arg), c.target) << c.arg.toStdString();
}

// The number passed in is the place among fields of the same name, not an index on the page. With
// "length" at indexes 0, 2 and 3, place 1 gives index 2, and a place past the end gives the last
// one, 3.
TEST(InspectorErrors, FocusReturnsToTheSamePlaceAmongFieldsOfItsName)
{
    const std::vector<QString> names{"length", "angle", "length", "length"};
    EXPECT_EQ(focusTarget(names, "length", 0), 0);
    EXPECT_EQ(focusTarget(names, "length", 1), 2);
    EXPECT_EQ(focusTarget(names, "length", 2), 3);
    EXPECT_EQ(focusTarget(names, "length", 7), 3);  // fewer fields now: the last of the name
    EXPECT_EQ(focusTarget(names, "height", 0), -1);
    EXPECT_EQ(focusTarget(names, "", 0), -1);  // fields without a name never get the focus back
}

TEST(InspectorForm, CollectorSendsJsonValuesAndOnlyTouchedOptionalFlags)
{
    using K = FormInput::Kind;
    // The last two values of a check box are its tick and whether an unticked box must still be
    // sent. An optional unticked box is sent as false only when the second is true, which
    // separates "led" from "recess".
    const std::vector<FormInput> inputs{
        {"w", ParamType::Length, true, K::Value, "1,2 м"},
        {"angle", ParamType::Angle, false, K::Value, " 45 "},
        {"count", ParamType::Integer, false, K::Value, "3"},
        {"ratio", ParamType::Number, false, K::Value, "1,5"},  // read as the number fields read it
        {"many", ParamType::Integer, false, K::Value, "12 000"},
        {"huge", ParamType::Number, false, K::Value, "1e9"},  // no exponent: sent as typed, refused by the tool
        {"at", ParamType::Point, false, K::Value, "[100, 200]"},
        {"name", ParamType::String, false, K::Value, ""},
        {"recess", ParamType::Bool, false, K::Check, "", false, false},  // untouched: left out
        {"led", ParamType::Bool, false, K::Check, "", false, true},      // switched off: sent
        {"screen", ParamType::Bool, true, K::Check, "", false, false},   // required: always sent
        {"kind", ParamType::Enum, false, K::Combo, ""},
        {"side", ParamType::Enum, false, K::Combo, "left"},
    };
    // Lengths and angles stay text, trimmed, for the tool to parse, while integers, numbers and
    // points become JSON values. The empty "name" and the combo "kind" without a choice are
    // absent, not sent as empty strings.
    const nlohmann::json expected = {{"w", "1,2 м"}, {"angle", "45"}, {"count", 3},       {"ratio", 1.5},
                                     {"many", 12000}, {"huge", "1e9"},
                                     {"at", {100, 200}}, {"led", false},  {"screen", false}, {"side", "left"}};
    EXPECT_EQ(collectFormArgs(inputs), expected);
}

// The light "light.add" makes from a form whose boxes show what they start with, the one named
// `flag` ticked or not; `kept` is what the box held when the form was shown again for a room.
struct FormLight {
    model::Light light;
    std::map<std::string, bool> shown;  ///< every box as the form shows it
    std::string refusal;
};

// Runs the whole path of a form: the tool's fields are built from the held values, each flag
// becomes a check box input, the inputs are collected into arguments and the call runs on a fresh
// project. The caller gets the boxes as shown beside the light that was made, or the refusal text.
FormLight lightFromForm(const std::string& kind, const std::string& flag, std::optional<bool> kept, bool ticked)
{
    model::Project project;
    project.rooms.push_back(model::rectRoom("Ванная", 2000, 1500, 2700));
    const cmd::api::Tool& tool = *cmd::api::defaultRegistry().find("light.add");
    nlohmann::json held = {{"room", project.rooms[0].id}, {"kind", kind}};
    // An absent key and a stored false are different cases: without the key the form picks the
    // box's start value itself.
    if (kept) held[flag] = *kept;
    FormLight out;
    std::vector<FormInput> inputs;
    for (const desktop::FormField& field : desktop::toolFormFields(tool, project, cmd::api::Context{}, {}, held)) {
        if (field.kind != desktop::FormField::Kind::Flag) continue;
        // Only the box under test takes the requested state; the others keep the value the form
        // starts them with, so a wrong start value shows up as a difference in the light.
        const bool checked = field.param->name == flag ? ticked : field.value == "true";
        out.shown[field.param->name] = checked;
        // The flag goes in as optional, so an unticked box reaches the tool only if flagLeftOut is
        // true. Without that the tool would fall back on its own default for a box the user saw
        // unticked.
        inputs.push_back({QString::fromStdString(field.param->name), ParamType::Bool, false, FormInput::Kind::Check, "",
                          checked, field.flagLeftOut});
    }
    nlohmann::json args = collectFormArgs(inputs);
    // The values a form would take from other fields are added after collecting. No path is among
    // them, which is why a strip that is not vertical is refused.
    args.update({{"room", project.rooms[0].id}, {"kind", kind}, {"at", {500, 100}}, {"length", 1000}});
    cmd::History history(10);
    const cmd::api::ScriptResult result = cmd::api::runScript(project, history, {"", 0, {cmd::api::Call{"light.add", args}}},
                                                             cmd::api::Context{}, cmd::api::defaultRegistry());
    out.refusal = result.error.message;
    // After a refusal the room has no lights and the light stays as constructed, so its empty id
    // tells the caller that nothing was made.
    if (!project.rooms[0].lights.empty()) out.light = project.rooms[0].lights.back();
    return out;
}

TEST(InspectorForm, TheLightMadeIsWhatTheBoxesShow)
{
    struct Case {
        const char* kind;
        const char* flag;
        std::optional<bool> kept;
        bool ticked;
    };
    // Maps each flag's name to its member so that the boxes can be compared in a loop. The lookup
    // uses at(), which throws for a name not listed, so a new flag on these forms needs an entry
    // here.
    const std::map<std::string, bool model::Light::*> members{
        {"vertical", &model::Light::vertical}, {"on", &model::Light::on},     {"fromCeiling", &model::Light::fromCeiling},
        {"closed", &model::Light::closed},     {"profile", &model::Light::profile}};
    for (const Case& c : {Case{"strip", "vertical", std::nullopt, true}, Case{"strip", "vertical", std::nullopt, false},
                          Case{"strip", "vertical", true, true}, Case{"strip", "vertical", true, false},
                          Case{"strip", "vertical", false, true}, Case{"strip", "vertical", false, false},
                          // a sconce is measured from the floor unless its box says otherwise
                          Case{"sconce", "fromCeiling", std::nullopt, true}, Case{"sconce", "fromCeiling", true, false},
                          Case{"sconce", "on", false, false}}) {
        const std::string label = std::string(c.kind) + " " + c.flag + " kept " +
                                  (c.kept ? (*c.kept ? "true" : "false") : "none") + (c.ticked ? " ticked" : " unticked");
        const FormLight made = lightFromForm(c.kind, c.flag, c.kept, c.ticked);
        // Every strip case switches "vertical", so an unticked strip is the one without a
        // direction or a path, whatever was kept; it must leave no light behind.
        if (std::string(c.kind) == "strip" && !c.ticked) {
            // A strip along a path without one: refused in the form's words.
            EXPECT_TRUE(made.light.id.empty()) << label;
            continue;
        }
        ASSERT_FALSE(made.light.id.empty()) << label << ": " << made.refusal;
        // Compares every box and not just the switched one, since a default applied by the tool
        // could change a flag the test never touched.
        for (const auto& [name, shown] : made.shown)
            EXPECT_EQ(made.light.*members.at(name), shown) << label << ": " << name;
    }
}

TEST(InspectorForm, APreviewNamesWhatItAddsInTheUsersWords)
{
    cmd::api::ProjectDiff diff;
    // The two added annotations differ only in their ids, which the text never shows, so they
    // merge into one line with a count. Annotations are named by their kind in lower case, whereas
    // the opening keeps its own name in quotes.
    diff.entities = {{"annotation", "added", "586b2f28-ecbc-43b4-934b-93eabef47b98", "Размер", ""},
                     {"annotation", "added", "691fb8c2-58d7-4757-b116-632314ed8de1", "Размер", ""},
                     {"opening", "added", "o1", "Дверь", "r"},
                     {"annotation", "removed", "a3", "Текст", ""}};
    EXPECT_EQ(previewText(diff).toStdString(), "• добавлено: размер × 2\n• добавлено: проём «Дверь»\n• удалено: текст");
    EXPECT_EQ(previewText({}).toStdString(), "Изменений нет.");
}

// A section lands below the header: 500 − 86 gives 410, while 50 − 86 is negative and becomes 0,
// and 2914 is cut to the maximum of 1000. A remainder of 4 counts as the end of the scroll range
// and 5 does not.
TEST(InspectorScroll, TargetsStayInTheScrollRange)
{
    EXPECT_EQ(sectionScrollTarget(500, 86, 1000), 410);
    EXPECT_EQ(sectionScrollTarget(50, 86, 1000), 0);
    EXPECT_EQ(sectionScrollTarget(3000, 86, 1000), 1000);
    EXPECT_EQ(sectionScrollTarget(500, 86, 0), 0);
    EXPECT_EQ(moreBelowScrollEnd(100, 601), 100 + 480);
    EXPECT_FALSE(canScrollFurther(996, 1000));
    EXPECT_TRUE(canScrollFurther(995, 1000));
    EXPECT_FALSE(canScrollFurther(0, 0));
}

// Rows 700 … 760 of the page in a viewport 752 high under a header of 80 and over a fade of 48: a
// refusal under the fade (the rows merely inside the viewport) is brought up clear of it.
TEST(InspectorScroll, ARevealedFieldStandsClearOfTheHeaderAndTheFade)
{
    // The clear band runs from 80 to 752 − 48 = 704 below the scroll position. A bottom at 730
    // therefore needs 730 − 704 = 26, one at 960 needs 256, and a top at 150 under the header
    // needs 150 − 80 = 70.
    const struct {
        int top, bottom, value, maximum, expected;
    } cases[] = {
        {650, 730, 0, 300, 26},    // in the viewport, but under the fade
        {100, 160, 0, 300, 0},     // clear already
        {900, 960, 100, 300, 256}, // below the view
        {150, 200, 200, 300, 70},  // under the header
        {650, 730, 0, 10, 10},     // as far as the page scrolls
        {100, 1000, 0, 900, 20},   // taller than the view: its top first
    };
    for (const auto& c : cases)
        EXPECT_EQ(revealScrollValue(c.top, c.bottom, c.value, 752, 80, 48, c.maximum), c.expected) << c.top;
}

TEST(InspectorOpenState, RememberedTitleIsWrittenOnlyWhenItChanges)
{
    const QString key = "inspector/open/Этаж";
    // Both stores have to be emptied: the setting outlives the process, and the cache would
    // otherwise answer with a title remembered by an earlier test.
    QSettings().remove(key);
    resetRememberedSections();
    EXPECT_EQ(rememberedSection(key), QString());
    rememberSection(key, "Помещения");
    EXPECT_EQ(QSettings().value(key).toString(), "Помещения");
    QSettings().setValue(key, "changed behind");  // the memory cache wins: no second write, no re-read
    rememberSection(key, "Помещения");
    EXPECT_EQ(QSettings().value(key).toString(), "changed behind");
    EXPECT_EQ(rememberedSection(key), "Помещения");
    resetRememberedSections();
}

}  // namespace
}  // namespace qor::ui::detail

namespace qor::ui {
namespace {

// A placeholder is a percent sign and one digit, so "%10" is the first argument followed by a
// zero. Inserted text is not searched again, which lets a user's name contain "%2", and a
// placeholder without an argument stays as it is.
TEST(FieldText, FillArgsReadsOneDigitAndNeverRescans)
{
    struct Case {
        QString text;
        QStringList args;
        QString result;
    };
    for (const Case& c : {Case{"%1 из %2", {"3", "5"}, "3 из 5"}, Case{"%3", {"3", "5"}, "%3"}, Case{"%1", {"%2"}, "%2"},
                          Case{"%10", {"a"}, "a0"}, Case{"100%", {}, "100%"}, Case{"%%1", {"a"}, "%a"}})
        EXPECT_EQ(fillArgs(c.text, c.args), c.result) << c.text.toStdString();
}

TEST(FieldText, NumbersForFieldsInRussian)
{
    struct Case {
        double mm;
        QString text;
    };
    for (const Case& c : {Case{2, "2"}, Case{2.04, "2"}, Case{2.96, "3"}, Case{2.5, "2,5"}, Case{1234.5, "1 234,5"},
                          Case{-3.5, "-3,5"}, Case{0, "0"}, Case{12345, "12 345"}})
        EXPECT_EQ(mmValue(c.mm), c.text) << c.mm;
    EXPECT_EQ(numberText(22.5, 1), "22,5");
    EXPECT_EQ(numberText(90, 1), "90");
    // Only zeros after the decimal comma may be dropped; the zero of 120 belongs to the number.
    EXPECT_EQ(numberText(120, 1), "120");
    EXPECT_EQ(numberText(1234.5, 1), "1234,5");
    EXPECT_EQ(numberText(0.5, 1), "0,5");
    EXPECT_EQ(numberText(10, 0), "10");
    // The grouped form rounds to a whole number, 12345.6 to 12346, and uses the true minus sign
    // and a thin space, so it does not compare equal to text typed with a hyphen and a plain
    // space.
    EXPECT_EQ(groupedNumberText(-12345.6), QString::fromUtf8("\u221212\u2009346"));
}

// A length without a unit is in millimetres, and "1,2 м" is converted to them. Refused input gives
// an empty optional, never a zero that could pass for a length.
TEST(FieldText, ParseLengthRefusesBlankUnknownAndInfinite)
{
    EXPECT_EQ(parseLength("1200"), 1200.0);
    EXPECT_EQ(parseLength("1,2 м"), 1200.0);
    EXPECT_FALSE(parseLength(""));
    EXPECT_FALSE(parseLength("   "));
    EXPECT_FALSE(parseLength("12#"));
    EXPECT_FALSE(parseLength("1/0"));
}

TEST(FieldText, PixelHelpersCoverWholeDevicePixels)
{
    QPixmap pm(10, 10);
    QPainter p(&pm);
    struct Case {
        double scale, width, logical;
    };
    // The width is scaled to device pixels, rounded to a whole number of at least one and scaled
    // back: 1 × 1.25 rounds to 1 and gives 1 / 1.25 = 0.8, while 1 × 1.75 rounds to 2. A width of
    // 0.3 is raised to one pixel.
    for (const Case& c : {Case{1.25, 1, 0.8}, Case{1.5, 2, 2}, Case{1.75, 1, 2 / 1.75}, Case{1, 0.3, 1}}) {
        p.setTransform(QTransform::fromScale(c.scale, c.scale));
        EXPECT_DOUBLE_EQ(pixelWidth(p, c.width), c.logical) << c.scale;
        EXPECT_DOUBLE_EQ(pixelPen(p, Qt::black, c.width).widthF(), c.logical);
    }
    // A scale of zero cannot be divided by, so the width comes back unchanged.
    p.setTransform(QTransform::fromScale(0, 1));
    EXPECT_DOUBLE_EQ(pixelWidth(p, 0.3), 0.3);
    const auto [low, high] = pixelSnap(3.2, 3.2, 1.5, 0.25, 1);
    EXPECT_LE(low, high);
    EXPECT_DOUBLE_EQ(low, high);
    // Under rotation the edges follow no pixel rows, so the rectangle is only inset by half the
    // line width, here 1 on each side.
    p.setTransform(QTransform().rotate(30));
    EXPECT_EQ(pixelRect(p, QRectF(0, 0, 10, 10), 2), QRectF(1, 1, 8, 8));
}

TEST(FieldText, SurfacePickAndOutlinedButton)
{
    const desktop::Selection pick = makeSurfaceSelection("r1", "wall:2");
    EXPECT_EQ(pick.kind, 2u);
    EXPECT_EQ(pick.roomId, "r1");
    EXPECT_EQ(pick.surface, "wall:2");
    EXPECT_TRUE(pick.itemId.empty());
    // Index −1 and the empty item id mark a pick of the surface itself, with no item on it.
    EXPECT_EQ(pick.index, -1);

    // The button is made without a parent, so the test owns it. Without a caption it is a fixed
    // square of 30; with one it keeps that height as a minimum and stretches in width.
    std::unique_ptr<QToolButton> square(outlinedToolButton("", "Шов", ""));
    EXPECT_TRUE(square->icon().isNull());
    EXPECT_EQ(square->size(), QSize(30, 30));
    EXPECT_TRUE(square->property("outlined").toBool());
    std::unique_ptr<QToolButton> wide(outlinedToolButton("rotate", "Повернуть", "90°"));
    EXPECT_FALSE(wide->icon().isNull());
    EXPECT_EQ(wide->minimumHeight(), 30);
    EXPECT_EQ(wide->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

}  // namespace
}  // namespace qor::ui
