/*
 * Checks how a library material is read from JSON and written back, including what a round trip
 * loses. The two helpers wrap both directions, so most tests go from text to material, or from a
 * changed default material to the keys it produces. Reading is strict about types but does not
 * judge values: odd categories, colours or ranges pass through. Writing is selective, and the
 * optional blocks and keys appear only when they hold something that has an effect.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/library_material.h"

using nlohmann::json;
using qor::model::LibraryMaterial;

namespace {

// Builds a new material on each call; the test of a failed read needs an existing one and uses
// get_to instead.
LibraryMaterial libraryMaterialRead(const std::string& text) { return json::parse(text).get<LibraryMaterial>(); }

// Gives compact text with sorted keys, so it can be compared with a literal as a whole.
std::string write(const LibraryMaterial& m) { return json(m).dump(); }

}  // namespace

TEST(MaterialJson, EmptyObjectIsWhitePaintWrittenWithTheAlwaysKeys)
{
    const LibraryMaterial m = libraryMaterialRead("{}");
    EXPECT_EQ(m, LibraryMaterial{});
    EXPECT_EQ(m.category, "paint");
    EXPECT_EQ(m.color, "#FFFFFF");
    EXPECT_EQ(m.textureSizeMm, 1000.0);
    EXPECT_EQ(m.reliefSizeMm, 2.0);
    EXPECT_EQ(m.priceUnit, "m2");
    // These keys are written for any material, even when empty or zero. The texture and relief
    // blocks, anisotropy, thickness and tintable have nothing to say here and are absent.
    EXPECT_EQ(write(m), R"({"category":"paint","color":"#FFFFFF","id":"","ior":1.5,"metallic":0.0,"name":"",)"
                        R"("opacity":1.0,"price":{"amount":0,"unit":"m2"},"roughness":0.5,"transmission":0.0})");
}

TEST(MaterialJson, BlocksThatAreNotObjectsAreSkipped)
{
    // Only a block of the wrong kind is skipped as a whole. A wrong type inside a real block
    // throws, as in "textures":{"albedo":1} further down.
    EXPECT_EQ(libraryMaterialRead(R"({"textures":"a.png","relief":0.5,"price":null})"), LibraryMaterial{});
    EXPECT_EQ(libraryMaterialRead(R"({"textures":[{"albedo":"a.png"}],"relief":true,"price":[1]})"), LibraryMaterial{});
}

TEST(MaterialJson, TextureMapsAreWrittenWheneverOneExists)
{
    // Any single map is enough for the block to be written, not just the albedo. The size goes
    // with it, even at its default of 1000.
    const LibraryMaterial normalOnly = libraryMaterialRead(R"({"textures":{"normal":"n.png","sizeMm":600}})");
    EXPECT_EQ(normalOnly.normalTexture, "n.png");
    EXPECT_EQ(normalOnly.albedoTexture, "");
    EXPECT_EQ(normalOnly.textureSizeMm, 600.0);
    EXPECT_EQ(json(normalOnly)["textures"].dump(), R"({"normal":"n.png","sizeMm":600.0})");
    EXPECT_EQ(json(normalOnly).get<LibraryMaterial>(), normalOnly);

    LibraryMaterial roughnessOnly;
    roughnessOnly.roughnessTexture = "r.png";
    EXPECT_EQ(json(roughnessOnly)["textures"].dump(), R"({"roughness":"r.png","sizeMm":1000.0})");
    EXPECT_EQ(json(roughnessOnly).get<LibraryMaterial>(), roughnessOnly);

    EXPECT_EQ(libraryMaterialRead(R"({"textures":{"normal":"n.png"}})").textureSizeMm, 1000.0);

    LibraryMaterial albedoAndNormal;
    albedoAndNormal.albedoTexture = "a.png";
    albedoAndNormal.normalTexture = "n.png";
    EXPECT_EQ(json(albedoAndNormal)["textures"].dump(), R"({"albedo":"a.png","normal":"n.png","sizeMm":1000.0})");
    LibraryMaterial albedoOnly;
    albedoOnly.albedoTexture = "a.png";
    EXPECT_EQ(json(albedoOnly)["textures"].dump(), R"({"albedo":"a.png","sizeMm":1000.0})");

    LibraryMaterial noMaps;
    // Without a map the tile size has no carrier, so the 500 is not written and would read back as
    // 1000.
    noMaps.textureSizeMm = 500.0;
    EXPECT_FALSE(json(noMaps).contains("textures"));
}

TEST(MaterialJson, OptionalKeysAreWrittenOnlyWhenTheyCarryInformation)
{
    LibraryMaterial flatRelief;
    // The relief size depends on the strength in the same way: with no strength the block is
    // omitted and 5.0 returns as the default 2.0.
    flatRelief.reliefSizeMm = 5.0;
    EXPECT_FALSE(json(flatRelief).contains("relief"));
    EXPECT_EQ(json(flatRelief).get<LibraryMaterial>().reliefSizeMm, 2.0);

    const LibraryMaterial relief = libraryMaterialRead(R"({"relief":{"strength":0.3,"sizeMm":5}})");
    EXPECT_EQ(json(relief)["relief"].dump(), R"({"sizeMm":5.0,"strength":0.3})");

    // Negative values are accepted on reading but not written, so this material equals the default
    // one after a round trip.
    const LibraryMaterial negative = libraryMaterialRead(R"({"anisotropy":-0.2,"thickness":-1})");
    EXPECT_EQ(negative.anisotropy, -0.2);
    EXPECT_EQ(negative.thickness, -1.0);
    const json written = negative;
    EXPECT_FALSE(written.contains("anisotropy"));
    EXPECT_FALSE(written.contains("thickness"));
    EXPECT_EQ(written.get<LibraryMaterial>(), LibraryMaterial{});

    EXPECT_FALSE(json(libraryMaterialRead(R"({"tintable":false})")).contains("tintable"));
    EXPECT_EQ(json(libraryMaterialRead(R"({"tintable":true})"))["tintable"], true);
}

TEST(MaterialJson, PriceAmountIsWholeKopecks)
{
    EXPECT_EQ(libraryMaterialRead(R"({"price":{"amount":125050}})").priceAmount, 125050);
    // The fraction is cut, not rounded: 99.9 gives 99.
    EXPECT_EQ(libraryMaterialRead(R"({"price":{"amount":99.9,"unit":"piece"}})").priceAmount, 99);
    EXPECT_EQ(libraryMaterialRead(R"({"price":{"unit":"piece"}})").priceUnit, "piece");
    // A boolean is refused as a type, while 1e30 is a number that does not fit a 64-bit integer,
    // hence the two different exceptions.
    EXPECT_THROW(libraryMaterialRead(R"({"price":{"amount":true}})"), json::type_error);
    EXPECT_THROW(libraryMaterialRead(R"({"price":{"amount":1e30}})"), json::out_of_range);
    LibraryMaterial negative;
    // Unlike a negative thickness, a negative price is written as it is.
    negative.priceAmount = -5;
    EXPECT_EQ(json(negative)["price"]["amount"], -5);
}

TEST(MaterialJson, ValuesOutsideTheLibraryRulesPassUnchanged)
{
    // None of these values belongs to the usual set, yet they are neither clamped nor replaced.
    // Code that needs valid ranges cannot count on the reader for them.
    const LibraryMaterial m = libraryMaterialRead(R"({"category":"plaster","color":"red","roughness":7,"price":{"unit":"kg"}})");
    EXPECT_EQ(m.category, "plaster");
    EXPECT_EQ(m.color, "red");
    EXPECT_EQ(m.roughness, 7.0);
    EXPECT_EQ(json(m).get<LibraryMaterial>(), m);
}

TEST(MaterialJson, WrongTypesFail)
{
    using testing::HasSubstr;
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[]", "cannot use value() with array"},
        {"5", "cannot use value() with number"},
        {R"({"name":null})", "type must be string, but is null"},
        {R"({"id":5})", "type must be string, but is number"},
        {R"({"roughness":"0.5"})", "type must be number, but is string"},
        {R"({"ior":true})", "type must be number, but is boolean"},
        {R"({"tintable":1})", "type must be boolean, but is number"},
        {R"({"textures":{"albedo":1}})", "type must be string, but is number"},
        {R"({"relief":{"strength":null}})", "type must be number, but is null"},
    };
    for (const auto& c : cases) {
        // The message is checked as well as the type, which EXPECT_THROW alone cannot do.
        // ADD_FAILURE covers the case where nothing is thrown.
        try {
            libraryMaterialRead(c.text);
            ADD_FAILURE() << c.text;
        } catch (const json::type_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

TEST(MaterialJson, FullMaterialRoundTripsAndAFailedReadChangesNothing)
{
    // Already in the writer's own form, with sorted keys, no spaces and decimals such as 1.0, so
    // the output can be compared with the input directly.
    const std::string text =
        R"({"anisotropy":0.4,"category":"metal","color":"#C0C0C0","description":"Шлифованная сталь",)"
        R"("id":"steel","ior":2.5,"license":"CC0","metallic":1.0,"name":"Сталь","opacity":0.9,)"
        R"("price":{"amount":350000,"unit":"piece"},"relief":{"sizeMm":0.5,"strength":0.2},"roughness":0.35,)"
        R"("textures":{"albedo":"a.png","normal":"n.png","roughness":"r.png","sizeMm":250.0},)"
        R"("thickness":1.5,"tintable":true,"transmission":0.1})";
    const LibraryMaterial m = libraryMaterialRead(text);
    EXPECT_EQ(write(m), text);
    EXPECT_EQ(libraryMaterialRead(write(m)), m);

    LibraryMaterial kept = m;
    // "id" is valid and only "thickness" fails, so a reader that filled the target step by step
    // would leave "x" behind.
    EXPECT_THROW(json::parse(R"({"id":"x","thickness":"thick"})").get_to(kept), json::type_error);
    EXPECT_EQ(kept, m);
}

TEST(MaterialJson, NonFiniteNumbersAreWrittenAsDefaultsOrLeftOut)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    LibraryMaterial m;
    m.roughness = nan;
    m.ior = inf;
    m.anisotropy = inf;
    m.reliefStrength = nan;
    m.thickness = inf;
    // A map is needed here; without one the texture block would be omitted and the NaN size would
    // never reach the writer.
    m.normalTexture = "n.png";
    m.textureSizeMm = nan;
    const std::string text = write(m);
    // The library dumps NaN and infinity as null, and the reader refuses null for a number. One
    // such value would make the saved material unreadable, so the writer must replace it or leave
    // it out.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const LibraryMaterial back = libraryMaterialRead(text);
    EXPECT_EQ(back.roughness, 0.5);
    EXPECT_EQ(back.ior, 1.5);
    EXPECT_EQ(back.anisotropy, 0.0);
    EXPECT_EQ(back.reliefStrength, 0.0);
    EXPECT_EQ(back.thickness, 0.0);
    EXPECT_EQ(back.textureSizeMm, 1000.0);
}
