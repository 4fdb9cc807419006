/*
 * Checks how a brush payload gets onto a face: a payload is set on the workspace, a click hands it
 * a BrushTarget, and the outcome is read from the model, the selection and the signal log.
 * Payloads are a plain tile id, "material:" with an optional colour after "#", or "pattern:" with
 * a scheme id. A one-click brush goes off after it has painted, a kept one stays. Messages carry
 * level 0 for success, 1 for a refusal or hint and 2 for a failed call. Tests empty the log after
 * their setup, because they compare it whole.
 */
#include <string>
#include <vector>

#include "cmd/history.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

/// The last message line of the log, the signals after it left out.
std::string lastMessage(const std::vector<std::string>& lines)
{
    // Walks from the newest line back, so an earlier message of the same action is passed over.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->starts_with("message:")) return *it;
    return {};
}

/// A user-drawn scheme of one 200 × 100 tile, installed once.
const layout::Pattern& ownScheme()
{
    // A function-local static runs the lambda on the first call only, so the scheme is installed
    // once for the process and later tests reuse the same id.
    static const layout::Pattern pattern = [] {
        const std::vector<layout::DrawnTile> tiles{{0, geom::rect(0, 0, 200, 100)}};
        geom::Vec2 a;
        geom::Vec2 b;
        layout::editorPiecesBounds(tiles, 2.0, 0.0, 0.0, a, b);
        layout::Pattern built = layout::buildCustomPattern("Ёлочка своя", 2.0, a, b, tiles, {}, {});
        std::string error;
        EXPECT_TRUE(layout::installPattern(built, &error)) << error;
        return built;
    }();
    return pattern;
}

/// Room A's wall 0 carries tile "T"; tiles "T" and "U", a material "paint" and a product "cab".
class BrushTest : public WorkspaceTest {
protected:
    BrushTest()
    {
        for (const char* id : {"T", "U"}) {
            model::Sku sku;
            sku.id = id;
            sku.name = std::string("Плитка ") + id;
            sku.size = {300, 200};
            session.catalog.skus[id] = sku;
        }
        session.catalog.materials["paint"].id = "paint";
        session.catalog.materials["paint"].name = "Краска";
        session.catalog.assets["cab"] = cabinetAsset();
        model::Room& a = session.project.rooms.at(0);
        // Finishes and objects are written straight into the model, without a command, so they add
        // nothing to the undo history.
        a.finishes["wall:0"].skuSlots = {"T"};
        model::Object object;
        object.id = "o1";
        object.asset = "cab";
        object.pos = {500, 500, 0};
        a.objects.push_back(object);
        // Makes room A current; the signals this emits are taken off the log so that each test
        // starts from an empty one.
        ws.setRoom(roomIdOf(0));
        log.take();
    }
    // The last field is the label that messages repeat, for example "floor · 1 м²". The field
    // before it, the zone's faces, stays empty for a single face.
    BrushTarget face(const std::string& key) const { return {roomIdOf(0), key, {}, {}, key + " · 1 м²"}; }
    const model::Room& roomA() const { return session.project.rooms.at(0); }
};

TEST_F(BrushTest, SetBrushEndsPlacingSwitchesToSelectOnceAndIgnoresTheSamePayload)
{
    ws.setTool(Tool::Wall);
    ws.startPlacing("cab");
    log.take();
    ws.setBrush("T");
    // The tool line appears although startPlacing has already put the tool back to Select: going
    // from no brush to a brush emits toolChanged regardless. Replacing "T" by "U" below emits only
    // the brush line.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"placing", "tool", "brush"}));
    EXPECT_EQ(ws.tool, 0);
    EXPECT_FALSE(ws.keepBrush);
    ws.setBrush("T");
    // An empty payload is ignored and does not clear the brush; clearBrush does that.
    ws.setBrush("");
    EXPECT_TRUE(log.take().empty());
    // A second brush over the first switches nothing else.
    ws.setBrush("U");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"brush"}));
    ws.setBrushKeep(true);
    EXPECT_TRUE(ws.keepBrush);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"brush"}));
    ws.clearBrush();
    // With no brush in hand there is nothing to keep, so the flag stays false.
    ws.setBrushKeep(true);
    EXPECT_FALSE(ws.keepBrush);
}

TEST_F(BrushTest, OneClickTileBrushGoesOffAfterSuccessAndStaysAfterARefusal)
{
    ws.setBrush("U");
    log.take();
    // No face under the cursor: a warning, the brush stays.
    EXPECT_TRUE(ws.pickMaterial({}, false, false, false));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"message:1:Наведите на поверхность и щёлкните · Esc — выход"}));
    EXPECT_TRUE(ws.pickMaterial(face("floor"), false, false, false));
    EXPECT_EQ(roomA().finishes.at("floor").skuSlots.front(), "U");
    EXPECT_TRUE(ws.brush.empty());
    const std::vector<std::string> lines = log.take();
    // The log was emptied before the click, so this single brush line is the brush going off after
    // it painted.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "brush"), 1);
    EXPECT_EQ(lastMessage(lines), "message:0:Плитка «Плитка U» → floor · 1 м²");
    // The fields are kind, room, face, id and index. Kind 2 is a face; -1 means no index.
    EXPECT_EQ(ws.selection, (desktop::Selection{2, roomIdOf(0), "floor", {}, -1}));
    // The same tile again is the builder's refusal at level 1; the one-click brush stays on.
    ws.setBrush("U");
    log.take();
    // A refusal by the builder returns false, whereas the click beside any face above returned
    // true.
    EXPECT_FALSE(ws.pickMaterial(face("floor"), false, false, false));
    EXPECT_EQ(ws.brush, "U");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"message:1:На этой грани уже лежит эта плитка"}));
}

TEST_F(BrushTest, ShiftOnAWallLaysEveryWallAndSaysSo)
{
    ws.setBrush("U");
    ws.setBrushKeep(true);
    log.take();
    // The second argument is the Shift state. A click on wall:1 then covers walls 0 to 3, the four
    // sides of the rectangular room.
    EXPECT_TRUE(ws.pickMaterial(face("wall:1"), true, false, false));
    for (int wall = 0; wall < 4; ++wall)
        EXPECT_EQ(roomA().finishes.at("wall:" + std::to_string(wall)).skuSlots.front(), "U") << wall;
    EXPECT_EQ(lastMessage(log.take()), "message:0:Плитка «Плитка U» → wall:1 · 1 м² и все стены помещения");
    EXPECT_EQ(ws.brush, "U");
    EXPECT_EQ(session.history->undoLabel(), "Кисть «Плитка U» → wall:1 · 1 м² и все стены помещения");
}

TEST_F(BrushTest, FailingCallIsAnErrorAndKeepsTheOneClickBrush)
{
    // The unknown id is accepted here without a check; the failure only comes when the brush is
    // applied.
    ws.setBrush("material:nosuch");
    log.take();
    EXPECT_FALSE(ws.pickMaterial(face("wall:2"), false, false, false));
    EXPECT_EQ(ws.brush, "material:nosuch");
    const std::vector<std::string> lines = log.take();
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("message:2:")) << lines[0];
}

TEST_F(BrushTest, DroppedMaterialNamesItselfAndSelectsWhatItPainted)
{
    // applyBrush takes the payload as an argument, so no brush has to be set. The part after "#"
    // is split off: the finish stores the material as "paint" and the message shows the colour
    // after its name.
    EXPECT_TRUE(ws.applyBrush(face("wall:2"), "material:paint#AA0000", false));
    EXPECT_EQ(roomA().finishes.at("wall:2").material, "paint");
    EXPECT_EQ(lastMessage(log.take()), "message:0:Окраска «Краска #AA0000» → wall:2 · 1 м²");
    EXPECT_EQ(ws.selection, (desktop::Selection{2, roomIdOf(0), "wall:2", {}, -1}));
    // The key "object:o1" names a product instead of a face, so the selection becomes kind 5 with
    // the id "o1" and an empty face.
    EXPECT_TRUE(ws.applyBrush({roomIdOf(0), "object:o1", {}, {}, "Шкаф"}, "material:paint", false));
    EXPECT_EQ(ws.selection, (desktop::Selection{5, roomIdOf(0), {}, "o1", -1}));
    // A tile or a scheme is refused on a product.
    log.take();
    EXPECT_FALSE(ws.applyBrush({roomIdOf(0), "object:o1", {}, {}, "Шкаф"}, "T", false));
    EXPECT_FALSE(ws.applyBrush({roomIdOf(0), "object:o1", {}, {}, "Шкаф"}, "pattern:straight", false));
    EXPECT_EQ(log.take(), (std::vector<std::string>{
                              "message:1:Плитка кладётся на грани; изделие красится кистью материала (раздел "
                              "«Материал» в свойствах)",
                              "message:1:Схема кладётся на стены, пол и области"}));
}

TEST_F(BrushTest, EyedropperTakesTileOwnSchemeOrNothing)
{
    session.project.rooms.at(0).finishes["wall:3"].skuSlots = {"T"};
    // wall:3 carries both tile "T" and an own scheme, and the eyedropper is expected to prefer the
    // scheme. Calling ownScheme also makes sure that the scheme is installed before it is looked
    // up.
    session.project.rooms.at(0).finishes["wall:3"].params.patternId = ownScheme().id;
    ws.setBrush("U");
    log.take();
    // A tiled face gives its tile; the one-click state is kept.
    EXPECT_TRUE(ws.pickMaterial(face("wall:0"), false, false, true));
    EXPECT_EQ(ws.brush, "T");
    EXPECT_FALSE(ws.keepBrush);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"brush", "message:0:Взято: «Плитка T»"}));
    // A face without finish leaves the brush as it was.
    EXPECT_TRUE(ws.pickMaterial(face("ceiling"), false, false, true));
    EXPECT_EQ(ws.brush, "T");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"message:1:Здесь нет плитки или материала — пипетке взять нечего"}));
    // An own scheme is taken as a kept scheme brush.
    EXPECT_TRUE(ws.pickMaterial(face("wall:3"), false, false, true));
    EXPECT_EQ(ws.brush, "pattern:" + ownScheme().id);
    EXPECT_TRUE(ws.keepBrush);
    // The first brush line is the new payload, the second the keep flag being turned on. The pick
    // of tile "T" above logged one line, as it left the flag alone.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"brush", "brush", "message:0:Взято: «схема «Ёлочка своя»»"}));
}

TEST_F(BrushTest, StartBrushKeepsTheSchemeAndTellsHowToUseIt)
{
    ws.startBrush("");
    EXPECT_TRUE(log.take().empty());
    ws.startBrush(ownScheme().id);
    EXPECT_TRUE(ws.keepBrush);
    // The tool line comes from starting a brush with none set, the two brush lines from the
    // payload and the keep flag.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"tool", "brush", "brush",
                                                    "message:0:Кисть: схема «Ёлочка своя» · щёлкните по стене, полу "
                                                    "или области · Esc — выход"}));
    EXPECT_TRUE(ws.pickMaterial(face("wall:0"), false, false, false));
    EXPECT_EQ(roomA().finishes.at("wall:0").params.patternId, ownScheme().id);
    EXPECT_EQ(lastMessage(log.take()), "message:0:Схема «Ёлочка своя» → wall:0 · 1 м²");
    // The scheme brush was started as a kept one, so a successful click does not switch it off.
    EXPECT_FALSE(ws.brush.empty());
}

TEST_F(BrushTest, BrushTextOfEachPayload)
{
    struct Case {
        std::string payload;
        std::string text;
    };
    // An id the catalogue lacks falls back to its own text: "X-1" stays as it is, "material:glass"
    // loses its prefix, and an unknown scheme keeps its id inside the scheme wording.
    for (const Case& c : std::vector<Case>{{"T", "Плитка T"},
                                           {"X-1", "X-1"},
                                           {"material:paint", "Краска"},
                                           {"material:paint#FFEEDD", "Краска #FFEEDD"},
                                           {"material:glass", "glass"},
                                           {"pattern:nosuch", "схема «nosuch»"}}) {
        ws.setBrush(c.payload);
        EXPECT_EQ(ws.brushText().toStdString(), c.text) << c.payload;
    }
    ws.clearBrush();
    EXPECT_TRUE(ws.brushText().isEmpty());
}

TEST_F(BrushTest, HoverIgnoresTheZoneFaces)
{
    BrushTarget zone{roomIdOf(0), "shower:z", {}, {"floor"}, "Душ"};
    ws.setBrushHover(zone);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"brushHover"}));
    zone.zone = {"floor", "wall:0"};
    ws.setBrushHover(zone);
    EXPECT_TRUE(log.take().empty());
    // The second hover matches the first in what is compared, so it is dropped whole and the older
    // list of faces remains.
    EXPECT_EQ(ws.brushHover.zone, std::vector<std::string>{"floor"});
}

}  // namespace
}  // namespace qor::ui::testing
