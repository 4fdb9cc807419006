/*
 * Checks the two steps that turn the text of a "surface" argument into a face of a room: finding
 * its key and face, and demanding that a finish is stored there. A Lookup holds the arguments and
 * all outputs of one call, so each text gets a new one and the test reads the outcome from its
 * fields.
 */
#include "cmd/tools/editor_tools.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/room.h"
#include "surface/surface.h"

namespace qor::cmd::api::detail {
namespace {

using nlohmann::json;

/// One lookup of the argument "surface" at "p.surface".
struct Lookup {
    explicit Lookup(const char* text) : params{{"surface", text}} {}

    bool resolve(const model::Room& room)
    {
        return resolveFace(Args{&params, "p"}, room, "surface", key, face, error);
    }
    // Needs no earlier resolve(): the call looks the face up itself, and the refusal test reads
    // face.name after it.
    bool finished(const model::Room& room)
    {
        return requireFaceFinish(Args{&params, "p"}, room, key, face, finish, error);
    }

    json params;
    std::string key;
    model::Surface face;
    model::SurfaceFinish finish;
    Error error;
};

model::Room square()
{
    model::Room room;
    room.id = "r";
    room.name = "Ванная";
    room.contour = {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}};
    return room;
}

TEST(ResolveFace, FloorWallReferencesAndFullKeys)
{
    const model::Room room = square();
    const std::pair<const char*, const char*> found[] = {
        {"floor", "floor"}, {"пол", "floor"}, {"Пол", "floor"}, {"wall:3", "wall:3"},
        {"стена 1", "wall:0"}, {"ceiling", "ceiling"},
    };
    for (const auto& [text, key] : found) {
        Lookup lookup(text);
        ASSERT_TRUE(lookup.resolve(room)) << text;
        EXPECT_EQ(lookup.key, key);
        EXPECT_EQ(lookup.face.key, key);
    }
    // Wall names count from 1 and keys from 0, so four walls end at "wall:3" and "стена 0" names
    // none.
    for (const char* text : {"ПОЛ", "wall:4", "стена 0", "solid:x:top"}) {
        Lookup lookup(text);
        EXPECT_FALSE(lookup.resolve(room)) << text;
        EXPECT_EQ(lookup.error.where, "p.surface");
        EXPECT_EQ(lookup.error.message, std::string("у помещения «Ванная» нет грани «") + text + "»");
    }
}

TEST(ResolveFace, AFinishIsRequiredAndCopied)
{
    model::Room room = square();
    Lookup bare("wall:0");
    EXPECT_FALSE(bare.finished(room));
    EXPECT_EQ(bare.error.where, "p.surface");
    EXPECT_EQ(bare.error.message, "на грани «" + bare.face.name + "» нет плитки — сначала положите плитку");

    // Indexing creates the finish; "стена 1" below must lead to this same "wall:0".
    room.finishes["wall:0"].skuSlots = {"T"};
    Lookup tiled("стена 1");
    ASSERT_TRUE(tiled.finished(room));
    EXPECT_EQ(tiled.finish.skuSlots, std::vector<std::string>{"T"});
}

}  // namespace
}  // namespace qor::cmd::api::detail
