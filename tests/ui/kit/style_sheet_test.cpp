/*
 * Reads the generated style sheet as text and then lets Qt apply it to real widgets. The text
 * tests switch the shared theme between light (1) and dark (2), take single rules out of the sheet
 * and compare their declarations. The last test collects Qt's messages while widgets are polished,
 * then checks fonts and colours that the sheet should have given them.
 */
#include "ui/kit/theme.h"

#include <QApplication>
#include <QDockWidget>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include "ui/qt_print.h"

namespace qor::ui {
namespace {

// The declarations of the rule whose selector list is exactly `selector`, without line breaks.
QString ruleBody(const QString& sheet, const QString& selector)
{
    // The line break before the selector and the brace after it keep a short selector from
    // matching inside a longer one: "QLabel" finds neither "QLabel[role=...]" nor the end of
    // "QFrame, QLabel" on one line. A selector on the very first line of the sheet is not found.
    // With no match the result is empty, just as for a rule without declarations.
    const qsizetype at = sheet.indexOf("\n" + selector + " {");
    if (at < 0) return {};
    const qsizetype open = sheet.indexOf('{', at);
    const qsizetype close = sheet.indexOf('}', open);
    return sheet.mid(open + 1, close - open - 1).simplified();
}

TEST(StyleSheet, EveryPlaceholderIsFilledInBothModes)
{
    for (int mode : {1, 2}) {
        Theme::instance().apply(mode);
        const QString sheet = Theme::instance().styleSheet();
        EXPECT_FALSE(sheet.contains(QRegularExpression("%[a-z]+%"))) << "mode " << mode;
        // One pair of braces per rule, so a rule added to or removed from the sheet changes this
        // number.
        EXPECT_EQ(sheet.count('{'), 74);
        EXPECT_EQ(sheet.count('}'), 74);
    }
    Theme::instance().apply(1);
}

TEST(StyleSheet, DangerLinesLookLikeErrorsAndPopoversLikeThePalette)
{
    for (int mode : {1, 2}) {
        Theme::instance().apply(mode);
        const QString sheet = Theme::instance().styleSheet();
        // Two missing rules would both give an empty body and compare equal, so presence is
        // checked first.
        EXPECT_FALSE(ruleBody(sheet, R"(QLabel[role="danger"])").isEmpty());
        EXPECT_EQ(ruleBody(sheet, R"(QLabel[role="danger"])"), ruleBody(sheet, R"(QLabel[role="error"])"));
        EXPECT_FALSE(ruleBody(sheet, R"(QFrame[role="popover"])").isEmpty());
        EXPECT_EQ(ruleBody(sheet, R"(QFrame[role="popover"])"), ruleBody(sheet, "QWidget#Palette"));
    }
    Theme::instance().apply(1);
}

TEST(StyleSheet, RulesCarryTheColoursOfTheMode)
{
    struct Case {
        int mode;
        const char* selector;
        const char* body;
    };
    const Case cases[] = {
        {1, "QMainWindow", "background: #f4f2ee;"},
        {2, "QMainWindow", "background: #141312;"},
        {1, "QLabel[role=\"hint\"]", "color: #55514a; font-size: 12px;"},
        {1, "QLabel[role=\"warnchip\"]", "background: #f6ebd6; border-radius: 4px; padding: 1px 8px; color: #8e5a05;"},
        {2, "QFrame[card=\"true\"][selected=\"true\"]", "border: 1px solid #ece8e1; background: #494642;"},
        {1, "QTreeView::item:selected, QListView::item:selected", "background: #e2ddd5; color: #1c1b19;"},
        {2, "QTreeView::branch:selected, QTreeView::branch:hover", "background: transparent;"},
        {2, "QMenu::item:selected", "background: #2c2a28;"},
        {1, "QTreeView::item, QListView::item", "min-height: 30px; border: 0; border-radius: 4px;"},
        {2, "QPlainTextEdit, QTextEdit",
         "background: #3e3c38; border: 1px solid #959087; border-radius: 4px; padding: 6px 8px; "
         "selection-background-color: #ece8e1; selection-color: #1c1b19;"},
        {1, "QFrame[banner=\"error\"]", "background: #f7e3e5; border: 0; border-radius: 6px;"},
    };
    // The theme is shared by the whole program; the last row uses mode 1, which leaves it light
    // for the tests that follow.
    for (const Case& c : cases) {
        Theme::instance().apply(c.mode);
        EXPECT_EQ(ruleBody(Theme::instance().styleSheet(), c.selector).toStdString(), c.body) << c.selector;
    }
}

// Global because a Qt message handler is a plain function and can't carry state of its own.
std::vector<QString> parseErrors;

void collectParseErrors(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains("Could not parse") || message.contains("Unknown property")) parseErrors.push_back(message);
}

QLabel* label(QWidget* parent, const char* role)
{
    auto* result = new QLabel("Текст", parent);
    // The sheet selects by this property, so it is set before the label is first polished.
    result->setProperty("role", role);
    return result;
}

TEST(StyleSheet, ParsesAndStylesWidgets)
{
    parseErrors.clear();
    // Installed before the theme is applied, so complaints about the sheet are caught from the
    // start. Other messages are dropped until the previous handler is back.
    const QtMessageHandler previous = qInstallMessageHandler(collectParseErrors);
    Theme::instance().apply(1);
    QMainWindow window;
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    QLabel* hint = label(central, "hint");
    QLabel* hero = label(central, "hero");
    label(central, "warnchip");
    auto* card = new QFrame(central);
    card->setProperty("card", true);
    auto* tree = new QTreeView(central);
    tree->setProperty("sheet", true);
    new QTableView(central);
    new QTextEdit(central);
    new QSplitter(central);
    window.addDockWidget(Qt::LeftDockWidgetArea, new QDockWidget("Док", &window));
    window.statusBar();
    QMenu menu;
    menu.addAction("Пункт");
    window.show();
    // The menu is never shown and would otherwise stay unpolished.
    menu.ensurePolished();
    for (QWidget* widget : window.findChildren<QWidget*>()) widget->ensurePolished();
    QApplication::processEvents();
    qInstallMessageHandler(previous);

    // The streamed part runs only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(parseErrors.empty()) << parseErrors.front().toStdString();
    EXPECT_EQ(hint->font().pixelSize(), 12);
    EXPECT_EQ(hint->palette().color(QPalette::WindowText), Theme::instance().palette().muted);
    EXPECT_EQ(hero->font().pixelSize(), 32);
    EXPECT_EQ(hero->font().weight(), 500);
}

}  // namespace
}  // namespace qor::ui
