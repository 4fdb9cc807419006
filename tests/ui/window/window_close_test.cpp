// What the user typed or made is never dropped untold: a close (Ctrl+Q or the window's own) that
// finishes a refused text, finds an own tile not saved or a save that fails stops with the refusal,
// the question or the failure in view; a refused text typed again is refused again.

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "desktop/present/estimate_rows.h"
#include "model/project.h"
#include "scene/build/scene.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/notice_bar.h"
#include "ui/kit/value_field.h"
#include "ui/editors/pattern_canvas.h"
#include "ui/editors/pattern_editor.h"
#include "ui/offer/offer_view.h"
#include "ui/panels/settings_window.h"
#include "ui/photo/photo_window.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/view3d/viewport.h"
#include "ui/views/estimate_view.h"
#include "ui/views/sheets_view.h"
#include "ui/window/scene3d_job.h"
#include "unprivileged_run.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

class WindowCloseTest : public WindowTest {
protected:
    /// The window with the focus in it.
    MainWindow& open()
    {
        MainWindow& w = make();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        processPending();
        return w;
    }
    /// Types the text into the field's editor as keys, replacing what it holds; Enter when asked.
    static void typeInto(ValueField* field, const QString& text, bool enter)
    {
        field->editor()->setFocus(Qt::MouseFocusReason);
        field->editor()->selectAll();
        key(Qt::Key_Backspace);
        for (const QChar c : text) key(0, QString(c));
        if (enter) key(Qt::Key_Return, QStringLiteral("\r"));
        processPending();
    }
    ValueField* panelField(const char* argName) const
    {
        for (ValueField* f : window->inspector->page->findChildren<ValueField*>())
            if (f->argName == argName && f->isVisible()) return f;
        return nullptr;
    }
    /// The first room's first wall picked, its page's «Толщина».
    ValueField* wallThickness()
    {
        if (!panelField("thickness")) {
            window->workspace->select({3, session.project.rooms.at(0).id, "", "", 0});
            processPending();
        }
        return panelField("thickness");
    }
    /// The menu's «Выход» (Ctrl+Q).
    QAction* quitAction() const
    {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == "Выход") return action;
        return nullptr;
    }
    /// Closes the window by Ctrl+Q or by its own close; whether it closed.
    bool closeBy(bool quit)
    {
        if (quit) {
            QAction* action = quitAction();
            if (!action) {
                ADD_FAILURE() << "no «Выход»";
                return false;
            }
            action->trigger();
            processPending();
            return !window->isVisible();
        }
        QCloseEvent event;
        QApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }
    static bool refused(const ValueField* field)
    {
        return field->editor()->property("error").toBool() && field->messageLabel()->isVisible() &&
               !field->messageLabel()->text().isEmpty();
    }
};

// «Толщина» typed 0,5 and not confirmed: the close finishes it, it is refused, and the window stays
// with the refusal at the field; the project keeps its wall and stays open. «Закрыть проект» too.
TEST_F(WindowCloseTest, ARefusedTypedValueStopsTheCloseWithItsRefusalAtTheField)
{
    for (const char* way : {"Ctrl+Q", "the window's close", "«Закрыть проект»"}) {
        SCOPED_TRACE(way);
        MainWindow& w = open();
        openRoom();
        ValueField* field = wallThickness();
        ASSERT_NE(field, nullptr);
        typeInto(field, QStringLiteral("0,5"), false);
        if (std::string(way) == "«Закрыть проект»") {
            w.closeProjectAction->trigger();
            processPending();
        } else {
            EXPECT_FALSE(closeBy(std::string(way) == "Ctrl+Q"));
        }
        processPending();
        EXPECT_TRUE(session.projectOpen);
        field = wallThickness();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "0,5") << "what was typed stays for the user to mend";
        EXPECT_TRUE(refused(field));
        EXPECT_TRUE(field->messageLabel()->text().contains("20 мм")) << field->messageLabel()->text().toStdString();
        EXPECT_DOUBLE_EQ(session.project.rooms.at(0).wallThicknessAt(0), 100);
        window.reset();
    }
}

// The same refused text typed again, after the refusal went with the first key, is sent again and
// refused again: the field never shows a value the project does not keep.
TEST_F(WindowCloseTest, ARefusedValueTypedAgainIsRefusedAgain)
{
    struct Case {
        const char* field;
        const char* typed;
    };
    const Case cases[] = {{"wall", "0,5"}, {"discount", "-100"}, {"discount", "abc"}, {"validity", "-100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        MainWindow& w = open();
        openRoom();
        const std::string field = c.field;
        std::function<ValueField*()> find = [this] { return wallThickness(); };
        if (field != "wall") {
            w.setTab(3);
            w.sheetsView->showOffer();
            processPending();
            OfferView* offer = w.sheetsView->offerView();
            find = [offer, field] { return field == "discount" ? offer->discount : offer->validity; };
        }
        const std::string dealBefore = session.project.deal.number + "|" + std::to_string(session.project.deal.validDays) +
                                       "|" + std::to_string(session.project.deal.total.pct) + "|" +
                                       std::to_string(session.project.deal.total.amount);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "typed" : "typed again");
            ValueField* f = find();
            ASSERT_NE(f, nullptr);
            typeInto(f, QString::fromUtf8(c.typed), true);
            f = find();
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(refused(f)) << "shown: " << f->text().toStdString();
        }
        EXPECT_DOUBLE_EQ(session.project.rooms.at(0).wallThicknessAt(0), 100);
        EXPECT_EQ(session.project.deal.number + "|" + std::to_string(session.project.deal.validDays) + "|" +
                      std::to_string(session.project.deal.total.pct) + "|" +
                      std::to_string(session.project.deal.total.amount),
                  dealBefore);
        window.reset();
    }
}

// The offer's «Действует» takes 0 as the salon's term, which the field then shows with that said
// under it; 1e9, abc and -100 are refused at the field, the deal's term as it was.
TEST_F(WindowCloseTest, TheOffersTermIsRefusedAtItsFieldOrKeptAsItsZeroMeans)
{
    const char* typed[] = {"0", "1e9", "abc", "-100"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        MainWindow& w = open();
        openRoom();
        w.setTab(3);
        w.sheetsView->showOffer();
        processPending();
        OfferView* offer = w.sheetsView->offerView();
        ASSERT_EQ(session.project.deal.validDays, 14);
        typeInto(offer->validity, QString::fromUtf8(text), true);
        processPending();
        ValueField* field = offer->validity;
        if (std::string(text) == "0") {
            EXPECT_EQ(session.project.deal.validDays, 0);
            EXPECT_EQ(field->text(), "14");
            EXPECT_FALSE(field->editor()->property("error").toBool());
            EXPECT_TRUE(field->messageLabel()->isVisible());
            EXPECT_EQ(field->messageLabel()->text(), "0 — берётся срок салона, 14 дн.");
        } else {
            EXPECT_EQ(session.project.deal.validDays, 14);
            EXPECT_EQ(field->text(), QString::fromUtf8(text));
            EXPECT_TRUE(refused(field)) << field->messageLabel()->text().toStdString();
        }
        window.reset();
    }
}

// An own tile typed into the editor and not saved: Ctrl+Q asks. «Отмена» keeps the window and
// shows the editor with the draft; «Не сохранять» lets the window close.
TEST_F(WindowCloseTest, AnUnsavedOwnTileAsksBeforeTheClose)
{
    MainWindow& w = open();
    openRoom();
    w.inspector->openPage(QStringLiteral("newTile"));
    processPending();
    ValueField* name = panelField("name");
    ASSERT_NE(name, nullptr);
    typeInto(name, QStringLiteral("Моя плитка"), true);
    w.inspector->openPage(QStringLiteral("importModel"));  // the editor left, its draft kept
    processPending();
    int questions = 0;
    QString asked;
    whenShown([&](ChromeDialog& d) {
        ++questions;
        for (QLabel* label : d.findChildren<QLabel*>()) asked += label->text() + "\n";
        button(d, "Отмена")->click();
    });
    EXPECT_FALSE(closeBy(true));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(asked.contains("Моя плитка")) << asked.toStdString();
    EXPECT_EQ(w.inspector->specialPage, "newTile") << "the draft is shown with its save at hand";
    ASSERT_NE(panelField("name"), nullptr);
    EXPECT_EQ(panelField("name")->text(), "Моя плитка");

    whenShown([&](ChromeDialog& d) {
        ++questions;
        button(d, "Не сохранять")->click();
    });
    EXPECT_TRUE(closeBy(true));
    EXPECT_EQ(questions, 2);
}

/// Answers every question shown while it lives by its title («Отмена» to one it has no answer for)
/// and notes the titles in the order asked.
class CloseAnswers {
public:
    explicit CloseAnswers(std::map<QString, QString> byTitle) : byTitle_(std::move(byTitle))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<ChromeDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            asked << dialog->windowTitle();
            const auto it = byTitle_.find(dialog->windowTitle());
            if (QPushButton* b = button(*dialog, it != byTitle_.end() ? it->second : QStringLiteral("Отмена"))) b->click();
            else dialog->reject();
        });
        timer_.start();
    }
    QStringList asked;

private:
    std::map<QString, QString> byTitle_;
    QTimer timer_;
};

// An own tile typed and not saved in a project with unsaved changes and no file: Ctrl+Q asks about
// the tile, then about the project. The draft is kept exactly when the program stays open: a tile
// left at its question is still the draft when the project's question, or the project's save, keeps
// the window, and the next close asks about it again; a tile saved at its question is in the library
// whatever comes after, and a refused save keeps the window and the draft.
TEST_F(WindowCloseTest, AnUnsavedOwnTileIsKeptExactlyWhenTheProgramStaysOpen)
{
    const QString tileQuestion = QStringLiteral("Плитка не сохранена");
    const QString projectQuestion = QStringLiteral("Сохранить изменения?");
    // A file where the project's folder would be: no save goes under it, as root too.
    const std::string blocker = folder.file("файл");
    std::ofstream(blocker) << "x";
    struct Case {
        const char* tile;        ///< the answer at the tile's question
        const char* project;     ///< the answer at the project's question; null: not to be asked
        const char* saveTo;      ///< what the project's file chooser answers
        bool refusedTile;        ///< the tile's save is refused (a picture that is not there)
        bool closes;
    };
    const Case cases[] = {
        {"Отмена", nullptr, "", false, false},
        {"Не сохранять", "Не сохранять", "", false, true},
        {"Не сохранять", "Сохранить", "проект.qor", false, true},
        {"Не сохранять", "Отмена", "", false, false},
        {"Не сохранять", "Сохранить", "файл/проект.qor", false, false},
        {"Не сохранять", "Сохранить", "", false, false},  // the file chooser cancelled
        {"Сохранить", "Не сохранять", "", false, true},
        {"Сохранить", "Отмена", "", false, false},
        {"Сохранить", "Сохранить", "файл/проект.qor", false, false},
        {"Сохранить", nullptr, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tile: ") + c.tile + ", project: " + (c.project ? c.project : "—") + ", file: " +
                     c.saveTo + (c.refusedTile ? ", the tile's save refused" : ""));
        MainWindow& w = open();
        openRoom();
        edit();
        // The floor picked: the editor's own save would lay a new tile there, the question's does not.
        w.workspace->select(makeSurfaceSelection(session.project.rooms.at(0).id, "floor"));
        processPending();
        const auto floorTile = [this] {
            const auto& finishes = session.project.rooms.at(0).finishes;
            const auto it = finishes.find("floor");
            return it == finishes.end() || it->second.skuSlots.empty() ? std::string() : it->second.skuSlots.front();
        };
        const std::string floorBefore = floorTile();
        w.inspector->openPage(QStringLiteral("newTile"));
        processPending();
        ValueField* name = panelField("name");
        ASSERT_NE(name, nullptr);
        typeInto(name, QStringLiteral("Моя плитка"), true);
        if (c.refusedTile) w.inspector->tileDraft.photos = {folder.file("нет.png")};
        w.inspector->openPage(QStringLiteral("importModel"));  // the editor left, its draft kept
        processPending();
        answer = *c.saveTo ? file(c.saveTo) : QString();
        const auto ownTiles = [this] {
            int n = 0;
            for (const auto& entry : session.ownLibrary.catalog.skus) n += entry.second.name == "Моя плитка";
            return n;
        };
        const int tilesBefore = ownTiles();
        bool closed = false;
        QStringList asked;
        {
            CloseAnswers answers({{tileQuestion, QString::fromUtf8(c.tile)},
                                  {projectQuestion, QString::fromUtf8(c.project ? c.project : "Отмена")}});
            closed = closeBy(true);
            processPending();
            asked = answers.asked;
        }
        const QStringList expected = c.project ? QStringList{tileQuestion, projectQuestion} : QStringList{tileQuestion};
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(session.projectOpen, !c.closes);
        const bool tileSaved = std::string(c.tile) == "Сохранить" && !c.refusedTile;
        EXPECT_EQ(ownTiles(), tilesBefore + (tileSaved ? 1 : 0));
        if (session.projectOpen) {
            EXPECT_EQ(floorTile(), floorBefore) << "the floor is left as it was";
        }
        // The draft: kept while the program stays open and the tile is not in the library.
        const bool kept = !c.closes && !tileSaved;
        EXPECT_EQ(w.inspector->tileDraft.changed, kept);
        EXPECT_EQ(w.inspector->tileDraft.name, kept ? "Моя плитка" : "");
        if (c.refusedTile) {
            const auto* refusal = w.inspector->page->findChild<QLabel*>(QStringLiteral("tileSaveError"));
            EXPECT_TRUE(refusal && refusal->isVisible() && !refusal->text().isEmpty()) << "the refusal is shown at the save";
        }
        if (kept) {
            CloseAnswers again(std::map<QString, QString>{{tileQuestion, QStringLiteral("Отмена")}});
            EXPECT_FALSE(closeBy(true));
            EXPECT_EQ(again.asked, QStringList{tileQuestion}) << "the next close asks about the draft again";
            EXPECT_EQ(w.inspector->specialPage, "newTile") << "the draft is shown with its save at hand";
            ASSERT_NE(panelField("name"), nullptr);
            EXPECT_EQ(panelField("name")->text(), "Моя плитка");
        }
        window.reset();
    }
}

// A save that fails as the window closes is told in the banner a failed save uses, and the question
// lets the user stay: the window, the project and its changes are kept.
TEST_F(WindowCloseTest, ASaveThatFailsAtTheCloseIsToldAndStopsIt)
{
    MainWindow& w = open();
    openRoom();
    std::filesystem::create_directory(folder.file("папка"));
    answer = file("папка/проект.qor");
    ASSERT_TRUE(w.saveProject(false));
    std::filesystem::remove_all(folder.file("папка"));
    edit();
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "Ctrl+Q" : "the window's close");
        w.fileNotice->showText(QString());
        if (!w.isVisible()) w.show();
        QString bannerAtQuestion;
        whenShown([&](ChromeDialog& d) {
            bannerAtQuestion = w.fileNotice->text();
            button(d, "Отмена")->click();
        });
        EXPECT_FALSE(closeBy(quit));
        EXPECT_TRUE(bannerAtQuestion.startsWith("Не сохранено: ")) << bannerAtQuestion.toStdString();
        EXPECT_TRUE(bannerAtQuestion.contains("«" + answer + "»")) << bannerAtQuestion.toStdString();
        EXPECT_EQ(w.fileNotice->text(), bannerAtQuestion) << "the failure stays";
        EXPECT_TRUE(session.projectOpen);
        EXPECT_TRUE(session.dirty);
        EXPECT_EQ(session.project.rooms.at(0).name, "Кухня");
    }
}

// A 3D view that only has a widget to grab, for the screenshot.
class WriteFailureViewport : public desktop::IViewport {
public:
    QWidget* widget() override { return &widget_; }
    void setScene(scene::Scene&&) override {}
    void resetView() override {}
    void setProject(const model::Project&) override {}
    void setSeamGrid(bool) override {}
    void setViewPreset(int) override {}

private:
    QWidget widget_;
};

/// What a failed write must leave as it was: the project and its undo and redo history.
struct WriteFailureState {
    std::string project;
    std::size_t undos = 0;
    std::size_t redos = 0;
    std::string undoLabel;
    std::string redoLabel;
    friend bool operator==(const WriteFailureState&, const WriteFailureState&) = default;
};

WriteFailureState writeFailureState(const desktop::Session& session)
{
    return {model::writeProjectJson(session.project).dump(), session.history->undoCount(), session.history->redoCount(),
            session.history->undoLabel(), session.history->redoLabel()};
}

/// Where every write is to fail: the folder its files go to (the user's own files too, their library
/// under it) and the causes a banner may give there.
struct WriteFailureTarget {
    std::string folder;
    std::vector<QString> causes;
};

class WindowWriteFailureTest : public WindowCloseTest {
protected:
    // Every write the window starts, into each target's folder, leaves the project and its undo and
    // redo as they were and says in the banner a failed save uses what was not written, the file
    // whole and why.
    void expectEveryWriteFailsWhole(const std::vector<WriteFailureTarget>& targets)
    {
        MainWindow& w = open();
        w.viewport = std::make_unique<WriteFailureViewport>();
        w.buildScene3D = [](const Scene3DJob&) { return scene::Scene{}; };
        openRoom();
        // A floor laid with a priced tile, whose price a freeze keeps.
        addTiles({{"T", "#b0c4de"}});
        session.catalog.skus["T"].price.perM2 = 185050;
        ++session.catalogVersion;
        session.project.rooms.at(0).finishes["floor"].skuSlots = {"T"};
        // A window lights the room, so that the photo's camera may be chosen for Blender.
        model::Opening pane;
        pane.id = "w1";
        pane.kind = model::OpeningKind::Window;
        pane.w = 600;
        pane.h = 600;
        pane.y = 900;
        pane.x = 700;
        session.project.rooms.at(0).openings.push_back(pane);
        w.workspace->reset();
        // A history with a step to undo and one to redo.
        edit("Кухня");
        edit("Спальня");
        w.workspace->undo();
        ASSERT_EQ(session.history->redoCount(), 1u);
        ASSERT_TRUE(session.project.deal.prices.empty()) << "the workbook and the offer are to freeze the prices";
        PatternEditor patterns(*w.workspace, std::string(), nullptr);
        patterns.canvas->setPieces({{"T", 600, 300, 0, 0, 0}});
        patterns.refresh();
        ASSERT_TRUE(patterns.valid) << patterns.status->text().toStdString();
        const std::string patternFile = "library/patterns/" + patterns.currentPattern().id + ".json";
        desktop::EstimateRow tileRow;
        tileRow.key = "T";
        tileRow.group = "group:tiles";
        tileRow.priceUnit = "м²";
        PhotoWindow* photo = w.openPhoto();
        ASSERT_NE(photo, nullptr);
        photo->picture = QImage(4, 2, QImage::Format_RGB32);
        photo->picture.fill(Qt::gray);
        const auto keptPhotoSave = PhotoWindow::askSaveFile;

        const auto chosen = [](const QString& path) {
            return [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
        };
        const auto keptSheets = SheetsView::askSavePath;
        const auto keptXlsx = EstimateView::askXlsxPath;
        const auto keptOffer = OfferView::askPdfPath;
        const auto keptSalonDialog = OfferView::runSalonDialog;
        const auto photoChosen = [](const QString& path) {
            return [path](QWidget*, const QString&, const QString&, const QString&, QString*) { return path; };
        };
        struct Write {
            const char* name;
            std::string file;
            const char* lead;  ///< how the failure starts
            std::function<void(const QString& path)> run;
        };
        const Write writes[] = {
            {"Сохранить как", "проект.qor", "Не сохранено: ",
             [&](const QString& path) {
                 answer = path;
                 w.saveProject(true);
             }},
            {"Экспорт 3D", "сцена.glb", "3D не сохранено: ",
             [&](const QString& path) {
                 answer = path;
                 w.glbAction->trigger();
             }},
            {"Снимок экрана", "снимок.png", "Не удалось сохранить «",
             [&](const QString& path) {
                 answer = path;
                 w.snapshot3D(false);
             }},
            {"смета XLSX", "смета.xlsx", "Смета не сохранена: ",
             [&](const QString& path) {
                 EstimateView::askXlsxPath = chosen(path);
                 w.estimateView->exportXlsxDialog();
             }},
            {"листы PDF", "листы.pdf", "PDF не сохранён: ",
             [&](const QString& path) {
                 SheetsView::askSavePath = chosen(path);
                 w.sheetsView->exportPdfDialog();
             }},
            {"лист SVG", "лист.svg", "SVG не сохранён: ",
             [&](const QString& path) {
                 SheetsView::askSavePath = chosen(path);
                 w.sheetsView->exportSvgDialog();
             }},
            {"КП PDF", "КП.pdf", "PDF не сохранён: ",
             [&](const QString& path) {
                 OfferView::askPdfPath = chosen(path);
                 w.sheetsView->offerView()->exportPdfDialog();
             }},
            {"фото", "фото.png", "Не удалось сохранить «",
             [&](const QString& path) {
                 PhotoWindow::askSaveFile = photoChosen(path);
                 photo->savePhoto();
             }},
            {"фото в Blender", "кадр.glb", "Не удалось сохранить сцену для Blender: ",
             [&](const QString& path) {
                 PhotoWindow::askSaveFile = photoChosen(path);
                 photo->openInBlender();
             }},
            {"работа салона", "salon_profile.json", "Профиль салона не записан: ",
             [&](const QString&) {
                 w.estimateView->addLine({"", "Вынос мусора", "услуга", "", 1, 500000}, true, false);
             }},
            {"настройки салона", "salon_profile.json", "Профиль салона не записан: ",
             [&](const QString&) {
                 OfferView::runSalonDialog = [](QWidget*, model::SalonProfile& profile) {
                     profile.name = "Плитка у дома";
                     return true;
                 };
                 w.sheetsView->offerView()->salonSettings();
             }},
            {"скрыть во всех сметах", "salon_profile.json", "Профиль салона не записан: ",
             [&](const QString&) { w.estimateView->setSalonHidden("T", true); }},
            {"своя цена", "prices.json", "Свои цены не записаны: ",
             [&](const QString&) { w.estimateView->rememberPrice(tileRow, 12345); }},
            {"сброс своих цен", "prices.json", "Цены не сброшены: Свои цены не записаны: ",
             [&](const QString&) {
                 // A price the user typed earlier, so that there is something to reset.
                 session.ownPrices.entries["T"] = {0, 777};
                 w.showSettings(-1);
                 whenShown([](ChromeDialog& d) { button(d, "Сбросить")->click(); });
                 w.settingsWindow->resetOwnPrices();
             }},
            {"своя схема", patternFile, "Не удалось сохранить схему: ",
             [&](const QString&) { patterns.saveToLibrary(); }},
        };
        for (const WriteFailureTarget& target : targets) {
            SCOPED_TRACE(target.folder);
            // The user's own files (the salon profile, the own prices, the own library) are there too.
            session.config.userDir = target.folder;
            session.libraryDir = target.folder + "/library";
            for (const Write& write : writes) {
                SCOPED_TRACE(write.name);
                w.fileNotice->showText(QString());
                const QString path = QString::fromStdString(target.folder + "/" + write.file);
                const WriteFailureState before = writeFailureState(session);
                write.run(path);
                processPending();
                const WriteFailureState after = writeFailureState(session);
                EXPECT_TRUE(after == before)
                    << "the project or its history changed: undo " << before.undos << " → " << after.undos << " «"
                    << after.undoLabel << "», redo " << before.redos << " → " << after.redos << " «" << after.redoLabel
                    << "»";
                const QString told = w.fileNotice->text();
                EXPECT_TRUE(w.fileNotice->isVisible());
                EXPECT_TRUE(told.startsWith(QString::fromUtf8(write.lead))) << told.toStdString();
                EXPECT_TRUE(told.contains("«" + path + "»")) << "not named whole: " << told.toStdString();
                EXPECT_TRUE(std::any_of(target.causes.begin(), target.causes.end(),
                                        [&told](const QString& cause) { return told.contains(cause); }))
                    << "no cause: " << told.toStdString();
                EXPECT_FALSE(std::filesystem::exists(path.toStdString()));
            }
        }
        PhotoWindow::askSaveFile = keptPhotoSave;
        SheetsView::askSavePath = keptSheets;
        EstimateView::askXlsxPath = keptXlsx;
        OfferView::askPdfPath = keptOffer;
        OfferView::runSalonDialog = keptSalonDialog;
        window.reset();
    }
};

TEST(WindowWriteFailures, EveryWriteTheWindowStartsFailsWholeIntoAReadOnlyFolder)
{
    runWithOwnMounts("WindowWriteFailuresInside.DISABLED_EveryWriteIntoAReadOnlyDisk");
}

using WindowWriteFailuresInside = WindowWriteFailureTest;

// Run in a child with a mount namespace of its own, where a disk mounted read-only refuses root too.
TEST_F(WindowWriteFailuresInside, DISABLED_EveryWriteIntoAReadOnlyDisk)
{
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of WindowWriteFailures.EveryWriteTheWindowStarts…";
    const std::string disk = folder.file("диск");
    std::filesystem::create_directory(disk);
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m"), 0) << std::strerror(errno);
    // The own library's folder of patterns is there before the disk turns read-only, as it is once
    // the first pattern was saved: the write is refused by the disk, not for want of the folder.
    std::filesystem::create_directories(disk + "/library/patterns");
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr), 0)
        << std::strerror(errno);
    expectEveryWriteFailsWhole({{disk, {"Диск только для чтения"}}});
    ::umount2(disk.c_str(), MNT_DETACH);
}

// The same writes fail for every user, root too, with no namespace: into a folder that is a file, and
// into /proc, where the system makes no file (it says there is no such file) and gives root no right
// to write either, which the project file's save asks first. Where namespaces are not allowed (a
// usual container) this is the check of the failed-write banners that runs.
TEST_F(WindowWriteFailureTest, EveryWriteTheWindowStartsFailsWholeIntoAFileAsAFolderAndUnderProc)
{
    const std::string file = folder.file("файл");
    std::ofstream(file) << "не папка";
    expectEveryWriteFailsWhole({{file, {"Папка не найдена"}}, {"/proc/self", {"Папка не найдена", "Нет прав на запись"}}});
}

}  // namespace
}  // namespace qor::ui::testing
