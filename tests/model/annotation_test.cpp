/*
 * Checks the JSON form of Annotation from both sides: which keys a default record writes, which
 * odd input is tolerated, and which input makes reading throw. Cases parse a literal through
 * readAnnotation, or build a record in memory, and then compare fields or the dumped text. The
 * filled record from fullAnnotation serves the round trip and also the test that a failed read
 * leaves its target as it was. Dumps can be compared literally because nlohmann::json keeps object
 * keys sorted.
 */
#include <limits>
#include <vector>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/annotation.h"

using nlohmann::json;
using namespace qor::model;

namespace {

Annotation readAnnotation(const char* text) { return json::parse(text).get<Annotation>(); }

// An annotation with every field away from its default.
Annotation fullAnnotation()
{
    Annotation a;
    a.id = "a1";
    a.kind = AnnotationKind::Leader;
    a.view = "wall:room-1:2";
    a.points = {{{100, 200}, {RefKind::Opening, "op-1", 0, 4}}, {{350, 900}, {RefKind::Corner, "", 3, 1}}};
    a.orient = DimOrient::Vertical;
    a.offset = -12;
    a.offsetModel = 250;
    a.spacing = 9;
    a.text = "<> мм";
    a.prefix = "≈";
    a.suffix = "!";
    a.textHeight = 5;
    a.align = TextAlign::Right;
    a.angle = 30;
    a.leaderEnd = LeaderEnd::Dot;
    // A set level holding zero differs from an empty one, so a writer that tested the number
    // instead of has_value() would fail the round trip.
    a.level = 0.0;
    a.levelBase = -150;
    a.below = true;
    a.autoKey = "auto:wall:2";
    a.pinned = true;
    return a;
}

}  // namespace

TEST(AnnotationJson, EmptyObjectReadsAsAPlainLinearDimension)
{
    const Annotation a = readAnnotation("{}");
    EXPECT_EQ(a, Annotation{});
    EXPECT_EQ(a.kind, AnnotationKind::Linear);
    EXPECT_TRUE(a.points.empty());
    EXPECT_EQ(a.offset, 10.0);
    EXPECT_EQ(a.spacing, 8.0);
    EXPECT_EQ(a.textHeight, 3.5);
    EXPECT_FALSE(a.level.has_value());
    // Four keys are written even when empty or default; offset, spacing, text height and the rest
    // stay out while they hold their defaults.
    EXPECT_EQ(json(a).dump(), R"({"id":"","kind":"linear","points":[],"view":""})");
}

TEST(AnnotationJson, FullAnnotationRoundTrips)
{
    const Annotation a = fullAnnotation();
    const json first = a;
    EXPECT_EQ(first.get<Annotation>(), a);
    EXPECT_EQ(json(first.get<Annotation>()).dump(), first.dump());
}

TEST(AnnotationJson, LevelIsSetOnlyByAFiniteNumber)
{
    EXPECT_FALSE(readAnnotation(R"({"level": "1200"})").level.has_value());
    EXPECT_FALSE(readAnnotation(R"({"level": null})").level.has_value());
    // Built in memory because JSON text has no notation for NaN.
    json nan = {{"level", std::numeric_limits<double>::quiet_NaN()}};
    EXPECT_FALSE(nan.get<Annotation>().level.has_value());
    const Annotation zero = readAnnotation(R"({"level": 0})");
    ASSERT_TRUE(zero.level.has_value());
    EXPECT_EQ(*zero.level, 0.0);
    EXPECT_EQ(json(zero)["level"], 0.0);
}

TEST(AnnotationJson, EveryPointsElementGivesAPoint)
{
    struct Case {
        const char* text;
        std::vector<qor::geom::Vec2> at;
    };
    // The counts follow from iterating a json value: null has no elements, an object yields its
    // values, and a bare 7 yields itself once. An element that is not an object still becomes a
    // point at the origin, so after the 5 the second point keeps index 1.
    const Case cases[] = {
        {R"({"points": [5, {"at": [100, 200]}]})", {{0, 0}, {100, 200}}},
        {R"({"points": null})", {}},
        {R"({"points": {"p": {"at": [1, 2]}}})", {{1, 2}}},
        {R"({"points": 7})", {{0, 0}}},
    };
    for (const Case& c : cases) {
        const Annotation a = readAnnotation(c.text);
        ASSERT_EQ(a.points.size(), c.at.size()) << c.text;
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_EQ(a.points[i].at, c.at[i]) << c.text;
            EXPECT_EQ(a.points[i].ref, AnnotationRef{}) << c.text;
        }
    }
}

TEST(AnnotationJson, ReferenceIsWrittenOnlyForATiedPoint)
{
    Annotation a;
    // The first point has a target and indices but kind None, so its whole reference is dropped on
    // writing. The second shows that zero index and part are left out.
    a.points = {{{1, 2}, {RefKind::None, "gone", 3, 4}}, {{5, 6}, {RefKind::Niche, "n1", 0, 0}}};
    const json out = a;
    EXPECT_EQ(out["points"].dump(), R"([{"at":[1.0,2.0]},{"at":[5.0,6.0],"ref":{"kind":"niche","target":"n1"}}])");
    EXPECT_EQ(out.get<Annotation>().points[0].ref, AnnotationRef{});
    // Numbers convert as in C++: 2.7 is cut to 2 and true becomes 1.
    const Annotation read = readAnnotation(R"({"points": [{"ref": {"kind": "solid", "index": 2.7, "part": true}}]})");
    EXPECT_EQ(read.points[0].ref, (AnnotationRef{RefKind::Solid, "", 2, 1}));
}

TEST(AnnotationJson, NamesOutsideTheTablesReadAndWriteAsTheFirstEntry)
{
    const Annotation a = readAnnotation(
        R"({"kind": "Linear", "orient": "diagonal", "align": "justify", "leaderEnd": "square",
            "points": [{"ref": {"kind": "wall"}}]})");
    EXPECT_EQ(a.kind, AnnotationKind::Linear);
    EXPECT_EQ(a.orient, DimOrient::Aligned);
    EXPECT_EQ(a.align, TextAlign::Left);
    EXPECT_EQ(a.leaderEnd, LeaderEnd::Arrow);
    EXPECT_EQ(a.points[0].ref.kind, RefKind::None);
    // A known name that is not the first entry shows that the fallback is not the answer to
    // everything.
    EXPECT_EQ(readAnnotation(R"({"kind": "section"})").kind, AnnotationKind::Section);
    Annotation odd;
    odd.kind = static_cast<AnnotationKind>(42);
    EXPECT_EQ(json(odd)["kind"], "linear");
}

TEST(AnnotationJson, TextHeightIsStoredUnsnapped)
{
    const Annotation a = readAnnotation(R"({"textHeight": 3})");
    EXPECT_EQ(a.textHeight, 3.0);
    EXPECT_EQ(json(a)["textHeight"], 3.0);
}

TEST(AnnotationJson, WronglyTypedKeysFailAndKeepTheRecord)
{
    const Annotation before = fullAnnotation();
    for (const char* text : {R"({"points": [{"ref": 3}]})", R"({"points": [{"at": {"x": 1}}]})",
                             R"({"offset": "10"})", R"({"below": 0})", R"({"view": null})",
                             R"({"points": [{"ref": {"index": "1"}}]})"}) {
        // Each text gets a fresh filled copy, so both a partial assignment and a reset to defaults
        // would show in the comparison.
        Annotation a = before;
        EXPECT_THROW(json::parse(text).get_to(a), json::type_error) << text;
        EXPECT_EQ(a, before) << text;
    }
    Annotation a = before;
    // The array has the right type but lacks its second coordinate, hence out_of_range instead of
    // the type_error expected in the loop.
    EXPECT_THROW(json::parse(R"({"points": [{"at": [1]}]})").get_to(a), json::out_of_range);
    EXPECT_EQ(a, before);
}
