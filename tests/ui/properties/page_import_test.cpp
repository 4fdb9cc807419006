/*
 * Checks the page that imports a 3D model as a catalogue product, from its plain functions up to
 * the finished library entry. The first tests call the price, size, drawing-order and preview
 * functions directly. The later ones open the page in an inspector panel, feed it small OBJ files
 * written on the spot, work its widgets and compare what the page shows with panel->importDraft,
 * the state behind it. Files are read, and larger previews drawn, away from the page's own thread,
 * so these tests must let the event loop run before they look at a result. The last fixtures put a
 * delaying script in front of the import program to hold a read open while it is watched,
 * cancelled or replaced.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <random>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

#include "ui/documents_folder.h"
#include "base/content_files.h"
#include "panel_fixture.h"
#include "scoped_variable.h"
#include "ui/event_wait.h"
#include "scene/export/export_checks.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/import_draft.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::detail {
namespace {

// Pins two rules of the card: how a typed price becomes whole kopecks, and what the three sizes
// become after one of them is typed.
TEST(ImportRules, PriceInKopecksAndSizesAfterATypedOne)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> kopecks;
    };
    // Spaces may group thousands and a comma marks the fraction, so "1 234,5" is 1234.5 roubles,
    // or 123450 kopecks. Empty text counts as zero, not as an error. The upper limit of
    // 1,000,000,000 is itself accepted, while one kopeck more gives no value, as do negative
    // numbers, words and "nan".
    for (const Case& c : {Case{"1 234,5", 123450}, Case{"", 0}, Case{"2800,50", 280050}, Case{"0", 0},
                          Case{"1000000000", 100000000000}, Case{"-5", std::nullopt}, Case{"1000000000,01", std::nullopt},
                          Case{"1e300", std::nullopt}, Case{"пять", std::nullopt}, Case{"nan", std::nullopt}})
        EXPECT_EQ(importPriceKopecks(QString::fromUtf8(c.text)), c.kopecks) << c.text;
    using Sizes = std::array<double, 3>;
    // The arguments are the index of the typed size, its new value, the width, depth and height
    // before it, and whether proportions are kept. Here 1200 / 600 = 2, so 450 becomes 900 and 850
    // becomes 1700.
    EXPECT_EQ(importSizesAfter(0, 1200, {600, 450, 850}, true), Sizes({1200, 900, 1700}));
    EXPECT_EQ(importSizesAfter(0, 1200, {600, 450, 850}, false), Sizes({1200, 450, 850}));
    EXPECT_EQ(importSizesAfter(2, 300, {600, 450, 0}, true), Sizes({600, 450, 300}));  // nothing to scale by
    // A zero or negative size yields no sizes at all, so the caller has nothing to apply and can
    // leave the old ones standing.
    EXPECT_FALSE(importSizesAfter(1, 0, {600, 450, 850}, true));
    EXPECT_FALSE(importSizesAfter(1, -10, {600, 450, 850}, true));
}

// Builds a box of 12 triangles, centred on x = 0, with y from -d to 0 and z from 0 to h. The extra
// triangles let a test reach an exact count: 3999 - 12 = 3987 extras give 3999 in all.
std::vector<scene::ImportedTriangle> box(double w, double d, double h, std::size_t extra = 0)
{
    const geom::Vec3 c[8] = {{-w / 2, -d, 0}, {w / 2, -d, 0}, {w / 2, 0, 0}, {-w / 2, 0, 0},
                             {-w / 2, -d, h}, {w / 2, -d, h}, {w / 2, 0, h}, {-w / 2, 0, h}};
    // Each row holds three indices into c, where 0 to 3 are the bottom corners and 4 to 7 the top
    // ones straight above them. Two rows make one side.
    const int faces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 5, 1}, {0, 4, 5},
                              {1, 6, 2}, {1, 5, 6}, {2, 7, 3}, {2, 6, 7}, {3, 4, 0}, {3, 7, 4}};
    std::vector<scene::ImportedTriangle> out;
    for (const auto& f : faces) out.push_back({{c[f[0]], c[f[1]], c[f[2]]}, 0});
    // Zero-area triangles at a corner: they change the count, not the bounds or the picture.
    for (std::size_t i = 0; i < extra; ++i) out.push_back({{c[0], c[0], c[0]}, 0});
    return out;
}

TEST(ImportPreview, SizeBlankPictureAndOutlines)
{
    // The theme is applied first because the blank picture is compared with the palette's raised
    // colour.
    Theme::instance().apply(1);
    const QColor background = Theme::instance().palette().raised;
    // The size is given in logical pixels: 300 × 210 at a ratio of 1.5 makes a pixmap of 450 × 315
    // device pixels that carries the ratio with it.
    const QPixmap empty = renderImportPreview({}, 300, 210, 1.5);
    EXPECT_EQ(empty.size(), QSize(450, 315));
    EXPECT_DOUBLE_EQ(empty.devicePixelRatio(), 1.5);
    const QImage blank = empty.toImage();
    bool plain = true;
    // Every seventh pixel in both directions is sampled, which is enough to notice anything drawn
    // on the background.
    for (int y = 0; y < blank.height(); y += 7)
        for (int x = 0; x < blank.width(); x += 7) plain = plain && blank.pixelColor(x, y) == background;
    EXPECT_TRUE(plain);
    // Both models look alike apart from zero-area triangles, so a difference between the pictures
    // can come only from the count crossing the limit: 3999 against 4000.
    const QImage few = renderImportPreview(box(600, 450, 850, 3999 - 12), 300, 210, 1).toImage();
    const QImage many = renderImportPreview(box(600, 450, 850, 4000 - 12), 300, 210, 1).toImage();
    EXPECT_NE(few, many);  // the faces lose their outlines from 4000 triangles on
    // Above the limit the count no longer matters: 5012 triangles give the same picture as 4000.
    EXPECT_EQ(many, renderImportPreview(box(600, 450, 850, 5000), 300, 210, 1).toImage());
}

// farthestFirst() returns indices into the depths, largest depth first. Ties must keep their
// listed order, or faces at the same depth could cover each other differently.
TEST(ImportPreview, FacesDrawFarthestFirstAndEqualDepthsInListedOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> depths;
        std::vector<std::uint32_t> order;
    };
    // In "pairs" the two 2s, at indices 1 and 3, precede the two -5s, at 0 and 2. 0.0 and -0.0
    // count as equal. A NaN is placed by its sign, the positive one before every number and the
    // negative one after, so the result still names each face once.
    for (const Case& c : {Case{"none", {}, {}}, Case{"one", {4}, {0}}, Case{"plain", {3, 1, 2}, {0, 2, 1}},
                          Case{"equal", {1, 1, 1}, {0, 1, 2}}, Case{"signed zeros", {0.0, -0.0, 0.0, -0.0}, {0, 1, 2, 3}},
                          Case{"pairs", {-5, 2, -5, 2}, {1, 3, 0, 2}},
                          Case{"far and tiny", {1e300, -1e-300, 5e-324, -1e300}, {0, 2, 1, 3}},
                          Case{"not a number", {1, nan, 2, -nan}, {1, 2, 0, 3}}})
        EXPECT_EQ(farthestFirst(c.depths), c.order) << c.what;
    // Many faces with many equal depths: as a stable comparison sort orders them.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> level(-40, 40);
    std::uniform_real_distribution<double> any(-1e4, 1e4);
    std::vector<double> depths(50001);
    // Two of every three depths, 33,334 in all, fall on just 81 levels from -500 to 500 in steps
    // of 12.5, which guarantees long runs of ties. The rest are spread over a continuous range.
    for (std::size_t i = 0; i < depths.size(); ++i) depths[i] = i % 3 ? level(random) * 12.5 : any(random);
    std::vector<std::uint32_t> expected(depths.size());
    for (std::uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
    // No NaN is among these depths, so a plain > is a valid ordering for the sort and its
    // stability supplies the expected order of ties.
    std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) { return depths[a] > depths[b]; });
    EXPECT_EQ(farthestFirst(depths), expected);
}

}  // namespace
}  // namespace qor::ui::detail

namespace qor::ui::testing {
namespace {

// An OBJ box of width × height × depth file units, Y up and its front towards +Z.
void writeBox(const std::string& path, double w, double h, double d)
{
    std::ofstream obj(path);
    // The bits of i pick the corner: bit 0 sets x, bit 1 y and bit 2 z. OBJ counts vertices from
    // 1, so i = 5 (x and z set) is vertex 6 in the faces below.
    for (int i = 0; i < 8; ++i) obj << "v " << (i & 1 ? w : 0) << ' ' << (i & 2 ? h : 0) << ' ' << (i & 4 ? d : 0) << '\n';
    const int faces[12][3] = {{1, 3, 2}, {2, 3, 4}, {5, 6, 7}, {6, 8, 7}, {1, 2, 5}, {2, 6, 5},
                              {3, 7, 4}, {4, 7, 8}, {1, 5, 3}, {3, 5, 7}, {2, 4, 6}, {4, 8, 6}};
    for (const auto& f : faces) obj << "f " << f[0] << ' ' << f[1] << ' ' << f[2] << '\n';
}

// Opens the import page with a ready box model and offers helpers that find widgets by what the
// user sees. They search the page anew on each call, so they stay valid when a rebuild replaces
// its widgets.
class ImportPageTest : public InspectorTest {
protected:
    // The path that the replaced file dialog returns. It is read at the moment of the click, so a
    // test can assign another path before pressing the file button.
    std::string model = folder.file("тумба.obj");
    int catalogShown = 0;
    QString catalogItem;  ///< the object the catalogue was last asked to show

    ImportPageTest()
    {
        // Y is up in the file, so width 600, height 850 and depth 450 appear on the page as 600,
        // 450, 850 in the order of sizes().
        writeBox(model, 600, 850, 450);
        open();
        QObject::connect(panel.get(), &Inspector::showCatalog, [this] { ++catalogShown; });
        QObject::connect(panel.get(), &Inspector::showCatalogItem, [this](const QString& id) { catalogItem = id; });
        panel->chooseOpenFile = [this](const QString&, const QString&, const QString&, bool) {
            return QStringList{QString::fromStdString(model)};
        };
        panel->openPage("importModel");
    }
    // Matches the exact caption and returns null when there is none. The file button's caption
    // changes from the invitation to the chosen file's name, so later clicks must look for that
    // name.
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* b : panel->page->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    QStringList sections() const
    {
        QStringList out;
        for (FoldSection* s : panel->page->findChildren<FoldSection*>()) out << s->title;
        return out;
    }
    bool hasLabel(const QString& text) const
    {
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->text() == text) return true;
        return false;
    }
    QStringList sizes() const { return {argField("width")->text(), argField("depth")->text(), argField("height")->text()}; }
    // Setting the text is not enough to change the draft; commit() on the field is what hands the
    // value over.
    void commit(const QString& arg, const QString& text)
    {
        argField(arg)->editor()->setText(text);
        argField(arg)->commit();
    }
    // Counts in the order findChildren() gives: 0 is the units, 1 the up axis, 2 the front and 3
    // the anchor. The last three exist only once a model has been read, and an index out of range
    // is an error.
    Segmented* segments(int which) const { return panel->page->findChildren<Segmented*>().at(which); }
    /// The page's file button clicked, and the read it starts waited for.
    void chooseModel()
    {
        button("Выбрать модель…")->click();
        waitForRead();
    }
    // Starts the read directly, without the button and the dialog, for a path other than the one
    // the dialog offers.
    void loadModel(const QString& path)
    {
        panel->loadImportModel(path);
        waitForRead();
    }
    void waitForRead()
    {
        // Event by event, so the test sees the page as the read's answer leaves it, before any
        // later answer (a preview picture from a worker) comes in.
        QElapsedTimer clock;
        clock.start();
        // Waiting for more events makes the loop sleep between them instead of spinning. It ends
        // when the read is over, when the draft has been dropped, or when the ten seconds are
        // found to have passed after an event.
        while (panel->importDraft && panel->importDraft->reading && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_TRUE(!panel->importDraft || !panel->importDraft->reading);
    }
};

// The model's file is looked for in the documents folder, in the home folder while there is none.
TEST_F(ImportPageTest, TheModelIsLookedForInTheDocumentsOrTheHomeFolder)
{
    QString offered;
    panel->chooseOpenFile = [&offered](const QString&, const QString& folder, const QString&, bool) {
        offered = folder;
        // An empty list is what a dismissed dialog gives, so the click asks for a folder without
        // starting a read.
        return QStringList();
    };
    expectDocumentsOrElseHome([&] {
        // Cleared before each click so that a folder left from the previous call cannot pass for a
        // new answer.
        offered.clear();
        button("Выбрать модель…")->click();
        return offered;
    });
}

TEST_F(ImportPageTest, WithoutAFileAndWithAnUnreadableOne)
{
    EXPECT_EQ(panel->title, "Модель изделия");
    EXPECT_EQ(sections(), QStringList({"Файл"}));
    ASSERT_NE(button("Выбрать модель…"), nullptr);
    EXPECT_EQ(button("Выбрать модель…")->toolTip(), "OBJ (+MTL и текстуры рядом), FBX, 3DS, DAE, STL, PLY, glTF/GLB");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // page reads it.
    std::ofstream(folder.file("ванна.skp")) << "sketchup";
    model = folder.file("ванна.skp");
    chooseModel();
    EXPECT_EQ(sections(), QStringList({"Файл"}));
    ASSERT_NE(button("ванна.skp"), nullptr);  // the file's name stays on the button
    int errors = 0;
    // Only error labels that hold text are counted, since an empty one tells the user nothing.
    // Exactly one message must appear, and no card on which to add the product.
    for (QLabel* l : panel->page->findChildren<QLabel*>()) errors += l->property("role") == "error" && !l->text().isEmpty();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(button("Добавить в каталог"), nullptr);
}

TEST_F(ImportPageTest, SizesFollowTheModelTheTypedOneAndTheUnits)
{
    chooseModel();
    EXPECT_EQ(sections(), QStringList({"Файл", "Единицы модели", "Ориентация", "Карточка"}));
    EXPECT_EQ(argField("name")->text(), "тумба");
    EXPECT_EQ(sizes(), QStringList({"600", "450", "850"}));
    commit("width", "1200");
    EXPECT_EQ(sizes(), QStringList({"1 200", "900", "1 700"}));
    for (const char* bad : {"0", "-5", "1,2,3"}) {
        commit("depth", bad);
        // The draft is checked rather than the field: 450 was doubled to 900 by the width above,
        // and none of the refused texts may replace it.
        EXPECT_EQ(panel->importDraft->depth, 900) << bad;
    }
    panel->rebuild();
    // With the proportions unlocked, halving the width from 1200 to 600 leaves the 900 and 1700
    // alone.
    panel->page->findChild<QCheckBox*>()->setChecked(false);
    commit("width", "600");
    EXPECT_EQ(sizes(), QStringList({"600", "900", "1 700"}));
    argField("name")->editor()->setText("Тумба 60");
    // Qt emits textEdited only for typing, not for setText(), so the test emits it itself to bring
    // the name into the draft.
    Q_EMIT argField("name")->editor()->textEdited("Тумба 60");
    Q_EMIT segments(0)->changed("1");  // metres: every size ×1000, the typed ones dropped
    EXPECT_EQ(sizes(), QStringList({"600 000", "450 000", "850 000"}));
    EXPECT_EQ(argField("name")->text(), "Тумба 60");
    EXPECT_EQ(segments(0)->current(), "1");
    // The values of the units are metres per file unit: "0.001" is millimetres and "1" metres,
    // which is why 600 units showed as 600 000 mm above.
    Q_EMIT segments(0)->changed("0.001");
    commit("height", "900");
    Q_EMIT segments(2)->changed("nz");  // an orientation change drops the typed sizes too
    EXPECT_EQ(sizes(), QStringList({"600", "450", "850"}));
    EXPECT_EQ(panel->importDraft->transform.front, 1);
    Q_EMIT segments(3)->changed("file");
    EXPECT_EQ(panel->importDraft->transform.anchor, 1);
    Q_EMIT segments(1)->changed("z");
    EXPECT_EQ(panel->importDraft->transform.up, 1);

    panel->importDraft->transform.scale = 0.3048;  // feet, as a file may say
    panel->rebuild();
    // A scale that fits none of the offered units leaves no segment selected, rather than picking
    // the nearest.
    EXPECT_EQ(segments(0)->current(), "");
    button("тумба.obj")->click();  // a second file drops every edit
    waitForRead();
    EXPECT_EQ(argField("name")->text(), "тумба");
    EXPECT_EQ(panel->importDraft->transform.front, 0);
}

TEST_F(ImportPageTest, KindsShowTheirClearancesAndMountHeight)
{
    chooseModel();
    QComboBox* kind = panel->page->findChild<QComboBox*>();
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->currentText(), "Тумба");
    EXPECT_EQ(kind->count(), 13);
    struct Case {
        const char* kind;
        const char* line;  // empty: none
    };
    for (const Case& c : {Case{"toilet", "Зазоры по умолчанию: слева 350 от оси, справа 350 от оси, спереди 600 мм"},
                          Case{"basin", "Зазоры по умолчанию: спереди 700 мм"}, Case{"bath", "Зазоры по умолчанию: спереди 600 мм"},
                          Case{"washer", "Зазоры по умолчанию: спереди 600 мм"}, Case{"mixer", ""}, Case{"other", ""}}) {
        // Found again for every kind, so the loop does not depend on the widget outliving the
        // previous choice. The signal is emitted by hand, as a user's choice would do it.
        kind = panel->page->findChild<QComboBox*>();
        kind->activated(kind->findData(c.kind));
        bool any = false;
        for (QLabel* l : panel->page->findChildren<QLabel*>()) any = any || l->text().startsWith("Зазоры");
        if (*c.line) EXPECT_TRUE(hasLabel(c.line)) << c.kind;
        else EXPECT_FALSE(any) << c.kind;
    }
    // Bath, washer, mixer and other were chosen after the basin, and none of them replaced its
    // 575.
    EXPECT_EQ(argField("mount")->text(), "575");  // the basin's default came first and stays
    button("тумба.obj")->click();  // afresh
    // The new read also clears the mount height. Without it the 575 would remain and the mirror's
    // own default could not show.
    waitForRead();
    panel->page->findChild<QCheckBox*>()->setChecked(false);
    commit("height", "700");
    kind = panel->page->findChild<QComboBox*>();
    kind->activated(kind->findData("mirror"));
    EXPECT_EQ(argField("mount")->text(), "1 050");
    kind = panel->page->findChild<QComboBox*>();
    kind->activated(kind->findData("other"));
    EXPECT_EQ(argField("mount")->text(), "1 050");  // a default once given stays
}

TEST_F(ImportPageTest, AddingPutsTheProductIntoTheOwnLibrary)
{
    chooseModel();
    // Returns the last label with the error role, or null. It is called again after each attempt,
    // so it sees the message of the page as it then is.
    auto errorLine = [&] {
        QLabel* line = nullptr;
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->property("role") == "error") line = l;
        return line;
    };
    argField("price")->editor()->setText("-5");  // never committed: the add reads the text itself
    button("Добавить в каталог")->click();
    EXPECT_EQ(errorLine()->text(), "Нужна цена числом, например 2 800 или 2800,50");
    EXPECT_FALSE(errorLine()->isHidden());
    argField("price")->editor()->setText("1 234,5");
    argField("name")->editor()->setText("   ");
    button("Добавить в каталог")->click();
    EXPECT_EQ(errorLine()->text(), "укажите название изделия");
    // A refused add changes nothing: the draft is still there to correct and the catalogue has no
    // new entry.
    EXPECT_TRUE(panel->importDraft);
    EXPECT_EQ(session.catalog.findAsset("MY-A1"), nullptr);

    argField("name")->editor()->setText(" Тумба Riva ");
    // Taken before the add, because a successful add drops the draft and its model with it.
    const int materials = int(panel->importDraft->model.materials.size());
    button("Добавить в каталог")->click();
    const model::Asset* asset = session.catalog.findAsset("MY-A1");
    ASSERT_NE(asset, nullptr);
    // The spaces around the typed name are trimmed, and the price is stored in kopecks.
    EXPECT_EQ(asset->name, "Тумба Riva");
    EXPECT_EQ(asset->price, 123450);
    EXPECT_EQ(asset->size, (std::array<double, 3>{600, 450, 850}));
    EXPECT_EQ(asset->clearances.size(), 1u);  // a vanity unit's front zone
    EXPECT_FALSE(panel->importDraft);
    EXPECT_TRUE(panel->specialPage.isEmpty());
    EXPECT_EQ(catalogShown, 1);
    EXPECT_EQ(catalogItem, "MY-A1");
    EXPECT_EQ(messages.back(), std::pair(QString("Изделие «Тумба Riva» добавлено в каталог — перетащите его на план"), 0));

    // Outside checks: the GLB's validity and counts, its name, and the asset record as Python reads it.
    const std::string glb = session.resolveContentPath(asset->model);
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(readWholeFile(glb, kLargestContentFileBytes, bytes, error));
    EXPECT_EQ(scene::test::gltfValidatorErrors(bytes), "");
    const auto counts = scene::test::assimpCounts(bytes);
    EXPECT_EQ(counts.at("Faces"), 12);  // the summary's triangles
    EXPECT_EQ(counts.at("Materials"), materials);
    // The record file lies one folder above the one that holds the GLB, hence parent_path() twice.
    const std::string assets = std::filesystem::path(glb).parent_path().parent_path().string() + "/assets.json";
    // Errors are sent into the same pipe as the output, so when the script fails its message
    // appears in the comparison below.
    const std::string command = std::string(QOR_PYTHON3) + " '" QOR_PANEL_CHECKS "/own_library_checks.py' asset '" + assets + "' 123450 2>&1";
    std::string out;
    // If the command cannot be started, out stays empty and the comparison with "ok" fails, so a
    // check that did not run is not taken for a pass.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    EXPECT_EQ(out, "ok\n");
}

TEST_F(ImportPageTest, ALargeModelsPictureComesFromAWorker)
{
    // A grid of 11,400 triangles: more than the page draws at once.
    const std::string grid = folder.file("сетка.obj");
    {
        // The inner block closes the stream, and so flushes the file, before the model is loaded.
        std::ofstream obj(grid);
        const int cols = 76, rows = 75;
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) obj << "v " << i * 8 << ' ' << j * 10 << ' ' << (i * j) % 7 << '\n';
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                // v is the 1-based number of a cell's first corner and w the vertex one row
                // further: for the first cell v = 1 and w = 1 + 76 + 1 = 78. Each cell gives two
                // triangles, so 76 × 75 × 2 = 11,400.
                const int v = j * (cols + 1) + i + 1, w = v + cols + 1;
                obj << "f " << v << ' ' << v + 1 << ' ' << w + 1 << "\nf " << v << ' ' << w + 1 << ' ' << w << '\n';
            }
    }
    // The preview is the label whose tooltip begins with this word. A null image is returned when
    // there is none, and that equals no rendered picture.
    auto picture = [&] {
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->toolTip().startsWith("Кольцо")) return l->pixmap().toImage();
        return QImage();
    };
    // Renders the draft as it is at the time of the call, with the page's size and pixel ratio. It
    // must therefore be called after the changes whose picture is wanted.
    auto expected = [&] {
        const Inspector::ImportDraft& d = *panel->importDraft;
        return renderImportPreview(scene::importedTriangles(d.model, d.transform), 300, 210, panel->devicePixelRatioF()).toImage();
    };
    // Each round gives the worker up to 10 ms and then runs the events that bring its picture to
    // the label. Waiting for the pool alone would never update the page.
    auto arrived = [&](const QImage& want) {
        for (int i = 0; i < 1000 && picture() != want; ++i) {
            QThreadPool::globalInstance()->waitForDone(10);
            QCoreApplication::processEvents();
        }
        return picture() == want;
    };
    loadModel(QString::fromStdString(grid));
    const QImage blank = renderImportPreview({}, 300, 210, panel->devicePixelRatioF()).toImage();
    // Must follow the load directly: running events in between could let the worker's picture in
    // and hide the blank one.
    EXPECT_EQ(picture(), blank) << "nothing drawn on the page's own thread";
    EXPECT_TRUE(arrived(expected()));
    // Two changes in a row: the picture ends as the last one asks.
    Q_EMIT segments(1)->changed("z");
    Q_EMIT segments(1)->changed("y");
    EXPECT_TRUE(arrived(expected()));
    EXPECT_EQ(panel->importDraft->transform.up, 0);
    // A small model's picture is there at once.
    loadModel(QString::fromStdString(model));
    // Twelve triangles are drawn during the load itself, so the picture is compared without
    // running any more events.
    EXPECT_EQ(picture(), expected());
}

// 3,000 triangles are drawn with their outlines, which takes longer than a frame: on a worker too.
TEST_F(ImportPageTest, AMidSizedModelsOutlinedPictureComesFromAWorker)
{
    const std::string grid = folder.file("сетка3000.obj");
    {
        std::ofstream obj(grid);
        // 30 × 50 cells of two triangles make 3,000, which is below the 4,000 at which outlines
        // are dropped.
        const int cols = 30, rows = 50;
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) obj << "v " << i * 20 << ' ' << j * 15 << ' ' << (i * j) % 5 << '\n';
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                const int v = j * (cols + 1) + i + 1, w = v + cols + 1;
                obj << "f " << v << ' ' << v + 1 << ' ' << w + 1 << "\nf " << v << ' ' << w + 1 << ' ' << w << '\n';
            }
    }
    const auto shown = [&] {
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->toolTip().startsWith("Кольцо")) return l->pixmap().toImage();
        return QImage();
    };
    loadModel(QString::fromStdString(grid));
    ASSERT_EQ(panel->importDraft->model.triangleCount(), 3000);
    // The count reads like every other count of the program: thousands grouped.
    QStringList texts;
    for (QLabel* l : panel->page->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("OBJ · треугольников: 3 000 · материалов: 1")) << texts.join(" | ").toStdString();
    const Inspector::ImportDraft& d = *panel->importDraft;
    // Rendered before the wait, as the draft does not change while the worker's picture is on its
    // way.
    const QImage want =
        renderImportPreview(scene::importedTriangles(d.model, d.transform), 300, 210, panel->devicePixelRatioF()).toImage();
    EXPECT_EQ(shown(), renderImportPreview({}, 300, 210, panel->devicePixelRatioF()).toImage())
        << "nothing drawn on the page's own thread";
    EXPECT_TRUE(waitUntil([&] { return shown() == want; }));
}

TEST_F(ImportPageTest, LeavingKeepsTheDraftAndCancelDropsIt)
{
    chooseModel();
    argField("name")->editor()->setText("Своя");
    Q_EMIT argField("name")->editor()->textEdited("Своя");
    // Selecting a surface leaves the page but keeps a draft whose model has been read; the name
    // typed above must still be there on return. Cancel, in contrast, discards it.
    ws.select(makeSurfaceSelection(roomId(0), "floor"));
    settle();
    EXPECT_TRUE(panel->specialPage.isEmpty());
    panel->openPage("importModel");
    EXPECT_EQ(argField("name")->text(), "Своя");
    button("Отмена")->click();
    EXPECT_FALSE(panel->importDraft);
    panel->openPage("importModel");
    EXPECT_NE(button("Выбрать модель…"), nullptr);
}

// The import program of the build behind a script that first sleeps for files named "slow…", so
// that a read takes as long as a test needs.
class SlowImportTest : public ImportPageTest {
protected:
    std::string slowModel = folder.file("slow.obj");
    ScopedVariable program;

    // wrapper() runs before program is constructed, so it still reads the real import program from
    // the environment and the script does not end up calling itself. The variable must therefore
    // be set before the test starts.
    explicit SlowImportTest(const char* seconds = "30") : program("QOR_MODEL_IMPORT_PROGRAM", wrapper(seconds))
    {
        writeBox(slowModel, 600, 850, 450);
    }
    std::string wrapper(const char* seconds)
    {
        const std::string path = folder.file("slow-import.sh");
        // The delay applies when the first argument contains "/slow"; other models go straight
        // through. exec then hands every argument on unchanged to the real program.
        std::ofstream(path) << "#!/bin/sh\ncase \"$1\" in */slow*) sleep " << seconds << ";; esac\nexec \""
                            << std::getenv("QOR_MODEL_IMPORT_PROGRAM") << "\" \"$@\"\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    /// Whether the read started has ended: its worker is back within the time a killed child takes.
    static bool readEnded(int ms = 2000) { return QThreadPool::globalInstance()->waitForDone(ms); }
};

// Shortens the delay to one second for a test that waits for the read to finish.
class OneSecondImportTest : public SlowImportTest {
protected:
    OneSecondImportTest() : SlowImportTest("1") {}
};

TEST_F(OneSecondImportTest, TheWindowAnswersWhileAModelIsRead)
{
    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    loadModel(QString::fromStdString(slowModel));
    // Wait, as the window does, through the read of a second: the timer kept ticking all the while.
    EXPECT_GE(clock.elapsed(), 1000);
    // A 10 ms timer could fire about 100 times in that second. Asking for more than 30 leaves room
    // for a busy machine, yet fails if the read blocks the event loop.
    EXPECT_GT(turns, 30) << "the event loop turned " << turns << " times in " << clock.elapsed() << " ms";
    EXPECT_EQ(sections(), QStringList({"Файл", "Единицы модели", "Ориентация", "Карточка"}));
    EXPECT_EQ(panel->importDraft->model.triangleCount(), 12);
}

TEST_F(SlowImportTest, TheReadShowsItselfAndCancelClosingThePageOrTheProjectStopIt)
{
    // Three ways to abandon a read: the cancel button, a selection that leaves the page, and a
    // reset of the workspace.
    const std::vector<std::function<void()>> stops{
        [this] { button("Отмена")->click(); },
        [this] { ws.select(makeSurfaceSelection(roomId(0), "floor")); },
        [this] { ws.reset(); },
    };
    for (std::size_t i = 0; i < stops.size(); ++i) {
        panel->openPage("importModel");
        // loadModel() is not used here because it would wait for the read to end, and the read
        // must still be running when it is stopped.
        panel->loadImportModel(QString::fromStdString(slowModel));
        settle();
        EXPECT_TRUE(hasLabel("Читаю модель…")) << i;
        ASSERT_NE(button("Отмена"), nullptr) << i;
        EXPECT_EQ(button("Добавить в каталог"), nullptr) << i;
        // Proves that the read is under way, since otherwise the check after the stop would pass
        // without anything having been stopped.
        EXPECT_FALSE(readEnded(100)) << i;
        stops[i]();
        settle();
        EXPECT_TRUE(readEnded()) << i << ": the read did not stop";
        // Unlike a draft with a finished model, one that is still being read does not survive
        // leaving the page.
        EXPECT_FALSE(panel->importDraft) << i;
        EXPECT_NE(panel->specialPage, "importModel") << i;
    }
}

TEST_F(SlowImportTest, ASecondFileChosenWhileOneIsReadReplacesIt)
{
    panel->loadImportModel(QString::fromStdString(slowModel));
    settle();
    // This waits only for the second file, which the script does not delay; the first read would
    // otherwise go on for 30 seconds.
    loadModel(QString::fromStdString(model));
    EXPECT_TRUE(readEnded()) << "the first read did not stop";
    // Lets any late answer of the first read arrive before the draft is checked, as it must not
    // overwrite the second file's.
    settle();
    // Both files hold the same box of 12 triangles, so it is the path and the name that show which
    // read the draft came from.
    EXPECT_EQ(panel->importDraft->file, QString::fromStdString(model));
    EXPECT_EQ(panel->importDraft->name, "тумба");
    EXPECT_EQ(panel->importDraft->model.triangleCount(), 12);
    EXPECT_EQ(sections(), QStringList({"Файл", "Единицы модели", "Ориентация", "Карточка"}));
}

}  // namespace
}  // namespace qor::ui::testing
