/*
 * Checks the built-in furniture presets, their lookup by id or through a Catalog, and what is
 * derived from them: effective options, titles, numbers within a room and laundry niches. An
 * Object names its asset by id, effectiveFurniture combines the object's own options with the
 * defaults for that asset, and furnitureTitle turns the result and a size into text. Small
 * builders create the objects, assets and options. Expected titles are in Russian, which is also
 * the text that translations are looked up by.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "model/room.h"
#include "room/furniture.h"
#include "scoped_language.h"

using namespace qor::model;
using Size = std::array<double, 3>;

namespace {

// The furniture options stay at their initial values. With the type word empty, effectiveFurniture
// treats the object as having no options of its own.
Object objectOf(const std::string& asset, const std::string& id = "o")
{
    Object o;
    o.id = id;
    o.asset = asset;
    return o;
}

Furniture ofType(const std::string& type)
{
    Furniture f;
    f.type = type;
    return f;
}

// Sets the words directly and does not go through furnitureDefaults, so a test can combine options
// no preset has, including words outside the known lists.
Furniture options(const std::string& type, const std::string& fronts, const std::string& handle,
                  const std::string& support, double plinth = 0, bool top = false)
{
    Furniture f = ofType(type);
    f.fronts = fronts;
    f.handle = handle;
    f.support = support;
    f.plinth = plinth;
    f.top = top;
    return f;
}

Asset assetOfKind(const std::string& id, const std::string& kind)
{
    Asset a;
    a.id = id;
    a.kind = kind;
    return a;
}

// The reference points into the shared preset table, not to a copy. The id is added to the failure
// message because many tests come through here.
const Asset& preset(const std::string& id)
{
    const Asset* a = builtinFurnitureAsset(id);
    EXPECT_NE(a, nullptr) << id;
    return *a;
}

// The default options of a preset at its own size, as a freshly placed object has them.
std::string presetTitle(const std::string& id)
{
    const Asset& a = preset(id);
    return furnitureTitle(effectiveFurniture(objectOf(id), a), a.size);
}

TEST(FurniturePresets, EightAssetsInOrderWithTheirSizesHeightsAndClearances)
{
    // One row per preset, in table order. A clearance of 0 stands for an empty clearance list, and
    // the rule text is then not compared.
    struct Row {
        const char* id;
        const char* name;
        const char* category;
        Size size;
        double mountHeight;
        double clearance;
        const char* rule;
    };
    const Row rows[] = {
        {"furniture.vanity", "Тумба под раковину", "furniture.vanity", {600, 450, 500}, 350, 500, "выдвинуть ящики"},
        {"furniture.base", "Тумба напольная", "furniture.vanity", {400, 350, 850}, 0, 500, "выдвинуть ящики"},
        {"furniture.tall", "Пенал", "furniture.cabinet", {350, 300, 1800}, 200, 450, "открыть дверь"},
        {"furniture.wall", "Шкаф навесной", "furniture.cabinet", {600, 200, 700}, 1300, 0, ""},
        {"furniture.mirror_cabinet", "Зеркальный шкаф", "furniture.mirror", {600, 150, 700}, 1250, 0, ""},
        {"furniture.box", "Шкаф над инсталляцией", "furniture.cabinet", {600, 200, 600}, 1220, 0, ""},
        {"furniture.laundry", "Колонна под стиральную и сушильную", "furniture.cabinet", {650, 700, 2150}, 0, 0, ""},
        {"furniture.laundry_counter", "Столешница над стиральной машиной", "furniture.cabinet", {650, 700, 900}, 0, 0,
         ""},
    };
    const std::vector<Asset>& presets = furniturePresets();
    // This must stop the test on a mismatch, because the loop below uses the preset index to read
    // rows.
    ASSERT_EQ(presets.size(), std::size(rows));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const Asset& a = presets[i];
        const Row& row = rows[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(a.id, row.id);
        EXPECT_EQ(a.name, row.name);
        EXPECT_EQ(a.category, row.category);
        EXPECT_EQ(a.size, row.size);
        EXPECT_EQ(a.mountHeight, row.mountHeight);
        if (row.clearance > 0) {
            // The list is compared as a whole, so a second clearance or one on another side would
            // fail too.
            EXPECT_EQ(a.clearances, (std::vector<Clearance>{{"front", row.clearance, false, row.rule}}));
        } else {
            EXPECT_TRUE(a.clearances.empty());
        }
        EXPECT_EQ(a.kind, "furniture");
        EXPECT_EQ(a.manufacturer, "На заказ");
        EXPECT_EQ(a.collection, "Мебель-конструктор");
        EXPECT_EQ(a.color, "#EEEBE5");
        EXPECT_EQ(a.source, "builtin");
        EXPECT_TRUE(a.model.empty());
        // A preset has no price of its own. The cost of such furniture comes from its options and
        // size through furniturePrice.
        EXPECT_EQ(a.price, 0);
        EXPECT_FALSE(a.light.has_value());
    }
}

TEST(FurniturePresets, LookupTakesOnlyExactPresetIds)
{
    const Asset* box = builtinFurnitureAsset("furniture.box");
    ASSERT_NE(box, nullptr);
    // Compares addresses: the lookup returns the element of the preset table itself, so repeated
    // lookups lead to the same object.
    EXPECT_EQ(box, &furniturePresets()[5]);
    EXPECT_EQ(box->name, "Шкаф над инсталляцией");
    EXPECT_EQ(box->mountHeight, 1220);
    EXPECT_TRUE(box->clearances.empty());
    // Near misses that must not match: a bare prefix, the start of a longer id, different letter
    // case, the type word alone, and an extra character before or after the id.
    for (const char* id : {"furniture.", "furniture.mirror", "Furniture.box", "furniture.BOX", "furniture",
                           "vanity", "", "xfurniture.box", "furniture.box "})
        EXPECT_EQ(builtinFurnitureAsset(id), nullptr) << id;
}

TEST(FurnitureCatalog, FindAssetFallsBackToPresetsAndCatalogueAssetsWin)
{
    Catalog catalog;
    catalog.assets["A1"].id = "A1";
    // The catalogue holds only A1 at this point, so the answer comes from the preset table. An id
    // that is in neither place gives null.
    EXPECT_EQ(catalog.findAsset("furniture.tall"), builtinFurnitureAsset("furniture.tall"));
    EXPECT_NE(catalog.findAsset("furniture.tall"), nullptr);
    EXPECT_EQ(catalog.findAsset("furniture."), nullptr);
    EXPECT_EQ(catalog.findAsset("furniture"), nullptr);
    EXPECT_EQ(catalog.findAsset("A2"), nullptr);
    EXPECT_EQ(catalog.findAsset("A1"), &catalog.assets.at("A1"));

    // Indexing the map inserts a new asset under the preset's id. Its own id field stays empty, so
    // the lookup goes by the map key, and from here on the salon's asset hides the preset.
    catalog.assets["furniture.tall"].name = "Пенал салона";
    ASSERT_NE(catalog.findAsset("furniture.tall"), nullptr);
    EXPECT_EQ(catalog.findAsset("furniture.tall"), &catalog.assets.at("furniture.tall"));
    EXPECT_EQ(catalog.findAsset("furniture.tall")->name, "Пенал салона");
}

TEST(FurnitureOptions, DefaultsAndMountHeightsByType)
{
    // The word is what goes into the functions, and the type is what comes out. They differ only
    // where the word is unknown or empty and the vanity is used instead.
    struct Row {
        const char* word;
        const char* type;
        const char* fronts;
        const char* handle;
        const char* support;
        double plinth;
        bool top;
        int shelves;
        double mountHeight;
    };
    // Mount heights here belong to the type word and can differ from the preset's own: the word
    // base gives 350, while the furniture.base asset is mounted at 0.
    const Row rows[] = {
        {"vanity", "vanity", "drawers2", "bar", "hang", 0, false, 0, 350},
        {"base", "base", "drawers3", "bar", "plinth", 100, true, 0, 350},
        {"tall", "tall", "door", "bar", "hang", 0, false, 4, 200},
        {"wall", "wall", "doors2", "push", "hang", 0, false, 1, 1300},
        {"box", "box", "doors2", "push", "hang", 0, false, 1, 1220},
        {"laundry", "laundry", "doors2", "push", "plinth", 0, false, 0, 0},
        {"laundry_counter", "laundry_counter", "open", "push", "plinth", 0, true, 0, 0},
        {"sofa", "vanity", "drawers2", "bar", "hang", 0, false, 0, 350},
        {"", "vanity", "drawers2", "bar", "hang", 0, false, 0, 350},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        const Furniture f = furnitureDefaults(row.word);
        Furniture expected;
        expected.type = row.type;
        expected.fronts = row.fronts;
        expected.handle = row.handle;
        expected.support = row.support;
        expected.plinth = row.plinth;
        expected.top = row.top;
        expected.shelves = row.shelves;
        // The whole structure is compared, so fields not set above, such as the colour, must keep
        // their initial values as well.
        EXPECT_EQ(f, expected);
        EXPECT_EQ(furnitureDefaultMountHeight(row.word), row.mountHeight);
    }
}

TEST(FurnitureOptions, ObjectWithoutOptionsTakesTheDefaultsOfItsAsset)
{
    // The mirror cabinet has no type of its own. It is a wall cabinet whose fronts word is
    // replaced by mirror, while the handle and the one shelf come from the wall defaults.
    const Furniture mirror = effectiveFurniture(objectOf("furniture.mirror_cabinet"), preset("furniture.mirror_cabinet"));
    Furniture expected = furnitureDefaults("wall");
    expected.fronts = "mirror";
    EXPECT_EQ(mirror, expected);
    EXPECT_EQ(mirror.handle, "push");
    EXPECT_EQ(mirror.shelves, 1);

    // Other option fields of an object without a type are ignored.
    Object o = objectOf("furniture.tall");
    // A type word is what makes an object's options count. Without it, the flap and the nine
    // shelves here give way to the single door and four shelves of the tall preset.
    o.furniture.fronts = "flap";
    o.furniture.shelves = 9;
    EXPECT_EQ(effectiveFurniture(o, preset("furniture.tall")), furnitureDefaults("tall"));

    Asset catalogueAsset;
    catalogueAsset.id = "acme.base";
    catalogueAsset.kind = "furniture";
    // The type word is the part of the asset id after the dot, so acme.base uses the base defaults
    // although it is not a built-in preset.
    EXPECT_EQ(effectiveFurniture(objectOf("acme.base"), catalogueAsset), furnitureDefaults("base"));
    catalogueAsset.id = "base";  // no dot: the whole id is the type word
    EXPECT_EQ(effectiveFurniture(objectOf("base"), catalogueAsset), furnitureDefaults("base"));
}

TEST(FurnitureOptions, OwnOptionsKeepTheirValuesAndFillOnlyEmptyWords)
{
    Object o = objectOf("furniture.base");
    o.furniture.type = "base";
    o.furniture.handle = "knob";
    // A colour is set to show that fields outside the option words pass through unchanged.
    o.furniture.frontColor = "#112233";
    // plinth 0, top false and no shelves stay as the object has them
    Furniture expected = o.furniture;
    // Only empty words can be seen as "not chosen". Zero and false are valid choices, so the
    // plinth stays 0 and the top stays off although the base defaults are 100 and true.
    expected.fronts = "drawers3";
    expected.support = "plinth";
    EXPECT_EQ(effectiveFurniture(o, preset("furniture.base")), expected);

    // A type word outside the list becomes the vanity with the object's own words kept.
    o.furniture = {};
    o.furniture.type = "sofa";
    o.furniture.fronts = "flap";
    o.furniture.handle = "profile";
    o.furniture.support = "legs";
    const Furniture f = effectiveFurniture(o, preset("furniture.base"));
    EXPECT_EQ(f.type, "vanity");
    EXPECT_EQ(f.fronts, "flap");
    EXPECT_EQ(f.handle, "profile");
    EXPECT_EQ(f.support, "legs");

    // An own type on the mirror cabinet's asset gets plain doors, not mirrors.
    o.furniture = ofType("wall");
    // Mirror fronts come with the asset only while the object has no type. Once the type is wall,
    // the empty fronts word is filled from the wall defaults.
    EXPECT_EQ(effectiveFurniture(o, preset("furniture.mirror_cabinet")).fronts, "doors2");
}

TEST(FurnitureTitle, PresetDefaults)
{
    // The order is type, support, size, fronts, handles, countertop. Support is named only where
    // it differs from what the type name already says: the vanity and the tall unit are called
    // hanging, but the wall cabinet is not.
    EXPECT_EQ(presetTitle("furniture.vanity"), "Тумба под раковину подвесная 600×450×500, 2 ящика, ручки-скобы");
    EXPECT_EQ(presetTitle("furniture.base"), "Тумба напольная 400×350×850, 3 ящика, ручки-скобы, со столешницей");
    EXPECT_EQ(presetTitle("furniture.tall"), "Пенал подвесной 350×300×1800, дверь, ручки-скобы");
    EXPECT_EQ(presetTitle("furniture.wall"), "Шкаф навесной 600×200×700, 2 двери, без ручек");
    // Mirror fronts on a wall cabinet change the type name itself, so they are not listed again
    // after the size.
    EXPECT_EQ(presetTitle("furniture.mirror_cabinet"), "Зеркальный шкаф 600×150×700, без ручек");
    EXPECT_EQ(presetTitle("furniture.box"), "Шкаф над инсталляцией 600×200×600, 2 двери, без ручек");
    EXPECT_EQ(presetTitle("furniture.laundry"),
              "Колонна под стиральную и сушильную 650×700×2150, 2 двери, без ручек, ниши под 2 машины");
    // The countertop is already in the name and is not repeated, although this type has one by
    // default. At 650 wide there is room for one machine, hence the singular.
    EXPECT_EQ(presetTitle("furniture.laundry_counter"),
              "Столешница над стиральной машиной 650×700×900, открытый, ниша под машину");
}

TEST(FurnitureTitle, SupportFrontsHandlesAndRounding)
{
    struct Row {
        Furniture f;
        Size size;
        const char* title;
    };
    // Sizes are rounded to whole millimetres with halves going up: 600.5 becomes 601 and 449.5
    // becomes 450. Words the title does not know, such as the shutters and stand row, are left out
    // without a trace, and so is the handle word none.
    const Row rows[] = {
        {options("vanity", "drawers2", "bar", "hang"), {600.5, 449.5, 500},
         "Тумба под раковину подвесная 601×450×500, 2 ящика, ручки-скобы"},
        {options("base", "door_drawer", "knob", "legs", 100), {800, 500, 850},
         "Тумба напольная на ножках 800×500×850, дверь и ящик, ручки-кнопки"},
        {options("tall", "flap", "profile", "plinth", 80), {400, 300, 1800},
         "Пенал на цоколе 400×300×1800, откидной фасад, профиль-ручка"},
        {options("box", "drawer", "none", "hang"), {600, 200, 600}, "Шкаф над инсталляцией 600×200×600, ящик"},
        {options("vanity", "shutters", "bar", "stand"), {600, 450, 500}, "Тумба под раковину 600×450×500, ручки-скобы"},
        {options("wall", "open", "bar", "hang", 0, true), {600, 200, 700},
         "Шкаф навесной 600×200×700, открытый, со столешницей"},
        {options("base", "mirror", "push", "plinth"), {400, 350, 850},
         "Тумба напольная 400×350×850, зеркальные двери, без ручек"},
        {options("laundry_counter", "open", "push", "plinth", 0, true), {1300, 700, 900},
         "Столешница над стиральной машиной 1300×700×900, открытый, ниши под 2 машины"},
    };
    for (const Row& row : rows) EXPECT_EQ(furnitureTitle(row.f, row.size), row.title);
}

TEST(FurnitureTitle, TranslatesEachPieceButNotTheCommaOrSize)
{
    // The pieces are looked up exactly as written, with the space before the support word and the
    // comma before the handle phrase. The comma before the door and the size are not looked up at
    // all.
    const ScopedLanguage english("en", R"({"Пенал": "Tall unit", " подвесной": " wall-hung", "дверь": "door",
                                          ", ручки-скобы": ", bar handles"})");
    EXPECT_EQ(furnitureTitle(furnitureDefaults("tall"), {350, 300, 1800}),
              "Tall unit wall-hung 350×300×1800, door, bar handles");
    EXPECT_EQ(furnitureTypeLabel(ofType("tall")), "Tall unit");
    // The unknown type falls back to the vanity. Its name is not in the table above, so it stays
    // in Russian even while English is active.
    EXPECT_EQ(furnitureTypeLabel(ofType("sofa")), "Тумба под раковину");
}

TEST(FurnitureNumber, CountsFurnitureObjectsOfTheRoomInOrder)
{
    Catalog catalog;
    catalog.assets["wc"] = assetOfKind("wc", "toilet");
    catalog.assets["cab"] = assetOfKind("cab", "furniture");
    Room room;
    // Of the six objects only a, c and f are furniture, so they get 1, 2 and 3. The vanity and the
    // tall unit are not in the catalogue's own assets and are found through the built-in presets.
    room.objects = {objectOf("furniture.vanity", "a"), objectOf("wc", "b"), objectOf("cab", "c"),
                    objectOf("gone", "d"), objectOf("wc", "e"), objectOf("furniture.tall", "f")};
    EXPECT_EQ(furnitureNumber(room, catalog, room.objects[0]), 1);
    EXPECT_EQ(furnitureNumber(room, catalog, room.objects[2]), 2);
    EXPECT_EQ(furnitureNumber(room, catalog, room.objects[5]), 3);
    EXPECT_EQ(furnitureNumber(room, catalog, room.objects[1]), 0);  // not furniture
    EXPECT_EQ(furnitureNumber(room, catalog, room.objects[3]), 0);  // asset missing
    // Having the same asset as the first object is not enough: an object that is not in the room
    // gets 0, the same answer as for something that is not furniture.
    EXPECT_EQ(furnitureNumber(room, catalog, objectOf("furniture.vanity", "elsewhere")), 0);
}

TEST(FurnitureLaundry, ColumnNichesFollowTheHeight)
{
    const Furniture column = furnitureDefaults("laundry");
    using Niches = std::vector<FurnitureNiche>;
    // A niche is 880 high with a shelf of 22 above it, so the second one runs from 902 to 1782. It
    // appears only from a height of 2022, which leaves 240 above it.
    EXPECT_EQ(laundryCounterNiches(column, {650, 700, 2021}), (Niches{{-307, 307, 0, 880}}));
    EXPECT_EQ(laundryCounterNiches(column, {650, 700, 2022}), (Niches{{-307, 307, 0, 880}, {-307, 307, 902, 1782}}));
    // A column lower than a full niche keeps one shortened niche that ends under the 18 top panel:
    // 800 - 18 = 782.
    EXPECT_EQ(laundryCounterNiches(column, {650, 700, 800}), (Niches{{-307, 307, 0, 782}}));
    EXPECT_EQ(laundryColumnSlots({650, 700, 2021}), 1);
    EXPECT_EQ(laundryColumnSlots({650, 700, 2022}), 2);
    // The doors start where the upper niche ends. For a type that is not a laundry column the
    // function returns the full height, which leaves no space above it for such doors.
    EXPECT_EQ(laundryFrontsBase(column, {650, 700, 2150}), 1782);
    EXPECT_EQ(laundryFrontsBase(column, {650, 700, 800}), 782);
    EXPECT_EQ(laundryFrontsBase(furnitureDefaults("tall"), {350, 300, 1800}), 1800);
    EXPECT_EQ(laundryFrontsBase(furnitureDefaults("laundry_counter"), {650, 700, 900}), 900);
}

TEST(FurnitureLaundry, CounterNichesFollowTheWidth)
{
    const Furniture counter = furnitureDefaults("laundry_counter");
    using Niches = std::vector<FurnitureNiche>;
    // Two niches need three panels of 18 and two openings of at least 610, 54 + 1220 = 1274 in
    // all. At 1273 there is one niche with 1273 - 36 = 1237 between the sides. It ends at 862,
    // under the 38 top.
    EXPECT_EQ(laundryCounterNiches(counter, {1273, 700, 900}), (Niches{{-618.5, 618.5, 0, 862}}));
    EXPECT_EQ(laundryCounterNiches(counter, {1300, 700, 900}), (Niches{{-632, -9, 0, 862}, {9, 632, 0, 862}}));
    const Niches two = laundryCounterNiches(counter, {1274, 700, 900});
    ASSERT_EQ(two.size(), 2u);
    // The edges are results of a division, so the widths are compared with a tolerance of a few
    // units in the last place.
    EXPECT_DOUBLE_EQ(two[0].x1 - two[0].x0, 610);
    EXPECT_DOUBLE_EQ(two[1].x1 - two[1].x0, 610);
    const Niches narrow = laundryCounterNiches(counter, {300, 700, 900});
    // The 610 minimum only decides how many niches there are. A narrow counter still has one, with
    // whatever is left between its sides: 300 - 36 = 264.
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_DOUBLE_EQ(narrow[0].x1 - narrow[0].x0, 264);
    EXPECT_TRUE(laundryCounterNiches(furnitureDefaults("base"), {1300, 700, 900}).empty());
}

TEST(FurnitureLaundry, AbsurdCounterWidthsStayBounded)
{
    const Furniture counter = furnitureDefaults("laundry_counter");
    // The number of niches stops at 100 however wide the counter is, which also limits the memory
    // and the loops that depend on it.
    EXPECT_EQ(laundryCounterNiches(counter, {1e12, 700, 900}).size(), 100u);
    // NaN compares false with everything, and converting it, infinity or another value outside the
    // range to an integer is undefined in C++. The limit therefore has to be applied while the
    // value is still a double.
    EXPECT_EQ(laundryCounterNiches(counter, {std::nan(""), 700, 900}).size(), 1u);
    EXPECT_EQ(laundryCounterNiches(counter, {std::numeric_limits<double>::infinity(), 700, 900}).size(), 100u);
    // A negative width gives one niche and not an empty list. For a counter the count stays
    // between 1 and 100.
    EXPECT_EQ(laundryCounterNiches(counter, {-500, 700, 900}).size(), 1u);
}

}  // namespace
