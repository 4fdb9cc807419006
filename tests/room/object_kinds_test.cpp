/*
 * Looks up display labels and known-kind flags by kind string, first with the Russian source
 * labels and then with a small English table in force.
 */
#include <gtest/gtest.h>

#include "room/object_kinds.h"
#include "scoped_language.h"

using qor::model::isKnownObjectKind;
using qor::model::objectDisplayName;

TEST(ObjectKindNames, LabelOfEveryKnownKind)
{
    const struct {
        const char* kind;
        const char* label;
    } cases[] = {
        {"toilet", "Унитаз"},
        {"basin", "Раковина"},
        {"vanity", "Тумба"},
        {"bath", "Ванна"},
        {"shower_tray", "Поддон"},
        {"mirror", "Зеркало"},
        {"mixer", "Смеситель"},
        {"radiator", "Полотенцесушитель"},
        {"bidet", "Биде"},
        {"cabinet", "Шкаф"},
        {"furniture", "Мебель"},
        {"washer", "Стиральная машина"},
        {"drain", "Трап"},
        {"dryer", "Сушильная машина"},
        {"stack_kit", "Соединительный элемент"},
    };
    for (const auto& c : cases) EXPECT_EQ(objectDisplayName(c.kind), c.label) << c.kind;
}

TEST(ObjectKindNames, UnknownKindsAreProducts)
{
    // The match is exact: a capital letter or a trailing space already makes the kind unknown.
    for (const char* kind : {"Toilet", "other", "", "toilet ", "track"})
        EXPECT_EQ(objectDisplayName(kind), "Изделие") << kind;
}

TEST(ObjectKindNames, LabelsAreTranslated)
{
    const ScopedLanguage english("en", R"({"Унитаз": "Toilet", "Изделие": "Product"})");
    EXPECT_EQ(objectDisplayName("toilet"), "Toilet");
    EXPECT_EQ(objectDisplayName("sauna"), "Product");
    // The table has no entry for this label, so the source text comes through unchanged.
    EXPECT_EQ(objectDisplayName("basin"), "Раковина");
}

TEST(ObjectKindNames, TheTwelveFixtureKindsAreKnown)
{
    for (const char* kind : {"toilet", "bidet", "basin", "vanity", "bath", "shower_tray", "washer", "dryer", "radiator",
                             "drain", "mixer", "furniture"})
        EXPECT_TRUE(isKnownObjectKind(kind)) << kind;
    // The first three have labels of their own above yet are not known kinds, so having a label
    // does not imply that isKnownObjectKind returns true.
    for (const char* kind : {"mirror", "cabinet", "stack_kit", "Toilet", ""}) EXPECT_FALSE(isKnownObjectKind(kind)) << kind;
}
