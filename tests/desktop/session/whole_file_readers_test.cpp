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
#include "source_reads.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor {
namespace {

// Each spelling of a read outside readWholeFile is found, once, in code; the same words in a
// comment, a text or a declaration are not reads.
TEST(OutsideReaders, TheListingFindsEverySpellingOfAReadAndNothingElse)
{
    const struct {
        const char* code;
        int reads;
    } cases[] = {
        {"std::ifstream in(path);", 1},
        {"const QByteArray all = device.readAll();", 1},
        {"FILE* f = fopen(path, \"rb\");", 1},
        {"QImageReader reader(path);", 1},
        {"const QSize size = QImageReader(path).size();", 1},
        {"QImageReader reader(&buffer);", 1},
        {"QPixmap picture; picture.load(path);", 1},
        {"QImage image; image.load(path);", 1},
        {"QPixmap* shown = &picture_; shown->load(path);", 1},
        {"ok = QPixmap::load(path); ok = QImage::load(path);", 2},
        {"const QImage picture(c.previewPath);", 1},
        {"QImage picture(QString::fromStdString(path.string()));", 1},
        {"return QPixmap(path);", 1},
        {"QSvgRenderer svg(path); QSvgRenderer other; other.load(path);", 2},
        {"renderer = std::make_unique<QSvgRenderer>(svg); ok = QSvgRenderer::load(path);", 2},
        {"QFile file(path); file.read(data, size); file.readLine(); file.peek(4); file.map(0, size);", 4},
        {"qint64 n = QFile::read(data); uchar* p = QFile::map(0, 1);", 2},
        {"const ssize_t n = ::read(fd, text, sizeof text);", 1},
        {"void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);", 1},
        // Not reads: pictures made from sizes or other pictures, declarations, other reads, words.
        {"QImage image(w, h, QImage::Format_RGB32); QPixmap pixmap(kSide, kSide);", 0},
        {"QImage snapshot(QSize size); QPixmap swatch(const model::Sku& sku); QImage f(Workspace& w);", 0},
        {"std::function<QPixmap(const desktop::CatalogNode&)> logo; std::vector<QImage> levels;", 0},
        {"class QSvgRenderer; std::unique_ptr<QSvgRenderer> renderer; QSvgRenderer empty; bool valid(QSvgRenderer& r);", 0},
        {"QImage copy = QImage::fromData(bytes); QImageReader::supportedImageFormats();", 0},
        {"bool Device::read(const Buffer& b); int x = counter.load(); form.read(id, field);", 0},
        {"// QImageReader reader(path); std::ifstream\n/* mmap(0) */ text = \"readAll(\";", 0},
        {"#include <QImageReader>\n#include <fstream>", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(testing::sourceReads(c.code), c.reads) << c.code;
}

TEST(OutsideReaders, EveryReaderOutsideReadWholeFileIsListedWithItsReason)
{
    // The reads outside readWholeFile (a stream, a Qt device read whole or a QFile read, a C file,
    // a picture read or loaded by its path, an SVG renderer made of a path or of bytes, the system's
    // read or mapping), by the file under src/ and how often it holds one.
    const struct {
        const char* file;
        int reads;
        const char* reason;
    } listed[] = {
        {"base/content_files.cpp", 5, "readWholeFile itself, and its test of whether a file opens"},
        {"platform/child_limits.cpp", 5,
         "one line of the system's /proc/<pid>/statm, /proc/<pid>/stat and /proc/<pid>/schedstat, and the lines of "
         "/proc/<pid>/status and /proc/vmstat read one at a time"},
        {"platform/atomic_file.cpp", 1, "an owner-only file read in 4 KB pieces, refused past the caller's cap"},
        {"platform/crash_report.cpp", 1, "at most 32 bytes of the crash marker the program wrote itself"},
        {"platform/physical_memory.cpp", 1, "the lines of the system's /proc/meminfo, read one at a time"},
        {"platform/processor_count.cpp", 1, "the first line of a control-group file of the system"},
        {"platform/screen_width.cpp", 1, "the first line of a system file"},
        {"scene/model/import_child.cpp", 2,
         "the import program's message, at most 4 096 bytes; and whether the model file opens, before the child"},
        {"ui/catalog/mirror_transfers.cpp", 2,
         "a cached index compared only when its size equals the index in memory; a downloaded package read at "
         "the size its index gives, within the package cap"},
        {"ui/cloud/about_box.cpp", 1, "the installed legal texts, each refused past its size cap"},
        {"ui/cloud/cloud_api.cpp", 1, "a network reply within the size cap checked as it arrives"},
        {"ui/cloud/terms_of_use.cpp", 1, "the installed terms of use, refused past their size cap"},
        {"ui/cloud/update_install.cpp", 1, "a local update's installer copied in 1 MiB pieces, refused past its signed size"},
        {"ui/cloud/update_ui.cpp", 1, "a local update feed's file, refused past the reply cap and read to it at most"},
        {"ui/kit/icons.cpp", 2, "an icon compiled into the program's resources, and rendered from its bytes"},
        {"ui/offer/offer_painter.cpp", 1, "the offer's own pictures, decoded from the bytes it holds"},
        {"ui/thumbs/image_read.cpp", 2,
         "the picture reader, decoding the bytes readWholeFile read within its cap; and its SVG renderer, from those bytes"},
        {"ui/views/sheet_canvas.cpp", 1, "the sheet's SVG the program writes itself, rendered from its bytes"},
        {"ui/views/sheets_view_output.cpp", 1, "the sheet's SVG the program writes itself, rendered from its bytes"},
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
        const int reads = testing::sourceReads(text);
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
                if (!reading.read) {
                    EXPECT_FALSE(reading.text.empty());
                }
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
