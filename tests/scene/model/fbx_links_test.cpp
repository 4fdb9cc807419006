// FBX files whose object links close a ring are refused before the import library follows them
// off its stack; files whose links form a tree import as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "scene/model/import_precheck.h"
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
    }
}

// Writes a number of `width` bytes, least significant first, over the bytes at `at`.
void patchLittle(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i) bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
}

// A binary record whose end, or whose property list's end, lies before its start, past the file or
// past the end of the record it lies in stops the import library on its own assertion (the import
// program ends as if it had crashed): the check refuses each by the file's name and that fault
// before the library reads the file, in both record widths; the file as made is left to the library.
TEST(FbxLinks, ABinaryRecordEndingBeforeItStartsPastTheFileOrPastItsParentIsRefusedByThatFault)
{
    const std::string before = "модель не прочитана: в файле «модель.fbx» запись FBX кончается раньше, чем начинается";
    const std::string pastFile = "модель не прочитана: в файле «модель.fbx» запись FBX выходит за конец файла";
    const std::string pastParent =
        "модель не прочитана: в файле «модель.fbx» запись FBX выходит за конец записи, в которой лежит";
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        FbxRecordFault fault;
        const std::string* reason;
    };
    const std::string found = fbxFileText(testDataFolder() + "/scene/hostile/fbx_binary_record_ends_before_it_starts.fbx");
    std::vector<Case> cases{{"the finding", fbxBytes(found), FbxRecordFault::endsBeforeStart, &before}};
    // The library takes a file for binary by the words of its signature alone: the fuzzing found the
    // same record again behind other bytes in place of the blanks and the zero after them.
    std::vector<std::uint8_t> otherSignature = fbxBytes(found);
    std::copy_n("\xe0\xe0\x01", 3, otherSignature.begin() + 18);
    cases.push_back({"the finding without the signature's blanks", otherSignature, FbxRecordFault::endsBeforeStart, &before});
    for (const std::uint32_t version : {7400U, 7500U}) {
        const int width = version >= 7500 ? 8 : 4;
        const auto w = static_cast<std::size_t>(width);
        const std::vector<std::uint8_t> made = fbxBinaryWithLinks(version, {{1, 0}, {5, 1}});
        // "Connections" starts after the file's header; its first "C" record after its own header and
        // name, its second one record of 3w + 2 + 25 bytes later; the file's null record at the end.
        const std::size_t connections = 27, first = connections + 3 * w + 1 + 11, second = first + 3 * w + 2 + 25;
        const std::size_t connectionsEnd = made.size() - (3 * w + 1);
        const auto with = [&](const char* what, std::size_t at, std::uint64_t value, FbxRecordFault fault,
                              const std::string& reason) {
            std::vector<std::uint8_t> bytes = made;
            patchLittle(bytes, at, value, width);
            cases.push_back({std::string(what) + " " + std::to_string(version), bytes, fault, &reason});
        };
        const FbxRecordFault endsBefore = FbxRecordFault::endsBeforeStart, file = FbxRecordFault::pastFile,
                             parent = FbxRecordFault::pastParent;
        with("a record ending at its start", first, first, endsBefore, before);
        with("a record ending inside its header", connections, connections + w, endsBefore, before);
        with("a null record before its list's end", second, 0, endsBefore, before);
        // A length of 64 bits 248 short of 2^64 takes the list back before its start; in 32 bits it
        // takes it past the file.
        if (width == 8) with("a property list ending before its start", first + 2 * w, std::uint64_t{0} - 248, endsBefore, before);
        if (width == 4) with("a property list of a long length", first + 2 * w, 0xFFFF'FF08, file, pastFile);
        with("a record past the file", connections, made.size() + 1, file, pastFile);
        with("a nested record past the file", second, made.size() + 100, file, pastFile);
        with("a property list past the file", second + 2 * w, made.size(), file, pastFile);
        with("a nested record past its parent", second, connectionsEnd + 1, parent, pastParent);
        with("a property list past its record", first + 2 * w, 26, parent, pastParent);
        cases.push_back({"as made " + std::to_string(version), made, FbxRecordFault::none, nullptr});
    }
    TempFolder folder;
    const std::string path = folder.path() + "/модель.fbx";
    for (const Case& c : cases) {
        EXPECT_EQ(fbxRecordFault(c.bytes), c.fault) << c.name;
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        ImportedModel model;
        std::string error;
        EXPECT_FALSE(importModelFile(path, model, error)) << c.name;
        if (c.reason != nullptr) {
            EXPECT_EQ(error, *c.reason) << c.name;
        } else {
            EXPECT_EQ(error.find("программа чтения моделей"), std::string::npos) << c.name << ": " << error;
        }
    }
}

}  // namespace
}  // namespace qor::scene
