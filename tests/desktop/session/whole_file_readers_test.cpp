// Every whole-file read in the program goes through readWholeFile, with a cap, a refusal naming the
// file and a caught memory failure; the few other reads are listed here with why they need no cap.
// A new reader that is neither fails here until it is made one or the other. Each reader of a file
// from outside the program refuses a huge file and a link to a file of no size by the file's name,
// its cause and its cap, and the program goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/translation.h"
#include "desktop/session/session_files.h"
#include "desktop/session/user_prices.h"
#include "layout/pattern_library.h"
#include "model/salon_profile.h"
#include "scene/model/model_import.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor {
namespace {

// How often a text holds a fragment.
int outsideReaderCount(std::string_view text, std::string_view fragment)
{
    int count = 0;
    for (std::size_t at = text.find(fragment); at != std::string_view::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

TEST(OutsideReaders, EveryReaderOutsideReadWholeFileIsListedWithItsReason)
{
    // The reads of a stream, a Qt file or a C file, by the file under src/ and how often it holds one.
    const struct {
        const char* file;
        int reads;
        const char* reason;
    } listed[] = {
        {"base/content_files.cpp", 5, "readWholeFile itself, and its test of whether a file opens"},
        {"platform/child_limits.cpp", 4,
         "one line of the system's /proc/<pid>/statm, /proc/<pid>/stat and /proc/<pid>/schedstat, and the lines of "
         "/proc/vmstat read one at a time"},
        {"platform/physical_memory.cpp", 1, "the lines of the system's /proc/meminfo, read one at a time"},
        {"platform/processor_count.cpp", 1, "the first line of a control-group file of the system"},
        {"platform/screen_width.cpp", 1, "the first line of a system file"},
        {"scene/model/import_child.cpp", 2,
         "the import program's message, at most 4 096 bytes; and whether the model file opens, before the child"},
        {"ui/catalog/mirror_transfers.cpp", 1, "a cached index compared only when its size equals the index in memory"},
        {"ui/cloud/about_box.cpp", 1, "the installed legal texts, each refused past its size cap"},
        {"ui/cloud/cloud_api.cpp", 1, "a network reply within the size cap checked as it arrives"},
        {"ui/cloud/terms_of_use.cpp", 1, "the installed terms of use, refused past their size cap"},
        {"ui/kit/icons.cpp", 1, "an icon compiled into the program's resources"},
    };
    std::map<std::string, int> expected;
    for (const auto& l : listed) expected[l.file] = l.reads;

    const std::filesystem::path sources = std::filesystem::path(testDataFolder()).parent_path().parent_path() / "src";
    ASSERT_TRUE(std::filesystem::is_directory(sources)) << sources;
    std::map<std::string, int> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const int reads = outsideReaderCount(text, "std::ifstream") + outsideReaderCount(text, "readAll(") +
                          outsideReaderCount(text, "fopen(");
        if (reads > 0) found[std::filesystem::relative(entry.path(), sources).generic_string()] = reads;
    }
    for (const auto& [file, reads] : found) {
        const auto known = expected.find(file);
        EXPECT_TRUE(known != expected.end() && known->second == reads)
            << file << " reads " << reads << " time(s) outside readWholeFile: read it through readWholeFile with a "
            << "cap, or list it here with its reason";
    }
    for (const auto& [file, reads] : expected) EXPECT_EQ(found.count(file), 1U) << file << " no longer reads; unlist it";
}

// What a reader made of one file: whether it took it, and the refusal (or warning) it gave.
struct WholeFileReading {
    bool read = false;
    std::string text;
};

// The file put where a reader looks: huge and sparse, a link to a file that reports no size, or empty.
enum class OutsideFileKind { huge, noSize, empty };

void placeOutsideFile(const std::string& path, OutsideFileKind kind)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (kind == OutsideFileKind::noSize) {
        std::filesystem::create_symlink("/proc/self/pagemap", path);
        return;
    }
    std::ofstream(path, std::ios::binary).close();
    if (kind == OutsideFileKind::huge) std::filesystem::resize_file(path, std::uint64_t{1} << 40);
}

TEST(OutsideReaders, EachReaderRefusesAHugeFileAndOneOfNoSizeByItsNameCauseAndCap)
{
    const struct {
        const char* reader;
        const char* file;  ///< where the reader looks, inside the test's folder
        const char* cap;   ///< the cap the refusal names
        const char* prefix;  ///< what the reader says before the file's refusal
        std::function<WholeFileReading(const TempFolder&)> read;
    } readers[] = {
        {"own patterns", "patterns/схема.json", "16 МБ", "",
         [](const TempFolder& folder) {
             std::vector<std::string> messages;
             const int accepted = layout::loadPatternFolder(folder.file("patterns"), messages);
             return WholeFileReading{accepted > 0, messages.empty() ? std::string() : messages.front()};
         }},
        {"salon profile", "salon.json", "4 МБ", "Профиль салона не прочитан: ",
         [](const TempFolder& folder) {
             model::SalonProfile profile;
             std::string error;
             const bool read = model::readSalonProfileFile(folder.file("salon.json"), profile, error);
             return WholeFileReading{read, error};
         }},
        {"own prices", "prices.json", "64 МБ", "Свои цены: ",
         [](const TempFolder& folder) {
             desktop::UserPrices prices;
             std::string error;
             const bool read = prices.load(folder.file("prices.json"), error);
             return WholeFileReading{read, error};
         }},
        {"language file", "data/i18n/en.json", "16 МБ", "",
         [](const TempFolder& folder) {
             std::string error;
             const bool read = loadTranslations(folder.file("data"), "en", &error);
             loadTranslations(folder.file("data"), "ru", nullptr);
             return WholeFileReading{read, error};
         }},
        {"session state", "session.json", "1 МБ", "",
         [](const TempFolder& folder) {
             std::string text, error;
             const bool read = desktop::readTextFile(folder.file("session.json"), std::uint64_t{1} << 20, text, error);
             return WholeFileReading{read, error};
         }},
    };
    for (const auto& r : readers) {
        for (const OutsideFileKind kind : {OutsideFileKind::huge, OutsideFileKind::noSize, OutsideFileKind::empty}) {
            SCOPED_TRACE(std::string(r.reader) + (kind == OutsideFileKind::huge ? ", huge" : kind == OutsideFileKind::noSize ? ", no size" : ", empty"));
            TempFolder folder;
            placeOutsideFile(folder.file(r.file), kind);
            const WholeFileReading reading = r.read(folder);
            if (kind == OutsideFileKind::empty) {
                // An empty file is read, and then refused or taken for what it holds: nothing.
                if (!reading.read) EXPECT_FALSE(reading.text.empty());
                continue;
            }
            EXPECT_FALSE(reading.read);
            EXPECT_EQ(reading.text, std::string(r.prefix) + "Файл «" + folder.file(r.file) + "» больше допустимого (до " +
                                        r.cap + ")");
        }
    }
}

// A model's picture beside it that is too large to read is told so, by its name, its cause and the
// cap; the model still imports, its material a colour.
TEST(OutsideReaders, AModelsTextureTooLargeIsToldByItsSizeNotAsMissing)
{
    TempFolder folder;
    folder.write("модель.mtl", "newmtl m\nmap_Kd плитка.png\n");
    folder.write("модель.obj", "mtllib модель.mtl\nusemtl m\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n");
    placeOutsideFile(folder.file("плитка.png"), OutsideFileKind::huge);
    scene::ImportedModel model;
    std::string error;
    ASSERT_TRUE(scene::importModelInProcess(folder.file("модель.obj"), model, error)) << error;
    ASSERT_EQ(model.warnings.size(), 1U);
    EXPECT_EQ(model.warnings[0], "текстура «плитка.png» не прочитана: Файл «" + folder.file("плитка.png") +
                                     "» больше допустимого (до 2 ГБ) — материал будет цветом");
}

}  // namespace
}  // namespace qor
