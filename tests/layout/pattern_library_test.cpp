/*
 * Exercises the process-wide pattern library: its built-in entries, the two ways of putting a
 * pattern in, and loading from a folder. Adding refuses an id that is already present, while
 * installing also succeeds when the stored pattern is the same one. Patterns are made from JSON
 * text or from drawn tiles, and lookups by id then show what the library kept. Entries added by
 * one test are not removed, so tests use ids of their own and count entries by id rather than in
 * total.
 */
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_file.h"
#include "layout/pattern_library.h"
#include "temp_folder.h"

using namespace qor;
using layout::Pattern;

namespace {

// The id and name are pasted in without escaping, so they must not contain quotes or backslashes.
// The cell and the rect are both L × W, so the text passes the area check.
std::string straightText(const std::string& id, const std::string& name)
{
    return R"({"format": "qor-pattern", "version": 1, "id": ")" + id + R"(", "name": ")" + name +
           R"(", "lattice": {"a": ["L", "0"], "b": ["0", "W"]}, "motif": [{"rect": ["0", "0", "L", "W"]}]})";
}

Pattern straightPattern(const std::string& id, const std::string& name = "")
{
    Pattern p;
    std::string error;
    // An empty name is replaced by the id here, so the text never carries an empty name key.
    EXPECT_TRUE(layout::parsePattern(straightText(id, name.empty() ? id : name), p, &error)) << error;
    return p;
}

// The lattice steps exceed the tile by 2 both ways, matching the 2.0 passed to the builder: a
// width of 600 gives steps of 602 and 302. Different widths give different patterns under the same
// name.
Pattern drawnPattern(const std::string& name, double width)
{
    return layout::buildCustomPattern(name, 2.0, {width + 2.0, 0.0}, {0.0, 302.0},
                                      {{0, geom::rect(0.0, 0.0, width, 300.0)}}, {}, {});
}

}  // namespace

TEST(PatternBuiltin, AllFourteenLoadInLibraryOrder)
{
    // The sizes are asserted fatally because the loop below indexes all 14 entries.
    ASSERT_EQ(layout::builtinPatternTexts().size(), 14u);
    const std::vector<Pattern> loaded = layout::loadBuiltinPatterns();
    const char* ids[] = {"straight", "bond_1_2",  "bond_1_3",   "bond_1_4",     "diagonal",
                         "checker",  "stack_vertical", "herringbone", "basket_2", "versailles",
                         "hopscotch", "hexagon",  "hexagon_long", "octagon_dot"};
    ASSERT_EQ(loaded.size(), 14u);
    for (std::size_t k = 0; k < 14; ++k) {
        EXPECT_EQ(loaded[k].id, ids[k]);
        // checkPattern returns the message, so an empty string means the pattern is valid.
        EXPECT_EQ(layout::checkPattern(loaded[k]), "") << ids[k];
    }
    const std::vector<const Pattern*> all = layout::allPatterns();
    // Other tests in the process may already have added patterns. The built-in ones still come
    // first, so only the leading 14 are compared.
    ASSERT_GE(all.size(), 14u);
    for (std::size_t k = 0; k < 14; ++k) EXPECT_EQ(all[k]->id, ids[k]);
}

TEST(PatternBuiltin, TextsAreStoredAlphabeticallyAndCarryTheirFields)
{
    const auto texts = layout::builtinPatternTexts();
    std::vector<std::string> ids;
    for (auto text : texts) {
        Pattern p;
        ASSERT_TRUE(layout::parsePattern(text, p, nullptr));
        ids.push_back(p.id);
    }
    // The stored texts are sorted by id, which differs from the library order: "straight" leads
    // the library but not this list.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));

    const Pattern* versailles = layout::findPattern("versailles");
    ASSERT_NE(versailles, nullptr);
    EXPECT_EQ(versailles->name, "Версаль (4 формата)");
    EXPECT_TRUE(versailles->squareOnly);
    EXPECT_EQ(versailles->slotCount, 4);
    EXPECT_EQ(versailles->slots.size(), 4u);
    EXPECT_EQ(versailles->motif.size(), 7u);
    EXPECT_EQ(layout::findPattern("diagonal")->defaultAngle, 45.0);
    EXPECT_EQ(layout::findPattern("basket_2")->ratio, 2);
    EXPECT_EQ(layout::findPattern("straight")->comment, "");
    // The y part of b is √3/2 of L. The comparison is exact, so rounding the factor in the pattern
    // text would fail here.
    EXPECT_EQ(layout::findPattern("hexagon")->b.y.l, 0.8660254037844386);
    EXPECT_EQ(layout::findPattern("octagon_dot")->slots, (std::vector<std::string>{"Октагон", "Чип"}));
    EXPECT_EQ(layout::findPattern("no-such-pattern"), nullptr);
}

TEST(PatternLibrary, AddRefusesKnownIdsAndInvalidPatterns)
{
    std::string error;
    EXPECT_FALSE(layout::addPattern(straightPattern("straight"), &error));
    EXPECT_EQ(error, "схема с id «straight» уже есть — выберите другой id");

    EXPECT_TRUE(layout::addPattern(straightPattern("test-lib-add", "Первая"), &error)) << error;
    // The second pattern differs only in its name, so the lookup below tells whether the first was
    // kept or overwritten.
    EXPECT_FALSE(layout::addPattern(straightPattern("test-lib-add", "Вторая"), &error));
    EXPECT_EQ(layout::findPattern("test-lib-add")->name, "Первая");

    Pattern invalid = straightPattern("test-lib-invalid");
    invalid.motif.clear();
    // A tile without points cannot be written by the text helper, so a valid pattern is altered in
    // memory. It shows that addPattern validates what it is given and does not rely on the reader
    // having done so.
    invalid.motif.push_back({0, {}});
    EXPECT_FALSE(layout::addPattern(invalid, &error));
    EXPECT_EQ(error, "схема «test-lib-invalid»: модуль мотива должен быть выпуклым многоугольником");
    EXPECT_EQ(layout::findPattern("test-lib-invalid"), nullptr);

    const auto all = layout::allPatterns();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Pattern* p) { return p->id == "test-lib-add"; }), 1);
}

TEST(PatternLibrary, InstallingTheSamePatternTwiceKeepsOneEntry)
{
    // Off the 0.001 mm grid and without a name, so the project form differs from the built record.
    const Pattern p = layout::buildCustomPattern("", 2.0, {602.0001, 0.0}, {0.0, 302.0},
                                                 {{0, geom::rect(0.0002, 0.0, 600.0, 300.0)}}, {}, {});
    std::string error;
    EXPECT_TRUE(layout::installPattern(p, &error)) << error;
    // The address is kept to show later that repeated installs neither replace nor move the entry.
    const Pattern* first = layout::findPattern(p.id);
    EXPECT_TRUE(layout::installPattern(p, &error)) << error;

    // The project form of the pattern, read back from its text, counts as the same pattern.
    Pattern reread;
    ASSERT_TRUE(layout::parsePattern(layout::customPatternText(p), reread, &error)) << error;
    // Guards the next step: if both records were equal, installing the reread one would only
    // repeat the plain case above.
    ASSERT_NE(reread, p);
    EXPECT_TRUE(layout::installPattern(reread, &error)) << error;

    EXPECT_EQ(layout::findPattern(p.id), first);
    const auto all = layout::allPatterns();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const Pattern* q) { return q->id == p.id; }), 1);
}

TEST(PatternLibrary, InstallingAnotherPatternUnderAKnownIdFails)
{
    const Pattern first = drawnPattern("Своя", 600.0);
    Pattern other = drawnPattern("Своя", 500.0);
    // Forces the clash: the drawings are 600 and 500 wide, but both now claim one id.
    other.id = first.id;
    std::string error;
    ASSERT_TRUE(layout::installPattern(first, &error)) << error;
    EXPECT_FALSE(layout::installPattern(other, &error));
    EXPECT_EQ(error, "схема с id «" + first.id + "» уже есть и отличается — сохраните свою под другим id");
    // The refused install must leave the stored tiles as they were.
    EXPECT_EQ(layout::findPattern(first.id)->tiles, first.tiles);

    // Built-in entries are protected in the same way as installed ones.
    EXPECT_FALSE(layout::installPattern(straightPattern("straight", "Моя прямая"), &error));
    EXPECT_EQ(error, "схема с id «straight» уже есть и отличается — сохраните свою под другим id");
}

TEST(PatternLibrary, ConcurrentInstallsOfOnePatternAddOneEntry)
{
    // The width 444 is used by no other test here, so the threads race to add a new entry instead
    // of finding an old one.
    const Pattern p = drawnPattern("Потоки", 444.0);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            // Each thread must succeed: one adds the pattern and the others find the same one. No
            // error string is passed, as the threads would have to share it.
            if (!layout::installPattern(p, nullptr)) ++failures;
            // The entry must be visible to a thread as soon as its own install returns.
            if (!layout::findPattern(p.id)) ++failures;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    const auto all = layout::allPatterns();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const Pattern* q) { return q->id == p.id; }), 1);
}

TEST(PatternLibrary, FolderReadsJsonFilesInPathOrder)
{
    TempFolder folder;
    // Written before a.json although it sorts after it, so the winner shows that path order
    // decides and not the order of creation.
    folder.write("b.json", straightText("test-folder-order", "Из b"));
    folder.write("a.json", straightText("test-folder-order", "Из a"));
    folder.write("notes.txt", straightText("test-folder-txt", "txt"));
    folder.write("C.JSON", straightText("test-folder-upper", "upper"));
    folder.write("d.json", "не JSON");
    folder.write("e.json", straightText("straight", "Чужая прямая"));
    folder.write("f.json", layout::customPatternText(drawnPattern("Из папки", 610.0)));
    // Same drawing as f.json. It counts as loaded and gives no message, because the pattern
    // already present is the same.
    folder.write("g.json", layout::customPatternText(drawnPattern("Из папки", 610.0)));
    // A folder with a matching name is passed over without a message.
    std::filesystem::create_directories(std::filesystem::path(folder.path()) / "sub.json");

    std::vector<std::string> messages;
    // The three are a.json, f.json and g.json. The extension test is case-sensitive, so C.JSON is
    // ignored just like notes.txt.
    EXPECT_EQ(layout::loadPatternFolder(folder.path(), messages), 3);
    EXPECT_EQ(layout::findPattern("test-folder-order")->name, "Из a");
    EXPECT_EQ(layout::findPattern("test-folder-txt"), nullptr);
    EXPECT_EQ(layout::findPattern("test-folder-upper"), nullptr);
    EXPECT_EQ(layout::findPattern("straight")->name, "Прямая");
    // A bad file does not stop the loading: b.json, d.json and e.json each leave one message, in
    // path order and headed by the file name.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "b.json: схема с id «test-folder-order» уже есть — выберите другой id");
    EXPECT_EQ(messages[1].rfind("d.json: ошибка JSON: ", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2], "e.json: схема с id «straight» уже есть — выберите другой id");
}

TEST(PatternLibrary, UnreadableFolderGivesOneMessage)
{
    std::vector<std::string> messages;
    EXPECT_EQ(layout::loadPatternFolder("/nonexistent/qor/patterns", messages), 0);
    ASSERT_EQ(messages.size(), 1u);
    // Only the heading is compared, as the rest may vary with the system.
    EXPECT_EQ(messages[0].rfind("Папка схем недоступна: ", 0), 0u);
}
