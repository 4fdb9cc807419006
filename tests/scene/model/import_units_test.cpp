// Import units, size advice and default clearances.
#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/mount_height.h"
#include "scene/model/import_units.h"

namespace qor::scene {
namespace {

// A model whose box measures w, h and d file units along the file's x, y (up) and z.
ImportedModel boxImport(double w, double h, double d, double unitScale = 0.0, int upAxis = 0)
{
    // Two of the three corners sit at the origin and the third at (w, h, d), so the bounding box
    // has exactly those sides while the triangle itself has no area. These tests read box sizes
    // and a triangle count, so nothing more is needed. With unitScale left at 0 the file states no
    // unit and the scale has to be guessed.
    ImportedModel model;
    ImportedMesh mesh;
    mesh.positions = {0, 0, 0, static_cast<float>(w), static_cast<float>(h), static_cast<float>(d), 0, 0, 0};
    mesh.indices = {0, 1, 2};
    model.meshes = {mesh};
    model.unitScale = unitScale;
    model.upAxis = upAxis;
    return model;
}

TEST(ImportUnits, GuessedAndStatedUnits)
{
    struct Case {
        double w, h, d, unitScale;
        double scale;
        const char* text;
    };
    // The text gives width, depth, then height, so the file's y comes last: 1.2, 0.8, 0.5 prints
    // as 1,2 × 0,5 × 0,8. The first three rows state no unit and are guessed from the numbers. The
    // row of 2 states 0.01 and keeps it, though a guess for 2 would give 1. The row of 600 states
    // 1.0 but expects 0.01, which is what the guess gives for 600.
    const Case cases[] = {
        {1.2, 0.8, 0.5, 0.0, 1.0, "1,2 × 0,5 × 0,8 м — похоже на метры"},
        {120, 80, 50, 0.0, 0.01, "1,2 × 0,5 × 0,8 м — похоже на сантиметры"},
        {1200, 800, 500, 0.0, 0.001, "1,2 × 0,5 × 0,8 м — похоже на миллиметры"},
        {40, 85, 60, 0.01, 0.01, "0,4 × 0,6 × 0,85 м — похоже на сантиметры"},
        {600, 10, 10, 1.0, 0.01, "6 × 0,1 × 0,1 м — слишком много для изделия: проверьте единицы"},
        {2, 1, 1, 0.01, 0.01, "0,02 × 0,01 × 0,01 м — слишком мало для изделия: проверьте единицы"},
    };
    for (const Case& c : cases) {
        const ImportedModel model = boxImport(c.w, c.h, c.d, c.unitScale);
        const ImportTransform transform = defaultImportTransform(model);
        EXPECT_DOUBLE_EQ(transform.scale, c.scale) << c.w;
        EXPECT_EQ(transform.up, 0);
        EXPECT_EQ(importSizeAdvice(model, transform).text, c.text) << c.w;
    }
    // An upAxis of 2 in the file becomes up 1 in the transform, while 1 and the default 0 both
    // become up 0.
    EXPECT_EQ(defaultImportTransform(boxImport(1, 1, 1, 0.0, 2)).up, 1);
    EXPECT_EQ(defaultImportTransform(boxImport(1, 1, 1, 0.0, 1)).up, 0);
    EXPECT_EQ(defaultImportTransform(ImportedModel{}).scale, 1.0);
    // Each threshold belongs to the smaller unit: 7.99 is still metres but 8 is centimetres, 799.9
    // is centimetres but 800 is millimetres. Zero and negative sizes fall back to 1.
    for (const auto& [x, scale] : std::vector<std::pair<double, double>>{
             {0, 1}, {-3, 1}, {7.99, 1}, {8, 0.01}, {799.9, 0.01}, {800, 0.001}})
        EXPECT_EQ(guessUnitScale(x), scale) << x;
}

TEST(ImportUnits, SizeAdviceBoundsAndUnitNames)
{
    struct Case {
        double size;
        bool plausible;
        const char* advice;
    };
    // Both bounds are inclusive: 50 and 5000 mm pass, while 49.9 and 5000.5 do not.
    for (const Case& c : {Case{49.9, false, "слишком мало"}, Case{50, true, "похоже на"}, Case{5000, true, "похоже на"},
                          Case{5000.5, false, "слишком много"}}) {
        // The fixed scale of 0.001 makes one file unit a millimetre. The other two sides stay at 1
        // mm even in the plausible rows, so the verdict follows the largest side.
        const ImportSizeAdvice advice = importSizeAdvice(boxImport(c.size, 1, 1), ImportTransform{0.001, 0, 0, 0});
        EXPECT_EQ(advice.plausible, c.plausible) << c.size;
        EXPECT_NE(advice.text.find(c.advice), std::string::npos) << advice.text;
        EXPECT_NEAR(advice.width, c.size, 1e-3);
        EXPECT_EQ(advice.triangles, 1);
    }
    // With no vertices the sizes are zero rather than undefined, and the advice is the ordinary
    // one for too small a model.
    const ImportSizeAdvice empty = importSizeAdvice(ImportedModel{}, ImportTransform{});
    EXPECT_EQ(empty.text, "0 × 0 × 0 м — слишком мало для изделия: проверьте единицы");
    // 30 × 0.0254 is 0.762 and 10 × 0.0254 is 0.254, cut to two decimals in the text.
    EXPECT_EQ(importSizeAdvice(boxImport(30, 10, 10), ImportTransform{0.0254, 0, 0, 0}).text,
              "0,76 × 0,25 × 0,25 м — похоже на дюймы");
    // A scale without a unit name of its own is shown as a length in metres, rounded from 0.3048
    // to 0,3.
    EXPECT_EQ(unitName(0.3048), "0,3 м");
    for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
             {1.2, "1,2"}, {0.05, "0,05"}, {100, "100"}, {0.004, "0"}, {2.345678, "2,35"}})
        EXPECT_EQ(formatTwoDecimals(value), text);
}

TEST(ImportUnits, ClearancesByKind)
{
    model::Asset toilet;
    toilet.kind = "toilet";
    // The old "back" entry must vanish: the defaults replace the list instead of adding to it,
    // hence three entries and not four.
    toilet.clearances = {{"back", 10, false, "old"}};
    defaultClearances(toilet);
    ASSERT_EQ(toilet.clearances.size(), 3U);
    EXPECT_EQ(toilet.clearances[0], (model::Clearance{"left", 350, true, "от оси до стены или изделия"}));
    EXPECT_EQ(toilet.clearances[1].side, "right");
    EXPECT_EQ(toilet.clearances[2], (model::Clearance{"front", 600, false, "свободная зона перед изделием"}));
    model::Asset vanity;
    vanity.kind = "vanity";
    // A mount height that is already set must survive; the basin at the end covers one that is
    // not.
    vanity.mountHeight = 450;
    defaultClearances(vanity);
    EXPECT_EQ(vanity.clearances, (std::vector<model::Clearance>{{"front", 700, false, "свободная зона перед раковиной"}}));
    EXPECT_EQ(vanity.mountHeight, 450);
    for (const char* kind : {"bath", "shower_tray", "washer", "dryer", "cabinet"}) {
        model::Asset a;
        a.kind = kind;
        defaultClearances(a);
        ASSERT_EQ(a.clearances.size(), 1U) << kind;
        EXPECT_EQ(a.clearances[0].mm, 600);
    }
    // Neither kind has defaults, "Toilet" because kinds are matched case-sensitively. The entry
    // set beforehand is still cleared.
    for (const char* kind : {"mirror", "Toilet"}) {
        model::Asset a;
        a.kind = kind;
        a.clearances = {{"front", 1, false, "x"}};
        defaultClearances(a);
        EXPECT_TRUE(a.clearances.empty()) << kind;
    }
    model::Asset basin;
    basin.kind = "basin";
    defaultClearances(basin);
    // The expected height is computed from an untouched asset, since basin has already been
    // changed by the call under test.
    model::Asset fresh;
    fresh.kind = "basin";
    EXPECT_EQ(basin.mountHeight, model::defaultMountHeight(fresh));
}

}  // namespace
}  // namespace qor::scene
