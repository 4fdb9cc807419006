#include "ui/kit/theme.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QSettings>
#include <QStringList>
#include <QStyle>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/kit/qorvane_style.h"

namespace qor::ui {
namespace {

// The event a window gets when its device pixel ratio changes. Qt before 6.6 has none of its own
// and tells the widgets of a window about a change of screen, which is when the ratio changes.
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
constexpr QEvent::Type kPixelRatioEvent = QEvent::DevicePixelRatioChange;
#else
constexpr QEvent::Type kPixelRatioEvent = QEvent::ScreenChangeInternal;
#endif

// Whether the platform asks for a dark look. Qt before 6.5 has no colour-scheme query; there the
// platform's own palette tells it: dark when its window is darker than its window text.
bool platformIsDark()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#else
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    // A palette with no role set resolves wholly to the platform's, so ours no longer hides it.
    if (QCoreApplication::testAttribute(Qt::AA_SetPalette)) QGuiApplication::setPalette(QPalette());
    const QPalette platform = QGuiApplication::palette();
    return platform.color(QPalette::Window).lightness() < platform.color(QPalette::WindowText).lightness();
#endif
}

// Registers the Inter faces once per process; the family counts only when every face is there.
bool interAvailable()
{
    static const bool available = [] {
        bool all = true;
        for (const char* face : {"Regular", "Medium", "SemiBold"}) {
            const QString path = QStringLiteral(":/res/fonts/Inter-%1.ttf").arg(QLatin1String(face));
            all = QFontDatabase::addApplicationFont(path) >= 0 && all;
        }
        return all;
    }();
    return available;
}

// Whether the application draws with our style. Once an application style sheet is set, Qt's style
// is a wrapper that owns the style it draws over, so that one is looked for among its children.
bool hasQorvaneStyle()
{
    QStyle* style = QApplication::style();
    return qobject_cast<QorvaneStyle*>(style) ||
           style->findChild<QorvaneStyle*>(QString(), Qt::FindDirectChildrenOnly);
}

QPalette applicationPalette(const Theme::Palette& p)
{
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, p.shell},          {QPalette::WindowText, p.text},
        {QPalette::Base, p.raised},           {QPalette::AlternateBase, p.shell},
        {QPalette::Text, p.text},             {QPalette::PlaceholderText, p.muted},
        {QPalette::Button, p.raised},         {QPalette::ButtonText, p.text},
        {QPalette::BrightText, p.accentText}, {QPalette::Highlight, p.accent},
        {QPalette::HighlightedText, p.accentText}, {QPalette::ToolTipBase, p.tooltip},
        {QPalette::ToolTipText, p.tooltipText}, {QPalette::Link, p.accent},
        {QPalette::Mid, p.border},            {QPalette::Midlight, p.hover},
        {QPalette::Dark, p.borderStrong},     {QPalette::Shadow, p.shadow},
        {QPalette::Light, p.raised},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        {QPalette::Accent, p.accent},
#endif
    };
    QPalette palette;
    for (const auto& [role, color] : roles) palette.setColor(QPalette::All, role, color);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, p.faint);
    return palette;
}

// The receiver of one call posted behind the pending repaints; it goes after the call.
class RepaintFollower : public QObject {
public:
    RepaintFollower(QObject* context, std::function<void()> run) : QObject(context), run_(std::move(run)) {}
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User) return QObject::event(event);
        const std::function<void()> run = std::move(run_);
        deleteLater();
        if (run) run();
        return true;
    }

private:
    std::function<void()> run_;
};

}  // namespace

void callAfterRepaints(QObject* context, std::function<void()> run)
{
    QCoreApplication::postEvent(new RepaintFollower(context, std::move(run)), new QEvent(QEvent::User),
                                Qt::LowEventPriority);
}

Theme& Theme::instance()
{
    static Theme theme;
    return theme;
}

void Theme::apply(int mode)
{
    motion_ = QSettings().value(QStringLiteral("ui/motion"), true).toBool();
    mode_ = mode;
    isDark_ = mode == 2 || (mode == 0 && platformIsDark());
    palette_ = paletteFor(isDark_);

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    // Removing first keeps the filter installed once however often a mode is applied.
    app->removeEventFilter(this);
    app->installEventFilter(this);
    if (!hasQorvaneStyle()) QApplication::setStyle(new QorvaneStyle());
    QApplication::setPalette(applicationPalette(palette_));
    QApplication::setFont(font(13, 400));
    // A change of the application's style sheet makes Qt polish every widget once and again for each
    // of its ancestors: the window's thousand widgets a dozen levels deep took a third of a second.
    // Taken off and put on again, the sheet polishes each widget twice, whatever its depth, to the
    // same look. The sheet in force already has nothing to polish anew.
    const QString sheet = styleSheet();
    if (app->styleSheet() != sheet) {
        if (!app->styleSheet().isEmpty()) app->setStyleSheet(QString());
        app->setStyleSheet(sheet);
    }
    Q_EMIT changed();
}

void Theme::setMotion(bool on)
{
    motion_ = on;
    QSettings().setValue(QStringLiteral("ui/motion"), on);
    for (Qt::UIEffect effect : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo, Qt::UI_AnimateTooltip,
                                Qt::UI_FadeTooltip})
        QApplication::setEffectEnabled(effect, on);
}

QFont Theme::font(int pixelSize, int weight) const
{
    QFont font;
    font.setFamilies(detail::fontFamilies(interAvailable()));
    font.setPixelSize(pixelSize);
    // No interface text is heavier than Medium, whatever the caller asks.
    font.setWeight(QFont::Weight(std::min(weight, 500)));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont Theme::numberFont(int pixelSize, int weight) const
{
    QFont font = this->font(pixelSize, weight);
    // Tabular figures keep changing numbers from jittering; Qt offers font features from 6.7 on.
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    font.setFeature(QFont::Tag("tnum"), 1);
#endif
    return font;
}

QColor Theme::mix(const QColor& a, const QColor& b, double t)
{
    const auto channel = [t](int from, int to) {
        return std::clamp(int(std::trunc((to - from) * t + from + 0.5)), 0, 255);
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

bool Theme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == kPixelRatioEvent && !refreshPending_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        // One refresh for a burst: several windows, or several screens crossed, report before the
        // queued call runs.
        refreshPending_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshPending_ = false;
            Q_EMIT changed();
        });
    }
    return QObject::eventFilter(watched, event);
}

QStringList detail::fontFamilies(bool interAvailable)
{
    return {interAvailable ? QStringLiteral("Inter") : QStringLiteral("Segoe UI Variable Text"),
            QStringLiteral("Segoe UI Variable Text"), QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans")};
}

}  // namespace qor::ui
