/*
 * Checks the helpers that find parts of the model named by the JSON arguments of a call, warn
 * about new conflicts and build parameter descriptions. A lookup test wraps its JSON in CallArgs,
 * passes it with a small hand-built model and an Error, and expects either the matching element or
 * a null or false result with exact Russian text. For lookups that take Args, error.where is the
 * call path plus the key, which ties a message to its argument. The tile and conflict tests also
 * read the warnings gathered in Built.
 */
#include "cmd/api/tool_helpers.h"

#include <gtest/gtest.h>

#include "model/annotation.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::cmd::api::detail {
namespace {

using nlohmann::json;

/// Arguments of a call at "calls[0].params".
struct CallArgs {
    json params;
    // The returned Args points at this object's params, so the CallArgs must outlive it. A
    // temporary as in CallArgs{...}.args() works inside one call, because it lives until the end
    // of the full expression.
    Args args() const { return Args{&params, "calls[0].params"}; }
};

model::Room room(std::string id, std::string name)
{
    model::Room r;
    r.id = std::move(id);
    r.name = std::move(name);
    // Four corners give the room four walls. The wall index test relies on that: 3 is its last
    // valid index and 4 the first one refused.
    r.contour = {{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}};
    return r;
}

// One lookup case. When found is set, message is not compared, so such rows leave it empty.
struct Resolved {
    json params;
    const char* found;    ///< id of the expected room, or null
    const char* message;  ///< the expected message when none is found
};

// Runs one case with a fresh Error, so text from an earlier case cannot satisfy this one. The null
// check is an ASSERT because the next line dereferences the room. A refusal must point at the room
// key even when the call left it out.
void expectRoom(const model::Project& project, const Resolved& c)
{
    const CallArgs call{c.params};
    Error error;
    const model::Room* found = resolveRoom(call.args(), project, error);
    if (c.found) {
        ASSERT_NE(found, nullptr) << c.params.dump() << " " << error.message;
        EXPECT_EQ(found->id, c.found);
        return;
    }
    EXPECT_EQ(found, nullptr) << c.params.dump();
    EXPECT_EQ(error.where, "calls[0].params.room");
    EXPECT_EQ(error.message, c.message) << c.params.dump();
}

// With a single room, leaving out the key or sending null picks that room, yet a wrong key is
// still refused and does not fall back to it.
TEST(ResolveRoom, OneNoneAndSeveralRooms)
{
    model::Project one;
    one.rooms = {room("r1", "Ванная")};
    for (const Resolved& c : {Resolved{json::object(), "r1", ""},
                              Resolved{{{"room", nullptr}}, "r1", ""},
                              Resolved{{{"room", "Ванная"}}, "r1", ""},
                              Resolved{{{"room", "r2"}}, nullptr, "помещение «r2» не найдено; есть: «Ванная»"}})
        expectRoom(one, c);

    model::Project none;
    // Without a key the empty project has a message of its own; with a key the usual not-found
    // text ends in a word for "none" where the list would stand.
    expectRoom(none, {json::object(), nullptr, "в проекте нет помещений"});
    expectRoom(none, {{{"room", "r1"}}, nullptr, "помещение «r1» не найдено; есть: ни одного"});

    // Two rooms of one name: the name is ambiguous, each id still works; a nameless room shows its id.
    model::Project two;
    two.rooms = {room("a", "Кухня"), room("b", "Кухня"), room("c", "")};
    expectRoom(two, {{{"room", "Кухня"}}, nullptr, "помещений с названием «Кухня» несколько — укажите id"});
    expectRoom(two, {{{"room", "b"}}, "b", ""});
    // Three rooms and no key leave nothing to choose by, so the reply lists them. Duplicates are
    // kept, so the shared name appears twice.
    expectRoom(two, {json::object(), nullptr,
                     "укажите помещение (в проекте их несколько): «Кухня», «Кухня», «c»"});
}

// The list of names is capped at twelve. Thirteen rooms give R1 to R12 and a tail counting 13 - 12
// = 1, while exactly twelve give the list with no tail.
TEST(ResolveRoom, ListsTwelveNamesAndCountsTheRest)
{
    model::Project project;
    std::string names;
    for (int i = 1; i <= 13; ++i) {
        project.rooms.push_back(room("id" + std::to_string(i), "R" + std::to_string(i)));
        // The separator goes before each name but the first, and the thirteenth name is left out
        // because the message only counts it.
        if (i <= 12) names += (i > 1 ? ", «R" : "«R") + std::to_string(i) + "»";
    }
    // The joined string is a temporary. Its c_str() pointer stays valid for the call because the
    // temporary is destroyed only at the end of the full expression.
    expectRoom(project, {{{"room", "X"}}, nullptr,
                         ("помещение «X» не найдено; есть: " + names + " и ещё 1").c_str()});
    project.rooms.pop_back();
    expectRoom(project, {json::object(), nullptr,
                         ("укажите помещение (в проекте их несколько): " + names).c_str()});
}

// An asset works as a key only while a single object has it: "bath" gives o1, but "sink" fits both
// o2 and o3 and is refused.
TEST(ResolveObject, ByIdOrByTheOneObjectOfAnAsset)
{
    model::Room r = room("r1", "Ванная");
    for (const auto& [id, asset] : {std::pair{"o1", "bath"}, {"o2", "sink"}, {"o3", "sink"}}) {
        r.objects.emplace_back();
        r.objects.back().id = id;
        r.objects.back().asset = asset;
    }
    struct Case {
        const char* key;
        const char* found;
        const char* message;
    };
    const Case cases[] = {
        {"o3", "o3", ""},
        {"bath", "o1", ""},
        {"sink", nullptr, "изделий «sink» в помещении несколько — укажите id"},
        {"wc", nullptr, "изделие «wc» не найдено в «Ванная»; есть: «o1 (bath)», «o2 (sink)», «o3 (sink)»"},
    };
    for (const Case& c : cases) {
        const CallArgs call{{{"object", c.key}}};
        Error error;
        const model::Object* found = resolveObject(call.args(), r, error);
        // Null on either side becomes an empty string, so an expected refusal can be compared
        // without dereferencing a missing object.
        EXPECT_EQ(found ? found->id : "", c.found ? c.found : "") << c.key;
        // Compared in both outcomes, because a match must leave the fresh Error empty.
        EXPECT_EQ(error.message, c.message) << c.key;
        if (!c.found) {
            EXPECT_EQ(error.where, "calls[0].params.object");
        }
    }
    r.objects.clear();
    Error error;
    EXPECT_EQ(resolveObject(CallArgs{{{"object", "x"}}}.args(), r, error), nullptr);
    EXPECT_EQ(error.message, "изделие «x» не найдено в «Ванная»; есть: ни одного");
}

// The last argument names the key to read, so the same helper serves "wall" and "from", and the
// error path follows that key.
TEST(ResolvePlanWall, ByIdOrByTheOneWallOfAName)
{
    model::Project project;
    // Shared by the calls below; each refusal replaces the text of the one before.
    Error error;
    EXPECT_EQ(resolvePlanWall(CallArgs{{{"wall", "w"}}}.args(), project, error, "wall"), nullptr);
    EXPECT_EQ(error.where, "calls[0].params.wall");
    EXPECT_EQ(error.message, "стена плана «w» не найдена; есть: ни одной (план пуст)");

    for (const auto& [id, name] : {std::pair{"w1", "Север"}, {"w2", "Юг"}, {"w3", "Юг"}, {"w4", ""}}) {
        project.floorPlan.walls.emplace_back();
        project.floorPlan.walls.back().id = id;
        project.floorPlan.walls.back().name = name;
    }
    EXPECT_EQ(resolvePlanWall(CallArgs{{{"from", "w3"}}}.args(), project, error, "from")->id, "w3");
    EXPECT_EQ(resolvePlanWall(CallArgs{{{"from", "Север"}}}.args(), project, error, "from")->id, "w1");
    EXPECT_EQ(resolvePlanWall(CallArgs{{{"from", "Юг"}}}.args(), project, error, "from"), nullptr);
    EXPECT_EQ(error.where, "calls[0].params.from");
    EXPECT_EQ(error.message, "стен плана «Юг» несколько — укажите id");
    EXPECT_EQ(resolvePlanWall(CallArgs{{{"from", "Запад"}}}.args(), project, error, "from"), nullptr);
    // Walls are listed by name, repeats included, and the nameless w4 is shown by its id.
    EXPECT_EQ(error.message, "стена плана «Запад» не найдена; есть: «Север», «Юг», «Юг», «w4»");
}

TEST(ResolveAnnotation, ByIdOnly)
{
    model::Project project;
    project.annotations.emplace_back();
    project.annotations.back().id = "a1";
    Error error;
    // Compares addresses: the result must be the project's own element and not a copy.
    EXPECT_EQ(resolveAnnotation(CallArgs{{{"annotation", "a1"}}}.args(), project, error),
              &project.annotations.front());
    EXPECT_EQ(resolveAnnotation(CallArgs{{{"annotation", "a2"}}}.args(), project, error), nullptr);
    EXPECT_EQ(error.where, "calls[0].params.annotation");
    EXPECT_EQ(error.message, "аннотация «a2» не найдена");
}

TEST(ResolveWallIndex, WithinTheRoomsWalls)
{
    const model::Room r = room("r1", "Ванная");
    int index = -1;
    Error error;
    EXPECT_TRUE(resolveWallIndex(CallArgs{{{"wall", 3}}}.args(), r, "wall", index, error));
    EXPECT_EQ(index, 3);
    // One past the last wall and one below the first. The message repeats the bad number and gives
    // the count of walls.
    for (int bad : {4, -1}) {
        EXPECT_FALSE(resolveWallIndex(CallArgs{{{"wall", bad}}}.args(), r, "wall", index, error));
        EXPECT_EQ(error.where, "calls[0].params.wall");
        EXPECT_EQ(error.message, "у помещения «Ванная» нет стены с номером " + std::to_string(bad) +
                                     " (с нуля); стен 4");
    }
}

// A null result has two meanings. With a catalogue it is a refusal and error is filled. Without
// one the SKU stays unchecked, error stays empty and a warning goes to built, so the pointer alone
// does not tell a caller which case it met.
TEST(ResolveTileSku, UncheckedWithoutCatalogueRefusedWhenNotATile)
{
    model::Catalog catalog;
    // t1 keeps the default kind, which counts as a tile; only g1 is given another.
    catalog.skus["t1"].id = "t1";
    catalog.skus["g1"].id = "g1";
    catalog.skus["g1"].kind = "adhesive";
    Built built;
    Error error;
    // The key exists, so operator[] adds nothing and yields the catalogue's own entry, whose
    // address must be returned.
    EXPECT_EQ(resolveTileSku("t1", &catalog, "p.sku", built, error), &catalog.skus["t1"]);
    EXPECT_EQ(resolveTileSku("g1", &catalog, "p.sku", built, error), nullptr);
    EXPECT_EQ(error.where, "p.sku");
    EXPECT_EQ(error.message, "артикул «g1» — не плитка (adhesive)");
    EXPECT_EQ(resolveTileSku("x", &catalog, "p.sku", built, error), nullptr);
    EXPECT_EQ(error.message, "артикул «x» не найден в каталоге");
    EXPECT_TRUE(built.warnings.empty());

    // The earlier Error still holds refusal text, so a new one is needed to show that this call
    // writes none.
    Error none;
    EXPECT_EQ(resolveTileSku("t1", nullptr, "p.sku", built, none), nullptr);
    EXPECT_EQ(none.message, "");
    EXPECT_EQ(built.warnings, (std::vector<std::string>{"каталог не передан — артикул «t1» не проверен"}));
}

// Problems are compared by count and not just by distinct text. From {ghost} to {ghost, other,
// ghost}, one ghost is matched by the old one, which leaves other and then the second ghost.
TEST(WarnNewConflicts, OnlyProblemsTheEditAdded)
{
    // Objects of products missing from the catalogue each give one problem text per object.
    const auto withObjects = [](std::vector<const char*> assets) {
        model::Room r = room("r1", "Ванная");
        for (const char* asset : assets) {
            r.objects.emplace_back();
            r.objects.back().asset = asset;
        }
        return r;
    };
    // Left empty, so each object placed in a test room is a product it does not know.
    const model::Catalog catalog;
    Context context;
    context.catalog = &catalog;
    const std::string ghost = "Изделие ghost не найдено в каталоге (пакет удалён?)";
    const std::string other = "Изделие other не найдено в каталоге (пакет удалён?)";

    Built same;
    warnNewConflicts(withObjects({"ghost"}), withObjects({"ghost"}), context, same);
    EXPECT_TRUE(same.warnings.empty());

    Built added;
    warnNewConflicts(withObjects({"ghost"}), withObjects({"ghost", "other", "ghost"}), context, added);
    EXPECT_EQ(added.warnings, (std::vector<std::string>{other, ghost}));

    Built unchecked;
    // A Context without a catalogue gives no warning, although the edit did add a ghost.
    warnNewConflicts(withObjects({}), withObjects({"ghost"}), Context{}, unchecked);
    EXPECT_TRUE(unchecked.warnings.empty());
}

// Both push helpers take a prepared Param, set their extra fields and append it. Passing nullopt
// leaves the maximum unset, which is not the same as a limit of zero.
TEST(ParamBuilders, SetTheirFieldsAndAppend)
{
    std::vector<Param> params;
    pushRanged(params, Param("w", ParamType::Length, "Ширина", true), 10.0, std::nullopt, true);
    pushWithDefault(params, Param("n", ParamType::Integer, "Число", false), 3);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].minimum, 10.0);
    EXPECT_FALSE(params[0].maximum);
    EXPECT_TRUE(params[0].exclusiveMinimum);
    EXPECT_EQ(params[1].defaultValue, 3);
    const Param kind = enumParam("kind", {"a", "b"}, "Вид", true);
    EXPECT_EQ(kind.type, ParamType::Enum);
    EXPECT_EQ(kind.values, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(kind.required);
    const Param r = roomParam();
    EXPECT_EQ(r.name, "room");
    EXPECT_FALSE(r.required);
    EXPECT_EQ(r.description, "Помещение: id или название. Можно не указывать, если в проекте одно помещение.");
}

}  // namespace
}  // namespace qor::cmd::api::detail
