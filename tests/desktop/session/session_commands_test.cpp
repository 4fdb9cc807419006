/*
 * Drives a Session through its ways of running tools (runTool, execute, preview, simulate) and
 * through undo and redo. After each run the tests compare the project, the undo count,
 * documentVersion and the dirty flag with their earlier values. An applied script counts as one
 * undo step and one version, while refused runs, previews and simulations leave all of these
 * alone. The last test pins the built-in salon rules that a session and a bare tool context start
 * from.
 */
#include <gtest/gtest.h>

#include "cmd/api/registry.h"
#include "deep_json.h"
#include "desktop/session/session.h"
#include "model/salon_rules.h"
#include "desktop/session_edit_fixture.h"

namespace qor::desktop {
namespace {

/// A session with an open new project of one room.
struct OpenSession {
    // Declared before the session, which is configured from it, so the folder is created first and
    // destroyed last.
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    std::string roomId;

    OpenSession()
    {
        // The project must exist before a room can be added. Adding the room leaves one undo step,
        // so the undo counts in the tests start from 1.
        session.newProject("Проект", 2700);
        roomId = addRoom(session, "Ванная");
    }
};

TEST(SessionCommands, WithoutAProjectEditsAreRefusedAndNothingMoves)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const cmd::api::ScriptResult result = session.runTool("room.add", {{"name", "Ванная"}}, "");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.message, "Проект не открыт");
    // The refusal concerns the session and not a call or an argument, so it names no place.
    EXPECT_EQ(result.error.where, "");
    // A new session starts at version 1; neither the refused edit nor the undo and redo with
    // nothing to do may move it.
    EXPECT_EQ(session.documentVersion, 1u);
    EXPECT_FALSE(session.history->canUndo());
    EXPECT_FALSE(session.undo());
    EXPECT_FALSE(session.redo());
    EXPECT_EQ(session.documentVersion, 1u);

    // A preview needs no open project and changes nothing.
    const cmd::api::ScriptResult previewed = session.preview(oneCall("room.add", {{"name", "Ванная"}}));
    EXPECT_TRUE(previewed.ok) << previewed.error.message;
    EXPECT_TRUE(session.project.rooms.empty());
    EXPECT_EQ(session.documentVersion, 1u);
}

TEST(SessionCommands, ArgumentsNestedBeyondTheLimitAreRefusedBeforeTheyAreCopied)
{
    OpenSession s;
    const model::Project before = s.session.project;
    const std::uint64_t version = s.session.documentVersion;
    // Built by moving each level into the next: a copy of the value recurses once per level, as the
    // call's copy into its script did before the refusal.
    nlohmann::json deep = 0;
    for (int i = 0; i < test::kDeepJson; ++i) {
        // Each pass wraps the value in one more array: three passes give [[[0]]].
        nlohmann::json outer = nlohmann::json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    nlohmann::json params = nlohmann::json::object();
    // Moved as well, so the deep value is not copied while the test prepares it.
    params["name"] = std::move(deep);
    const cmd::api::ScriptResult result = s.session.runTool("room.add", params, "");
    EXPECT_FALSE(result.ok);
    // runTool wraps its single tool in a script, hence the path through calls[0] down to the
    // argument.
    EXPECT_EQ(result.error.where, "calls[0].params.name");
    EXPECT_EQ(result.error.message, "вложенность массивов и объектов глубже 256 уровней");
    EXPECT_TRUE(s.session.project == before);
    EXPECT_EQ(s.session.documentVersion, version);
}

TEST(SessionCommands, AnExecutedScriptIsOneUndoStepThroughTheChangeHandler)
{
    OpenSession s;
    ASSERT_FALSE(s.roomId.empty());
    const std::uint64_t version = s.session.documentVersion;
    cmd::api::Script script = oneCall("room.add", {{"name", "Кухня"}});
    // The second call edits the fixture's room, so the script touches both the room list and an
    // existing room.
    script.calls.push_back({"room.edit", {{"room", s.roomId}, {"name", "Санузел"}}});
    ASSERT_TRUE(s.session.execute(script).ok);
    EXPECT_EQ(s.session.project.rooms.size(), 2u);
    // One step from the fixture's room and one for the whole script, though it holds two calls.
    EXPECT_EQ(s.session.history->undoCount(), 2u);
    EXPECT_EQ(s.session.documentVersion, version + 1);
    EXPECT_TRUE(s.session.dirty);

    ASSERT_TRUE(s.session.undo());
    EXPECT_EQ(s.session.project.rooms.size(), 1u);
    // Both calls are taken back together: the new room is gone and the old name has returned.
    EXPECT_EQ(s.session.project.rooms[0].name, "Ванная");
    // Undo moves the version forward and does not restore the old number, so anything that
    // compares versions sees the change.
    EXPECT_EQ(s.session.documentVersion, version + 2);
    ASSERT_TRUE(s.session.redo());
    EXPECT_EQ(s.session.project.rooms.size(), 2u);
    EXPECT_EQ(s.session.documentVersion, version + 3);
    EXPECT_FALSE(s.session.redo());
    // A redo with nothing left to redo must not count as a change.
    EXPECT_EQ(s.session.documentVersion, version + 3);
}

TEST(SessionCommands, AFailingCallLeavesProjectHistoryAndVersionAsTheyWere)
{
    OpenSession s;
    const model::Project before = s.session.project;
    const std::uint64_t version = s.session.documentVersion;
    // Cleared by hand after the fixture's edits, so that a failing run which sets the flag is
    // noticed.
    s.session.dirty = false;
    // This call is valid by itself; the next one fails on an unknown room, so the added room must
    // be discarded with it.
    cmd::api::Script script = oneCall("room.add", {{"name", "Кухня"}});
    script.calls.push_back({"room.edit", {{"room", "нет такого"}, {"name", "x"}}});
    const cmd::api::ScriptResult result = s.session.execute(script);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.message, "");
    EXPECT_EQ(s.session.project, before);
    // Just the fixture's room: the failed script adds no step.
    EXPECT_EQ(s.session.history->undoCount(), 1u);
    EXPECT_EQ(s.session.documentVersion, version);
    EXPECT_FALSE(s.session.dirty);

    const cmd::api::ScriptResult unknown = s.session.runTool("no.such.tool", nlohmann::json::object(), "Заголовок");
    EXPECT_FALSE(unknown.ok);
    // Unlike the refusal without an open project, an unknown tool is tied to a place in the
    // script.
    EXPECT_NE(unknown.error.where, "");
    EXPECT_EQ(s.session.documentVersion, version);
}

TEST(SessionCommands, PreviewAndSimulateWorkOnCopies)
{
    OpenSession s;
    const model::Project before = s.session.project;
    const std::uint64_t version = s.session.documentVersion;
    s.session.dirty = false;
    const cmd::api::Script script = oneCall("room.edit", {{"room", s.roomId}, {"name", "Санузел"}});

    const cmd::api::ScriptResult previewed = s.session.preview(script);
    EXPECT_TRUE(previewed.ok);
    EXPECT_FALSE(previewed.diff.empty());

    cmd::api::Error error;
    // Returns the changed project as a value of its own; an empty result means the script failed
    // and error says where and why.
    const std::optional<model::Project> changed = s.session.simulate(script, error);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->rooms.at(0).name, "Санузел");

    EXPECT_FALSE(s.session.simulate(oneCall("room.edit", {{"room", "нет"}, {"name", "x"}}), error));
    EXPECT_NE(error.where, "");
    EXPECT_NE(error.message, "");

    // Checked after the preview and both simulations, so a leak from any of the three shows here.
    EXPECT_EQ(s.session.project, before);
    EXPECT_EQ(s.session.history->undoCount(), 1u);
    EXPECT_EQ(s.session.documentVersion, version);
    EXPECT_FALSE(s.session.dirty);
}

TEST(SessionCommands, EveryRunSeesTheSessionsCatalogueBlocksAndRules)
{
    OpenSession s;
    struct Seen {
        // Addresses are kept, not copies, so the checks below can tell the session's own catalogue
        // and blocks from equal ones elsewhere.
        const model::Catalog* catalog = nullptr;
        const std::vector<model::Block>* blocks = nullptr;
        double vatPct = 0;
        bool preview = false;
    };
    // Shared with the tool's lambda, which holds its own reference, so the list lives as long as
    // the registered tool does.
    auto seen = std::make_shared<std::vector<Seen>>();
    s.session.registry.add({"test.look", "", {},
                            [seen](const cmd::api::Args&, const model::Project&, const cmd::api::Context& context,
                                   cmd::api::Built&, cmd::api::Error& error) {
                                // Recorded before the tool fails. Failing on purpose means that no
                                // run has anything to apply, so all three see the same session.
                                seen->push_back({context.catalog, context.blocks, context.salonRules.vatPct,
                                                 context.preview});
                                return cmd::api::fail(error, "", "только смотрим");
                            }});
    // Differs from the built-in 20, so finding 12 in a run proves that the session's current rules
    // were passed in.
    s.session.salonRules.rules.vatPct = 12;
    const cmd::api::Script script = oneCall("test.look", nullptr);
    s.session.execute(script);
    s.session.preview(script);
    cmd::api::Error error;
    s.session.simulate(script, error);
    // Asserted because the elements are read by index below, in the order execute, preview,
    // simulate.
    ASSERT_EQ(seen->size(), 3u);
    for (const Seen& run : *seen) {
        EXPECT_EQ(run.catalog, &s.session.catalog);
        EXPECT_EQ(run.blocks, &s.session.salonLibrary.blocks);
        EXPECT_EQ(run.vatPct, 12);
    }
    EXPECT_FALSE((*seen)[0].preview);
    EXPECT_TRUE((*seen)[1].preview);
    // A simulation works on a copy but is not flagged as a preview; tools see it as an ordinary
    // run.
    EXPECT_FALSE((*seen)[2].preview);
}

TEST(SessionSalonRules, StartWithTheBuiltInValues)
{
    TempFolder folder;
    const Session session{testSessionConfig(folder)};
    EXPECT_TRUE(session.salonRules.packCuts);
    EXPECT_EQ(session.salonRules.kerf, 2.0);
    // The salon profile, built-in here, brings its work prices and hidden lines into the rules.
    model::SalonRules r = session.salonRules.rules;
    // Compared with the profile first and then cleared in this copy, so that the rest of the test
    // can compare the plain rules with those of a context made without a session.
    EXPECT_EQ(r.works, session.salonProfile.works);
    EXPECT_EQ(r.hidden, session.salonProfile.hidden);
    r.works = {};
    r.hidden = {};
    // Pairs of actual and expected value. A failure prints the index of the pair, counted from 0
    // along the rows: 16 is vatPct.
    const std::pair<double, double> numbers[] = {
        {r.defaultThickness, 8.0},       {r.groutDensity, 1.6},          {r.groutWaste, 0},
        {r.epoxyGroutDensity, 1.55},     {r.epoxyGroutWaste, 0},         {r.epoxyGroutCleanerKgPerM2, 0.1},
        {r.adhesiveKgPerM2PerMm, 1.4},   {r.adhesiveFloorExtraMm, 0.3},  {r.adhesiveBackButterFromSide, 800},
        {r.adhesiveBackButterMm, 0.7},   {r.adhesiveWaste, 0},           {r.primerKgPerM2, 0.15},
        {r.primerWaste, 0},              {r.gypsumMaxKgPerM2, 30},       {r.waterproofingWallHeight, 200},
        {r.waterproofingKgPerM2, 1.5},   {r.vatPct, 20},                 {r.projectDiscountPct, 0},
        {r.slopeMixKgPerM2PerMm, 1.8},   {r.slopeMixWaste, 0},           {r.showerWaterproofHeight, 2000},
    };
    for (std::size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(numbers[i].first, numbers[i].second) << i;
    // Pointers let one loop cover all six article fields: no product is chosen by default.
    for (const std::string* sku : {&r.groutSku, &r.epoxyGroutCleanerSku, &r.adhesiveSku, &r.primerSku,
                                   &r.waterproofingSku, &r.slopeMixSku})
        EXPECT_EQ(*sku, "");
    EXPECT_TRUE(r.waterproofingWetRooms);
    EXPECT_TRUE(r.pricesIncludeVat);
    EXPECT_TRUE(r.skuDiscountPct.empty());
    EXPECT_TRUE(r.hidden.empty());
    EXPECT_EQ(r.works, model::WorkPrices{});
    EXPECT_FALSE(r.works.enabled);
    EXPECT_EQ(r.works.layWallPerM2 + r.works.layFloorPerM2 + r.works.cutPerPiece + r.works.holePerPiece +
                  r.works.decorPerPiece + r.works.miterPerM,
              0);
    EXPECT_TRUE(r.works.extra.empty());
    const std::vector<model::AdhesiveLayer> layers = {{100, 1.2}, {200, 1.8},  {300, 2.4},       {450, 3.0},
                                                      {650, 3.3}, {1200, 3.7}, {1000000000, 4.3}};
    // Compared as a whole, so a missing, added or reordered layer fails too.
    EXPECT_EQ(r.adhesiveBySize, layers);
    const model::FurniturePrices& f = r.furniture;
    // Must keep the same order as the expected list below, since the two are matched by index: 6
    // is the handle, 70000.
    const std::int64_t furniture[] = {f.carcassPerM2, f.frontPerM2, f.mirrorPerM2, f.topPerM2,  f.drawer,
                                      f.hinge,        f.handle,     f.profilePerM, f.pushLatch, f.legs,
                                      f.plinthPerM,   f.hanging,    f.assembly};
    const std::int64_t expected[] = {320000, 1150000, 650000, 1400000, 320000, 45000, 70000,
                                     180000, 40000,   160000, 90000,   90000,  250000};
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(furniture[i], expected[i]) << i;

    // A tool run without a session gets the same rules.
    EXPECT_EQ(cmd::api::Context{}.salonRules, r);
    // A rules file that sets only the VAT keeps everything else.
    model::SalonRules onlyVat = nlohmann::json::parse(R"({"money": {"vatPct": 10}})").get<model::SalonRules>();
    EXPECT_EQ(onlyVat.vatPct, 10);
    // Putting back the one changed value lets a single comparison cover the whole struct,
    // including fields this test does not name.
    onlyVat.vatPct = 20;
    EXPECT_EQ(onlyVat, r);
}

}  // namespace
}  // namespace qor::desktop
