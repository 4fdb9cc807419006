/*
 * Pins the default height above the floor, in millimetres, at which a product is hung, chosen from
 * its name, category, kind and size. The tables feed small products through one helper, and many
 * rows differ in a single field so that the rule deciding between them is visible. Row values also
 * fix the priority of rules, since several names match more than one stem. The last test drops the
 * tables and feeds odd sizes to every category group to check that the result stays a usable
 * number.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/mount_height.h"

using qor::model::Asset;
using qor::model::defaultMountHeight;

namespace {

// Depth is the second element of the size and height the third, the reverse of the argument order,
// so the values must not be swapped here.
Asset product(std::string name, std::string category, std::string kind, double h, double d = 400.0)
{
    Asset a;
    a.name = std::move(name);
    a.category = std::move(category);
    a.kind = std::move(kind);
    a.size = {500.0, d, h};
    return a;
}

struct Case {
    const char* name;
    const char* category;
    const char* kind;
    double h;
    double d;
    double expected;
};

// The comparison is exact. A failure is reported at this one place for every table, so the message
// has to name the row.
void expectHeights(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(defaultMountHeight(product(c->name, c->category, c->kind, c->h, c->d)), c->expected)
            << c->name << " / " << c->category << " / " << c->kind << " h=" << c->h;
}

}  // namespace

// Several rules fix a point of the product, not its lower edge. The mirrors of 800, 1300 and 1000
// give 1050, 800 and 950, which all put the centre at 1450. The vanity and the low basin end at a
// top of 850, and the shower rail of 900 and the head of 20 both end at 2150. A basin of 1000
// stands on the floor instead. Rows with an empty category or kind show that either field can
// select the rule.
TEST(MountHeightProducts, RulesByKindCategoryAndSize)
{
    const Case cases[] = {
        {"Унитаз подвесной", "plumbing.toilet", "toilet", 400, 350, 20},
        {"Унитаз-компакт", "plumbing.toilet", "toilet", 800, 650, 0},
        {"Клавиша смыва", "", "toilet", 150, 40, 925},
        {"Клавиша с лейкой", "plumbing.toilet", "", 800, 650, 800},
        {"Зеркало", "", "mirror", 800, 30, 1050},
        {"Зеркало", "furniture.mirror", "other", 1300, 30, 800},
        {"Зеркало", "", "mirror", 1000, 30, 950},
        {"Тумба", "furniture.vanity", "vanity", 600, 450, 250},
        {"Раковина", "", "basin", 200, 450, 650},
        {"Раковина", "", "basin", 1000, 450, 0},
        {"Пенал", "furniture.cabinet", "cabinet", 2100, 300, 0},
        {"Пенал", "furniture.cabinet", "cabinet", 1600, 300, 400},
        {"Шкаф нижний", "furniture.cabinet", "cabinet", 600, 300, 0},
        {"Шкаф навесной", "furniture.cabinet", "cabinet", 600, 300, 1200},
        {"Шкаф навесной", "furniture.cabinet", "cabinet", 900, 300, 1050},
        {"Шкаф навесной", "furniture.cabinet", "cabinet", 999, 300, 951},
        {"Полотенцесушитель", "plumbing.towel_warmer", "", 1600, 100, 300},
        {"Радиатор", "", "radiator", 800, 100, 1000},
        {"Стойка с лейкой", "plumbing.shower", "", 900, 100, 1250},
        {"Верхний душ", "plumbing.shower", "", 20, 300, 2130},
        {"Держатель лейки", "plumbing.shower", "", 100, 50, 1150},
        {"Душевой комплект", "plumbing.shower", "", 100, 50, 950},
        {"Ванна", "", "bath", 600, 700, 0},
        {"Ручная лейка", "", "other", 200, 50, 1100},
        {"Ванна напольная", "", "basin", 200, 450, 0},
        {"Раковина напольная", "accessory", "basin", 200, 450, 0},
        // A capitalised first word is floor-standing too, whatever the kind or category.
        {"Напольный унитаз", "plumbing.toilet", "toilet", 400, 350, 0},
        {"Напольная раковина", "", "basin", 200, 450, 0},
        {"Напольный смеситель", "plumbing.mixer", "mixer", 300, 100, 0},
        {"Напольное зеркало", "", "mirror", 800, 30, 0},
    };
    expectHeights(std::begin(cases), std::end(cases));
}

// The order of the stems matters: a dispenser that is both tabletop and hygienic gets 850, the
// hygienic one 800 and a plain one 1200. Where no stem matches, the centre goes to 1100, so a
// shelf of 100 gives 1050. The two spellings of the clothes line differ in one letter and only the
// first matches its stem. The last row shows that "accessories" is not taken for "accessory",
// though "accessory.wc" is.
TEST(MountHeightAccessories, RulesByNameStems)
{
    const Case cases[] = {
        {"Ёршик напольный", "accessory", "other", 400, 100, 0},
        {"Ёршик настенный", "accessory", "other", 400, 100, 250},
        {"Ёршик", "accessory.wc", "other", 400, 100, 0},
        {"Табурет", "accessory", "other", 450, 300, 0},
        {"Контейнер", "accessory", "other", 300, 300, 0},
        {"Сиденье откидное", "accessory", "other", 80, 300, 400},
        {"Поручень", "accessory", "other", 600, 100, 700},
        {"Поручень", "accessory", "other", 100, 100, 800},
        {"Крючок", "accessory", "other", 60, 30, 1670},
        {"Диспенсер настольный гигиенический", "accessory", "other", 200, 100, 850},
        {"Диспенсер гигиенический", "accessory", "other", 200, 100, 800},
        {"Диспенсер", "accessory", "other", 200, 100, 1200},
        {"Мыльница настольная", "accessory", "other", 100, 100, 850},
        {"Держатель встроенный", "accessory", "other", 100, 100, 850},
        {"Держатель для туалетной бумаги", "accessory", "other", 100, 100, 650},
        {"Запасной рулон", "accessory", "other", 100, 100, 650},
        {"Полотенцедержатель банный", "accessory", "other", 100, 100, 1150},
        {"Полотенцедержатель гостевой", "accessory", "other", 100, 100, 950},
        {"Полотенцедержатель", "accessory", "other", 100, 100, 1050},
        {"Косметическое зеркало", "accessory", "other", 300, 100, 1250},
        {"Фен настенный", "accessory", "other", 300, 200, 1250},
        {"Табличка", "accessory", "other", 100, 10, 1450},
        {"Бельевая верёвка", "accessory", "other", 100, 100, 1750},
        {"Бельевая веревка", "accessory", "other", 100, 100, 1050},
        {"Полка", "accessory", "other", 100, 100, 1050},
        {"Полка", "accessories", "other", 100, 100, 0},
    };
    expectHeights(std::begin(cases), std::end(cases));
}

// Name stems come before the height check: the mixer with an overhead shower is 1200 tall and
// still gets 950, while a basin mixer of 900 falls through to the height rule and stands at 0. The
// same basin mixer at 200 gets 850.
TEST(MountHeightMixers, RulesByNameStemsAndHeight)
{
    const Case cases[] = {
        {"Смеситель с гигиеническим душем", "plumbing.mixer", "mixer", 200, 100, 600},
        // "гигиен" keeps its first letter, so the capitalised word does not match it.
        {"Гигиенический душ", "plumbing.mixer", "mixer", 200, 100, 850},
        {"Смеситель с верхним душем", "plumbing.mixer", "mixer", 1200, 100, 950},
        {"Смеситель для биде", "plumbing.mixer", "mixer", 150, 100, 400},
        {"Смеситель для ванны встроенный", "plumbing.mixer", "mixer", 200, 100, 700},
        {"Термостат", "plumbing.mixer", "mixer", 200, 100, 900},
        {"Смеситель из стены", "plumbing.mixer", "mixer", 100, 100, 950},
        {"Смеситель напольный", "plumbing.mixer", "mixer", 1000, 100, 0},
        {"Смеситель для раковины", "plumbing.mixer", "mixer", 900, 100, 0},
        {"Смеситель на борт", "plumbing.mixer", "mixer", 200, 100, 600},
        {"Смеситель для ванны", "plumbing.mixer", "mixer", 200, 100, 700},
        {"Смеситель для раковины", "plumbing.mixer", "mixer", 200, 100, 850},
    };
    expectHeights(std::begin(cases), std::end(cases));
}

TEST(MountHeightNames, StemsAreByteExact)
{
    // The stem leaves out the first letter so that the capitalised and the lower-case word both
    // match. An empty stem is found in any name, and Latin spelling does not match Cyrillic.
    EXPECT_TRUE(qor::model::nameHas(product("Напольный", "", "", 0), "апольн"));
    EXPECT_TRUE(qor::model::nameHas(product("x", "", "", 0), ""));
    EXPECT_FALSE(qor::model::nameHas(product("napolnyj", "", "", 0), "апольн"));
    // "Фе" is four bytes, shorter than the six of "Фен".
    EXPECT_EQ(defaultMountHeight(product("Фе", "accessory", "", 300)), 950.0);
    // The stem "Фен" counts only at the start of the name. Here it comes second, so the general
    // accessory rule applies: 1100 - 300 / 2 = 950.
    EXPECT_EQ(defaultMountHeight(product("Подставка Фен", "accessory", "", 300)), 950.0);
}

// Rules that subtract the height or half of it from a fixed level go below zero for a very tall
// product and give NaN for a NaN height, so the result has to be limited in a way that catches
// both.
TEST(MountHeightProducts, NeverNegativeOrNaNForOddSizes)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const char* categories[] = {"", "accessory", "furniture.mirror", "furniture.vanity", "furniture.cabinet",
                                "plumbing.towel_warmer", "plumbing.shower", "plumbing.mixer", "plumbing.toilet"};
    for (const char* category : categories)
        for (double h : {nan, inf, -inf, 1e12, -500.0})
            for (double d : {nan, 10.0, 500.0}) {
                const double v = defaultMountHeight(product("Ручная лейка", category, "", h, d));
                // A comparison with NaN is false, so this one check rejects negative results and
                // NaN alike.
                EXPECT_TRUE(v >= 0.0) << category << " h=" << h << " d=" << d << " gives " << v;
            }
}
