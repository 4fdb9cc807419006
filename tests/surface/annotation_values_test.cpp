// Measured values, number texts, level marks, font heights and validation of annotations.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scoped_language.h"
#include "surface/annotation_checks.h"
#include "surface/annotation_values.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// The points are free ones, so these tests measure given coordinates and need no room or view.
Annotation withPoints(AnnotationKind kind, std::vector<Vec2> at, DimOrient orient = DimOrient::Aligned)
{
    Annotation a;
    a.kind = kind;
    a.orient = orient;
    for (const Vec2& p : at) a.points.push_back(freeAnchorRef(p));
    return a;
}

std::vector<double> valuesOf(AnnotationKind kind, std::vector<Vec2> at, DimOrient orient = DimOrient::Aligned)
{
    return annotationValues(withPoints(kind, std::move(at), orient));
}

}  // namespace

TEST(AnnotationValues, DirectionFollowsOrientAndFirstToLastPoint)
{
    // One point has no direction, nor have two equal ones at the end of this test; both fall back
    // to the x axis.
    EXPECT_EQ(annotationDirection(withPoints(AnnotationKind::Linear, {{5, 5}})), (Vec2{1, 0}));
    // A horizontal dimension keeps just the sign of the x difference, 0 - 100, and ignores the
    // rise of 50.
    EXPECT_EQ(annotationDirection(withPoints(AnnotationKind::Linear, {{100, 0}, {0, 50}}, DimOrient::Horizontal)),
              (Vec2{-1, 0}));
    EXPECT_EQ(annotationDirection(withPoints(AnnotationKind::Linear, {{0, 100}, {0, 0}}, DimOrient::Vertical)),
              (Vec2{0, -1}));
    // The middle point has no say: from first to last the step is (300, 400), length 500, which
    // gives (0.6, 0.8).
    EXPECT_EQ(annotationDirection(withPoints(AnnotationKind::Linear, {{0, 0}, {0, 300}, {300, 400}})),
              (Vec2{0.6, 0.8}));
    EXPECT_EQ(annotationDirection(withPoints(AnnotationKind::Linear, {{7, 7}, {7, 7}})), (Vec2{1, 0}));
}

TEST(AnnotationValues, EveryDimensionKind)
{
    // A horizontal dimension whose second point lies left of the first still measures a positive distance.
    EXPECT_EQ(valuesOf(AnnotationKind::Linear, {{1000, 0}, {200, 500}}, DimOrient::Horizontal),
              (std::vector<double>{800}));
    EXPECT_EQ(valuesOf(AnnotationKind::Linear, {{3, 4}, {3, 4}}), (std::vector<double>{0}));
    // A linear dimension measures its first two points, so the third at 99 changes nothing in the
    // value.
    EXPECT_EQ(valuesOf(AnnotationKind::Linear, {{0, 0}, {10, 0}, {99, 0}}), (std::vector<double>{10}));
    EXPECT_TRUE(valuesOf(AnnotationKind::Linear, {{0, 0}}).empty());
    // A chain measures between neighbours along its direction: 100, 250 - 100 and 400 - 250. The y
    // offsets 40 and 9 do not count.
    EXPECT_EQ(valuesOf(AnnotationKind::Chain, {{0, 0}, {100, 40}, {250, 0}, {400, 9}}, DimOrient::Horizontal),
              (std::vector<double>{100, 150, 150}));
    // A baseline measures each point from the first one, so the second value is 350 and not the
    // step of 250.
    EXPECT_EQ(valuesOf(AnnotationKind::Baseline, {{0, 0}, {0, 100}, {0, 350}}, DimOrient::Vertical),
              (std::vector<double>{100, 350}));
    // The first point is the centre and the second lies on the circle: sides 30 and 40 give the
    // radius 50, which the diameter doubles.
    EXPECT_EQ(valuesOf(AnnotationKind::Radius, {{0, 0}, {30, 40}}), (std::vector<double>{50}));
    EXPECT_EQ(valuesOf(AnnotationKind::Diameter, {{0, 0}, {30, 40}}), (std::vector<double>{100}));
    EXPECT_TRUE(valuesOf(AnnotationKind::Level, {{0, 0}, {30, 40}}).empty());
    EXPECT_TRUE(valuesOf(AnnotationKind::Text, {{0, 0}, {30, 40}}).empty());
}

TEST(AnnotationValues, AngleIsCounterClockwiseInZeroTo360)
{
    // The first point is the vertex; the angle runs from the second point round to the third, so
    // swapping a and b gives the rest of the full turn.
    const auto angle = [](Vec2 a, Vec2 b) { return valuesOf(AnnotationKind::Angular, {{0, 0}, a, b}); };
    EXPECT_EQ(angle({1, 0}, {0, 1}), (std::vector<double>{90}));
    EXPECT_EQ(angle({0, 1}, {1, 0}), (std::vector<double>{270}));  // clockwise quarter: 270, not -90
    EXPECT_EQ(angle({1, 0}, {1, 0}), (std::vector<double>{0}));
    EXPECT_TRUE(valuesOf(AnnotationKind::Angular, {{0, 0}, {1, 0}}).empty());
}

TEST(AnnotationValues, LevelMarkValueByView)
{
    Annotation a = withPoints(AnnotationKind::Level, {{300, 1200}});
    a.levelBase = -50;
    // On an elevation the point's y is a height, so the mark is 1200 - 50 = 1150.
    EXPECT_EQ(levelMarkValue(a, AnchorKind::Wall), 1150);
    EXPECT_EQ(levelMarkValue(a, AnchorKind::Surface), 1150);
    // On a plan y is a position on the floor, not a height, so the base alone is the value. A mark
    // without points falls back to it as well.
    EXPECT_EQ(levelMarkValue(a, AnchorKind::Plan), -50);
    a.points.clear();
    EXPECT_EQ(levelMarkValue(a, AnchorKind::Wall), -50);
    // An explicit level wins outright: the base of -50 is not added to 2400.
    a.level = 2400;
    EXPECT_EQ(levelMarkValue(a, AnchorKind::Wall), 2400);
}

TEST(AnnotationTexts, NumbersAndLevelMarks)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Dimension numbers lose their sign, and halves round away from zero; 2.5 giving 3 rules out
    // rounding to even.
    EXPECT_EQ(dimensionText(-1234.5), "1235");
    EXPECT_EQ(dimensionText(2.5), "3");
    // Magnitudes from 1e15 up count as not finite and print as "?". The limit itself is excluded,
    // while -9.99e14 still passes.
    EXPECT_EQ(dimensionText(1e15), "?");
    EXPECT_EQ(dimensionText(std::nan("")), "?");
    EXPECT_FALSE(isFiniteValue(-1e15));
    EXPECT_TRUE(isFiniteValue(-9.99e14));

    EXPECT_EQ(formatDecimal1(12.0), "12");
    EXPECT_EQ(formatDecimal1(12.34), "12,3");
    EXPECT_EQ(formatDecimal1(-2), "-2");
    // Rounding comes before the decimal is dropped: 0.04 becomes 0,0 and then plain 0.
    EXPECT_EQ(formatDecimal1(0.04), "0");
    {
        // The decimal separator follows the language. The block limits the English setting, since
        // the level marks after it expect a comma again.
        ScopedLanguage english("en", "{}");
        EXPECT_EQ(formatDecimal1(12.34), "12.3");
    }

    // Level marks turn millimetres into metres with three decimals and carry a sign. The minus is
    // U+2212, not a hyphen.
    EXPECT_EQ(levelMarkText(1500), "+1,500");
    EXPECT_EQ(levelMarkText(-250), "\u22120,250");
    EXPECT_EQ(levelMarkText(12), "+0,012");
    // The sign is chosen after rounding, so 0.4 and -0.4 both become zero and get the plus-minus
    // sign.
    EXPECT_EQ(levelMarkText(0.4), "\u00B10,000");
    EXPECT_EQ(levelMarkText(-0.4), "\u00B10,000");
    EXPECT_EQ(levelMarkText(-12345.5), "\u221212,346");
    EXPECT_EQ(levelMarkText(1e15), "?");
    EXPECT_EQ(levelMarkText(-inf), "?");
}

TEST(AnnotationTexts, PrefixesSuffixesAndUserText)
{
    Annotation radius = withPoints(AnnotationKind::Radius, {});
    EXPECT_EQ(annotationText(radius, 250.4), "R250");
    // A prefix of the annotation's own replaces the default "R" and is not added to it.
    radius.prefix = "r=";
    EXPECT_EQ(annotationText(radius, 250.4), "r=250");
    EXPECT_EQ(annotationText(withPoints(AnnotationKind::Diameter, {}), 40), "\u00D840");

    Annotation angle = withPoints(AnnotationKind::Angular, {});
    EXPECT_EQ(annotationText(angle, 45.25), "45,3\u00B0");
    EXPECT_EQ(annotationText(angle, 90), "90\u00B0");

    Annotation linear = withPoints(AnnotationKind::Linear, {});
    linear.suffix = " мм";
    linear.text = "ниша <> и <>";
    // The first "<>" is replaced by the number with its suffix; a second one stays as typed. Text
    // without the marker, as in the next case, replaces the number and the suffix altogether.
    EXPECT_EQ(annotationText(linear, 600), "ниша 600 мм и <>");
    linear.text = "без размера";
    EXPECT_EQ(annotationText(linear, 600), "без размера");
}

TEST(AnnotationTexts, FirstLineAndLabel)
{
    EXPECT_EQ(firstLine("один\nдва"), "один");
    EXPECT_EQ(firstLine("один"), "один");
    EXPECT_EQ(firstLine("\nдва"), "");
    Annotation mark = withPoints(AnnotationKind::Mark, {});
    mark.text = "A1\nB";
    EXPECT_EQ(annotationLabel(mark), "Марка «A1»");
}

TEST(AnnotationFontHeight, SnapsToTheSeries)
{
    struct Case {
        double height;
        double snapped;
        const char* message;  // null: none
    };
    const char* kText = "Высота шрифта %1 мм не из ряда ГОСТ 2.304 (2,5; 3,5; 5; 7; 10) — принята %2 мм";
    const auto text = [&](const char* h, const char* r) {
        std::string s = kText;
        s.replace(s.find("%1"), 2, h);
        s.replace(s.find("%2"), 2, r);
        return s;
    };
    // A deviation of 5e-7 counts as being in the series and gives no message. Between two heights
    // the nearer one wins; outside the series the value is held at 2.5 or 10. Zero, negative and
    // non-finite heights do not go to the nearest end but take 3.5.
    const std::vector<std::pair<Case, std::string>> cases = {
        {{3.5, 3.5, nullptr}, ""},
        {{3.5 + 5e-7, 3.5, nullptr}, ""},
        {{3.0, 2.5, ""}, text("3", "2,5")},  // halfway goes to the smaller height
        {{6.0, 5.0, ""}, text("6", "5")},
        {{8.5, 7.0, ""}, text("8,5", "7")},
        {{12.0, 10.0, ""}, text("12", "10")},
        {{1.0, 2.5, ""}, text("1", "2,5")},
        {{0.0, 3.5, ""}, text("0", "3,5")},
        {{-2.0, 3.5, ""}, text("-2", "3,5")},
        {{std::numeric_limits<double>::infinity(), 3.5, ""}, text("?", "3,5")},
        {{std::nan(""), 3.5, ""}, text("?", "3,5")},
    };
    for (const auto& [c, expected] : cases) {
        // A fresh string for each case, so a height that is accepted silently shows as an empty
        // message.
        std::string message;
        EXPECT_EQ(snapFontHeight(c.height, &message), c.snapped) << c.height;
        EXPECT_EQ(message, expected) << c.height;
    }
    // The message pointer is optional; the height is snapped all the same.
    EXPECT_EQ(snapFontHeight(6.0), 5.0);
    EXPECT_EQ(gostFontHeights(), (std::vector<double>{2.5, 3.5, 5, 7, 10}));
}

TEST(AnnotationCheck, FixesTheRecordAndReportsInOrder)
{
    Annotation chain = withPoints(AnnotationKind::Chain, {{0, 0}});
    chain.textHeight = 4;
    chain.spacing = 12;
    // The record is corrected in place: 4 goes to 3.5, the nearer of 3.5 and 5, and the empty id
    // is filled with 36 characters. The spacing of 12 is cut to 10 without a message, which is why
    // two are expected and not three.
    const std::vector<std::string> messages = checkAnnotations(chain);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("принята 3,5 мм"), std::string::npos);
    EXPECT_EQ(messages[1], "Цепочка размеров: нужно точек — 2, задано 1");
    EXPECT_EQ(chain.id.size(), 36u);
    EXPECT_EQ(chain.textHeight, 3.5);
    EXPECT_EQ(chain.spacing, 10);

    Annotation angle = withPoints(AnnotationKind::Angular, {{0, 0}, {1, 0}});
    angle.id = "keep";
    // Below the lower bound, so it is raised to 7; together with the chain above this shows a
    // range of 7 to 10. An id that is already set is left alone.
    angle.spacing = 2;
    EXPECT_EQ(checkAnnotations(angle), (std::vector<std::string>{"Угловой размер: нужно точек — 3, задано 2"}));
    EXPECT_EQ(angle.id, "keep");
    EXPECT_EQ(angle.spacing, 7);

    Annotation level = withPoints(AnnotationKind::Level, {{0, 0}});
    EXPECT_TRUE(checkAnnotations(level).empty());
    // A kind outside the enumeration must not break the lookup: it gets the general label and is
    // asked for one point.
    Annotation odd = withPoints(static_cast<AnnotationKind>(-3), {});
    EXPECT_EQ(checkAnnotations(odd), (std::vector<std::string>{"Аннотация: нужно точек — 1, задано 0"}));
}
