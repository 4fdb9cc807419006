/*
 * Checks the niche page and the other places where a niche, a block or a plan wall gets its size.
 * The first tests edit one niche through its page and compare the calls sent, the values stored
 * and the text shown. The later ones type the same lengths into the page, the palette's form, the
 * context bar and the drawing tool, and expect the same limits and wording at each. Tool calls
 * really change the project here, so tests put values back between cases and read things afresh
 * through room(). Refused input must leave the stored size as it was.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "base/number_format.h"
#include "cmd/api/messages.h"
#include "model/floor_plan.h"
#include "ui/workspace/tool_settings.h"

#include "material_fixture.h"
#include "surface/niche_faces.h"
#include "ui/kit/chip_edit.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/workspace/context_fields.h"

namespace qor::ui::testing {
namespace {

class NichePageTest : public MaterialRowsTest {
protected:
    void show() { pick(9, "n1"); }
    // Gives nullptr when no box has exactly this text, so a test can also ask whether the row is
    // there.
    QCheckBox* check(const QString& text) const
    {
        for (QCheckBox* c : panel->page->findChildren<QCheckBox*>())
            if (c->text() == text) return c;
        return nullptr;
    }
    // The page has other combo boxes, so this one is known by an item whose data is "2700". It
    // gives nullptr while the light is off, as the row is not built then.
    QComboBox* lightCombo() const
    {
        for (QComboBox* c : panel->page->findChildren<QComboBox*>())
            if (c->findData("2700") >= 0) return c;
        return nullptr;
    }
};

TEST_F(NichePageTest, HeaderRowsAndEditsOfAWallNiche)
{
    addNiche(1200, 600);
    show();
    EXPECT_EQ(panel->kicker, "A · стена 1");
    EXPECT_EQ(panel->title, "Ниша");
    // The thousands separator is a thin space (U+2009), not an ordinary one, so 1200 must be
    // written this way to match.
    EXPECT_TRUE(labels().contains(QString::fromUtf8("1\u2009200 × 600 × 100 мм")));
    EXPECT_TRUE(labels().contains("От левого угла"));
    for (const char* s : {"Положение", "Размер", "Подсветка", "Полки", "Подгонка", "Грани"})
        EXPECT_GE(panel->sectionIndexByTitle(s), 0) << s;
    // The name row is the first value field of the page and has no argument name, so argField()
    // can't be used to reach it.
    auto* name = panel->page->findChildren<ValueField*>().front();
    EXPECT_TRUE(name->argName.isEmpty());
    EXPECT_EQ(name->editor()->placeholderText(), "Имя для чертежей: «Шампунь», «Над ванной»");
    // The spaces around the name must be gone from the call.
    Q_EMIT name->committed("  Шампунь ");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"niche", "n1"}, {"name", "Шампунь"}}));
    settle();
    // The call carries the text as typed with its unit, and the tool turns 1,5 cm into the 15 mm
    // checked below.
    Q_EMIT argField("depth")->committed("1,5 см");
    EXPECT_EQ(lastCall().params["depth"], "1,5 см");
    EXPECT_EQ(room().niches[0].depth, 15.0) << argField("depth")->messageLabel()->text().toStdString();

    std::vector<int> walls;
    QObject::connect(panel.get(), &Inspector::openWall, [&](int w) { walls.push_back(w); });
    show();
    button("Развёртка")->click();
    EXPECT_EQ(walls, std::vector<int>{0});
    int faces = 0;
    // Counts the cards whose last label is a dash. Each card on this page must hold at least one
    // label, since last() needs a list that isn't empty.
    for (ClickCard* c : panel->page->findChildren<ClickCard*>()) faces += c->findChildren<QLabel*>().last()->text() == "—";
    EXPECT_GE(faces, 1);  // the niche's faces, without tile
    EXPECT_EQ(panel->title, "Ниша «Шампунь»");
    button("Удалить нишу")->click();
    EXPECT_EQ(lastCall().tool, "niche.remove");
    EXPECT_TRUE(room().niches.empty());
}

TEST_F(NichePageTest, TheLedSwitchAndItsColourChoice)
{
    model::Niche& niche = addNiche(600, 600);
    show();
    ASSERT_NE(check("Подсветка — LED-лента"), nullptr);
    EXPECT_FALSE(check("Подсветка — LED-лента")->isChecked());
    // With the light off there is no colour to choose, so the combo box is absent.
    EXPECT_EQ(lightCombo(), nullptr);
    check("Подсветка — LED-лента")->click();
    EXPECT_EQ(lastScript().title, "Подсветка ниши");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"niche", "n1"}, {"led", true}}));
    struct Case {
        double kelvin;
        const char* shown;
    };
    // 2999.6 must still find the 3000 K entry, so the match allows for rounding. 3500 is nowhere
    // near an entry by that measure and shows 2700 K.
    for (const Case c : {Case{3000, "Мягкий 3000 K"}, Case{2999.6, "Мягкий 3000 K"}, Case{3500, "Тёплый 2700 K"}}) {
        room().niches[0].led = true;
        room().niches[0].kelvin = c.kelvin;
        show();
        ASSERT_NE(lightCombo(), nullptr);
        EXPECT_EQ(lightCombo()->currentText(), c.shown) << c.kelvin;
    }
    // Emits the signal a user's choice would send, with the index of the first entry. The entry's
    // data is text, yet the call must hold a number, which the two checks below pin down.
    Q_EMIT lightCombo()->activated(0);
    EXPECT_EQ(lastScript().title, "Цвет подсветки");
    EXPECT_TRUE(lastCall().params["ledKelvin"].is_number());
    EXPECT_EQ(lastCall().params["ledKelvin"], 2700);
    (void)niche;
}

TEST_F(NichePageTest, AddShelvesProposesACountByHeightAndGlassWhenTheLibraryHasIt)
{
    struct Case {
        double h;
        int shelves;
    };
    addNiche(600, 700);
    // The proposed count grows with the height but stays between the 1 given at 200 mm and the 5
    // given at 2000 mm in these cases. The whole parameter object is compared, so it also proves
    // that no shelf material is sent while the library has no glass.
    for (const Case c : {Case{700, 2}, Case{200, 1}, Case{2000, 5}, Case{1200, 3}}) {
        room().niches[0].h = c.h;
        show();
        button("Добавить полки")->click();
        EXPECT_EQ(lastScript().title, "Полки в нише");
        EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"niche", "n1"}, {"shelves", c.shelves},
                                                     {"shelfThickness", 8}}))
            << c.h;
        // The click has stored shelves in the niche, and the button is offered only without them.
        // Setting the count to 0 brings it back for the next case.
        room().niches[0].shelves = 0;
    }
    addMaterial("glass_clear", "glass", "#D0E0E0");
    show();
    button("Добавить полки")->click();
    // Adding the library material glass_clear is enough for the proposal to name it.
    EXPECT_EQ(lastCall().params["shelfMaterial"], "glass_clear");
    EXPECT_TRUE(lastCall().params["shelves"].is_number_integer());
}

TEST_F(NichePageTest, ShelfGapOrDangerLineAndTheShelfEdits)
{
    model::Niche& niche = addNiche(600, 600);
    niche.shelves = 2;
    niche.shelfThickness = 8;
    show();
    // Two shelves leave three gaps: (600 − 2 × 8) / 3 = 194.67, shown as 195.
    EXPECT_TRUE(labels().contains("Просвет между полками 195 мм"));
    EXPECT_EQ(labelWithRole("danger"), nullptr);
    EXPECT_EQ(button("Добавить полки"), nullptr);
    // The count leaves the field as text but must reach the call as a number, unlike the thickness
    // further down, which is sent as typed.
    Q_EMIT argField("shelves")->committed("2");
    EXPECT_TRUE(lastCall().params["shelves"].is_number());
    EXPECT_EQ(lastCall().params["shelves"], 2);
    settle();
    // A count that is not whole is refused in the field and sends nothing.
    typeInto("shelves", "2,5");
    // The last call is still the earlier one with 2, so the refused text sent nothing.
    EXPECT_EQ(lastCall().params["shelves"], 2);
    EXPECT_EQ(argField("shelves")->messageLabel()->text(), "«2,5»: Нужно целое число");
    Q_EMIT argField("shelfThickness")->committed("1 см");
    EXPECT_EQ(lastCall().params["shelfThickness"], "1 см");
    EXPECT_EQ(room().niches[0].shelfThickness, 10.0);

    // Five shelves of 100 mm take 500 of the 600 mm, and a shelf of no thickness is no shelf. Both
    // give the danger line in place of the gap line, never the two together.
    for (double thickness : {100.0, 0.0}) {
        room().niches[0].shelves = 5;
        room().niches[0].shelfThickness = thickness;
        show();
        ASSERT_NE(labelWithRole("danger"), nullptr) << thickness;
        // The page must show the model's own wording, so the expected text is taken from the check
        // and not repeated here.
        EXPECT_EQ(labelWithRole("danger")->text().toStdString(), model::checkNicheShelves(room().niches[0]));
        EXPECT_FALSE(labels().join("|").contains("Просвет между полками")) << thickness;
    }
    Q_EMIT pickers().front()->picked("");
    EXPECT_EQ(lastScript().title, "Материал полок");
    EXPECT_EQ(lastCall().params["shelfMaterial"], "none");
    // The click clears the box, which shows that a new niche starts with its reveals tiled.
    check("Откосы и задник — плиткой стены, шов продолжается")->click();
    EXPECT_EQ(lastScript().title, "Отделка откосов");
    EXPECT_EQ(lastCall().params["tiledReveals"], false);
    show();
    // The joint choice is recognised by its data, and the index is looked up from that data, so
    // the order of the entries doesn't matter.
    for (QComboBox* c : panel->page->findChildren<QComboBox*>())
        if (c->findData("profile") >= 0) Q_EMIT c->activated(c->findData("profile"));
    EXPECT_EQ(lastScript().title, "Внешние углы");
    EXPECT_EQ(lastCall().params["edgeJoint"], "profile");
    show();
    button("Подогнать под швы")->click();
    EXPECT_EQ(lastScript().title, "Ниша по швам");
    // Fitting to the joints sends only the room and the niche; no size or position goes with the
    // call.
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"niche", "n1"}}));
}

TEST_F(NichePageTest, TheRowReadsTheCountAsACountAndTheStepAsALength)
{
    // 610 and 620 both give 800, where the 150 mm added at 600 would give 760 and 770. The
    // proposal moves in round steps and not with each millimetre of width.
    EXPECT_EQ(detail::proposedRowStep(600), 750.0);
    EXPECT_EQ(detail::proposedRowStep(610), 800.0);
    EXPECT_EQ(detail::proposedRowStep(620), 800.0);
    addNiche(600, 400);
    show();
    EXPECT_EQ(argField("step")->text(), "750");
    EXPECT_EQ(argField("count")->text(), "3");
    struct Case {
        const char* count;
        const char* step;
        int sentCount;
        double sentStep;
    };
    // The count is read as every count field reads it; the step is a length expression.
    for (const Case c : {Case{"3", "750", 3, 750}, Case{"3,0", "0,8 м", 3, 800}, Case{"+2", "750", 2, 750},
                         Case{" 4 ", "700+50", 4, 750}}) {
        // Clearing first lets the size check prove that one press sends one script.
        scripts.clear();
        argField("count")->editor()->setText(c.count);
        argField("step")->editor()->setText(c.step);
        button("Сделать ряд ниш")->click();
        ASSERT_EQ(scripts.size(), 1u) << c.count;
        EXPECT_EQ(lastScript().title, "Ряд ниш");
        EXPECT_EQ(lastCall().params["count"], c.sentCount) << c.count;
        // A count such as "3,0" must arrive as an integer, not as 3.0.
        EXPECT_TRUE(lastCall().params["count"].is_number_integer());
        EXPECT_EQ(lastCall().params["step"], c.sentStep) << c.step;
        // The call has added niches to the room. Cutting the list back to the first one and
        // rebuilding the page gives the next case the same start.
        room().niches.resize(1);
        show();
    }
    // What is no count, or no length, is refused under its field before anything is sent.
    struct Refused {
        // A count takes no unit, no sum and no exponent, although "700+50" is a good step. Each
        // case has one bad field, and the refusal must appear under that field.
        const char* count;
        const char* step;
        const char* field;
        const char* refusal;
    };
    for (const Refused& r : {Refused{"2,5", "750", "count", "«2,5»: Нужно целое число"},
                             Refused{"2 см", "750", "count", "«2 см»: Непонятный символ «с»"},
                             Refused{"2+1", "750", "count", "«2+1»: Непонятный символ «+»"},
                             Refused{"1e9", "750", "count", "«1e9»: Непонятный символ «e»"},
                             Refused{"abc", "750", "count", "«abc»: Ожидалось число, а не «a»"},
                             Refused{"", "750", "count", "Пустое значение"},
                             Refused{"3", "шаг", "step", "«шаг»: Ожидалось число, а не «ш»"}}) {
        scripts.clear();
        argField("count")->editor()->setText(r.count);
        argField("step")->editor()->setText(r.step);
        button("Сделать ряд ниш")->click();
        // The bad field holds back the whole row, even when the other field could be read.
        EXPECT_TRUE(scripts.empty()) << r.count << " " << r.step;
        EXPECT_EQ(argField(r.field)->messageLabel()->text().toStdString(), r.refusal);
    }
    // A count past the tool's range is refused by it, quoted as typed.
    for (const auto& [count, refusal] : {std::pair{"99999999999999999999", "значение 99999999999999999999 должно быть не больше 30"},
                                         std::pair{"12 000", "значение 12 000 должно быть не больше 30"},
                                         std::pair{"1", "ряд из одной ниши — это сама ниша"}}) {
        // These texts are whole numbers, so the field lets them through and the tool's range
        // decides. The first has twenty digits, more than a 64-bit integer can hold, so it must be
        // refused without being cut to some smaller number.
        argField("count")->editor()->setText(count);
        argField("step")->editor()->setText("750");
        button("Сделать ряд ниш")->click();
        // The tool's refusal is shown under the count field, and it keeps the typed form,
        // including the space in "12 000".
        EXPECT_EQ(argField("count")->messageLabel()->text().toStdString(), refusal);
        EXPECT_EQ(room().niches.size(), 1u);
    }
}

TEST_F(NichePageTest, ANicheInABlockNamesTheBlockAndOnTheFloorHasNoShelves)
{
    addBlock(500, 500, 1100, 900);
    model::Niche& niche = addNiche(300, 200);
    // A niche in a block has no room wall: the wall index is -1, and the block's id and side say
    // where it sits. Its x is then measured from the block's edge, as the label below says.
    niche.wall = -1;
    niche.solid = "b1";
    niche.side = 0;
    niche.x = 100;
    niche.y = 300;
    show();
    EXPECT_EQ(panel->kicker, "A · в коробе «Короб»");
    EXPECT_TRUE(labels().contains("От края короба"));
    // The elevation is the highest wall the carrying side faces along.
    int expected = -1;
    // The loop runs on past a match, so the last wall that fits wins. The value stays -1 when none
    // does, and then the page must have no elevation button.
    for (int i = 0; i < int(room().contour.size()); ++i)
        if (model::nicheOffsetOnWall(room(), room().niches[0], i)) expected = i;
    std::vector<int> walls;
    QObject::connect(panel.get(), &Inspector::openWall, [&](int w) { walls.push_back(w); });
    if (expected >= 0) {
        button("Развёртка")->click();
        EXPECT_EQ(walls, std::vector<int>{expected});
    } else {
        EXPECT_EQ(button("Развёртка"), nullptr);
    }
    EXPECT_GE(panel->sectionIndexByTitle("Полки"), 0);
    // Less than half a millimetre above the floor already counts as standing on it, so the shelf
    // section goes while the light section stays.
    room().niches[0].y = 0.4;
    show();
    EXPECT_EQ(panel->sectionIndexByTitle("Полки"), -1);
    EXPECT_GE(panel->sectionIndexByTitle("Подсветка"), 0);
}

// A niche's size is held alike at every entry way: its page, the palette's form and the context bar
// refuse one under the smallest the niche tool builds at that field, naming that smallest; what is
// typed is kept as the field will show it, to a tenth of a millimetre.
TEST_F(NichePageTest, ASizeIsHeldAlikeAtThePageThePaletteFormAndTheContextBar)
{
    addNiche(1200, 600);
    show();
    struct Case {
        const char* arg;
        const char* typed;
        const char* refusal;  ///< empty: kept
        double kept = 0;
    };
    // The limit is applied to the length rounded to a tenth: 19,94 becomes 19.9 and is refused
    // under 20, while 19,96 becomes 20.0 and is kept. 600,04 loses its last digit and is stored as
    // 600.
    const Case cases[] = {
        {"w", "0,5", "значение 0,5 мм должно быть не меньше 20 мм"},
        {"h", "19,94", "значение 19,94 мм должно быть не меньше 20 мм"},
        {"depth", "0,5", "значение 0,5 мм должно быть не меньше 10 мм"},
        {"w", "19,96", "", 20},
        {"h", "600,04", "", 600},
    };
    // Reads the niche from the room at each call, because an edit in between may have replaced the
    // list.
    const auto size = [this](const std::string& arg) {
        const model::Niche& n = room().niches.at(0);
        return arg == "w" ? n.w : arg == "h" ? n.h : n.depth;
    };
    // The property page.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("page ") + c.arg + " " + c.typed);
        const double before = size(c.arg);
        typeInto(QString::fromLatin1(c.arg), QString::fromUtf8(c.typed));
        settle();
        EXPECT_EQ(refusal(QString::fromLatin1(c.arg)), c.refusal);
        // A refused text leaves the size from before this case; a taken one gives the rounded
        // size.
        EXPECT_DOUBLE_EQ(size(c.arg), *c.refusal ? before : c.kept);
        if (!*c.refusal) {
            // The page is built again so that the text compared is made from the stored size and
            // is not what was typed.
            show();
            settle();
            EXPECT_EQ(argField(QString::fromLatin1(c.arg))->text().toStdString(), formatDecimal(c.kept, 0));
        }
    }
    // The palette's form of the niche's edit.
    for (const Case& c : cases) {
        // The form and the bar are tried only with the refused sizes; the page loop above covers
        // the kept ones.
        if (!*c.refusal) continue;
        SCOPED_TRACE(std::string("form ") + c.arg + " " + c.typed);
        // A form left open by the previous case would otherwise still be on the panel, so it is
        // closed before the niche is shown again.
        panel->toolForm.clear();
        show();
        settle();
        panel->openToolForm("niche.edit");
        settle();
        const double before = size(c.arg);
        ValueField* field = argField(QString::fromLatin1(c.arg));
        ASSERT_NE(field, nullptr);
        // Setting the text alone sends nothing. The form acts when its apply button is pressed
        // below.
        field->editor()->setText(QString::fromUtf8(c.typed));
        for (QPushButton* b : panel->page->findChildren<QPushButton*>())
            if (b->text() == "Применить") b->click();
        settle();
        // Looks for the refusal inside the message, so other words around it are allowed.
        EXPECT_NE(field->messageLabel()->text().indexOf(QString::fromUtf8(c.refusal)), -1)
            << field->messageLabel()->text().toStdString();
        EXPECT_DOUBLE_EQ(size(c.arg), before);
    }
    // The context bar's chips, whose refusal the chip takes.
    const std::map<std::string, QString> chips = {{"w", "Ш"}, {"h", "В"}, {"depth", "Гл"}};
    for (const Case& c : cases) {
        if (!*c.refusal) continue;
        SCOPED_TRACE(std::string("bar ") + c.arg + " " + c.typed);
        const double before = size(c.arg);
        for (const ContextField& f : contextFields(ws, {9, roomId(0), {}, "n1", -1}))
            if (f.label == chips.at(c.arg)) {
                // The scope must be alive while the number is handed over: the callback gets only
                // a double, and the refusal that quotes the typed text is read back from the
                // scope.
                const TypedValueScope typed(QString::fromUtf8(c.typed), true);
                f.onNumber(*parseLength(QString::fromUtf8(c.typed)));
                EXPECT_EQ(typed.refusal().toStdString(), c.refusal);
            }
        EXPECT_DOUBLE_EQ(size(c.arg), before);
    }
}

/// The values a chip's refusal advises: 0 and a tenth where it says to type 0, else the least it
/// names ("не меньше 20 мм" gives 20, "больше 120 мм" gives 121); none when it names no figure.
std::vector<std::string> nichePageAdvised(const std::string& refusal)
{
    // This advice names two values, and both are returned so that the caller tries each.
    if (refusal.find("введите 0 или не меньше 0,1 мм") != std::string::npos) return {"0", "0,1"};
    // "Not less than" includes its figure, so 0 is added. "More than" leaves it out, so 1 is
    // added: "больше 120 мм" gives 121.
    for (const auto& [words, above] : {std::pair{std::string("не меньше "), 0}, std::pair{std::string("больше "), 1}}) {
        const std::size_t at = refusal.find(words);
        if (at == std::string::npos) continue;
        const std::size_t from = at + words.size();
        // The figure runs from the end of the phrase to the next " мм". If that is absent, the
        // next phrase is tried.
        const std::size_t end = refusal.find(" мм", from);
        if (end == std::string::npos) continue;
        // The figure is written for a reader, with a decimal comma or grouped digits, so it is
        // read by the same parser as typed lengths.
        const std::optional<double> least = parseLength(QString::fromStdString(refusal.substr(from, end - from)));
        if (least) return {cmd::api::formatNumber(*least + above)};
    }
    return {};
}

// A length typed at a chip of the context bar that rounds to 0 is told the limit that binds there, and
// what the refusal advises is what that chip takes: 0 and a tenth only where 0 is kept, else the
// thing's own least (a niche's or a block's smallest side, a window's frame).
TEST_F(NichePageTest, AChipTellsALengthThatRoundsToZeroOnlyValuesItTakes)
{
    addNiche(600, 600);
    addBlock(600, 600, 900, 900);
    model::Opening window;
    window.id = "win";
    window.kind = model::OpeningKind::Window;
    window.wall = 1;
    window.x = 300;
    window.y = 900;
    window.w = 600;
    window.h = 600;
    session.project.rooms[0].openings.push_back(window);
    struct Chip {
        std::uint32_t kind;
        const char* item;
        const char* label;
    };
    // The same label means different things by kind, so each chip is found by its selection and
    // label together. The kinds are 9 for the niche, 7 for the block and 4 for the window.
    const Chip chips[] = {
        {9, "n1", "Ш"}, {9, "n1", "В"}, {9, "n1", "Гл"},
        {7, "b1", "Ш"}, {7, "b1", "Г"}, {7, "b1", "В"}, {7, "b1", "От пола"},
        {4, "win", "Ш"}, {4, "win", "В"}, {4, "win", "От пола"},
    };
    // Fetches the fields afresh for each commit, so a chip starts from the current project and not
    // from the one before an undo.
    const auto commitAt = [this](const Chip& c, const QString& typed) -> std::pair<bool, std::string> {
        for (const ContextField& f : contextFields(ws, {c.kind, roomId(0), {}, c.item, -1}))
            if (f.label == QString::fromUtf8(c.label)) {
                ChipEdit chip(f, nullptr);
                chip.setText(typed);
                const bool taken = chip.commit();
                return {taken, chip.refusal().toStdString()};
            }
        // ADD_FAILURE() lets the test go on, so a result is still needed. Not taken with no text
        // also fails the check on the advice.
        ADD_FAILURE() << "no chip " << c.label;
        return {false, {}};
    };
    for (const Chip& c : chips) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.item + " «" + c.label + "»");
        // 0.0001 mm is far under the kept tenth and rounds to 0, though it was not typed as 0.
        const auto [taken, refusal] = commitAt(c, QStringLiteral("0.0001"));
        EXPECT_FALSE(taken);
        const std::vector<std::string> advised = nichePageAdvised(refusal);
        // Without this check, a refusal that names no figure would skip the loop below and pass.
        EXPECT_FALSE(advised.empty()) << refusal;
        for (const std::string& value : advised) {
            SCOPED_TRACE("advised " + value + " after «" + refusal + "»");
            const auto [kept, why] = commitAt(c, QString::fromStdString(value));
            EXPECT_TRUE(kept) << why;
            // Undone only after a commit that was taken, so that each advised value meets the
            // first size. After a refusal, an undo would reach back to some other step.
            if (kept) ws.undo();
        }
    }
}

// One size of each kind of thing — a niche's width, a plan wall's thickness, a block's height — is
// held alike at every entry way: its page's field, the palette's form, the context bar's chip and
// the drawing tool's field. A size under the smallest is refused at that field naming the smallest,
// one over the room's limit naming that limit and why; one that rounds is kept as the field shows it.
TEST_F(NichePageTest, EachKindsSizeIsHeldAlikeAtEveryEntryWay)
{
    addNiche(600, 600);
    addBlock(600, 600, 900, 900);
    model::Wall wall;
    wall.id = "w1";
    wall.points = {{0, 0}, {3000, 0}};
    wall.thickness = 120;
    session.project.floorPlan.walls.push_back(wall);
    // The kept size of each thing, read afresh: a call may replace the project's lists.
    const auto niche = [this]() -> double& { return session.project.rooms[0].niches[0].w; };
    // Returns a reference so that start() can write the size as well as the checks read it. It is
    // used at once and not held over a call.
    const auto planWall = [this]() -> double& { return session.project.floorPlan.walls[0].thickness; };
    const auto block = [this]() -> double& { return session.project.rooms[0].solids[0].height; };
    // One row ties together the names a single size goes by at its four entry ways, and where the
    // stored value lives in the project and in the tool settings.
    struct Kind {
        const char* name;
        desktop::Selection pick;
        const char* arg;   ///< the page's and the form's argument
        const char* form;  ///< the palette's tool
        const char* chip;
        int tool;
        const char* toolArg;
        std::function<double&()> size;
        // A pointer to the settings member, so the same code can read and reset a different
        // setting for each kind.
        double ToolSettings::*setting;
        const char* over;      ///< the refusal of "9 999" at the thing
        const char* toolOver;  ///< the refusal of "9 999" at the drawing tool; empty: taken, the tool's
                               ///< page knowing no wall before the click
    };
    // The niche starts at 300 on a wall 2000 mm long, so at 9999 wide it ends at 10299, which is
    // 8299 past the wall. The plan wall belongs to no room, so its selection has an empty room id.
    const Kind kinds[] = {
        {"niche", {9, roomId(0), {}, "n1", -1}, "w", "niche.edit", "Ш", 6, "w", niche, &ToolSettings::nicheWidth,
         "Ниша выходит за стену на 8299 мм — сдвиньте влево или уменьшите ширину", ""},
        {"wall", {8, {}, {}, "w1", -1}, "thickness", "wall.setThickness", "Толщина", 1, "thickness",
         planWall, &ToolSettings::wallThickness,
         "значение 9 999 мм должно быть не больше 2000 мм", "значение 9 999 мм должно быть не больше 2000 мм"},
        {"block", {7, roomId(0), {}, "b1", -1}, "height", "solid.edit", "В", 4, "height", block,
         &ToolSettings::blockHeight, "объём выше помещения (2700 мм)",
         "объём выше помещения: 9999 мм при высоте 2700 мм"},
    };
    struct Case {
        const char* typed;
        const char* refusal;  ///< empty: kept; null: the kind's refusal over the limit
        double kept = 0;
        const char* shown = "";
    };
    // 300,05 is kept as 300.1, the rounded tenth, and shown as "300,1". The null refusal of "9
    // 999" stands for the kind's own text, since each kind has a different upper limit.
    const Case cases[] = {
        {"0,5", "значение 0,5 мм должно быть не меньше 20 мм"},
        {"300,05", "", 300.1, "300,1"},
        {"9 999", nullptr},
    };
    // Opened here because start() rebuilds the panel directly and doesn't go through pick(), which
    // would open it.
    open(360, 1400);
    for (const Kind& k : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " ← «" + c.typed + "»");
            const QString typed = QString::fromUtf8(c.typed);
            // Null is tested first, as it must not be dereferenced. Only an empty text means that
            // the size is kept.
            const bool refused = !c.refusal || *c.refusal;
            // The refusal shown at a field: the case's, else the kind's over its limit within it.
            const auto expectRefusal = [&c](const std::string& shown, const char* over) {
                EXPECT_NE(shown.find(c.refusal ? c.refusal : over), std::string::npos) << shown;
            };
            const auto start = [&] {
                // Each entry way starts from 250, a size none of the cases produces. A value left
                // by the previous entry way therefore can't pass for a result of this one.
                k.size() = 250;
                ws.select(k.pick);
                // An open form would take the place of the property page after the rebuild, so it
                // is closed first.
                panel->toolForm.clear();
                panel->rebuild();
                settle();
            };
            // The property page.
            start();
            typeInto(QString::fromLatin1(k.arg), typed);
            settle();
            if (refused) {
                expectRefusal(refusal(QString::fromLatin1(k.arg)), k.over);
                EXPECT_DOUBLE_EQ(k.size(), 250) << "page";
            } else {
                EXPECT_DOUBLE_EQ(k.size(), c.kept) << "page";
                // Builds the field again from the stored size, so the check covers the shown form
                // of the number and not the typed text.
                panel->rebuild();
                settle();
                EXPECT_EQ(argField(QString::fromLatin1(k.arg))->text().toStdString(), c.shown);
            }
            // The palette's form.
            start();
            panel->openToolForm(QString::fromLatin1(k.form));
            settle();
            ValueField* field = argField(QString::fromLatin1(k.arg));
            ASSERT_NE(field, nullptr);
            field->editor()->setText(typed);
            for (QPushButton* b : panel->page->findChildren<QPushButton*>())
                if (b->text() == "Применить") b->click();
            settle();
            if (refused) {
                expectRefusal(field->messageLabel()->text().toStdString(), k.over);
                EXPECT_DOUBLE_EQ(k.size(), 250) << "form";
            } else {
                EXPECT_DOUBLE_EQ(k.size(), c.kept) << "form";
            }
            // The context bar's chip, whose refusal the chip takes.
            start();
            // The loop does nothing when no label matches, so the flag turns a missing chip into a
            // failure.
            bool chipFound = false;
            for (const ContextField& f : contextFields(ws, k.pick))
                if (f.label == QString::fromUtf8(k.chip)) {
                    chipFound = true;
                    ChipEdit chip(f, nullptr);
                    chip.setText(typed);
                    chip.commit();
                    if (refused) expectRefusal(chip.refusal().toStdString(), k.over);
                }
            EXPECT_TRUE(chipFound);
            if (refused) {
                EXPECT_DOUBLE_EQ(k.size(), 250) << "chip";
            } else {
                EXPECT_DOUBLE_EQ(k.size(), c.kept) << "chip";
                // The fields are asked for again because the earlier ones hold the text from
                // before the commit.
                for (const ContextField& f : contextFields(ws, k.pick))
                    if (f.label == QString::fromUtf8(k.chip)) {
                        EXPECT_EQ(f.value.toStdString(), c.shown);
                    }
            }
            // The drawing tool's field.
            start();
            ws.setTool(k.tool);
            panel->rebuild();
            settle();
            // The setting is put to 250 after the tool's page is built and just before typing, so
            // a refusal can be seen to leave it alone.
            ws.toolSettings.*k.setting = 250;
            typeInto(QString::fromLatin1(k.toolArg), typed);
            // At the tool, 9 999 is taken for a niche, because no wall is chosen yet to measure it
            // against. Only the absence of a refusal is checked in that case.
            if (!c.refusal && !*k.toolOver) {
                EXPECT_EQ(refusal(QString::fromLatin1(k.toolArg)), "");
            } else if (refused) {
                expectRefusal(refusal(QString::fromLatin1(k.toolArg)), k.toolOver);
                EXPECT_DOUBLE_EQ(ws.toolSettings.*k.setting, 250) << "tool";
            } else {
                EXPECT_DOUBLE_EQ(ws.toolSettings.*k.setting, c.kept) << "tool";
                EXPECT_EQ(argField(QString::fromLatin1(k.toolArg))->text().toStdString(), c.shown);
            }
            // Leaves the drawing tool, so that the next case's start() shows the page of the
            // selected thing again.
            ws.setTool(0);
        }
}

}  // namespace
}  // namespace qor::ui::testing
