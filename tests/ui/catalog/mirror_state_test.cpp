/*
 * Checks the rules and state a round rests on, mostly without running one. Fetch rules are tried
 * by setting the mirror's installed, wanted and skipped sets through the test access and asking
 * about made-up packages. The wishes are followed through wanted.json: one mirror saves them, a
 * new one over the same cache folder reads them back in start(), and damaged files must leave the
 * defaults.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "deep_json.h"
#include "store/tool_runner.h"
#include "ui/mirror_fixture.h"

namespace qor::ui::testing {
namespace {

using Access = MirrorTestAccess;

// Builds just the index fields the tests need. The default version "2.0" sits between the
// installed "1.0" and "3.0" used below, and the default category "tile" is one that is not fetched
// unasked.
store::CatalogIndex::Package pkg(const std::string& id, const std::string& category = "tile",
                                 const std::string& version = "2.0")
{
    store::CatalogIndex::Package p;
    p.id = id;
    p.category = category;
    p.version = version;
    p.url = "packages/" + id + ".qorpk";
    return p;
}

TEST(IsGroutCategory, ExactWordOrDottedPrefix)
{
    EXPECT_TRUE(isGroutCategory("grout"));
    EXPECT_TRUE(isGroutCategory("grout.epoxy"));
    // Case matters, the dot is the sole separator accepted after the word, and the word must come
    // first.
    for (const char* no : {"Grout", "grouts", "grout_x", "tile.grout", ""}) EXPECT_FALSE(isGroutCategory(no)) << no;
}

TEST_F(MirrorTest, ShouldFetchRules)
{
    make();
    auto& installed = Access::installedVersions(*mirror);
    Access::skipped(*mirror) = {"upd", "same", "skip"};
    installed = {{"upd", "1.0"}, {"same", "2.0"}, {"newer", "3.0"}};
    Access::wanted(*mirror) = {"same", "want"};
    EXPECT_TRUE(Access::shouldFetch(*mirror, pkg("upd")));     // an update, though skipped
    EXPECT_FALSE(Access::shouldFetch(*mirror, pkg("same")));   // installed at that version, though wanted
    EXPECT_FALSE(Access::shouldFetch(*mirror, pkg("newer")));  // installed newer
    EXPECT_TRUE(Access::shouldFetch(*mirror, pkg("want")));
    // A skip outweighs the grout category, which would otherwise be fetched without a wish, as "g"
    // is on the next line.
    EXPECT_FALSE(Access::shouldFetch(*mirror, pkg("skip", "grout")));
    EXPECT_TRUE(Access::shouldFetch(*mirror, pkg("g", "grout.cement")));
    EXPECT_FALSE(Access::shouldFetch(*mirror, pkg("t")));
    // Wanting everything turns "t" from refused to fetched, yet "skip" stays refused.
    Access::setWantAllFlag(*mirror, true);
    EXPECT_TRUE(Access::shouldFetch(*mirror, pkg("t")));
    EXPECT_FALSE(Access::shouldFetch(*mirror, pkg("skip")));
}

TEST_F(MirrorTest, SourceFilesAndStateSignals)
{
    make();
    // An ordinary source gives no list of its files, so any path counts as present until a request
    // fails.
    EXPECT_TRUE(Access::hasSourceFile(*mirror, "anything/at.all"));
    make(config("gdrive:MapId_-0123"));
    // A Drive source has a file only if its map names it, so with the map still empty even the
    // index is absent.
    EXPECT_FALSE(Access::hasSourceFile(*mirror, "index.json"));
    Access::driveMap(*mirror) = {{"index.json", "i"}};
    EXPECT_TRUE(Access::hasSourceFile(*mirror, "index.json"));
    EXPECT_EQ(mirror->state(), CatalogMirror::kOff);
    // Setting the state it already has still signals: two calls, two signals.
    Access::setState(*mirror, CatalogMirror::kOff);
    Access::setState(*mirror, CatalogMirror::kOff);
    EXPECT_EQ(stateSignals, 2);
}

TEST_F(MirrorTest, WishesFileIsCompactWithSortedKeysAndReadsBack)
{
    make();
    mirror->skip({"s1"});
    mirror->setPaused(true);
    // Put straight into the set, past want(), so it has to be saved by a later call;
    // setWantAll(false) is the one made before the file is read.
    Access::wanted(*mirror) = {"w1", "w2"};
    mirror->setWantAll(false);
    const std::string file = cacheFile("wanted.json").toStdString();
    const std::string text = TempFolder::read(file);
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << text;
    // rfind from position 0 is a prefix test. It stops at the opening bracket of "wanted" because
    // a QSet gives its members in no fixed order, so w2 may come before w1.
    EXPECT_EQ(text.rfind(R"({"all":false,"paused":true,"skipped":["s1"],"wanted":[)", 0), 0u) << text;
    // Read back by a fresh mirror at its start.
    make();
    mirror->start();
    EXPECT_TRUE(mirror->paused());
    EXPECT_FALSE(mirror->wantAll());
    EXPECT_EQ(Access::wanted(*mirror), (QSet<QString>{"w1", "w2"}));
    EXPECT_EQ(Access::skipped(*mirror), (QSet<QString>{"s1"}));
}

TEST_F(MirrorTest, WishesFileWithJq)
{
    if (!store::haveTool("jq")) GTEST_SKIP() << "jq is not available";
    make();
    mirror->setWantAll(true);
    mirror->want({"b", "a"});
    // Skipping an id also withdraws the wish for it: "a" moves from wanted to skipped and "b"
    // stays. With one id left in each list, set order can't disturb the comparison.
    mirror->skip({"a"});
    const std::string file = cacheFile("wanted.json").toStdString();
    // keys_unsorted reports the keys as they stand in the file; plain keys would sort them and
    // hide a wrong order.
    const store::ToolResult keys = store::runTool("jq -c 'keys_unsorted' '" + file + "'");
    ASSERT_TRUE(keys.ran);
    EXPECT_EQ(keys.output, "[\"all\",\"paused\",\"skipped\",\"wanted\"]\n");
    const store::ToolResult values = store::runTool("jq -c '[.all, .paused, .skipped, .wanted]' '" + file + "'");
    EXPECT_EQ(values.output, "[true,false,[\"a\"],[\"b\"]]\n");
    // Compact: jq's own compact form of the file is the file.
    EXPECT_EQ(store::runTool("jq -c . '" + file + "'").output, TempFolder::read(file) + "\n");
}

TEST_F(MirrorTest, DamagedWishesFilesLeaveDefaults)
{
    // A value of the wrong type counts as absent: 1 is not a boolean, so paused stays false, and
    // "a" is not a list, so nothing is wanted. Inside a proper list the bad members alone are
    // dropped: ["a",7,null,"b"] gives a and b.
    const struct {
        std::string text;
        bool paused;
        QSet<QString> wanted;
    } cases[] = {
        {"not json", false, {}},
        {"[1,2]", false, {}},
        {R"({"paused":1,"wanted":"a","skipped":[]})", false, {}},
        {R"({"paused":true,"wanted":["a",7,null,"b"]})", true, {"a", "b"}},
        // Nested far deeper than the program writes: refused whole like any damaged file.
        {R"({"paused":true,"wanted":["a"],"x":)" + qor::test::nestedJson() + "}", false, {}},
    };
    for (const auto& c : cases) {
        // The file must be in place before start(), which reads it; the new mirror on each turn
        // carries no wishes over from the case before.
        cacheFolder.write("catalog-net/wanted.json", c.text);
        make();
        mirror->start();
        EXPECT_EQ(mirror->paused(), c.paused) << c.text;
        EXPECT_EQ(Access::wanted(*mirror), c.wanted) << c.text;
    }
}

}  // namespace
}  // namespace qor::ui::testing
