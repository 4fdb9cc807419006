// What the status line says stays readable: a refusal or an error stays until the user's next
// action (a key that fires a shortcut among them) while a plain message goes after its time, a
// message the pill cuts opens whole and wrapped at a click, every message stands whole where the
// window leaves the pill no room, and a refusal of a dialog's answer shows in the dialog while what
// comes from elsewhere stays on the line.

#include <iostream>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "ui/kit/chrome_dialog.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/welcome/welcome.h"
#include "ui/window/brush_chip.h"
#include "ui/workspace/idle_hints.h"
#include "ui/qt_print.h"
#include "ui/event_wait.h"
#include "ui/synthetic_input.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

const char* const kLongRefusal =
    "Ниша «Ниша у ванны» и Окно на стене 2 пересекаются: сдвиньте нишу не меньше чем на 150 мм влево "
    "или уменьшите её ширину до 400 мм, чтобы между ними осталась стенка";

// Whether the status line's message can be read whole: in the pill, uncut, or on a visible label
// of its own.
bool readable(MainWindow& w, const QString& text)
{
    if (w.statusPill->isVisible() && w.statusLabel->text() == text) return true;
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label != w.statusLabel && label->isVisible() && label->text() == text) return true;
    return false;
}

// A left click at a point of the widget, delivered as the window system delivers it.
void clickOn(QWidget* target, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

void clickOn(QWidget* target) { clickOn(target, target->rect().center()); }

void typeKey(QWidget* target, int key)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// Runs the event loop for about `ms` milliseconds.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The visible labels of the window, other than the status line's own, that show `text` whole.
std::vector<QLabel*> labelsShowing(MainWindow& w, const QString& text)
{
    std::vector<QLabel*> found;
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label != w.statusLabel && label->isVisible() && label->text() == text) found.push_back(label);
    return found;
}

// Posts a refusal in answer to every press on the watched view, as a tool that refuses a click does.
struct PostOnPress : QObject {
    explicit PostOnPress(MainWindow& window) : w(window) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) w.showStatus(answer, 1);
        return false;
    }
    MainWindow& w;
    const QString answer = QStringLiteral("Щёлкните внутри помещения");
};

TEST_F(WindowTest, ARefusalOrAnErrorStaysUntilTheNextActionAPlainMessageGoesAfterItsTime)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(0);
    QApplication::processEvents();
    const QString text = QString::fromUtf8(kLongRefusal);
    for (const int level : {1, 2}) {
        w.showStatus(text, level);
        settle(30);
        EXPECT_FALSE(w.statusTimer->isActive()) << level << ": no time takes it away";
        // A lone modifier is no action; a key or a press elsewhere is.
        typeKey(w.planView, Qt::Key_Shift);
        EXPECT_EQ(w.statusLabel->fullText(), text) << level;
        EXPECT_TRUE(w.statusPill->isVisible() || !labelsShowing(w, text).empty()) << level << ": in view";
        if (level == 1)
            clickOn(w.planView, QPoint(w.planView->width() / 2, 60));
        else
            typeKey(w.planView, Qt::Key_F20);
        EXPECT_NE(w.statusLabel->fullText(), text) << level << ": the next action takes it away";
    }
    // What the press posts in answer stays: the press takes the old refusal away before the view
    // handles it, and the new one waits for the press after.
    PostOnPress poster(w);
    w.planView->installEventFilter(&poster);
    w.showStatus(text, 1);
    settle(30);
    clickOn(w.planView, QPoint(w.planView->width() / 2, 60));
    EXPECT_EQ(w.statusLabel->fullText(), poster.answer);
    settle(30);
    EXPECT_EQ(w.statusLabel->fullText(), poster.answer);
    w.planView->removeEventFilter(&poster);
    clickOn(w.planView, QPoint(w.planView->width() / 2, 60));
    EXPECT_NE(w.statusLabel->fullText(), poster.answer);
    w.showStatus(QStringLiteral("Готово"), 0);
    EXPECT_TRUE(w.statusTimer->isActive());
    EXPECT_EQ(w.statusTimer->interval(), 6000);
}

TEST_F(WindowTest, AStatusMessageOpensWholeAndWrappedWhereThePillCutsItOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    const QString text = QString::fromUtf8(kLongRefusal);
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        MainWindow& w = make();
        openRoom();
        for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
            w.resize(size);
            QApplication::processEvents();
            w.showStatus(text, 1);
            settle(30);
            // Where the pill has room it shows the start of the message and opens it at a click; where
            // it has none, the message opens at once.
            const bool pill = w.statusPill->isVisible();
            EXPECT_EQ(pill, size.width() == 1440);
            if (pill) {
                EXPECT_NE(w.statusLabel->text(), text) << size.width() << ": the pill cuts it";
                EXPECT_EQ(w.statusLabel->toolTip(), text) << size.width() << ": the pointer resting on it shows it whole";
                EXPECT_TRUE(labelsShowing(w, text).empty());
                clickOn(w.statusLabel);
                settle(30);
            }
            const std::vector<QLabel*> whole = labelsShowing(w, text);
            ASSERT_EQ(whole.size(), 1u) << size.width() << ": a click on the pill shows the message whole";
            QLabel* label = whole.front();
            EXPECT_TRUE(label->wordWrap());
            const QRect at(label->mapTo(&w, QPoint()), label->size());
            EXPECT_TRUE(w.rect().contains(at)) << size.width() << ": inside the window";
            EXPECT_LE(at.bottom(), w.statusBar()->mapTo(&w, QPoint()).y()) << size.width() << ": above the status bar";
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << size.width() << ": no line cut";
            EXPECT_GT(label->height(), 2 * label->fontMetrics().height()) << size.width() << ": wrapped";
            if (!HasFailure()) {
                const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
                const QString file = dir + QStringLiteral("/status-bubble-%1-%2.png")
                                               .arg(size.width())
                                               .arg(theme == 2 ? "dark" : "light");
                EXPECT_TRUE(w.grab().save(file));
                std::cout << "saved " << file.toStdString() << '\n';
            }
            // A second click on the pill closes it and keeps the message; a press elsewhere is an action.
            if (pill) {
                clickOn(w.statusLabel);
                settle(30);
                EXPECT_TRUE(labelsShowing(w, text).empty()) << size.width();
                EXPECT_EQ(w.statusLabel->fullText(), text) << size.width();
                clickOn(w.statusLabel);
                settle(30);
                ASSERT_EQ(labelsShowing(w, text).size(), 1u) << size.width();
            }
            clickOn(w.planView, QPoint(w.planView->width() / 2, 60));
            settle(30);
            EXPECT_TRUE(labelsShowing(w, text).empty()) << size.width();
            EXPECT_NE(w.statusLabel->fullText(), text) << size.width();
            // A plain message waits in the pill for a click where the pill has room; where it has none
            // it opens whole at once, and goes with its time as the pill's text does.
            w.showStatus(text, 0);
            settle(30);
            EXPECT_EQ(labelsShowing(w, text).size(), pill ? 0u : 1u) << size.width();
            QCursor::setPos(w.mapToGlobal(QPoint(w.width() / 2, 200)));
            w.statusTimer->start(1);
            EXPECT_TRUE(waitUntil([&] { return labelsShowing(w, text).empty() && w.statusLabel->fullText().isEmpty(); }))
                << size.width();
        }
        window.reset();
    }
    Theme::instance().apply(1);
}

// A message the pill cuts ends at a whole word and "…" within the pill, at the wall tool's refusal
// over a room from a template as at any long message, whatever the window's width, and a plain
// message after a warning is cut in the font it is drawn with.
TEST_F(WindowTest, AMessageThePillCutsEndsAtAWholeWordOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    MainWindow& w = make();
    openRoom();
    ASSERT_FALSE(w.workspace->canDrawWalls()) << "a room from a template";
    const QChar ellipsis(0x2026);
    for (const QSize size : {QSize(1440, 900), QSize(1280, 800), QSize(1100, 700)}) {
        w.resize(size);
        settle(30);
        const auto check = [&](const QString& text) {
            SCOPED_TRACE(text.left(30).toStdString() + " at " + std::to_string(size.width()));
            ASSERT_TRUE(w.statusPill->isVisible());
            ASSERT_EQ(w.statusLabel->fullText(), text);
            const QString shown = w.statusLabel->text();
            EXPECT_LE(w.statusLabel->fontMetrics().horizontalAdvance(shown), w.statusLabel->contentsRect().width()) << shown.toStdString();
            if (shown == text) return;
            ASSERT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
            const QString kept = shown.chopped(1);
            ASSERT_TRUE(text.startsWith(kept)) << shown.toStdString();
            EXPECT_FALSE(text[kept.size()].isLetterOrNumber()) << "cut inside a word: " << shown.toStdString();
        };
        w.setTab(0);
        w.startTool(1);
        settle(30);
        check(QString::fromUtf8("Помещение из шаблона задаётся размерами. Чтобы чертить стены мышью — «Файл → Новый проект → "
                  "Пустой план» (или выберите помещение плана)"));
        w.showStatus(QString::fromUtf8(kLongRefusal), 1);
        settle(30);
        check(QString::fromUtf8(kLongRefusal));
        w.showStatus(QString::fromUtf8("Проект создан — выберите плитку для пола в панели «Свойства»"), 0);
        settle(30);
        check(QString::fromUtf8("Проект создан — выберите плитку для пола в панели «Свойства»"));
    }
}

// The refusal an answer of a dialog gets is shown in the dialog, beside its fields, and goes with
// the next try.
TEST_F(WindowTest, ARefusalPostedWhileADialogIsOpenShowsInTheDialog)
{
    MainWindow& w = make();
    openRoom();
    const QString reason = QStringLiteral("Цена — число не меньше нуля, например 1 250,50");
    ChromeDialog dialog(&w);
    dialog.setTitle(QStringLiteral("Добавить строку в смету"));
    int tries = 0;
    dialog.acceptCheck = [&] {
        ++tries;
        if (tries == 1) Q_EMIT w.workspace->message(reason, 2);
        return false;
    };
    dialog.addButton(QStringLiteral("Отмена"), 0);
    QPushButton* add = dialog.addButton(QStringLiteral("Добавить"), 1, QStringLiteral("primary"), true);
    bool shown = false;
    bool goneOnRetry = false;
    QTimer::singleShot(0, &dialog, [&] {
        add->click();
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            shown = shown || (label->isVisible() && label->text() == reason && label->wordWrap());
        const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
        dialog.grab().save(dir + QStringLiteral("/dialog-reason.png"));
        add->click();
        goneOnRetry = true;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            goneOnRetry = goneOnRetry && !(label->isVisible() && label->text() == reason);
        dialog.finish(0);
    });
    dialog.run();
    EXPECT_TRUE(shown) << "the dialog shows the refusal of its answer";
    EXPECT_TRUE(goneOnRetry) << "the next try takes it away";
    EXPECT_EQ(tries, 2);
}

// At the smallest window the tool strip leaves the message pill no room on the plan: every message
// (plain ones too) stands whole over the status bar's left end instead, and moves back into the pill
// when the window grows again, in both themes.
TEST_F(WindowTest, EveryMessageIsReadableAtTheMinimumSizeAndAfterAResizeOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    const std::pair<const char*, int> messages[] = {{"Проект создан — выберите плитку", 0},
                                                    {"Сохранено в Ванная.qor", 0},
                                                    {"Щёлкните внутри помещения", 1},
                                                    {"Не сохранено: диск заполнен", 2}};
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        MainWindow& w = make();
        openRoom();
        w.setTab(0);
        for (const auto& [message, level] : messages) {
            const QString text = QString::fromUtf8(message);
            const std::string what = std::string(message) + (theme == 2 ? ", dark" : ", light");
            for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
                w.resize(size);
                settle(30);
                w.showStatus(text, level);
                settle(30);
                EXPECT_TRUE(readable(w, text)) << what << " at " << size.width();
                if (size.width() == 960 && level == 0 && !HasFailure()) {
                    const QString file = dir + QStringLiteral("/message-960-%1.png").arg(theme == 2 ? "dark" : "light");
                    EXPECT_TRUE(w.grab().save(file));
                    std::cout << "saved " << file.toStdString() << '\n';
                }
            }
            // Shown wide, then the window made small and wide again.
            w.showStatus(text, level);
            settle(30);
            for (const QSize size : {QSize(960, 540), QSize(1440, 900)}) {
                w.resize(size);
                settle(30);
                EXPECT_TRUE(readable(w, text)) << what << " after a resize to " << size.width();
            }
            EXPECT_TRUE(w.statusPill->isVisible()) << what << ": the wide window shows it in the pill again";
            EXPECT_TRUE(labelsShowing(w, text).empty()) << what << ": and not over the canvas";
        }
        window.reset();
    }
    Theme::instance().apply(1);
}

// A refusal or an error that comes while a dialog is open but is not about its answer (a background
// save that fails, a busy cloud) stays on the status line: in the dialog it would read as a refusal
// of what the user typed there.
TEST_F(WindowTest, OnlyARefusalOfTheDialogsOwnAnswerShowsInTheDialog)
{
    MainWindow& w = make();
    openRoom();
    const QString own = QStringLiteral("Цена — число не меньше нуля, например 1 250,50");
    const std::pair<const char*, int> elsewhere[] = {
        {"Не сохранено: «/home/u/Ванная.qor» — диск заполнен", 2},
        {"Облако занято: сохраняю проект", 1},
    };
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)})
        for (const auto& [message, posted] : elsewhere) {
            w.resize(size);
            const QString text = QString::fromUtf8(message);
            const int level = posted;  // a structured binding cannot be captured
            ChromeDialog dialog(&w);
            dialog.setTitle(QStringLiteral("Добавить строку в смету"));
            dialog.acceptCheck = [&] {
                Q_EMIT w.workspace->message(own, 2);
                return false;
            };
            dialog.addButton(QStringLiteral("Отмена"), 0);
            QPushButton* add = dialog.addButton(QStringLiteral("Добавить"), 1, QStringLiteral("primary"), true);
            QString reasonAfterOther, reasonAfterOwn, reasonAfterBoth, line;
            QTimer::singleShot(0, &dialog, [&] {
                Q_EMIT w.workspace->message(text, level);
                reasonAfterOther = dialog.reason();
                line = w.statusLabel->fullText();
                add->click();
                reasonAfterOwn = dialog.reason();
                // One more from elsewhere leaves the dialog's own reason where it is.
                Q_EMIT w.workspace->message(text, level);
                reasonAfterBoth = dialog.reason();
                dialog.finish(0);
            });
            dialog.run();
            EXPECT_EQ(reasonAfterOther, QString()) << message << " at " << size.width();
            EXPECT_EQ(line, text) << message << " at " << size.width() << ": the status line has it";
            EXPECT_EQ(reasonAfterOwn, own) << message << " at " << size.width();
            EXPECT_EQ(reasonAfterBoth, own) << message << " at " << size.width();
        }
}

// On the start page, which says messages on a line of its own, a refusal or an error stays there
// until the page is left or a newer one comes: a plain message after it neither takes its place nor,
// when its time is up, takes it away.
TEST_F(WindowTest, AnErrorOnTheStartPageOutlastsLaterPlainMessagesOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = make();
        w.resize(size);
        settle(30);
        ASSERT_TRUE(w.onStartPage());
        const QString error = QStringLiteral("Не удалось открыть «Ванная.qor»: файл повреждён");
        const QString plain = QStringLiteral("Облако: 40 %");
        // A plain message on an empty line is said and goes with its time.
        w.showStatus(plain, 0);
        EXPECT_EQ(labelsShowing(w, plain).size(), 1u);
        w.statusTimer->start(1);
        EXPECT_TRUE(waitUntil([&] { return labelsShowing(w, plain).empty(); }));
        w.showStatus(error, 2);
        w.showStatus(plain, 0);
        EXPECT_EQ(labelsShowing(w, error).size(), 1u) << "a plain message leaves the error in view";
        EXPECT_TRUE(labelsShowing(w, plain).empty());
        w.statusTimer->start(1);
        settle(30);
        EXPECT_EQ(labelsShowing(w, error).size(), 1u) << "nor does its time take the error away";
        typeKey(w.welcome, Qt::Key_F20);
        settle(30);
        EXPECT_EQ(labelsShowing(w, error).size(), 1u) << "nor the next action";
        // A newer refusal takes its place; leaving the page takes that away.
        const QString refusal = QStringLiteral("Сначала закройте окно рум-тура");
        w.showStatus(refusal, 1);
        EXPECT_TRUE(labelsShowing(w, error).empty());
        EXPECT_EQ(labelsShowing(w, refusal).size(), 1u);
        openRoom();
        settle(30);
        ASSERT_FALSE(w.onStartPage());
        EXPECT_TRUE(w.welcome->messageRole().isEmpty());
        window.reset();
    }
}

// A key that fires a shortcut is the user acting again: the undo of the step that put up a warning
// takes the warning away with the step, and so do a redo and any other shortcut.
TEST_F(WindowTest, AShortcutTakesAHeldWarningAwayAtEverySizeOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = make();
        w.resize(size);
        openRoom();
        w.setTab(0);
        model::Asset asset;
        asset.id = "cab";
        asset.name = "Шкаф";
        asset.kind = "cabinet";
        asset.size = {600, 400, 800};
        session.catalog.assets["cab"] = asset;
        ++session.catalogVersion;
        model::Object object;
        object.id = "o1";
        object.asset = "cab";
        object.pos = {1000, 750, 0};
        session.project.rooms.at(0).objects = {object};
        w.workspace->reset();
        QApplication::setActiveWindow(&w);
        settle(30);
        const std::string room = session.project.rooms.at(0).id;
        const auto along = [&] { return session.project.rooms.at(0).objects.at(0).pos[0]; };
        const QString warning = QStringLiteral("Шкаф: выходит за стены помещения");
        const auto press = [&](int key, Qt::KeyboardModifiers mods = {}) { sendWindowKey(&w, key, mods); };
        const auto held = [&] { return w.statusLabel->fullText() == warning || !labelsShowing(w, warning).empty(); };

        // The cabinet dragged through the wall, as the 3D view's drag commits it.
        ASSERT_TRUE(w.workspace->run({"object.move", {{"room", room}, {"object", "o1"}, {"x", -200.0}}}, "", true).ok);
        settle(30);
        ASSERT_TRUE(held());
        EXPECT_TRUE(readable(w, warning));
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(along(), 1000) << "Ctrl+Z undid the step";
        EXPECT_FALSE(held()) << "the undone step's warning went with it";

        ASSERT_TRUE(w.workspace->run({"object.move", {{"room", room}, {"object", "o1"}, {"x", -200.0}}}, "", true).ok);
        settle(30);
        ASSERT_TRUE(held());
        press(Qt::Key_Home);
        EXPECT_FALSE(held()) << "Home fitted the view";
        EXPECT_DOUBLE_EQ(along(), -200);

        w.workspace->undo();
        w.showStatus(warning, 1);
        settle(30);
        ASSERT_TRUE(held());
        press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(along(), -200) << "Ctrl+Y redid the step";
        EXPECT_FALSE(held());
        window.reset();
    }
}

// Whether the chip over the canvas says the placing keys whole; a shown chip keeps inside the canvas
// and clear of the side panels.
bool placingKeysOnChip(MainWindow& w)
{
    if (w.brushChip->isHidden()) return false;
    const QString keys = placeHint();
    EXPECT_EQ(w.brushChip->titleLabel()->text(), "Ставим: Унитаз подвесной");
    QLabel* hint = w.brushChip->hintLabel();
    const QRect chip = w.brushChip->geometry();
    EXPECT_TRUE(w.viewStack->rect().contains(chip)) << "inside the canvas";
    const QMargins covered = w.holst->occlusion();
    EXPECT_GE(chip.left(), covered.left()) << "clear of the left panel";
    EXPECT_LE(chip.right(), w.viewStack->width() - covered.right()) << "clear of the right panel";
    return hint->isVisibleTo(w.brushChip) && hint->text() == keys &&
           hint->height() >= hint->heightForWidth(hint->width()) &&
           (hint->wordWrap() || hint->width() >= hint->fontMetrics().horizontalAdvance(keys));
}

// While a product is being placed, the placing keys stand whole where the user looks: in the status
// line where it has room, else on the chip over the canvas that names the product, inside the canvas
// and clear of the side panels.
TEST_F(WindowTest, ThePlacingKeysStandWholeAtEverySizeOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = make();
        w.resize(size);
        openRoom();
        w.setTab(0);
        settle(30);
        model::Asset asset;
        asset.id = "wc";
        asset.name = "Унитаз подвесной";
        session.catalog.assets["wc"] = asset;
        w.workspace->startPlacing("wc");
        settle(30);
        ASSERT_EQ(w.workspace->placing, "wc");
        const QString keys = placeHint();
        const bool inPill = w.statusPill->isVisible() && w.statusLabel->text() == keys;
        const bool onChip = placingKeysOnChip(w);
        EXPECT_TRUE(inPill || onChip) << "the pill shows «" << w.statusLabel->text().toStdString() << "»";
        EXPECT_FALSE(inPill && onChip) << "said once";
        const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
        const QString file = dir + QStringLiteral("/placing-%1.png").arg(size.width());
        EXPECT_TRUE(w.grab().save(file));
        std::cout << "saved " << file.toStdString() << '\n';
        // The chip's button ends placing, and the chip goes with it.
        if (!w.brushChip->isHidden()) {
            w.brushChip->closeButton()->click();
            EXPECT_TRUE(w.workspace->placing.empty());
            EXPECT_TRUE(w.brushChip->isHidden());
        }
        window.reset();
    }
}


// The chip follows the window through its sizes with the properties open: grown from the smallest
// window, where its keys wrap, to one where they fit unwrapped neither beside the panel nor in the
// status line, the keys wrap again rather than run under the panel.
TEST_F(WindowTest, ThePlacingKeysKeepClearOfThePropertiesThroughResizesOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    MainWindow& w = make();
    openRoom();
    w.setTab(0);
    model::Asset asset;
    asset.id = "wc";
    asset.name = "Унитаз подвесной";
    session.catalog.assets["wc"] = asset;
    w.showInspector();
    w.workspace->startPlacing("wc");
    for (const QSize size : {QSize(960, 540), QSize(1200, 720), QSize(1440, 900), QSize(960, 540)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        settle(30);
        ASSERT_TRUE(w.holst->isOpen(HolstFrame::Side::Right)) << "the properties are open";
        const bool inPill = w.statusPill->isVisible() && w.statusLabel->text() == placeHint();
        const bool onChip = placingKeysOnChip(w);
        EXPECT_TRUE(inPill || onChip) << "the pill shows «" << w.statusLabel->text().toStdString() << "»";
    }
}

}  // namespace
}  // namespace qor::ui::testing
