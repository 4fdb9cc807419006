// The settings window: remembered and clamped pages, language and scale restart hints, the
// settings its boxes write, own-price reset, salon and update texts, the catalogue page's folder
// and package rows, and its pages in light and dark; the written INI read back by Python.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/kit/dialog_steps.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/wheel_checks.h"
#include "ui/panels/panels_fixture.h"
#include "ui/panels/settings_window.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

/// The program's organisation and application names, so that every settings reader agrees.
class SettingsWindowTest : public PanelsTest {
protected:
    // The names are changed before the base set-up because QSettings picks its store by them: the
    // base's clear() must empty the store that these tests use. The old names are kept for
    // TearDown.
    void SetUp() override
    {
        organisation = QCoreApplication::organizationName();
        application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName("QORVANE3D");
        QCoreApplication::setApplicationName("QORVANE 3D");
        PanelsTest::SetUp();
    }
    // The window goes first, while the workspace and mirror it was built over still exist. The
    // base then clears the settings under the test's names, and only after that are the old names
    // restored. The variable is unset here so that a test that fails halfway does not leave it to
    // the next.
    void TearDown() override
    {
        window.reset();
        PanelsTest::TearDown();
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
        qunsetenv("QOR_CATALOG_DIR");
    }
    // Builds the window from the settings and session as they are now, so a test prepares both
    // beforehand. A repeated call constructs the new window before destroying the old one, and
    // references to the old one then dangle.
    SettingsWindow& make()
    {
        window = std::make_unique<SettingsWindow>(workspace.get(), nullptr);
        return *window;
    }
    // Returns the first descendant of type T with exactly this text, or null. Hidden pages are
    // searched too, so a test need not open the page that holds the widget.
    template <typename T>
    T* find(const QString& text) const
    {
        for (T* widget : window->findChildren<T*>())
            if (widget->text() == text) return widget;
        return nullptr;
    }
    // Uses isHidden() rather than isVisible(): most tests never show the window, which would make
    // every label invisible, while isHidden() reports only the label's own state.
    bool anyLabel(const QString& text) const
    {
        QLabel* label = find<QLabel>(text);
        return label && !label->isHidden();
    }
    // Rows without an elided title, such as a plain label between the cards, are skipped.
    // fullText() is compared because the drawn text may be shortened to fit.
    QStringList cardTitles(QLayout* layout) const
    {
        QStringList out;
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* card = layout->itemAt(i)->widget())
                if (auto* title = card->findChild<ElidedLabel*>()) out << title->fullText();
        return out;
    }
    /// A catalogue folder with an empty index signed by the trusted publisher.
    QString indexFolder(const char* name)
    {
        const QString path = QString::fromStdString(folder.file(name));
        QDir().mkpath(path);
        // The signature is made over the very string that is written, since a difference of one
        // byte would make it invalid.
        const std::string text = indexText(json::array());
        for (const auto& [file, bytes] : {std::pair{"/index.json", text}, std::pair{"/index.json.sig", signature(text)}}) {
            QFile out(path + file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(qbytes(bytes));
        }
        return path;
    }
    QString organisation, application;
    std::unique_ptr<SettingsWindow> window;
};

TEST_F(SettingsWindowTest, ThePageIsRememberedClampedAndNotRewrittenByConstruction)
{
    // There are five pages, 0 to 4, so a stored 7 opens page 4 and -3 opens page 0.
    for (const auto& [stored, shown] : std::vector<std::pair<int, int>>{{7, 4}, {-3, 0}, {2, 2}}) {
        QSettings().setValue("settings/page", stored);
        make();
        EXPECT_EQ(window->pages->currentIndex(), shown) << stored;
        EXPECT_TRUE(window->navGroup->button(shown)->isChecked());
        // A clamped value must not be written back: after opening page 4 the store still holds 7.
        EXPECT_EQ(QSettings().value("settings/page").toInt(), stored) << "construction writes nothing";
    }
    // Only a choice by the user stores the page.
    window->navGroup->button(3)->click();
    EXPECT_EQ(window->pages->currentIndex(), 3);
    EXPECT_EQ(QSettings().value("settings/page").toInt(), 3);
    EXPECT_EQ(window->navGroup->buttons().size(), 5);
}

TEST_F(SettingsWindowTest, LanguageAndScaleOfferARestartOnlyForAnotherValue)
{
    make();
    QToolButton* english = find<QToolButton>("English");
    QToolButton* russian = find<QToolButton>("Русский");
    ASSERT_TRUE(english && russian);
    // SetUp cleared the settings, so Russian is what the window shows with no language stored.
    EXPECT_TRUE(russian->isChecked());
    const QString languageHint = "Язык сменится после перезапуска программы. Открытый проект откроется снова.";
    english->click();
    EXPECT_EQ(QSettings().value("language").toString(), "en");
    EXPECT_TRUE(anyLabel(languageHint));
    // Going back to the language in use still stores it, but there is nothing left to restart for,
    // so the hint goes.
    russian->click();
    EXPECT_EQ(QSettings().value("language").toString(), "ru");
    EXPECT_FALSE(anyLabel(languageHint));

    EXPECT_TRUE(find<QToolButton>("Авто")->isChecked()) << "no stored scale";
    const QString scaleHint = "Размер сменится после перезапуска программы. Открытый проект откроется снова.";
    EXPECT_FALSE(anyLabel(scaleHint));
    find<QToolButton>("125 %")->click();
    EXPECT_EQ(QSettings().value("ui/scale").toString(), "125");
    EXPECT_TRUE(anyLabel(scaleHint));
    int restarts = 0;
    QObject::connect(window.get(), &SettingsWindow::restartRequested, [&] { ++restarts; });
    // The language and scale hints both have a button with this caption. The language one is
    // hidden by now, so clicking those not hidden must give exactly one request.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == "Перезапустить" && !b->isHidden()) b->click();
    EXPECT_EQ(restarts, 1) << "only the scale's restart button shows";
    find<QToolButton>("Авто")->click();
    EXPECT_FALSE(anyLabel(scaleHint));
}

TEST_F(SettingsWindowTest, TheBoxesWriteOnlyWhatTheWindowOwns)
{
    QSettings().setValue("theme", "dark");
    make();
    EXPECT_TRUE(window->themeGroup->button(2)->isChecked());
    std::vector<int> themes;
    QObject::connect(window.get(), &SettingsWindow::themeChosen, [&](int c) { themes.push_back(c); });
    // The window only announces the chosen theme; the stored value stays "dark".
    window->themeGroup->button(1)->click();
    EXPECT_EQ(themes, std::vector<int>{1});
    EXPECT_EQ(QSettings().value("theme").toString(), "dark") << "the main window stores the theme";

    // Checks the order: the value must be stored before the signal, so that a receiver reading the
    // settings sees the new one. The flag starts false, so a signal that never comes fails as
    // well.
    bool storedWhenSignalled = false;
    QObject::connect(window.get(), &SettingsWindow::simplifyInMotionToggled,
            [&](bool on) { storedWhenSignalled = QSettings().value("view3d/simplifyInMotion").toBool() == on; });
    find<QCheckBox>("3D: упрощать вид, пока камера движется")->click();
    EXPECT_TRUE(storedWhenSignalled);
    find<QCheckBox>("Подсказки помощника")->click();
    find<QCheckBox>("Плитка на листах — своим цветом")->click();
    // Unlike the motion box, these two leave no key behind when clicked.
    EXPECT_FALSE(QSettings().contains("assistant/enabled"));
    EXPECT_FALSE(QSettings().contains("sheets/tileColors"));
    QCheckBox* automatic = find<QCheckBox>("Проверять автоматически: при запуске и раз в 3 часа");
    // With nothing stored, automatic checking counts as on.
    EXPECT_TRUE(automatic->isChecked());
    automatic->click();
    EXPECT_FALSE(QSettings().value("update/auto").toBool());
    EXPECT_EQ(window->lastCheck->fullText(), "Последняя проверка: ещё не было");
}

TEST_F(SettingsWindowTest, OwnPricesResetAfterAQuestionAndTheSalonSummaryEscapesItsName)
{
    make();
    window->resetOwnPrices();  // no prices: no question is asked (a modal dialog would hang here)
    EXPECT_EQ(window->pricesSummary->text(), "Своих цен пока нет: в смете цены из пакетов фабрик.");
    // The price is set on the session directly, so the window has to be refreshed by hand before
    // its summary is read.
    session->ownPrices.set("factory|a", {1000, 0});
    window->refresh();
    EXPECT_EQ(window->pricesSummary->text(),
              "Своя цена задана у 1 поз. Она главнее цены пакета и действует во всех проектах, в смете и в КП.");
    // The answer is armed before the call, because resetOwnPrices() blocks in the question until
    // it is closed.
    whenShown([](ChromeDialog& d) { d.reject(); });
    window->resetOwnPrices();
    EXPECT_EQ(session->ownPriceCount(), 1);
    whenShown([](ChromeDialog& d) { button(d, "Сбросить")->click(); });
    window->resetOwnPrices();
    EXPECT_EQ(session->ownPriceCount(), 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Свои цены сброшены — в смете цены фабрик");
    EXPECT_EQ(window->pricesSummary->text(), "Своих цен пока нет: в смете цены из пакетов фабрик.") << "refreshed";

    // The summary is rich text, so an unescaped «<Ко>» would be taken for a tag and vanish from
    // the name.
    session->salonProfile.name = "Плитка & <Ко>";
    window->refresh();
    EXPECT_EQ(window->salonSummary->text(), "<b>Плитка &amp; &lt;Ко&gt;</b> · реквизиты не заполнены");
    // A filled INN is enough to replace the note that the details are missing.
    session->salonProfile.inn = "7700";
    window->refresh();
    EXPECT_EQ(window->salonSummary->text(), "<b>Плитка &amp; &lt;Ко&gt;</b> · ИНН 7700");
}

TEST_F(SettingsWindowTest, FolderRowsHideTheNetworkFolderAndKeepTheEnvironmentsFolder)
{
    // The mirror is published before the window is built, so that its cache folder can be
    // recognised among the catalogue folders.
    publishMirror();
    const std::string added = folder.file("salon-disk");
    const std::string env = folder.file("from-env");
    qputenv("QOR_CATALOG_DIR", QByteArray::fromStdString(env));
    // One folder of each kind: added by the user, taken from the environment, and the mirror's
    // cache. Only the first two get cards, in this order.
    session->config.catalogDirs = {added, env, mirror->cacheDir().toStdString()};
    make();
    EXPECT_EQ(cardTitles(window->foldersLayout), QStringList({"salon-disk", "from-env"}));
    EXPECT_TRUE(window->noFoldersHint->isHidden());
    QWidget* envCard = window->foldersLayout->itemAt(1)->widget();
    EXPECT_EQ(envCard->toolTip(), "Папка из переменной среды QOR_CATALOG_DIR");
    EXPECT_EQ(envCard->findChild<QToolButton*>(), nullptr) << "no remove button";
    // The user's card has a remove button, which acts at once without asking.
    window->foldersLayout->itemAt(0)->widget()->findChild<QToolButton*>()->click();
    EXPECT_EQ(cardTitles(window->foldersLayout), QStringList({"from-env"}));
    // Removing the last user folder must store an empty list; writing out the remaining
    // configuration would save the environment's folder as if the user had added it.
    EXPECT_EQ(QSettings().value("catalog/dirs").toStringList(), QStringList())
        << "neither the environment's nor the network folder is stored";
    EXPECT_TRUE(messages.empty());

    // The mirror's folder alone counts as no folders: the list is not empty, yet the hint must
    // show.
    session->config.catalogDirs = {mirror->cacheDir().toStdString()};
    window->refresh();
    EXPECT_FALSE(window->noFoldersHint->isHidden()) << "only the network folder";
    EXPECT_TRUE(cardTitles(window->foldersLayout).isEmpty());
    EXPECT_EQ(find<QPushButton>("Загрузки коллекций…"), nullptr) << "no network source, no network block";
}

TEST_F(SettingsWindowTest, AFolderWithoutAnIndexIsRefusedAndAnAddedOneIsStoredOnce)
{
    make();
    QString answer = QString::fromStdString(folder.file("empty"));
    QDir().mkpath(answer);
    // The chooser captures answer by reference, so assigning it later decides what the next
    // addCatalogFolder() receives.
    window->chooseFolder = [&](QWidget*, const QString&) { return answer; };
    QString told;
    // Keeps the refusal's text and then closes the dialog, without which addCatalogFolder() would
    // not return.
    whenShown([&](ChromeDialog& d) {
        for (QLabel* label : d.findChildren<QLabel*>())
            if (label->text().contains("index.json")) told = label->text();
        d.reject();
    });
    window->addCatalogFolder();
    EXPECT_EQ(told, "в папке нет index.json — выберите папку каталога фабрик (в ней index.json и пакеты .qorpk)");
    EXPECT_FALSE(QSettings().contains("catalog/dirs"));

    // This folder has a signed index with no packages, so it is accepted and the message reports 0
    // installed.
    answer = indexFolder("factory");
    window->addCatalogFolder();
    window->addCatalogFolder();
    EXPECT_EQ(QSettings().value("catalog/dirs").toStringList(), QStringList({answer}));
    // The refusal sent no message, while each of the two additions sent one, although the path is
    // stored once.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages.back().text, "Папка каталога добавлена: поставлено пакетов 0");
    answer.clear();
    window->addCatalogFolder();
    EXPECT_EQ(messages.size(), 2u) << "a cancelled chooser does nothing";
}

TEST_F(SettingsWindowTest, PackageRowsTellTheirSignatureAndARemovalAsksFirst)
{
    // An empty vendor must drop out of the subtitle together with its separator, so the first row
    // starts with the version.
    install("a", "");
    install("b", "Фабрика");
    make();
    ASSERT_EQ(window->packagesLayout->count(), 2);
    QStringList subtitles;
    // Each card holds several labels; the subtitle is the one that mentions the version.
    for (int i = 0; i < 2; ++i)
        for (QLabel* label : window->packagesLayout->itemAt(i)->widget()->findChildren<QLabel*>())
            if (label->text().contains("версия")) subtitles << label->text();
    EXPECT_EQ(subtitles, QStringList({"версия 1.0 · 1 поз. · подпись издателя", "Фабрика · версия 1.0 · 1 поз. · подпись издателя"}));

    // The pointer serves both clicks because a declined question leaves the rows alone. After the
    // removal the rows are rebuilt, so it must not be used again.
    QToolButton* remove = window->packagesLayout->itemAt(0)->widget()->findChild<QToolButton*>();
    whenShown([](ChromeDialog& d) { d.reject(); });
    remove->click();
    EXPECT_EQ(session->packageList().size(), 2u);
    EXPECT_TRUE(messages.empty());
    whenShown([](ChromeDialog& d) { button(d, "Удалить")->click(); });
    remove->click();
    EXPECT_EQ(session->packageList().size(), 1u);
    EXPECT_EQ(messages.back().text, "Пакет «Пакет a» удалён");
    EXPECT_EQ(window->packagesLayout->count(), 1) << "the catalogue change rebuilt the rows";
}

TEST_F(SettingsWindowTest, PagesInBothThemesAndTheIniReadBackByPython)
{
    install("b", "Фабрика");
    session->config.catalogDirs = {folder.file("salon-disk")};
    make();
    // One window goes through both themes, so its pages must also repaint after a switch and not
    // just take the theme at construction.
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        window->resize(900, 630);
        window->show();
        for (int page = 0; page < 5; ++page) {
            window->showPage(page);
            const QImage shot = window->grab().toImage();
            shot.save(QString::fromStdString(shotFolder()) +
                      QString("/settings-%1-%2.png").arg(page).arg(mode == 1 ? "light" : "dark"));
            // The sampled point is 4 pixels from the bottom right corner, where the page
            // background shows: lighter than 128 in the light theme, not in the dark one.
            EXPECT_EQ(shot.pixelColor(shot.width() - 4, shot.height() - 4).lightness() > 128, mode == 1);
        }
    }
    Theme::instance().apply(1);
    // These clicks write the values expected at the end. The page number 4 there comes from the
    // last showPage() of the loop above.
    find<QToolButton>("English")->click();
    find<QToolButton>("150 %")->click();
    find<QCheckBox>("3D: упрощать вид, пока камера движется")->click();
    find<QCheckBox>("Проверять автоматически: при запуске и раз в 3 часа")->click();
    publishMirror();
    qputenv("QOR_CATALOG_DIR", QByteArray::fromStdString(folder.file("from-env")));
    // Neither of these folders may reach the file; they are present to show that adding and
    // removing others does not store them.
    session->config.catalogDirs = {folder.file("from-env"), mirror->cacheDir().toStdString()};
    QString answer;
    window->chooseFolder = [&](QWidget*, const QString&) { return answer; };
    for (const char* name : {"factory", "other"}) {
        answer = indexFolder(name);
        window->addCatalogFolder();
    }
    // answer still holds the last folder, "other", so only "factory" stays. QSettings writes a
    // list of one as a plain string, which lets the script print it as it is.
    window->removeCatalogFolder(answer.toStdString());
    // Writes pending changes to the file before another process opens it.
    QSettings().sync();
    // QSettings keeps keys without a group under [General]. The raw parser leaves percent signs
    // alone, and it lowercases option names both when reading and when looking up, so the
    // mixed-case key is found.
    const QString script =
        "import configparser,sys\n"
        "c=configparser.RawConfigParser()\n"
        "c.read(sys.argv[1],encoding='utf-8')\n"
        "g=c['General']\n"
        "print(g['language'],c['settings']['page'],c['ui']['scale'],c['view3d']['simplifyInMotion'],"
        "c['update']['auto'],c['catalog']['dirs'],sep='|')\n";
    QProcess python;
    python.start("python3", {"-c", script, QSettings().fileName()});
    // Waits at most ten seconds; a missing interpreter fails here, before any output is compared.
    ASSERT_TRUE(python.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
              "en|4|150|true|false|" + QString::fromStdString(folder.file("factory")))
        << python.readAllStandardError().toStdString();
}

// Scrolling a page past a drop-down or spin box changes none of them: every scrolled page guards
// the fields it holds, those a page adds later too.
TEST_F(SettingsWindowTest, ItsFieldsTakeTheWheelOnlyWithTheFocus)
{
    SettingsWindow& settings = make();
    const QList<QScrollArea*> areas = settings.findChildren<QScrollArea*>();
    ASSERT_FALSE(areas.isEmpty());
    for (QScrollArea* area : areas) {
        // Added after the window was built, so a guard installed only on the fields present at
        // construction would miss it.
        auto* field = new QSpinBox(area->widget());
        int fields = 0;
        EXPECT_EQ(unguardedWheelFields(&settings, fields), QStringList());
        // Proves that fields were really examined; an empty list of unguarded ones would otherwise
        // mean nothing.
        EXPECT_GT(fields, 0);
        // Taken out again so that the next area is tested with its own late field only.
        delete field;
    }
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

// A theme switched from the window's menu while the settings window lives shows in its «Тема» row.
TEST_F(SettingsWindowTest, TheThemeRowFollowsASwitchMadeElsewhere)
{
    // The start is light, so the first switch is a real change. The last one returns to light,
    // which also leaves the shared theme as later tests expect it.
    Theme::instance().apply(1);
    make();
    const std::pair<int, const char*> switches[] = {{2, "Тёмная"}, {0, "Как в системе"}, {1, "Светлая"}};
    for (const auto& [mode, text] : switches) {
        // Only the theme is touched; the window is neither rebuilt nor refreshed, so the row must
        // follow the change by itself.
        Theme::instance().apply(mode);
        QToolButton* shown = find<QToolButton>(text);
        ASSERT_NE(shown, nullptr) << text;
        EXPECT_TRUE(shown->isChecked()) << text;
    }
}

// A folder whose last reading was refused says why under its card, where the user set it.
TEST_F(SettingsWindowTest, AFolderWhoseIndexWasRefusedShowsWhyUnderItsCard)
{
    const std::string dir = folder.file("factory");
    session->config.catalogDirs = {dir};
    // Problems are keyed by the same path string as in catalogDirs, which is how the window
    // matches one to its card.
    session->catalogFolderProblems[dir] = "индекс каталога «" + dir + "/index.json» больше допустимого (до 32 МБ)";
    make();
    // One folder gives two items here: the card, then the label with the reason.
    ASSERT_EQ(window->foldersLayout->count(), 2);
    // The cast gives null when the second item is not a label, which the next check catches before
    // its text is read.
    const auto* shown = qobject_cast<QLabel*>(window->foldersLayout->itemAt(1)->widget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text().toStdString(), session->catalogFolderProblems[dir]);
}

}  // namespace
}  // namespace qor::ui::testing
