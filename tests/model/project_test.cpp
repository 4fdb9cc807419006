/*
 * Checks how a project turns into JSON and back, and how the custom patterns stored with it are
 * read. The JSON tests build a Project or parse a snippet, then compare either the values or the
 * dumped bytes; nlohmann's default object type sorts its keys, so the expected text is stable. The
 * pattern tests get their input from patternText and share one pattern library for the whole
 * process, so an id read in one test stays known to later ones.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "layout/pattern_library.h"
#include "model/project.h"

using nlohmann::json;
using namespace qor::model;

namespace {

// A valid pattern of one tile per cell, lying or standing.
std::string patternText(const std::string& id, bool standing)
{
    // The extra brace level around "rect" makes "motif" an array holding one object, which the
    // standing case then indexes with [0].
    json p = {{"format", "qor-pattern"},
              {"version", 1},
              {"id", id},
              {"lattice", {{"a", {"L", "0"}}, {"b", {"0", "W"}}}},
              {"motif", {{{"rect", {"0", "0", "L", "W"}}}}}};
    // Lattice and rectangle change together so that one tile still fills its cell. The id stays
    // the same, which gives two different patterns under one id.
    if (standing) {
        p["lattice"] = {{"a", {"W", "0"}}, {"b", {"0", "L"}}};
        p["motif"][0]["rect"] = {"0", "0", "W", "L"};
    }
    return p.dump();
}

}  // namespace

TEST(ProjectJson, DefaultProjectWritesTheFixedKeys)
{
    EXPECT_EQ(writeProjectJson(Project{}).dump(),
              R"({"client":{"address":"","email":"","manager":"","name":"","objectName":"","phone":""},)"
              R"("currency":"RUB","id":"","name":"","rooms":[],"schemaVersion":"2.0.0"})");
    EXPECT_EQ(readProjectJson(json::object()), Project{});
}

TEST(ProjectJson, ClientBlockAndActiveVariant)
{
    // Index 2 is read as it is although the project has no variants; with no variants to point
    // into, it is not written back.
    const Project p = readProjectJson(json::parse(R"({"client":{"phone":"+7"},"activeVariant":2})"));
    EXPECT_EQ(p.client.phone, "+7");
    EXPECT_EQ(p.client.name, "");
    EXPECT_EQ(p.activeVariant, 2);
    EXPECT_EQ(writeProjectJson(p).count("activeVariant"), 0u);
}

TEST(ProjectJson, OptionalBlocksAreWrittenOnlyWhenTheyCarrySomething)
{
    Project p;
    // A void on its own does not bring the floor plan block into the file.
    p.floorPlan.voids.push_back({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(writeProjectJson(p).count("floorPlan"), 0u);

    p.floorPlan.height = 3000;
    p.lighting.hour = 9;
    p.deal.validDays = 30;
    p.variants.push_back(Variant{"Вариант 1", {}});
    // Index 0 is a real choice, so it must be written and not taken for "none".
    p.activeVariant = 0;
    const json j = writeProjectJson(p);
    for (const char* key : {"floorPlan", "lighting", "deal", "variants", "activeVariant"})
        EXPECT_EQ(j.count(key), 1u) << key;
}

TEST(ProjectJson, RoundTripIsByteStable)
{
    Project p;
    p.id = "p";
    p.name = "Квартира";
    p.rooms.resize(2);
    p.rooms[0].id = "r0";
    p.rooms[0].contour = {{0, 0}, {1000, 0}, {1000, 1000}};
    p.rooms[0].finishes["floor"].regions.resize(1);
    p.rooms[1].type = RoomKind::Kitchen;
    p.annotations.resize(1);
    p.lighting.sun = false;
    p.deal.number = "42";
    p.variants.push_back(Variant{"A", {{"r0", {{"floor", SurfaceFinish{}}}}}});
    p.activeVariant = 0;

    const std::string first = writeProjectJson(p).dump();
    const Project back = readProjectJson(json::parse(first));
    EXPECT_EQ(back, p);
    EXPECT_EQ(writeProjectJson(back).dump(), first);
}

TEST(ProjectPatterns, KeepsValidPatternsAndReportsBrokenOnes)
{
    // The second entry has the right format and version but no id, lattice or motif, so it is
    // dropped with one error while its neighbour is kept.
    const json value = json::array({json::parse(patternText("project-own-1", false)),
                                    json::parse(R"({"format":"qor-pattern","version":1})")});
    std::vector<std::string> errors;
    const auto kept = readCustomPatterns(value, &errors);
    ASSERT_EQ(kept.size(), 1u);
    // Reading also registers the pattern in the library.
    EXPECT_NE(qor::layout::findPattern("project-own-1"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(errors[0].rfind("Своя схема не загружена: ", 0), 0u);
    // The error list is optional, and reading the same definition again still keeps it.
    EXPECT_EQ(readCustomPatterns(value).size(), 1u);
    EXPECT_TRUE(readCustomPatterns(json()).empty());

    // Written back as objects, not strings.
    EXPECT_TRUE(writeCustomPatterns(kept)[0].is_object());
}

TEST(ProjectPatterns, PatternClashingWithAKnownIdIsKeptAndReported)
{
    // The library keeps the first definition of an id; a project holding another pattern under
    // the same id keeps its own text so saving does not lose it, and the clash is reported.
    ASSERT_EQ(readCustomPatterns(json::array({json::parse(patternText("project-clash", false))})).size(), 1u);
    std::vector<std::string> errors;
    const auto kept = readCustomPatterns(json::array({json::parse(patternText("project-clash", true))}), &errors);
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
}
