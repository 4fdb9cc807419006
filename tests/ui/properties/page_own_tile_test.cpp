#include <cstdio>
#include <filesystem>
#include <fstream>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QThreadPool>
#include <QToolButton>

#include "base/content_files.h"
#include "panel_fixture.h"
#include "ui/event_wait.h"
#include "scene/export/export_checks.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/field_text.h"
#include "ui/properties/tile_preview.h"
#include "ui/thumbs/tile_pictures.h"

namespace qor::ui::testing {
namespace {

std::string runPython(const std::string& arguments)
{
    const std::string command = std::string(QOR_PYTHON3) + " '" QOR_PANEL_CHECKS "/own_library_checks.py' " + arguments + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// A photo of the size, its upper half in `top` and its lower half in `bottom`.
std::string writePhoto(const std::string& path, int w, int h, QColor top, QColor bottom)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w, h / 2, top);
    p.fillRect(0, h / 2, w, h - h / 2, bottom);
    p.end();
    image.save(QString::fromStdString(path));
    return path;
}

TEST(OwnTileRules, PreviewSidesCaptionAndPictures)
{
    using detail::previewSides;
    const auto draft = [](const char* length, const char* width, std::array<double, 2> inForce = {600, 600}) {
        desktop::TileDraft d;
        d.length = length;
        d.width = width;
        d.sides = inForce;
        return d;
    };
    EXPECT_EQ(previewSides(draft("1,2 м", "600")), std::pair(1200.0, 600.0));
    EXPECT_EQ(previewSides(draft("300", "600")), std::pair(600.0, 300.0));
    // A text that makes no tile's side draws the side in force: 600 mm in a new draft.
    for (const char* bad : {"0", "слово", "", "-5", "5", "12 000"}) {
        EXPECT_EQ(previewSides(draft(bad, "300")), std::pair(600.0, 300.0)) << bad;
        EXPECT_EQ(previewSides(draft(bad, "300", {1200, 600})), std::pair(1200.0, 300.0)) << bad;
    }
    EXPECT_EQ(detail::previewCaption(1200, 600, 0), "1\u2009200 × 600 мм");
    EXPECT_EQ(detail::previewCaption(1200, 600, 1), "1\u2009200 × 600 мм · лиц: 1");
    EXPECT_EQ(detail::previewPicture(-3, -3, 5), 2);  // 32 mod 5
    EXPECT_EQ(detail::previewPicture(0, 0, 12), (32 + 9 + 15) % 12);
}

class OwnTileTest : public InspectorTest {
protected:
    OwnTileTest()
    {
        model::Sku factory;
        factory.id = "F-1";
        factory.name = "Фабричная";
        factory.kind = "tile";
        factory.size = {600, 300};
        // A tile the project carries stays in the catalogue when the libraries are read again on a save.
        session.projectCatalog.skus[factory.id] = factory;
        session.catalog.skus[factory.id] = factory;
        open();
    }
    /// An own tile saved through the session, with one photo.
    std::string ownTile(const std::string& name)
    {
        desktop::TileDraft draft;
        draft.name = name;
        draft.photos = {writePhoto(folder.file(name + ".png"), 60, 30, Qt::red, Qt::blue)};
        std::string id, error;
        std::vector<std::string> warnings;
        EXPECT_TRUE(session.saveTileDraft(draft, id, warnings, error)) << error;
        return id;
    }
    /// Hands the chosen photos to the page and waits until their check on a worker came back.
    void addPhotos(const QStringList& paths)
    {
        panel->addTilePhotos(paths);
        QThreadPool::globalInstance()->waitForDone();
        settle();
    }
    /// The page's last push button with the text.
    QPushButton* button(const QString& text) const
    {
        QPushButton* found = nullptr;
        for (QPushButton* b : panel->page->findChildren<QPushButton*>())
            if (b->text() == text) found = b;
        return found;
    }
    void press(const QString& text)
    {
        QPushButton* b = button(text);
        ASSERT_NE(b, nullptr) << text.toStdString();
        b->click();
    }
    bool hasLabel(const QString& text) const
    {
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->text() == text) return true;
        return false;
    }
    void type(const QString& arg, const QString& text)
    {
        argField(arg)->editor()->setText(text);
        Q_EMIT argField(arg)->editor()->textEdited(text);
    }
    /// The save bar's error line: the page's last label in the role "error".
    QLabel* errorLine() const
    {
        QLabel* line = nullptr;
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->property("role") == "error") line = l;
        return line;
    }
};

TEST_F(OwnTileTest, TheEditorOpensOnANewAnOwnOrAFactoryTile)
{
    panel->openPage("newTile");
    EXPECT_EQ(panel->kicker, "Каталог · своя плитка");
    EXPECT_EQ(panel->title, "Новая плитка");
    ASSERT_NE(button("Сохранить плитку"), nullptr);
    type("name", "Недописанная");
    pickNothing();
    settle();
    panel->openPage("newTile");
    EXPECT_EQ(argField("name")->text(), "Недописанная");  // kept across leaving

    panel->openTileEditor("F-1", false);  // a factory tile is always copied
    EXPECT_EQ(panel->kicker, "Каталог · копия");
    EXPECT_EQ(panel->title, "Дублировать как свою");
    EXPECT_TRUE(hasLabel("Исходная плитка «Фабричная» не меняется — правьте копию."));
    EXPECT_NE(button("Сохранить копию"), nullptr);
    const std::string own = ownTile("Своя");
    panel->openTileEditor(own, false);
    EXPECT_EQ(panel->title, "Изменить плитку");
    EXPECT_NE(button("Сохранить изменения"), nullptr);
    EXPECT_NE(button("Дублировать"), nullptr);
    press("Дублировать");
    EXPECT_EQ(panel->title, "Дублировать как свою");
    panel->openTileEditor(own, false);
    panel->openPage("newTile");  // after an unsaved edit: an empty new tile
    EXPECT_EQ(argField("name")->text(), "");
}

TEST_F(OwnTileTest, FieldsStoreWhatIsTypedAndTheColourItsSwatch)
{
    panel->openPage("newTile");
    type("name", "  Мрамор ");
    EXPECT_EQ(panel->tileDraft.name, "  Мрамор ");
    EXPECT_TRUE(panel->tileDraft.changed);
    type("length", "1,2 м");
    EXPECT_EQ(panel->tileDraft.length, "1,2 м");
    type("color", " #AABBCC ");
    EXPECT_EQ(panel->tileDraft.color, "#AABBCC");
    QLabel* swatch = nullptr;
    for (QLabel* l : panel->page->findChildren<QLabel*>())
        if (l->size() == QSize(28, 28) || l->minimumSize() == QSize(28, 28)) swatch = l;
    ASSERT_NE(swatch, nullptr);
    EXPECT_TRUE(swatch->styleSheet().startsWith("background:#aabbcc;border:1px solid "));
    type("color", "#GGHHII");
    EXPECT_TRUE(swatch->styleSheet().startsWith("background:transparent;"));
    EXPECT_EQ(panel->tileDraft.color, "#GGHHII");
    QComboBox* material = panel->page->findChildren<QComboBox*>().at(0);
    material->activated(2);
    EXPECT_EQ(panel->tileDraft.material, "stone");
    panel->page->findChild<QCheckBox*>()->setChecked(false);
    EXPECT_FALSE(panel->tileDraft.rectified);
    EXPECT_FALSE(button("По фото")->isEnabled());
    panel->tileDraft.material = "marble";  // a key the list lacks shows the first entry and stays
    panel->rebuild();
    EXPECT_EQ(panel->page->findChildren<QComboBox*>().at(0)->currentIndex(), 0);
    EXPECT_EQ(panel->tileDraft.material, "marble");

    panel->tileDraft.color = "#E6E1D8";
    addPhotos({QString::fromStdString(writePhoto(folder.file("red.png"), 40, 40, Qt::red, Qt::red))});
    EXPECT_EQ(panel->tileDraft.color, "#FF0000");
    EXPECT_TRUE(button("По фото")->isEnabled());
    panel->tileDraft.color = "#123456";
    addPhotos({QString::fromStdString(writePhoto(folder.file("blue.png"), 40, 40, Qt::blue, Qt::blue))});
    EXPECT_EQ(panel->tileDraft.color, "#123456");  // a colour of its own stays
    press("По фото");
    EXPECT_EQ(panel->tileDraft.color, "#FF0000");  // the first picture's average
}

// The draft holds what is typed until the tile is saved: a length its field refuses stays in the
// field, marked, when the focus leaves, as it stays in the draft for the save to refuse.
TEST_F(OwnTileTest, ARefusedLengthStaysInTheDraftsFieldWhenLeft)
{
    panel->activateWindow();
    panel->openPage("newTile");
    settle();
    ValueField* length = argField("length");
    ASSERT_NE(length, nullptr);
    length->editor()->setFocus();
    type("length", "слово");
    length->editor()->clearFocus();
    settle();
    EXPECT_EQ(length->text(), "слово");
    EXPECT_TRUE(length->editor()->property("error").toBool());
    EXPECT_EQ(panel->tileDraft.length, "слово");
}

// A thickness of 0 is taken and says under the field what the tile then goes by; one under 0 is told
// the range a tile's thickness has, and a thickness of its own says nothing.
TEST_F(OwnTileTest, ANoughtThicknessSaysWhatTheTileGoesByAndANegativeOneTheRange)
{
    panel->openPage("newTile");
    ValueField* thickness = argField("thickness");
    ASSERT_NE(thickness, nullptr);
    struct Case {
        const char* typed;
        bool refused;
        const char* below;  ///< the text under the field
    };
    for (const Case c : {Case{"0", false, "Толщина не указана — в смете возьмём из правил салона"},
                         Case{"-100", true, "Толщина -100 мм вне диапазона 3–40 мм"}, Case{"9", false, ""},
                         Case{"", false, "Толщина не указана — в смете возьмём из правил салона"}}) {
        SCOPED_TRACE(c.typed);
        type("thickness", QString::fromUtf8(c.typed));
        thickness->commit();
        EXPECT_EQ(thickness->editor()->property("error").toBool(), c.refused);
        const QLabel* below = thickness->messageLabel();
        EXPECT_EQ(below->isHidden() ? std::string() : below->text().toStdString(), c.below);
    }
}

TEST_F(OwnTileTest, SavingShowsErrorsOrStoresAndLaysTheNewTile)
{
    panel->openPage("newTile");
    press("Сохранить плитку");  // no name
    EXPECT_FALSE(argField("name")->messageLabel()->text().isEmpty());
    EXPECT_EQ(errorLine()->text(), "Проверьте поле, отмеченное красным");
    type("name", "Новая");
    panel->tileDraft.photos = {folder.file("нет.png")};  // a picture error names no field
    press("Сохранить плитку");
    EXPECT_NE(errorLine()->text(), "Проверьте поле, отмеченное красным");
    EXPECT_FALSE(errorLine()->text().isEmpty());
    panel->tileDraft.photos.clear();

    ws.select(makeSurfaceSelection(roomId(0), "floor"));
    panel->openPage("newTile");
    type("name", "Новая");
    const std::size_t before = scripts.size();
    press("Сохранить плитку");
    ASSERT_EQ(scripts.size(), before + 1);
    EXPECT_EQ(scripts.back().calls.at(0).tool, "surface.setTile");
    const std::string id = scripts.back().calls.at(0).params.at("sku");
    EXPECT_TRUE(session.isOwnTile(id));
    EXPECT_EQ(scripts.back().calls.at(0).params.at("surface"), "floor");
    EXPECT_TRUE(panel->specialPage.isEmpty());
    EXPECT_EQ(messages.back().first.left(22), "Плитка «Новая» добавле");

    panel->openTileEditor("F-1", true);  // a copy lays nothing
    press("Сохранить копию");
    EXPECT_EQ(scripts.size(), before + 1);
    pickNothing();
    settle();
    panel->openPage("newTile");
    type("name", "Третья");
    press("Сохранить плитку");  // no face: the library only
    EXPECT_EQ(scripts.size(), before + 1);
}

// A sound tile whose library file cannot be written is told in the banner every failed write uses,
// and at the save bar; a refused form is told at the form only.
TEST_F(OwnTileTest, ALibraryThatCannotBeWrittenIsToldWhereEveryFailedWriteIs)
{
    QStringList told;
    ws.showWriteFailure = [&told](const QString& text) { told << text; };
    const std::filesystem::path library = std::filesystem::path(session.libraryDir) / "library.json";
    std::filesystem::remove(library);
    std::filesystem::create_directories(library);  // a folder where the file goes refuses every write

    panel->openPage("newTile");
    press("Сохранить плитку");  // no name: the form's own refusal
    EXPECT_TRUE(told.isEmpty());
    type("name", "Новая");
    press("Сохранить плитку");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith("Своя библиотека не сохранена: ")) << told.front().toStdString();
    EXPECT_EQ(errorLine()->text(), told.front());
}

// The save bar stands outside the sections, under whichever one is open, and a refusal that marks a
// field opens the section holding it, so the red field and the check are in view together.
TEST_F(OwnTileTest, TheSaveBarShowsUnderEverySectionAndARefusalOpensTheMarkedField)
{
    for (const bool edit : {false, true}) {
        if (edit) panel->openTileEditor(ownTile("Своя"), false);
        else panel->openPage("newTile");
        QPushButton* save = button(edit ? "Сохранить изменения" : "Сохранить плитку");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(panel->sectionOf(save), -1);
        ASSERT_GE(panel->sections.size(), 2u);
        for (int i = 0; i < int(panel->sections.size()); ++i) {
            panel->goToSection(i);
            EXPECT_TRUE(save->isVisibleTo(panel->page)) << i;
        }
        type("name", "");
        press(save->text());
        ValueField* name = argField("name");
        EXPECT_FALSE(name->messageLabel()->text().isEmpty());
        EXPECT_EQ(errorLine()->text(), "Проверьте поле, отмеченное красным");
        EXPECT_EQ(panel->currentSection, panel->sectionOf(name));
        EXPECT_TRUE(name->isVisibleTo(panel->page));
        EXPECT_TRUE(errorLine()->isVisibleTo(panel->page));
    }
}

TEST_F(OwnTileTest, AnEditNamesThePlacesItChangesAndDeletingAsksFirst)
{
    const std::string own = ownTile("Своя");
    int rooms = 0;
    for (const char* key : {"floor", "wall:0", "wall:1", "wall:2", "wall:3"}) {
        model::SurfaceFinish finish;
        finish.skuSlots = {own};
        session.project.rooms[std::size_t(rooms++ % 2)].finishes[key] = finish;
    }
    panel->openTileEditor(own, false);
    QString bannerText;
    for (QLabel* l : panel->page->findChildren<QLabel*>())
        if (l->text().startsWith("Лежит в проекте: ")) bannerText = l->text();
    EXPECT_TRUE(bannerText.contains(", ещё 1. После сохранения")) << bannerText.toStdString();
    EXPECT_EQ(bannerText.count(", "), 4);
    press("Сохранить изменения");
    EXPECT_TRUE(messages.back().first.endsWith(" изменена · пересчитано мест в проекте: 5 · Ctrl+Z — отменить"))
        << messages.back().first.toStdString();

    panel->openTileEditor(own, false);
    press("Удалить из библиотеки");
    EXPECT_TRUE(hasLabel("Плитка лежит в проекте (мест: 5). Из библиотеки она удалится, а в этом проекте останется — "
                         "замените её на гранях, если нужно."));
    // The confirmation's "Отмена", in the row of its "Удалить" (the save bar's stands below the sections).
    QPushButton* keep = nullptr;
    for (QPushButton* b : button("Удалить")->parentWidget()->findChildren<QPushButton*>())
        if (b->text() == "Отмена") keep = b;
    ASSERT_NE(keep, nullptr);
    keep->click();
    EXPECT_FALSE(panel->tileDeleteConfirm);
    press("Удалить из библиотеки");
    press("Удалить");
    EXPECT_FALSE(session.isOwnTile(own));
    EXPECT_EQ(messages.back(), std::pair(QString("Плитка «Своя» удалена из библиотеки · Ctrl+Z — вернуть"), 0));

    // With no project open the removal is no step of a history: no undo is promised.
    const std::string other = ownTile("Другая");
    session.closeProject();
    panel->openTileEditor(other, false);
    EXPECT_TRUE(panel->page->findChildren<QFrame*>().size() > 0);
    press("Удалить из библиотеки");
    EXPECT_TRUE(hasLabel("Удалить плитку из вашей библиотеки? В проекте она не используется."));
    press("Удалить");
    EXPECT_EQ(messages.back(), std::pair(QString("Плитка «Другая» удалена из библиотеки"), 0));
    // The window's undo has nothing to take back then: the tile stays out of the library.
    EXPECT_FALSE(session.history->canUndo());
    ws.undo();
    EXPECT_FALSE(session.isOwnTile(other));
}

TEST_F(OwnTileTest, PicturesTheirMapsAndTheRelief)
{
    panel->openPage("newTile");
    const std::string a = writePhoto(folder.file("a.png"), 80, 40, Qt::gray, Qt::darkGray);
    const std::string b = writePhoto(folder.file("b.png"), 80, 40, Qt::white, Qt::black);
    const std::string c = writePhoto(folder.file("c.png"), 80, 40, Qt::green, Qt::black);
    addPhotos({QString::fromStdString(a), QString::fromStdString(b), QString::fromStdString(c)});
    desktop::faceMapsAt(panel->tileDraft, 1).roughness = writePhoto(folder.file("r.png"), 40, 40, Qt::gray, Qt::gray);
    desktop::faceMapsAt(panel->tileDraft, 2).relief = 30;
    panel->rebuild();
    EXPECT_TRUE(hasLabel("Шероховатость: пропорции 40×40 не совпадают с цветной картинкой 80×40 — рельеф сместится."));
    EXPECT_EQ(panel->page->findChildren<QSlider*>().size(), 1u);
    std::vector<QToolButton*> crosses;
    for (QToolButton* t : panel->page->findChildren<QToolButton*>())
        if (t->toolTip() == "Убрать лицо") crosses.push_back(t);
    ASSERT_EQ(crosses.size(), 3u);
    crosses[0]->click();  // the second and third move down with their maps
    ASSERT_EQ(panel->tileDraft.photos.size(), 2u);
    EXPECT_EQ(panel->tileDraft.photos[0], b);
    EXPECT_EQ(panel->tileDraft.faceMaps[0].roughness, folder.file("r.png"));
    EXPECT_EQ(panel->tileDraft.faceMaps[1].relief, 30);

    // The relief from the photo: a map in the user's cache, then the strength slider.
    QStandardPaths::setTestModeEnabled(true);
    QPushButton* relief = nullptr;
    for (QPushButton* p : panel->page->findChildren<QPushButton*>())
        if (p->text() == "Рельеф из фото") relief = p;
    ASSERT_NE(relief, nullptr);
    relief->click();
    const std::string map = panel->tileDraft.faceMaps[0].normal;
    EXPECT_EQ(panel->tileDraft.faceMaps[0].relief, 50);
    EXPECT_EQ(std::filesystem::path(map).parent_path().string(), reliefFolder().toStdString());
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(readWholeFile(map, kLargestContentFileBytes, png, error));
    EXPECT_TRUE(scene::test::pngcheckPasses(png));
    EXPECT_EQ(runPython("relief '" + map + "' '" + b + "' 50"), "ok\n");
    EXPECT_EQ(panel->page->findChildren<QSlider*>().size(), 2u);
    for (QToolButton* t : panel->page->findChildren<QToolButton*>())
        if (t->toolTip() == "Убрать карту") {
            t->click();  // the built map goes, the strength stays
            break;
        }
    EXPECT_TRUE(panel->tileDraft.faceMaps[0].normal.empty());
    EXPECT_EQ(panel->page->findChildren<QSlider*>().size(), 2u);
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(OwnTileTest, AFailedReliefFromThePhotoIsShownInTheReliefSectionAndTheStatusLine)
{
    panel->openPage("newTile");
    const std::string photo = writePhoto(folder.file("gone.png"), 80, 40, Qt::gray, Qt::darkGray);
    addPhotos({QString::fromStdString(photo)});
    std::filesystem::remove(photo);  // the photo went from its folder after it was added
    QPushButton* relief = button("Рельеф из фото");
    ASSERT_NE(relief, nullptr);
    messages.clear();
    relief->click();
    settle();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), std::pair(QString("Не удалось открыть фото лица"), 2));
    QLabel* shown = nullptr;
    for (QLabel* l : panel->page->findChildren<QLabel*>())
        if (l->text() == "Не удалось открыть фото лица") shown = l;
    ASSERT_NE(shown, nullptr);
    FoldSection* section = nullptr;
    for (QWidget* w = shown->parentWidget(); w && !section; w = w->parentWidget()) section = qobject_cast<FoldSection*>(w);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->title, "Рельеф лиц");
    EXPECT_TRUE(panel->tileDraft.faceMaps.empty() || panel->tileDraft.faceMaps[0].normal.empty());
    // Another tile's page does not inherit the failure, nor does a new tile begun afresh.
    const auto failureShown = [this] {
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->text() == "Не удалось открыть фото лица") return true;
        return false;
    };
    panel->openTileEditor("F-1", true);
    addPhotos({QString::fromStdString(writePhoto(folder.file("kept.png"), 80, 40, Qt::gray, Qt::darkGray))});
    settle();
    ASSERT_NE(button("Рельеф из фото"), nullptr);
    EXPECT_FALSE(failureShown());
    // A photo missing at its choice is refused there: this one goes after it was added.
    addPhotos({QString::fromStdString(writePhoto(photo, 80, 40, Qt::gray, Qt::darkGray))});
    std::filesystem::remove(photo);
    button("Рельеф из фото")->click();
    settle();
    ASSERT_TRUE(failureShown());
    panel->openPage("newTile");
    addPhotos({QString::fromStdString(writePhoto(folder.file("new.png"), 80, 40, Qt::gray, Qt::darkGray))});
    settle();
    EXPECT_FALSE(failureShown());
}

TEST(ReliefMaps, APlantedFileOrLinkIsReplacedAndAForeignFolderRefused)
{
    QStandardPaths::setTestModeEnabled(true);
    TempFolder folder;
    const QString photo = QString::fromStdString(writePhoto(folder.file("p.png"), 64, 64, Qt::gray, Qt::black));
    QString error;
    const QString first = reliefMapFile(photo, 40, &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    const std::filesystem::path target = first.toStdString();
    EXPECT_EQ(std::filesystem::status(target.parent_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // Another user's plant: a file with other bytes, then a link to a file of the victim's.
    std::filesystem::remove(target);
    std::ofstream(target) << "planted";
    EXPECT_EQ(reliefMapFile(photo, 40, &error), first);
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    std::vector<std::uint8_t> bytes;
    std::string readError;
    ASSERT_TRUE(readWholeFile(target.string(), kLargestContentFileBytes, bytes, readError));
    EXPECT_TRUE(scene::test::pngcheckPasses(bytes));
    const std::string victim = folder.file("victim.txt");
    std::ofstream(victim) << "keep";
    std::filesystem::remove(target);
    std::filesystem::create_symlink(victim, target);
    EXPECT_EQ(reliefMapFile(photo, 40, &error), first);
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    std::ifstream kept(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
    // The folder itself replaced by a link: refused with the write error.
    const std::filesystem::path relief = target.parent_path();
    std::filesystem::remove_all(relief);
    std::filesystem::create_directory(folder.file("elsewhere"));
    std::filesystem::create_directory_symlink(folder.file("elsewhere"), relief);
    EXPECT_TRUE(reliefMapFile(photo, 40, &error).isEmpty());
    EXPECT_EQ(error, "Не удалось записать карту рельефа во временную папку");
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("elsewhere")));
    std::filesystem::remove(relief);
    EXPECT_TRUE(reliefMapFile(QString::fromStdString(folder.file("нет.png")), 40, &error).isEmpty());
    EXPECT_EQ(error, "Не удалось открыть фото лица");
    QStandardPaths::setTestModeEnabled(false);
}

// A photo larger than the relief map takes longer than a frame: the map is built on a worker and
// taken when it is ready, the same as one built at once.
TEST_F(OwnTileTest, TheReliefOfALargePhotoIsBuiltOnAWorker)
{
    panel->openPage("newTile");
    const std::string big = writePhoto(folder.file("большое.png"), 3000, 2000, Qt::white, Qt::black);
    addPhotos({QString::fromStdString(big)});
    QStandardPaths::setTestModeEnabled(true);
    QPushButton* relief = nullptr;
    for (QPushButton* p : panel->page->findChildren<QPushButton*>())
        if (p->text() == "Рельеф из фото") relief = p;
    ASSERT_NE(relief, nullptr);
    relief->click();
    const auto built = [&] { return !panel->tileDraft.faceMaps.empty() && panel->tileDraft.faceMaps[0].relief == 50; };
    EXPECT_FALSE(built()) << "nothing decoded on the page's own thread";
    ASSERT_TRUE(waitUntil(built));
    const std::string map = panel->tileDraft.faceMaps[0].normal;
    EXPECT_EQ(std::filesystem::path(map).parent_path().string(), reliefFolder().toStdString());
    EXPECT_EQ(QImage(QString::fromStdString(map)).size(), QSize(2048, 1365));
    EXPECT_EQ(panel->page->findChildren<QSlider*>().size(), 1u);
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(OwnTileTest, ThePreviewTurnsPortraitPhotosOfLongTiles)
{
    // A portrait photo, red above and blue below: turned by −90° its red half lies on the left.
    desktop::TileDraft draft;
    draft.length = "600";
    draft.width = "300";
    draft.photos = {writePhoto(folder.file("stand.png"), 40, 80, Qt::red, Qt::blue)};
    TilePreview preview(session, draft, nullptr);
    preview.resize(400, 168);
    const QImage turned = preview.grab().toImage();
    const QPoint middle(200, 84);
    EXPECT_EQ(turned.pixelColor(middle - QPoint(10, 0)), QColor(Qt::red));
    EXPECT_EQ(turned.pixelColor(middle + QPoint(10, 0)), QColor(Qt::blue));
    draft.width = "600";  // a square tile: stretched, not turned
    const QImage square = preview.grab().toImage();
    EXPECT_EQ(square.pixelColor(middle - QPoint(0, 10)), QColor(Qt::red));
    EXPECT_EQ(square.pixelColor(middle + QPoint(0, 10)), QColor(Qt::blue));

    // Without pictures, in the tile's colour: a long tile's next row is shifted by half a tile, so
    // a joint runs under the middle; a square tile's rows line up.
    draft.photos.clear();
    draft.color = "#FF0000";
    draft.width = "300";
    const QPoint nextRow(200, 162);
    EXPECT_EQ(preview.grab().toImage().pixelColor(nextRow), Theme::instance().palette().previewBg);
    draft.length = "300";
    EXPECT_GT(preview.grab().toImage().pixelColor(nextRow).red(), 200);
}

// A photo the tile's save could not read is refused when it is chosen, by its name, its cause and
// the cap, shown on the page; the photos beside it are taken.
TEST_F(OwnTileTest, AHugePhotoIsRefusedAtItsChoiceByItsNameAndCap)
{
    panel->openPage("newTile");
    const std::string huge = folder.file("огромное.png");
    std::ofstream(huge, std::ios::binary).close();
    std::filesystem::resize_file(huge, std::uint64_t{1} << 40);
    const std::string good = writePhoto(folder.file("хорошее.png"), 40, 40, Qt::red, Qt::red);
    addPhotos({QString::fromStdString(huge), QString::fromStdString(good)});
    EXPECT_EQ(panel->tileDraft.photos, std::vector<std::string>{good});
    const QString refusal = QString::fromStdString("Файл «" + huge + "» больше допустимого (до 128 МБ)");
    bool shown = false;
    for (const QLabel* label : panel->page->findChildren<QLabel*>()) shown = shown || label->text() == refusal;
    EXPECT_TRUE(shown) << refusal.toStdString();
}

}  // namespace
}  // namespace qor::ui::testing
