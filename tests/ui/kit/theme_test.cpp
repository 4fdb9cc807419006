/*
 * Tests the shared theme object: its palette, fonts, change signal, stored motion setting and the
 * look it installs on the application. Every test works on the same singleton, so those that
 * switch to dark go back to light (mode 1) before they end. Small helpers count signals and style
 * events for as long as they live, and a builder of nested panels lets the tests compare pictures
 * of the same widgets across theme switches.
 */
#include "ui/kit/theme.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSettings>
#include <QStyle>
#include <QWidget>

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "ui/event_wait.h"
#include "ui/qt_print.h"
#include "ui/kit/qorvane_style.h"

namespace qor::ui {
namespace {

// The palette is 96 colours in a row, which lets a test look at every entry.
constexpr int kEntries = 96;
// entry() below treats the palette as an array, which works only while it holds nothing but
// colours. A field added without raising kEntries stops the build here instead of escaping the
// loops over all entries.
static_assert(sizeof(Theme::Palette) == kEntries * sizeof(QColor));

// What a window gets when its device pixel ratio changes (before Qt 6.6: a change of screen).
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
constexpr QEvent::Type kPixelRatioEvent = QEvent::DevicePixelRatioChange;
#else
constexpr QEvent::Type kPixelRatioEvent = QEvent::ScreenChangeInternal;
#endif

// The index must lie in 0 to kEntries − 1; nothing checks it.
const QColor& entry(const Theme::Palette& palette, int i) { return reinterpret_cast<const QColor*>(&palette)[i]; }

// Counts the theme's change signals while it lives.
struct ChangeCount {
    // The connected lambda writes to this object and has no context object that would end the
    // connection. The destructor therefore has to cut it, or the theme, which outlives the test,
    // would call into a dead counter.
    int count = 0;
    QMetaObject::Connection link =
        QObject::connect(&Theme::instance(), &Theme::changed, [this] { ++count; });
    ~ChangeCount() { QObject::disconnect(link); }
};

TEST(Theme, EveryEntryIsFilledInBothModes)
{
    for (int mode : {1, 2}) {
        Theme::instance().apply(mode);
        const Theme::Palette& p = Theme::instance().palette();
        // A default-constructed QColor is invalid, so an entry that a mode forgets to set shows up
        // here.
        for (int i = 0; i < kEntries; ++i) EXPECT_TRUE(entry(p, i).isValid()) << "mode " << mode << " entry " << i;
        EXPECT_EQ(Theme::instance().isDark(), mode == 2);
        EXPECT_EQ(Theme::instance().mode(), mode);
    }
    Theme::instance().apply(1);
}

TEST(Theme, ModeColoursAndDerivedEntries)
{
    struct Case {
        int mode;
        QColor Theme::Palette::*field;
        const char* name;
    };
    const Case cases[] = {
        {1, &Theme::Palette::hover, "#ededed"},       {1, &Theme::Palette::brandSoft, "#eee2db"},
        {1, &Theme::Palette::onInverse, "#ffffff"},   {1, &Theme::Palette::onSecondary, "#1c1b19"},
        {1, &Theme::Palette::planCanvas, "#f4f2ee"},  {1, &Theme::Palette::pressed, "#e4e4e3"},
        {2, &Theme::Palette::brand, "#e08a68"},       {2, &Theme::Palette::onBrand, "#191817"},
        {2, &Theme::Palette::onInverse, "#191817"},   {2, &Theme::Palette::primaryFill, "#ece8e1"},
        {2, &Theme::Palette::onPrimary, "#1b1a18"},   {2, &Theme::Palette::hover, "#2c2a28"},
        {2, &Theme::Palette::chip, "#3e3c38"},        {2, &Theme::Palette::clientFill, "#ece8e1"},
    };
    for (const Case& c : cases) {
        Theme::instance().apply(c.mode);
        // name() gives #rrggbb without alpha, which is why the translucent shadow is compared as a
        // whole colour below.
        EXPECT_EQ((Theme::instance().palette().*c.field).name().toStdString(), c.name) << "mode " << c.mode << " " << c.name;
    }
    Theme::instance().apply(1);
    EXPECT_EQ(Theme::instance().palette().shadow, QColor(28, 27, 25, 40));
    Theme::instance().apply(2);
    EXPECT_EQ(Theme::instance().palette().shadow, QColor(0, 0, 0, 110));
    Theme::instance().apply(1);
}

TEST(Theme, FollowingThePlatformLooksPastOurOwnPalette)
{
    // The offscreen platform's palette is light; a dark palette applied before must not count.
    Theme::instance().apply(2);
    // Mode 0 takes light or dark from the platform.
    Theme::instance().apply(0);
    EXPECT_FALSE(Theme::instance().isDark());
    EXPECT_EQ(Theme::instance().palette().shell, QColor(0xFFFFFF));
    Theme::instance().apply(1);
}

TEST(Theme, MixRoundsHalfUpAndIsOpaque)
{
    // The halves 0.5, 1.5 and 127.5 become 1, 2 and 128.
    EXPECT_EQ(Theme::mix(QColor(0, 0, 0), QColor(1, 3, 255), 0.5), QColor(1, 2, 128));
    EXPECT_EQ(Theme::mix(QColor(10, 20, 30, 40), QColor(50, 60, 70, 0), 0.25).alpha(), 255);
    // The last argument is the share of the second colour: 10 + 0.25 × (50 − 10) = 20. The alphas
    // 40 and 0 play no part in the result.
    EXPECT_EQ(Theme::mix(QColor(10, 20, 30, 40), QColor(50, 60, 70, 0), 0.25), QColor(20, 30, 40));
    EXPECT_EQ(Theme::mix(QColor(200, 100, 0), QColor(0, 0, 0), 0.0), QColor(200, 100, 0));
}

TEST(Theme, ApplyInstallsTheLookOnceAndSignalsEachTime)
{
    ChangeCount changes;
    Theme::instance().apply(1);
    // Taken after the first apply, so the comparison below shows that the second one kept the same
    // style object instead of building another.
    QStyle* style = QApplication::style();
    Theme::instance().apply(1);
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(QApplication::style(), style);
    // Under the style sheet Qt's style wraps ours and owns it.
    EXPECT_EQ(qApp->findChildren<QorvaneStyle*>().size(), 1);

    const Theme::Palette& p = Theme::instance().palette();
    const QPalette app = QApplication::palette();
    EXPECT_EQ(app.color(QPalette::Active, QPalette::Window), p.shell);
    EXPECT_EQ(app.color(QPalette::Inactive, QPalette::Highlight), p.accent);
    EXPECT_EQ(app.color(QPalette::Active, QPalette::Text), p.text);
    // Disabled text gets a colour of its own while the disabled window background stays that of
    // the shell.
    EXPECT_EQ(app.color(QPalette::Disabled, QPalette::Text), p.faint);
    EXPECT_EQ(app.color(QPalette::Disabled, QPalette::Window), p.shell);
    EXPECT_EQ(QApplication::font().pixelSize(), 13);
    EXPECT_EQ(qApp->styleSheet(), Theme::instance().styleSheet());
}

TEST(Theme, PixelRatioBurstOfWindowsGivesOneChange)
{
    Theme::instance().apply(1);
    QWidget first;
    QWidget second;
    QWidget child(&first);
    ChangeCount changes;
    const auto send = [](QWidget& widget) {
        QEvent event(kPixelRatioEvent);
        QCoreApplication::sendEvent(&widget, &event);
    };
    send(child);
    // The signal is delivered through the event loop, so a count of 0 means something only after
    // the loop has had time to run.
    testing::spin(20);
    EXPECT_EQ(changes.count, 0) << "a widget inside a window is not watched";

    // Three events from two windows arrive before the event loop runs again and have to be merged
    // into one signal.
    send(first);
    send(second);
    send(first);
    EXPECT_EQ(changes.count, 0) << "the change is queued";
    ASSERT_TRUE(testing::waitUntil([&] { return changes.count > 0; }));
    // More time in the loop, in which a second signal from the same burst would arrive and be
    // counted.
    testing::spin(20);
    EXPECT_EQ(changes.count, 1);

    // A new event after the burst must signal again, so whatever merges the events has to be ready
    // anew once the signal is out.
    send(second);
    EXPECT_TRUE(testing::waitUntil([&] { return changes.count == 2; }));
}

// Counts the style changes each widget gets while it lives.
struct StyleChanges : QObject {
    // Used as keys only and not dereferenced. Looking up a widget that got no event gives 0.
    std::map<const QObject*, int> counts;
    // Installed on the application, so the filter sees the events of all widgets, whichever window
    // they belong to.
    StyleChanges() { qApp->installEventFilter(this); }
    ~StyleChanges() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange) ++counts[watched];
        return false;
    }
};

// Frames nested `depth` deep, each with a caption in a role of the style sheet, a card and a
// divider, ending in a list, a button and a label with a sheet of its own; the innermost caption
// and the label come back through `deepest` and `own`.
std::unique_ptr<QWidget> nestedPanels(int depth, QLabel** deepest, QLabel** own = nullptr)
{
    // The depth must be at least 1: the list, button and label go into the layout of the innermost
    // frame, and top itself has no layout until the end. The caller owns the returned widget and
    // with it everything inside, so both label pointers are valid only as long as it lives.
    auto top = std::make_unique<QWidget>();
    top->setObjectName("Canvas");
    QWidget* parent = top.get();
    for (int level = 0; level < depth; ++level) {
        auto* frame = new QFrame(parent);
        // Cards alternate between two values and captions run through three roles, so neighbouring
        // levels match different rules of the sheet.
        frame->setProperty("card", level % 2 == 0 ? "true" : "flat");
        auto* rows = new QVBoxLayout(frame);
        rows->setContentsMargins(3, 3, 3, 3);
        auto* caption = new QLabel(QStringLiteral("Уровень %1").arg(level), frame);
        caption->setProperty("role", level % 3 == 0 ? "caption" : level % 3 == 1 ? "hint" : "warning");
        rows->addWidget(caption);
        *deepest = caption;
        auto* line = new QFrame(frame);
        line->setProperty("role", "divider");
        rows->addWidget(line);
        // The first frame sits directly in top, which has no layout yet, and is added after the
        // loop. Deeper frames go into their parent's layout, which this loop created as a
        // QVBoxLayout.
        if (parent != top.get()) static_cast<QVBoxLayout*>(parent->layout())->addWidget(frame);
        parent = frame;
    }
    auto* list = new QListWidget(parent);
    list->addItems({"Плитка", "Затирка"});
    // A selected row brings the selection colours into the picture.
    list->setCurrentRow(1);
    list->setFixedHeight(70);
    auto* button = new QPushButton(QStringLiteral("Открыть"), parent);
    auto* sheet = new QLabel(QStringLiteral("Своя"), parent);
    sheet->setStyleSheet("QLabel { border: 1px solid #808080; padding: 2px; }");
    for (QWidget* w : {static_cast<QWidget*>(list), static_cast<QWidget*>(button), static_cast<QWidget*>(sheet)})
        static_cast<QVBoxLayout*>(parent->layout())->addWidget(w);
    if (own) *own = sheet;
    auto* outer = new QVBoxLayout(top.get());
    // Limited to direct children, the search finds the outermost frame, the only one placed
    // straight into top.
    outer->addWidget(top->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly));
    top->resize(360, 40 * depth + 160);
    return top;
}

QImage shot(QWidget& widget)
{
    // Pending layout and polish events run first, or the picture could show an unfinished state.
    // One fixed pixel format makes pictures comparable with ==.
    QCoreApplication::processEvents();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Theme, SwitchPolishesEveryWidgetAFewTimesWhateverItsDepthToTheLookOfAFreshBuild)
{
    constexpr int kDepth = 16;
    Theme::instance().apply(1);
    QLabel* deepest = nullptr;
    QLabel* own = nullptr;
    const std::unique_ptr<QWidget> switched = nestedPanels(kDepth, &deepest, &own);
    switched->show();
    const QImage light = shot(*switched);
    {
        // The inner block ends the counting before the pictures are taken. The innermost caption
        // has 16 frames and the top widget above it, so one polish for itself and one per ancestor
        // would be 18; the limit of 3 shows that the cost does not grow with depth.
        StyleChanges changes;
        Theme::instance().apply(2);
        // Qt's own update of the sheet polishes a widget once for itself and once for each of its
        // ancestors.
        EXPECT_LE(changes.counts[deepest], 3) << "a widget " << kDepth << " levels deep";
        EXPECT_LE(changes.counts[own], 5) << "a widget with a sheet of its own";
        EXPECT_LE(changes.counts[switched.get()], 3);
    }
    const QImage dark = shot(*switched);
    EXPECT_NE(dark, light);

    QLabel* freshDeepest = nullptr;
    // Built while the dark theme is in force and never switched, so it shows what a switched
    // window has to look like.
    const std::unique_ptr<QWidget> fresh = nestedPanels(kDepth, &freshDeepest);
    fresh->show();
    EXPECT_EQ(shot(*fresh), dark) << "the same look as panels built in the dark theme";
    // Qt's own repolish with the same sheet changes nothing either.
    qApp->setStyleSheet(qApp->styleSheet());
    EXPECT_EQ(shot(*switched), dark);

    StyleChanges again;
    Theme::instance().apply(2);
    EXPECT_EQ(again.counts[deepest], 0) << "the sheet in force is not polished anew";
    Theme::instance().apply(1);
    EXPECT_EQ(shot(*switched), light);
}

TEST(Theme, MotionOffChangesNoColourAndSignalsNothing)
{
    Theme::instance().apply(2);
    // A copy, not a reference, as the theme's own palette could change under the comparison below.
    const Theme::Palette before = Theme::instance().palette();
    ChangeCount changes;
    Theme::instance().setMotion(false);
    EXPECT_FALSE(Theme::instance().motion());
    // Read through a new QSettings object, which shows that the choice was stored and not just
    // kept in the theme.
    EXPECT_FALSE(QSettings().value("ui/motion").toBool());
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_FadeMenu));
    EXPECT_EQ(changes.count, 0);
    for (int i = 0; i < kEntries; ++i) EXPECT_EQ(entry(Theme::instance().palette(), i), entry(before, i)) << i;

    // The stored setting, not the last call, decides at the next apply.
    QSettings().setValue("ui/motion", true);
    Theme::instance().apply(2);
    EXPECT_TRUE(Theme::instance().motion());
    // Removed so that later tests start without a stored choice; the apply after it reads the
    // settings again.
    QSettings().remove("ui/motion");
    Theme::instance().apply(1);
}

TEST(ThemeFont, WeightIsCappedAtMedium)
{
    struct Case {
        int size, weight, expected;
    };
    // Weights above 500 are lowered to it, so 700 and 900 both give 500, while 400 and 500 pass
    // unchanged. Size and hinting have to hold for text and number fonts alike.
    for (const Case c : {Case{13, 700, 500}, Case{12, 400, 400}, Case{16, 500, 500}, Case{20, 900, 500}}) {
        for (const QFont& font : {Theme::instance().font(c.size, c.weight), Theme::instance().numberFont(c.size, c.weight)}) {
            EXPECT_EQ(font.weight(), c.expected) << c.weight;
            EXPECT_EQ(font.pixelSize(), c.size);
            EXPECT_EQ(font.hintingPreference(), QFont::PreferVerticalHinting);
        }
    }
}

TEST(ThemeFont, FamiliesFallBackWhenInterIsMissing)
{
    const QStringList tail = {"Segoe UI Variable Text", "Segoe UI", "Liberation Sans", "DejaVu Sans"};
    EXPECT_EQ(detail::fontFamilies(true), QStringList{"Inter"} + tail);
    // Without Inter the list keeps its length, with the first Segoe family in the leading place as
    // well as in the tail.
    EXPECT_EQ(detail::fontFamilies(false), QStringList{"Segoe UI Variable Text"} + tail);
    // The build compiles the faces in when the system has them.
    const bool compiledIn = QFile::exists(":/res/fonts/Inter-Regular.ttf") &&
                            QFile::exists(":/res/fonts/Inter-Medium.ttf") &&
                            QFile::exists(":/res/fonts/Inter-SemiBold.ttf");
    const QFont font = Theme::instance().font(13, 400);
    EXPECT_EQ(font.families(), detail::fontFamilies(compiledIn));
    // families() is only what was asked for, while QFontInfo tells which font was really found.
    // Without the compiled-in faces that depends on the system, so it is checked only with them.
    if (compiledIn) {
        EXPECT_EQ(QFontInfo(font).family(), "Inter");
    }
}

}  // namespace
}  // namespace qor::ui
