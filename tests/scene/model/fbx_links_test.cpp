// FBX files whose object links close a ring are refused before the import library follows them
// off its stack; files whose links form a tree import as before.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "scene/model/model_import.h"
#include "scene/model/node_graph.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::scene {
namespace {

std::string fbxFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> fbxBytes(const std::string& text) { return {text.begin(), text.end()}; }

bool fbxLinksFormARing(const std::vector<std::uint8_t>& bytes) { return fbxNodeFault(bytes) == NodeGraphFault::ring; }

// A file's text and whether its links close a ring.
struct RingCase {
    const char* name;
    std::string text;
    bool refused;
};

// The link reader tells each ring, and the import refuses it by the file's name before the library
// reads it, while a tree imports.
template <std::size_t N>
void expectRingsRefusedByName(const RingCase (&cases)[N])
{
    TempFolder folder;
    for (const RingCase& c : cases) {
        EXPECT_EQ(fbxLinksFormARing(fbxBytes(c.text)), c.refused) << c.name;
        const std::string path = folder.path() + "/модель.fbx";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        ImportedModel model;
        std::string error;
        EXPECT_EQ(importModelFile(path, model, error), !c.refused) << c.name << ": " << error;
        if (c.refused) {
            EXPECT_EQ(error, "модель не прочитана: в файле «модель.fbx» узел содержит сам себя") << c.name;
        }
    }
}

TEST(FbxLinks, ATextFileWithAnObjectUnderItselfIsRefusedByNameAndATreeImports)
{
    // The file on which the fuzzing of the import library found its stack overflowing: its model is
    // linked under itself.
    const std::string found = fbxFileText(testDataFolder() + "/scene/hostile/fbx_stack_overflow.fbx");
    const std::string selfLink = "C: \"OO\",2000,2000";
    ASSERT_NE(found.find(selfLink), std::string::npos);
    const auto with = [&](const std::string& links) {
        std::string text = found;
        return text.replace(text.find(selfLink), selfLink.size(), links);
    };
    const RingCase cases[] = {
        {"under itself", found, true},
        {"ring of two", with("C: \"OO\",2000,2001\n\tC: \"OO\" , 2001 , 2000"), true},
        {"ring of three", with("C: \"OO\",1000,2000\n\tC: \"OO\",2000,2001\n\tC:\"OO\",2001,1000"), true},
        {"geometry under the model", with("C: \"OO\",1000,2000"), false},
        {"a property link back is no ring", with("C: \"OO\",1000,2000\n\tC: \"OP\",2000,1000, \"Lcl\""), false},
    };
    expectRingsRefusedByName(cases);
}

// The import library reads a text id by its leading digits, so texts that differ name one object:
// a link of an object to itself written so, or a ring closed so, is refused by name before the
// library follows it; a tree whose ids carry such marks still imports.
TEST(FbxLinks, IdsThatTheLibraryReadsAlikeAreOneObject)
{
    // The file on which the fuzzing of the import found the library's stack overflowing again.
    const std::string finding = fbxFileText(testDataFolder() + "/scene/hostile/fbx_link_id_with_letters.fbx");
    ASSERT_NE(finding.find("C: \"OO\",2000z,2000"), std::string::npos);
    const std::string found = fbxFileText(testDataFolder() + "/scene/hostile/fbx_stack_overflow.fbx");
    const std::string selfLink = "C: \"OO\",2000,2000";
    const auto with = [&](const std::string& links) {
        std::string text = found;
        return text.replace(text.find(selfLink), selfLink.size(), links);
    };
    const RingCase cases[] = {
        {"the finding", finding, true},
        {"letters after the digits", with("C: \"OO\",1000,2000\n\tC: \"OO\",2000abc,2000"), true},
        {"a plus sign", with("C: \"OO\",1000,2000\n\tC: \"OO\",+2000,2000"), true},
        {"leading zeros", with("C: \"OO\",1000,2000\n\tC: \"OO\",2000,0002000"), true},
        {"a ring of two through marks",
         with("C: \"OO\",1000,2000\n\tC: \"OO\",2000,02001x\n\tC: \"OO\",2001,2000z"), true},
        {"a tree with marks", with("C: \"OO\",01000z,2000x"), false},
    };
    expectRingsRefusedByName(cases);
    // Ids past 64 bits read as 0 when a digit's step wraps below the value so far, as the library's
    // test has it; a minus wraps around 64 bits. The link reader alone is asked: these are no models.
    const struct {
        const char* links;
        bool ring;
    } reads[] = {
        {"C: \"OO\",18446744073709551616,0", true},
        {"C: \"OO\",18446744073709551616,99999999999999999999", true},
        {"C: \"OO\",18446744073709551615,0", false},
        {"C: \"OO\",-1,18446744073709551615", true},
        {"C: \"OO\",-1,1", false},
    };
    for (const auto& r : reads) EXPECT_EQ(fbxLinksFormARing(fbxBytes(with(r.links))), r.ring) << r.links;
}

// A binary FBX file of the given version holding only its links: "C" records of a kind and two ids
// under "Connections"; versions from 7500 on write offsets and counts in 64 bits.
std::vector<std::uint8_t> fbxBinaryWithLinks(std::uint32_t version, const std::vector<std::pair<int, int>>& links)
{
    const int width = version >= 7500 ? 8 : 4;
    const auto little = [](std::uint64_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
        return out;
    };
    const auto record = [&](std::size_t at, const std::string& name, const std::string& properties, int count,
                            const std::function<std::string(std::size_t)>& children) {
        const std::size_t start = at + 3 * static_cast<std::size_t>(width) + 1 + name.size() + properties.size();
        std::string inside = children ? children(start) : std::string();
        if (!inside.empty()) inside += std::string(3 * static_cast<std::size_t>(width) + 1, '\0');
        return little(start + inside.size(), width) + little(static_cast<std::uint64_t>(count), width) +
               little(properties.size(), width) + static_cast<char>(name.size()) + name + properties + inside;
    };
    std::string file = std::string("Kaydara FBX Binary  \0\x1a\0", 23) + little(version, 4);
    file += record(file.size(), "Connections", "", 0, [&](std::size_t at) {
        std::string inside;
        for (const auto& [child, parent] : links)
            inside += record(at + inside.size(), "C",
                             "S" + little(2, 4) + "OO" + "L" + little(static_cast<std::uint64_t>(child), 8) + "L" +
                                 little(static_cast<std::uint64_t>(parent), 8),
                             3, {});
        return inside;
    });
    file += std::string(3 * static_cast<std::size_t>(width) + 1, '\0');
    return {file.begin(), file.end()};
}

TEST(FbxLinks, TheLinksOfBinaryFilesOfBothRecordWidthsAreRead)
{
    for (const std::uint32_t version : {7400U, 7500U}) {
        EXPECT_TRUE(fbxLinksFormARing(fbxBinaryWithLinks(version, {{5, 5}}))) << version;
        EXPECT_TRUE(fbxLinksFormARing(fbxBinaryWithLinks(version, {{1, 0}, {5, 6}, {6, 7}, {7, 5}}))) << version;
        EXPECT_FALSE(fbxLinksFormARing(fbxBinaryWithLinks(version, {{1, 0}, {5, 1}, {6, 1}, {7, 6}}))) << version;
        // A record that claims to end past the file is damage the link reader leaves to the library.
        std::vector<std::uint8_t> cut = fbxBinaryWithLinks(version, {{5, 5}});
        cut.resize(cut.size() - 30);
        EXPECT_FALSE(fbxLinksFormARing(cut)) << version;
    }
}

}  // namespace
}  // namespace qor::scene
