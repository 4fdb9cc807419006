/*
 * Pins the texts that the plan checks give for walls, columns, openings and whole floor plans: an
 * empty string for accepted input, otherwise the label of the first bad element followed by what
 * is wrong with it. The element checks are first tested against literal texts; checkPlan is then
 * held to return the same text for an element set among default ones. The last test leaves numbers
 * aside and looks at the labels those texts start with. Expected texts are Russian except in the
 * one test that holds a ScopedLanguage.
 */
#include "room/plan_checks.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/anchor_ref.h"
#include "model/niche.h"
#include "room/plan_room_openings.h"
#include "room/wall_footprint.h"
#include "scoped_language.h"
#include "surface/annotation_values.h"

using namespace qor::model;

namespace {

// NaN compares false with every number, so a plain "greater than the limit" test would let it
// through; it is tried apart from the infinities for that reason.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Starts with the colon because it is glued straight to a label. The translation test below
// repeats this text as a lookup key, so the two must change together.
const std::string kSuffix =
    ": недопустимое значение координаты или размера (не число или больше 10⁹ мм по модулю)";

// Three points give two segments, enough for bulges at indexes 0 and 1. Thickness and height keep
// their defaults, which must pass the check themselves, as the first wall case expects.
Wall wall(std::string name = {})
{
    Wall w;
    w.id = "w1";
    w.name = std::move(name);
    w.points = {{0, 0}, {1000, 0}, {1000, 1000}};
    return w;
}

}  // namespace

TEST(PlanChecksNumbers, ValidCoordinates)
{
    // The limit is inclusive: 1e9 passes and 1e9 + 1, which a double holds exactly, does not.
    for (const double v : {0.0, -1e9, 1e9, 123.5}) EXPECT_TRUE(isValidCoordinate(v)) << v;
    for (const double v : {1e9 + 1, -1e9 - 1, kNaN, kInf, -kInf}) EXPECT_FALSE(isValidCoordinate(v)) << v;
    EXPECT_EQ(badNumberText(), kSuffix);
    EXPECT_EQ(checkPlanPoint({1, 2}, "Точка"), "");
    EXPECT_EQ(checkPlanPoint({1, kNaN}, "Точка"), "Точка" + kSuffix);
}

TEST(PlanChecksWall, FirstProblemInOrder)
{
    struct Case {
        Wall w;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({wall(), ""});

    Wall badPoint = wall();
    // Index 2 is reported as point 3, since labels count from one.
    badPoint.points[2].x = kNaN;
    badPoint.thickness = 2e9;  // reported only after the points
    cases.push_back({badPoint, "Стена, точка 3" + kSuffix});

    Wall badBulge = wall("Наружная");
    // Bulges go by segment, so index 1 is named segment 2. A bulge out of range gets its own
    // wording instead of the number suffix.
    badBulge.bulges = {0, 150};
    cases.push_back({badBulge, "Стена «Наружная», сегмент 2: недопустимая кривизна дуги"});

    Wall nanBulge = wall();
    // One bulge for two segments: the list may be shorter than the number of segments, and NaN
    // here still gives the curvature text.
    nanBulge.bulges = {kNaN};
    cases.push_back({nanBulge, "Стена, сегмент 1: недопустимая кривизна дуги"});

    Wall limitBulge = wall();
    // Both ends of the bulge range, -100 and 100, are themselves allowed.
    limitBulge.bulges = {-100, 100};
    cases.push_back({limitBulge, ""});

    Wall thin = wall();
    thin.thickness = 0;  // only usability as a number is checked here
    cases.push_back({thin, ""});

    Wall thick = wall();
    thick.thickness = 2e9;
    cases.push_back({thick, "Стена, толщина" + kSuffix});

    Wall tall = wall("Н");
    tall.height = -kInf;
    cases.push_back({tall, "Стена «Н», высота" + kSuffix});

    for (const Case& c : cases) EXPECT_EQ(checkPlanWall(c.w), c.text);
    EXPECT_EQ(planWallTitle(wall()), "Стена");
    EXPECT_EQ(planWallTitle(wall("Наружная")), "Стена «Наружная»");
}

TEST(PlanChecksColumn, Points)
{
    Column c;
    c.polygon = {{0, 0}, {100, 0}, {100, 1e10}};
    EXPECT_EQ(checkPlanColumn(c), "Колонна, точка 3" + kSuffix);
    c.name = "К1";
    EXPECT_EQ(checkPlanColumn(c), "Колонна «К1», точка 3" + kSuffix);
    c.polygon[2].y = 100;
    EXPECT_EQ(checkPlanColumn(c), "");
}

TEST(PlanChecksOpening, LabelAndValues)
{
    PlanOpening window;
    window.kind = OpeningKind::Window;
    // The name begins with the kind's word but is not equal to it, so it is still quoted in full
    // after that word.
    window.name = "Окно 1";
    window.w = kInf;
    EXPECT_EQ(checkPlanOpening(window), "Окно «Окно 1»" + kSuffix);

    PlanOpening door;
    door.along = kNaN;
    EXPECT_EQ(checkPlanOpening(door), "Проём" + kSuffix);
    door.along = 0;
    // A negative depth is refused here for its size, beyond -1e9.
    door.revealDepth = -2e9;
    EXPECT_EQ(checkPlanOpening(door), "Проём" + kSuffix);
    door.revealDepth = 0;
    EXPECT_EQ(checkPlanOpening(door), "");

    PlanOpening vent;
    // A vent shares the general word with the default opening; only the window above has a word of
    // its own.
    vent.kind = OpeningKind::Vent;
    vent.h = kNaN;
    EXPECT_EQ(checkPlanOpening(vent), "Проём" + kSuffix);
}

TEST(PlanChecksPlan, SettingsThenElementsInOrder)
{
    FloorPlan empty;
    EXPECT_EQ(checkPlan(empty), "");

    FloorPlan tolerance;
    // -1 would pass as a coordinate, so the tolerance has a stricter lower bound, yet reports with
    // the same suffix.
    tolerance.joinTolerance = -1;
    EXPECT_EQ(checkPlan(tolerance), "Допуск узлов стен" + kSuffix);

    FloorPlan height;
    height.height = kNaN;
    height.walls = {wall()};
    // Both the storey height and the wall are bad. The plan's own settings are reported first, and
    // the wall's problem shows only once the height is mended.
    height.walls[0].thickness = kNaN;
    EXPECT_EQ(checkPlan(height), "Высота этажа" + kSuffix);
    height.height = 2700;
    EXPECT_EQ(checkPlan(height), "Стена, толщина" + kSuffix);

    FloorPlan elements;
    elements.columns.resize(1);
    // A single point is enough to be reported: the number check does not first ask for a complete
    // outline.
    elements.columns[0].polygon = {{kInf, 0}};
    elements.openings.resize(1);
    elements.openings[0].w = kNaN;
    EXPECT_EQ(checkPlan(elements), "Колонна, точка 1" + kSuffix);
    // The opening was bad all along; it surfaces now because columns are checked before openings.
    elements.columns.clear();
    EXPECT_EQ(checkPlan(elements), "Проём" + kSuffix);
}

TEST(PlanChecksPlan, LabelsAndSuffixAreTranslated)
{
    // The three entries nest: the name gives Wall “A”, that fills %1 of the point pattern to make
    // Wall “A”, point 1, and the translated suffix is added at the end.
    const ScopedLanguage english("en", R"json({"Стена «%1»": "Wall “%1”", "%1, точка %2": "%1, point %2",
        ": недопустимое значение координаты или размера (не число или больше 10⁹ мм по модулю)": ": bad number"})json");
    Wall w = wall("A");
    w.points[0].y = kNaN;
    EXPECT_EQ(checkPlanWall(w), "Wall “A”, point 1: bad number");
}

// The whole plan's check finds in each element exactly what the element's own check finds: every
// field with usable, boundary and unusable numbers, the element set between good ones.
TEST(PlanChecksPlan, FindsWhatEachElementCheckFinds)
{
    // The very next double above the limit, so a bound that is off by even one rounding step shows
    // up.
    const double above = std::nextafter(1e9, kInf);
    const double bulgeAbove = std::nextafter(100.0, kInf);
    const std::vector<double> values = {0.0, -0.0, 1e9, -1e9, above, -above, kNaN, kInf, -kInf, 5e-324};
    // Takes a pointer to one of the plan's lists, so one helper serves walls, columns and
    // openings. The default elements on both sides must pass, or their text would hide that of the
    // middle one.
    const auto planWith = [](auto member, const auto& element) {
        FloorPlan plan;
        (plan.*member).resize(3);
        (plan.*member)[1] = element;
        return plan;
    };

    std::vector<Wall> walls;
    for (const double v : values) {
        for (int field = 0; field < 4; ++field) {
            Wall w = wall();
            if (field == 0) w.points[1].y = v;
            if (field == 1) w.thickness = v;
            if (field == 2) w.height = v;
            if (field == 3) w.points[2].x = v;
            walls.push_back(w);
        }
    }
    for (const double b : {100.0, -100.0, bulgeAbove, -bulgeAbove, kNaN, kInf}) {
        Wall w = wall();
        w.bulges = {0, b};
        walls.push_back(w);
    }
    // Compares two results rather than a fixed text, so usable values must give empty strings on
    // both sides. It also means a plan's message cannot mention the element's place in the list.
    for (const Wall& w : walls) EXPECT_EQ(checkPlan(planWith(&FloorPlan::walls, w)), checkPlanWall(w));

    for (const double v : values) {
        Column c;
        c.polygon = {{0, 0}, {100, v}, {100, 100}};
        EXPECT_EQ(checkPlan(planWith(&FloorPlan::columns, c)), checkPlanColumn(c)) << v;
        // Walks the opening's numbers through member pointers; a further numeric field is covered
        // only once it is listed here.
        for (double PlanOpening::*field :
             {&PlanOpening::along, &PlanOpening::w, &PlanOpening::h, &PlanOpening::y, &PlanOpening::revealDepth}) {
            PlanOpening o;
            o.*field = v;
            EXPECT_EQ(checkPlan(planWith(&FloorPlan::openings, o)), checkPlanOpening(o)) << v;
        }
    }
}

namespace {

/// How often the text holds the word.
int countOf(const std::string& text, const std::string& word)
{
    int n = 0;
    // Resumes after the whole match, so overlapping hits count once. The word must not be empty,
    // as the search would then never move on.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

/// The text with its first letter lower-cased (Cyrillic А–Я only, as the kind words are).
std::string lowerFirst(std::string text)
{
    // Bytes are compared as unsigned because char may be signed, and 0xD0 would then be negative.
    // Text shorter than two bytes yields 0 and is returned unchanged.
    const unsigned char second = text.size() >= 2 ? static_cast<unsigned char>(text[1]) : 0;
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xD0 && second >= 0x90 && second <= 0xAF) {
        // In UTF-8 the capitals А–П have lower-case forms under the same lead byte, 0x20 higher: О
        // is D0 9E and о is D0 BE.
        if (second < 0xA0) text[1] = static_cast<char>(second + 0x20);
        else {
            // From Р on, the lower-case letters lie under the next lead byte: С, D0 A1, becomes с,
            // D1 81.
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(second - 0x20);
        }
    }
    return text;
}

}  // namespace

// Every named kind of the plan and the faces, named by its kind's word (in either case of its first
// letter) or by a name of its own: the label says the kind's word once, and quotes only an own name.
TEST(KindNames, ALabelSaysTheKindsWordOnce)
{
    struct Kind {
        std::string word;
        std::function<std::string(const std::string&)> label;
    };
    std::vector<Kind> kinds{
        {"Стена", [](const std::string& name) { return planWallTitle(wall(name)); }},
        {"Стена", [](const std::string& name) { return planWallLabel(wall(name), 2); }},
        {"Колонна",
         [](const std::string& name) {
             Column c;
             c.name = name;
             // The NaN makes the check fail on purpose: the column's label is read from the start
             // of its error text.
             c.polygon = {{0, 0}, {kNaN, 0}, {100, 100}};
             return checkPlanColumn(c);
         }},
        {"Окно",
         [](const std::string& name) {
             PlanOpening o;
             o.kind = OpeningKind::Window;
             o.name = name;
             return planOpeningLabel(o);
         }},
        {"Проём",
         [](const std::string& name) {
             PlanOpening o;
             o.kind = OpeningKind::Door;
             o.name = name;
             return planOpeningLabel(o);
         }},
        {"Ниша",
         [](const std::string& name) {
             Niche n;
             n.name = name;
             return nicheTitle(n);
         }},
    };
    // Relies on the kinds being numbered from 0 without gaps and on Section being the last; a kind
    // added after it would not be met.
    for (int k = 0; k <= static_cast<int>(AnnotationKind::Section); ++k) {
        const auto kind = static_cast<AnnotationKind>(k);
        // The kind is captured by value because the labels are made after this loop has ended.
        kinds.push_back({annotationKindTitle(kind), [kind](const std::string& text) {
                             Annotation a;
                             a.kind = kind;
                             a.text = text;
                             return annotationLabel(a);
                         }});
    }
    for (const Kind& kind : kinds) {
        for (const std::string& name : {kind.word, lowerFirst(kind.word)}) {
            const std::string label = kind.label(name);
            // When the name equals the word, one count covers both. Otherwise the lower-case name
            // is counted too: for the name "окно", a label "Окно" gives 1 + 0, while "Окно «окно»"
            // would give 1 + 1 and fail.
            EXPECT_EQ(countOf(label, kind.word) + (name == kind.word ? 0 : countOf(label, name)), 1) << label;
            EXPECT_EQ(countOf(label, "«"), 0) << label;
        }
        // This name contains an inflected form of the window's word, which must not be taken for
        // the word itself: it has to stay quoted for windows as well.
        const std::string own = kind.label("У окна");
        EXPECT_EQ(countOf(own, kind.word), 1) << own;
        EXPECT_EQ(countOf(own, "«У окна»"), 1) << own;
    }
}
