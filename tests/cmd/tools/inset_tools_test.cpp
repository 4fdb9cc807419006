/*
 * Drives "inset.add", "inset.edit", "inset.remove" and "inset.decorAt" through the fixture and
 * checks the stored insets, the finish around them, the undo labels and the refusals. Articles
 * resolve after `useCatalog()`, so several tests make the same call before and after it to see
 * both outcomes. Points for "inset.decorAt" are not hard-coded: `pieceCentre` takes them from the
 * floor as it is currently laid, so the floor must be laid first. Most outlines come from
 * `rectJson`, while hand-written clockwise ones test that the tools turn them round.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/deal_tools.h"
#include "cmd/tools/salon_tool_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// Corners run counter-clockwise from x, y, which gives a positive signed area: `rectJson(200, 0,
// 100, 100)` yields (200, 0), (300, 0), (300, 100), (200, 100). Tests of the turning therefore
// write their outlines by hand.
json rectJson(double x, double y, double w, double h)
{
    return json::array({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

struct InsetTools : SalonToolFixture {
    // `at` throws on a missing index, so an inset that was not stored fails the test instead of
    // reading past the end.
    const model::Inset& inset(const std::string& key, std::size_t i) { return finish(key).insets.at(i); }

    /// Adds an inset through the tool and returns its id.
    std::string add(const std::string& key, json params)
    {
        // Overwrites a "surface" already present in `params`; `key` decides the face.
        params["surface"] = key;
        // A result without "insetId" comes back as an empty string, so a test that relies on the
        // id has to compare it with the stored one.
        return ok("inset.add", std::move(params)).value("insetId", std::string());
    }

    /// The centre of the box of the first laid floor piece that is (or is not) whole.
    geom::Vec2 pieceCentre(bool whole)
    {
        // Resolved anew on each call, so the point follows the latest `layFloor` and start
        // settings.
        const model::ResolvedSurface laid = laidFloor();
        for (const layout::LaidTile& piece : laid.layout.main.pieces) {
            if (piece.whole != whole) continue;
            // For a whole rectangular tile the centre of the box is the centre of the tile, also
            // when the tile is turned, so the point lies well inside it and away from the joints.
            const geom::Box box = geom::bounds(piece.outline);
            return {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
        }
        // Records a failure but does not stop the test: the caller goes on with the default point
        // returned below.
        ADD_FAILURE() << "no such piece";
        return {};
    }
};

TEST_F(InsetTools, EachKindGetsItsDefaultNameOnAFaceWithoutFinish)
{
    useCatalog();
    const model::Project before = project;
    const std::string id = add("wall:0", {{"kind", "empty"}, {"sku", "D"}, {"polygon", rectJson(0, 0, 500, 500)}});
    EXPECT_EQ(history.undoLabel(), "Без облицовки — Стена 1 (3000 мм)");
    expectUndoRedo(before);
    const model::SurfaceFinish& made = finish("wall:0");
    EXPECT_EQ(made.base, model::FinishBase::Paint);
    // The new finish starts out pinned, so an inset does not rest on an automatically computed
    // start.
    EXPECT_FALSE(made.autoStart);
    ASSERT_EQ(made.insets.size(), 1u);
    EXPECT_EQ(inset("wall:0", 0).id, id);
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(inset("wall:0", 0).kind, model::InsetKind::Empty);
    // The call passed "D", but an inset of kind "empty" covers nothing and keeps no article.
    EXPECT_TRUE(inset("wall:0", 0).sku.empty());

    // A clockwise outline wholly off the face is kept, turned counter-clockwise.
    const json clockwise = json::array({{-900, -900}, {-900, -500}, {-500, -500}, {-500, -900}});
    add("wall:1", {{"kind", "cutout"}, {"polygon", clockwise}});
    EXPECT_EQ(inset("wall:1", 0).name, "Вырез");
    EXPECT_EQ(inset("wall:1", 0).kind, model::InsetKind::Cutout);
    // As passed, the 400 × 400 outline has a signed area of −160000; a positive area shows that
    // the order of its points was reversed.
    EXPECT_GT(geom::signedArea(inset("wall:1", 0).polygon), 0.0);

    // Neither kind nor name is given: the kind defaults to decor and the name is taken from the
    // article.
    add("wall:2", {{"sku", "D"}, {"polygon", rectJson(100, 100, 600, 300)}});
    const model::SurfaceFinish& decor = finish("wall:2");
    EXPECT_EQ(decor.insets.at(0).name, "Роза");
    EXPECT_EQ(decor.insets.at(0).sku, "D");
    EXPECT_EQ(decor.insets.at(0).kind, model::InsetKind::Decor);
    // The call gave no tile size or joint, yet the finish made for the decor must carry them.
    EXPECT_EQ(decor.params.tileL, 600.0);
    EXPECT_EQ(decor.params.tileW, 300.0);
    EXPECT_EQ(decor.params.joint, 1.5);

    // A name in the call wins over the article's name, and the undo label uses it as well.
    add("wall:3", {{"kind", "decor"}, {"sku", "B"}, {"name", "Пояс"}, {"polygon", rectJson(0, 0, 200, 100)}});
    EXPECT_EQ(inset("wall:3", 0).name, "Пояс");
    EXPECT_EQ(history.undoLabel(), "Пояс — Стена 4 (2000 мм)");
}

TEST_F(InsetTools, ADecorNeedsACatalogueTile)
{
    const json outline = rectJson(0, 0, 600, 300);
    // A missing article and an unknown one are told apart: this asks for a choice, while the next
    // call quotes the article that was not found. Both blame "sku".
    expectRefused("inset.add", {{"surface", "floor"}, {"polygon", outline}}, "sku", "выберите декор");
    expectRefused("inset.add", {{"surface", "floor"}, {"polygon", outline}, {"sku", "D"}}, "sku",
                  "плитка «D» не найдена в каталоге");
    useCatalog();
    expectRefused("inset.add", {{"surface", "floor"}, {"polygon", outline}, {"sku", "G"}}, "sku",
                  "плитка «G» не найдена в каталоге");
    expectRefused("inset.add", {{"surface", "потолок 9"}, {"polygon", outline}, {"sku", "D"}}, "surface",
                  "у помещения «Ванная» нет грани «потолок 9»");
}

TEST_F(InsetTools, AddingToAnAutomaticLayoutPinsItsOrigin)
{
    useCatalog();
    layFloor("T");
    room().finishes["floor"].autoStart = true;
    // Read before the call, while the start is still automatic. The tool has to write this same
    // origin into the finish when it switches the automatic start off; otherwise the tiles already
    // laid would shift as soon as an inset is added.
    const geom::Vec2 origin = laidFloor().params.origin;
    add("floor", {{"kind", "cutout"}, {"polygon", rectJson(0, 0, 400, 400)}});
    EXPECT_FALSE(finish("floor").autoStart);
    EXPECT_EQ(finish("floor").params.origin, origin);
    EXPECT_EQ(finish("floor").skuSlots, std::vector<std::string>{"T"});
}

TEST_F(InsetTools, EditAndRemoveFindInsetsByIdOrSharedName)
{
    useCatalog();
    add("floor", {{"kind", "empty"}, {"name", "Д"}, {"polygon", rectJson(0, 0, 100, 100)}});
    add("floor", {{"kind", "cutout"}, {"name", "Люк"}, {"polygon", rectJson(200, 0, 100, 100)}});
    add("floor", {{"kind", "empty"}, {"name", "Д"}, {"polygon", rectJson(400, 0, 100, 100)}});

    // Every script of the fixture runs with one id seed: give the insets ids of their own.
    const std::string first = "i1";
    const std::string third = "i3";
    // Written straight into the project, past the history. The snapshot for the undo check is
    // therefore taken after these three lines; an earlier one would hold the old ids and never
    // match.
    finish("floor").insets[0].id = first;
    finish("floor").insets[1].id = "i2";
    finish("floor").insets[2].id = third;

    // A shared name edits the later inset; the article brings its name unless the call gives one.
    model::Project before = project;
    ok("inset.edit", {{"surface", "floor"}, {"inset", "Д"}, {"sku", "D"}});
    EXPECT_EQ(history.undoLabel(), "Роза");
    expectUndoRedo(before);
    EXPECT_EQ(inset("floor", 2).id, third);
    EXPECT_EQ(inset("floor", 2).name, "Роза");
    EXPECT_EQ(inset("floor", 2).sku, "D");
    // An edit leaves the kind alone. Unlike "inset.add", which drops the article of an empty
    // inset, it stores the article here.
    EXPECT_EQ(inset("floor", 2).kind, model::InsetKind::Empty);
    EXPECT_EQ(inset("floor", 0).name, "Д");

    const json clockwise = json::array({{0, 0}, {0, 50}, {50, 50}, {50, 0}});
    // Article and name come together: without the name, "B" would rename the inset to its own
    // name, as "D" did above.
    ok("inset.edit", {{"surface", "пол"}, {"inset", first}, {"sku", "B"}, {"name", "Д"}, {"polygon", clockwise}});
    EXPECT_EQ(inset("floor", 0).name, "Д");
    EXPECT_EQ(inset("floor", 0).sku, "B");
    // The 50 × 50 outline was passed clockwise, with a signed area of −2500, so an edit turns
    // outlines just as an add does.
    EXPECT_EQ(geom::signedArea(inset("floor", 0).polygon), 2500.0);
    EXPECT_EQ(history.undoLabel(), "Д");

    expectRefused("inset.edit", {{"surface", "floor"}, {"inset", "Нет"}, {"name", "x"}}, "inset", "врезка «Нет» не найдена");
    expectRefused("inset.edit", {{"surface", "floor"}, {"inset", "Люк"}, {"sku", "G"}}, "sku",
                  "плитка «G» не найдена в каталоге");
    expectRefused("inset.edit", {{"surface", "wall:0"}, {"inset", "Д"}}, "inset", "врезка «Д» не найдена");

    // Removing by a shared name takes every inset of that name; the finish stays, even when bare.
    ok("inset.edit", {{"surface", "floor"}, {"inset", third}, {"name", "Д"}});
    // Taken again after the rename, so that undoing the removal must bring back both insets called
    // «Д» in one step.
    before = project;
    ok("inset.remove", {{"surface", "floor"}, {"inset", "Д"}});
    EXPECT_EQ(history.undoLabel(), "Удалить декор — Пол");
    expectUndoRedo(before);
    ASSERT_EQ(finish("floor").insets.size(), 1u);
    EXPECT_EQ(inset("floor", 0).name, "Люк");
    ok("inset.remove", {{"surface", "floor"}, {"inset", inset("floor", 0).id}});
    EXPECT_TRUE(finish("floor").insets.empty());

    // The floor still has a finish, with an empty inset list, and the refusal quotes the name.
    // `wall:0` was given no finish in this test, and the next refusal leaves the name out.
    expectRefused("inset.remove", {{"surface", "floor"}, {"inset", "Люк"}}, "inset", "врезка «Люк» не найдена");
    expectRefused("inset.remove", {{"surface", "wall:0"}, {"inset", "Люк"}}, "inset", "врезка не найдена");
}

TEST_F(InsetTools, ADecorTakesTheExactPlaceOfAWholeTile)
{
    layFloor("T");
    const geom::Vec2 centre = pieceCentre(true);
    // The same parameters are used twice: refused while there is no catalogue, accepted once it is
    // in use. The point and face are thus known to be good, and the first refusal can only concern
    // the article.
    const json at{{"surface", "floor"}, {"point", {centre.x, centre.y}}, {"sku", "D"}};
    expectRefused("inset.decorAt", at, "sku", "плитка «D» не найдена в каталоге");
    useCatalog();
    expectRefused("inset.decorAt", {{"surface", "wall:0"}, {"point", {100, 100}}, {"sku", "D"}}, "surface",
                  "на грани «Стена 1 (3000 мм)» нет плитки — декор ставится на плитку раскладки");

    const model::Project before = project;
    const std::string id = ok("inset.decorAt", at).value("insetId", std::string());
    EXPECT_EQ(history.undoLabel(), "Декор «Роза» — Пол");
    expectUndoRedo(before);
    ASSERT_EQ(finish("floor").insets.size(), 1u);
    const model::Inset& decor = inset("floor", 0);
    EXPECT_EQ(decor.id, id);
    EXPECT_EQ(decor.name, "Роза");
    EXPECT_EQ(decor.sku, "D");
    const geom::Box box = geom::bounds(decor.polygon);
    // The decor takes the outline of the piece under the point; the small tolerance allows for
    // computed coordinates.
    EXPECT_NEAR(box.maxX - box.minX, 600.0, 1e-6);
    EXPECT_NEAR(box.maxY - box.minY, 300.0, 1e-6);
    EXPECT_TRUE(geom::contains(decor.polygon, centre));

    // Again on the decor: the article changes, whatever its format, and the decor keeps its id.
    EXPECT_EQ(ok("inset.decorAt", {{"surface", "floor"}, {"point", {centre.x, centre.y}}, {"sku", "B"}}),
              json({{"insetId", id}}));
    // Replacing the article of a decor is labelled without the face, unlike placing a new one.
    EXPECT_EQ(history.undoLabel(), "Декор «Бордюр»");
    ASSERT_EQ(finish("floor").insets.size(), 1u);
    // "B" is 200 × 100 and is refused on a 600 × 300 tile of the layout, but the format is not
    // compared when an existing decor is given another article.
    EXPECT_EQ(inset("floor", 0).sku, "B");
    EXPECT_EQ(inset("floor", 0).name, "Бордюр");
    EXPECT_EQ(inset("floor", 0).polygon, decor.polygon);
}

TEST_F(InsetTools, ADecorRefusesCutPiecesJointsAndOtherFormats)
{
    useCatalog();
    layFloor("T");
    const geom::Vec2 cut = pieceCentre(false);
    // "D" fits a whole tile of this floor, so the cut alone causes the refusal, and "point" is
    // blamed rather than "sku".
    expectRefused("inset.decorAt", {{"surface", "floor"}, {"point", {cut.x, cut.y}}, {"sku", "D"}}, "point",
                  "плитка подрезана — декор ставится на целую плитку");
    expectRefused("inset.decorAt", {{"surface", "floor"}, {"point", {-500, -500}}, {"sku", "D"}}, "point",
                  "в этой точке нет плитки раскладки");
    const geom::Vec2 whole = pieceCentre(true);
    expectRefused("inset.decorAt", {{"surface", "floor"}, {"point", {whole.x, whole.y}}, {"sku", "B"}}, "sku",
                  "декор 200×100 не совпадает с плиткой 600×300 — выберите декор того же формата или «Панно»");

    // Turned by 45°, the piece's box outgrows the tile, so even the tile's own format is refused.
    layFloor("T", 45);
    // The expected size is read from the layout itself. A 600 × 300 tile turned by 45° has a box
    // of (600 + 300) × cos 45° ≈ 636.4 in both directions, which matches no order of 600 and 300.
    const model::ResolvedSurface laid = laidFloor();
    const geom::Vec2 turned = pieceCentre(true);
    geom::Box box{};
    for (const layout::LaidTile& piece : laid.layout.main.pieces)
        if (piece.whole && geom::contains(piece.outline, turned)) box = geom::bounds(piece.outline);
    const std::string message = "декор 600×300 не совпадает с плиткой " + api::detail::formatWhole(box.maxX - box.minX) +
                                "×" + api::detail::formatWhole(box.maxY - box.minY) +
                                " — выберите декор того же формата или «Панно»";
    // Guards the message built above: had the loop found no piece, the box would not be this wide.
    EXPECT_GT(box.maxX - box.minX, 600.0);
    expectRefused("inset.decorAt", {{"surface", "floor"}, {"point", {turned.x, turned.y}}, {"sku", "T"}}, "sku",
                  message);
}

TEST_F(InsetTools, ADecorMayLieTurnedAcrossAnUprightTile)
{
    useCatalog();
    layFloor("V");  // 300 wide, 600 high
    // With an automatic start the test also covers pinning: "inset.decorAt" must fix the resolved
    // origin just as "inset.add" does, or the decor could part from its tile.
    room().finishes["floor"].autoStart = true;
    const geom::Vec2 origin = laidFloor().params.origin;
    const geom::Vec2 whole = pieceCentre(true);
    ok("inset.decorAt", {{"surface", "floor"}, {"point", {whole.x, whole.y}}, {"sku", "D"}});
    // The outline is the tile's, 300 × 600, although "D" also matches the 600 × 300 tile lying the
    // other way: formats are compared with the sides in either order.
    const geom::Box box = geom::bounds(inset("floor", 0).polygon);
    EXPECT_NEAR(box.maxX - box.minX, 300.0, 1e-6);
    EXPECT_NEAR(box.maxY - box.minY, 600.0, 1e-6);
    EXPECT_FALSE(finish("floor").autoStart);
    EXPECT_EQ(finish("floor").params.origin, origin);
}

}  // namespace
}  // namespace qor::cmd::testing
