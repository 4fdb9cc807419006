/*
 * Pins down the rules of the package format that need no store on disk: text folding, package ids,
 * versions, keys made from a seed, and the walk over the files a catalogue names. The first tests
 * are mostly pairs of input and expected result, so a new edge case is one more row. The walk also
 * changes the catalogue it visits, and its test checks both the order of the visits and the
 * changed paths.
 */
#include "store/package_format.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/content_files.h"

namespace qor::store {
namespace {

TEST(NormalizeId, FoldsLatinAndRussianCapitalsAndYo)
{
    // Both Ё and ё become е, so the two spellings of a word match. Greek and German capitals and
    // the spaces around them come back unchanged.
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"ABC xyz 12-_", "abc xyz 12-_"},
        {"АБВ ПРОСТО ЯЩИК", "абв просто ящик"},
        {"Ёлка ёж", "елка еж"},
        {"абв ёж", "абв еж"},
        {"  Ω Ü ", "  Ω Ü "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizeId(c.text), c.folded) << c.text;
}

TEST(NormalizeId, KeepsATruncatedLeadByte)
{
    // \xD0 opens a two-byte UTF-8 sequence whose second byte is absent. The folding must not look
    // for it past the end of the text, and it keeps the lone byte.
    const std::string text = "A\xD0";
    EXPECT_EQ(normalizeId(text), "a\xD0");
}

}  // namespace
}  // namespace qor::store

namespace qor::store {
namespace {

TEST(PackageId, Rule)
{
    // The length limit is 64 characters. A dot may stand inside an id but not at either end, and
    // "con" is refused because Windows reserves it as a device name.
    const struct {
        std::string id;
        bool valid;
    } cases[] = {
        {"riviro.2026", true}, {"a", true}, {"a_b-c.d", true}, {std::string(64, 'a'), true},
        {std::string(65, 'a'), false}, {"", false}, {".hidden", false}, {"-x", false}, {"x.", false},
        {"Upper", false}, {"a/b", false}, {"a b", false}, {"con", false}, {"лат", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidPackageId(c.id), c.valid) << c.id;
}

TEST(Versions, ParseAndCompare)
{
    using V = std::array<std::int64_t, 3>;
    // Absent parts count as 0 and text after the number is dropped, so "2.0-beta" equals 2.0. A
    // leading letter leaves nothing to read, which gives 0.0.0.
    EXPECT_EQ(parseVersion(""), (V{0, 0, 0}));
    EXPECT_EQ(parseVersion("1.2"), (V{1, 2, 0}));
    EXPECT_EQ(parseVersion("2.0-beta"), (V{2, 0, 0}));
    EXPECT_EQ(parseVersion("v1.2"), (V{0, 0, 0}));
    EXPECT_EQ(parseVersion("1.2.3.4"), (V{1, 2, 3}));
    EXPECT_EQ(parseVersion("1."), (V{1, 0, 0}));
    // A part is held at 999999999 instead of overflowing, and reading goes on to the next part,
    // here 5.
    EXPECT_EQ(parseVersion("12345678901.5"), (V{999999999, 5, 0}));
    // Parts compare as numbers: 10 is above 9, although "1.10" sorts before "1.9" as text.
    EXPECT_EQ(compareVersions("1.10", "1.9"), 1);
    EXPECT_EQ(compareVersions("1.9", "1.10"), -1);
    EXPECT_EQ(compareVersions("1.2", "1.2.0"), 0);
    EXPECT_EQ(compareVersions("1.2.3.9", "1.2.3"), 0);
    // The first version is cut to 999999999, so the two come out equal.
    EXPECT_EQ(compareVersions("9999999999", "999999999"), 0);
}

TEST(KeyPairFromSeed, SecretKeyIsSeedThenPublicKey)
{
    std::array<std::uint8_t, 32> seed{};
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(i);
    const auto copy = seed;
    const KeyPair pair = KeyPair::fromSeed(seed);
    EXPECT_EQ(seed, copy);
    EXPECT_TRUE(std::equal(seed.begin(), seed.end(), pair.secretKey.begin()));
    EXPECT_TRUE(std::equal(pair.publicKey.begin(), pair.publicKey.end(), pair.secretKey.begin() + 32));
    // RFC 8032 test 1's secret key gives its public key.
    std::vector<std::uint8_t> rfcSeed;
    ASSERT_TRUE(fromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60", rfcSeed));
    std::copy(rfcSeed.begin(), rfcSeed.end(), seed.begin());
    const KeyPair rfc = KeyPair::fromSeed(seed);
    EXPECT_EQ(toHex(rfc.publicKey.data(), 32), "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
}

TEST(ForEachFileReference, VisitsFacesThenModelsWithLabels)
{
    model::Catalog catalog;
    model::Sku b;
    b.id = "b";
    b.name = "Бета";
    b.faces.resize(1);
    b.faces[0].name = "A";
    b.faces[0].albedo.file = "b.png";
    b.faces[0].roughness.file = "b_r.png";
    model::Sku a;
    a.id = "a";
    a.name = "Альфа";
    a.faces.resize(1);
    a.faces[0].name = "1";
    a.faces[0].normal.file = "a_n.png";
    // Inserted as b, a, but visited by id: a comes first.
    catalog.skus = {{"b", b}, {"a", a}};
    model::Asset wc;
    wc.id = "wc";
    wc.name = "Унитаз";
    wc.model = "models/wc.glb";
    model::Asset box;
    box.id = "box";
    catalog.assets = {{"wc", wc}, {"box", box}};
    std::vector<std::string> seen;
    forEachFileReference(catalog, [&](const std::string& label, std::string& path) {
        seen.push_back(label + " = " + path);
        // The path is a reference into the catalogue, so this rewrites the entry itself. It must
        // follow the push_back, which records the path as it was.
        path = "p/" + path;
    });
    // An albedo is visited even when it is empty, as the first entry shows. Empty normal and
    // roughness maps and an empty model are passed over, so "box" does not appear and its model
    // stays empty.
    const std::vector<std::string> expected = {
        "«Альфа», 1 = ", "«Альфа», 1 (карта нормалей) = a_n.png", "«Бета», A = b.png",
        "«Бета», A (шероховатость) = b_r.png", "«Унитаз» = models/wc.glb"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(catalog.skus.at("b").faces[0].roughness.file, "p/b_r.png");
    EXPECT_EQ(catalog.assets.at("wc").model, "p/models/wc.glb");
    EXPECT_EQ(catalog.assets.at("box").model, "");
}

}  // namespace
}  // namespace qor::store
