/*
 * Turns an icon name into a pixmap by way of two caches: the SVG text by name, and the finished
 * drawing by name, size, colour and pixel ratio. An icon engine picks the colour for each mode and
 * state and asks for the drawing only when it is needed. Engines hold the colours they were made
 * with, so a theme change reaches buttons and actions only through the registry, which gives them
 * new icons.
 */
#include "ui/kit/icons.h"

#include <cmath>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStringBuilder>
#include <QSvgRenderer>

#include "ui/kit/theme.h"

namespace qor::ui {

namespace {

// Checked before an insertion and only when exceeded, so the cache can hold one entry more than
// this.
constexpr int kMaxCachedIcons = 4096;

QHash<QString, QByteArray>& sourceCache()
{
    static QHash<QString, QByteArray> cache;
    return cache;
}

QHash<QString, QPixmap>& pixmapCache()
{
    static QHash<QString, QPixmap> cache;
    return cache;
}

// The buttons and actions whose icons follow the theme; entries are never merged or removed.
struct IconRegistry {
    // The guarded pointers turn null when their object dies, so stale entries are skipped. An
    // object registered twice is recoloured in order and ends with its latest name.
    std::vector<std::pair<QPointer<QAction>, QString>> actions;
    std::vector<std::pair<QPointer<QAbstractButton>, QString>> buttons;
};

IconRegistry& iconRegistry()
{
    // The theme connection is made once, together with the registry, on the first use of either.
    static IconRegistry* registry = [] {
        auto* made = new IconRegistry;
        QObject::connect(&Theme::instance(), &Theme::changed, &Theme::instance(), [] { recolorIcons(); });
        return made;
    }();
    return *registry;
}

// Draws a named drawing in per-mode colours at whatever size and ratio it is asked for.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QString name, QColor normal, QColor active, QColor on, QColor disabled)
        : name_(std::move(name)), normal_(normal), active_(active), on_(on), disabled_(disabled) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The drawing is square and centred: in a 24 by 16 rectangle it is 16 wide and starts 4 px
        // in.
        const int side = std::min(rect.width(), rect.height());
        const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2,
                            scaledPixmap(QSize(side, side), mode, state, ratio));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QString key() const override { return QStringLiteral("qor-svg"); }
    QIconEngine* clone() const override { return new SvgIconEngine(name_, normal_, active_, on_, disabled_); }
    bool isNull() override { return iconSource(name_).isEmpty(); }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return renderIcon(name_, std::min(size.width(), size.height()), colorFor(mode, state), scale);
    }

private:
    QColor colorFor(QIcon::Mode mode, QIcon::State state) const
    {
        // Disabled wins over everything, even a checked button. After that, checked or selected
        // gives the on colour, and only an unchecked icon tells active from normal.
        if (mode == QIcon::Disabled) return disabled_;
        if (state == QIcon::Off && mode != QIcon::Selected) return mode == QIcon::Active ? active_ : normal_;
        return on_;
    }

    QString name_;
    QColor normal_;
    QColor active_;
    QColor on_;
    QColor disabled_;
};

}  // namespace

const QByteArray& iconSource(const QString& name)
{
    // The result refers into the hash, and a later insertion may move it, so copy it before asking
    // for another name.
    auto& cache = sourceCache();
    auto found = cache.constFind(name);
    if (found != cache.constEnd()) return *found;
    QByteArray bytes;
    // A missing or unreadable file is kept as empty text, so the file system is asked once.
    if (QFile file(QStringLiteral(":/icons/") + name + QStringLiteral(".svg")); file.open(QIODevice::ReadOnly))
        bytes = file.readAll().replace(R"(stroke-width="2")", R"(stroke-width="1.6")");
    return *cache.insert(name, bytes);
}

QString iconKey(const QString& name, int size, const QColor& color, double ratio)
{
    // Built on every paint of an icon, so the colour is written by hand rather than through
    // QColor::name, and a whole ratio by the integer formatter; both give the same text.
    static constexpr char digits[] = "0123456789abcdef";
    const QRgb argb = color.rgba();
    char hex[9] = {'#'};
    // Takes four bits at a time from the top, alpha first: shift 28 for the first digit, 0 for the
    // eighth.
    for (int i = 0; i < 8; ++i) hex[1 + i] = digits[(argb >> (28 - 4 * i)) & 0xf];
    // The bound keeps the cast within int and the texts equal, since six-digit formatting turns to
    // exponents at a million.
    const bool whole = ratio == std::floor(ratio) && std::abs(ratio) < 1e6;
    const QString ratioText = whole ? QString::number(static_cast<int>(ratio)) : QString::number(ratio, 'g', 6);
    return name % QLatin1Char('|') % QString::number(size) % QLatin1Char('|') % QLatin1StringView(hex, 9) %
           QLatin1Char('|') % ratioText;
}

int cachedIconCount() { return static_cast<int>(pixmapCache().size()); }

QPixmap renderIcon(const QString& name, int size, const QColor& color, double ratio)
{
    auto& cache = pixmapCache();
    const QString key = iconKey(name, size, color, ratio);
    if (auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    // Dropped whole rather than evicted by age: it only passes the bound when many colours pass.
    if (cache.size() > kMaxCachedIcons) cache.clear();
    // A copy, so filling in the colour leaves the cached text reusable for other colours.
    QByteArray svg = iconSource(name);
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    // Size 16 at ratio 1.25 gives 20 device pixels, drawn below into 20 / 1.25 = 16 logical ones.
    // Dividing the rounded side, not reusing size, fills the pixmap even when rounding changed it.
    const int side = static_cast<int>(std::round(size * ratio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(ratio);
    // Without a valid drawing the pixmap stays transparent, and it is cached like any other.
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side / ratio, side / ratio));
    }
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon icon(const QString& name)
{
    const Theme::Palette& p = Theme::instance().palette();
    return QIcon(new SvgIconEngine(name, p.muted, p.text, p.onSecondary, p.faint));
}

QIcon iconColored(const QString& name, const QColor& color)
{
    return QIcon(new SvgIconEngine(name, color, color, color, color));
}

void setIcon(QAbstractButton* button, const QString& name)
{
    button->setIcon(icon(name));
    iconRegistry().buttons.emplace_back(button, name);
}

void setActionIcon(QAction* action, const QString& name)
{
    action->setIcon(icon(name));
    iconRegistry().actions.emplace_back(action, name);
}

void setIconPicture(QLabel* label, const QString& name, int size, QColor (*colour)())
{
    // The colour function is called on each drawing, so it yields the current theme's colour. With
    // the label as context, the connection ends when the label is destroyed.
    const auto paint = [label, name, size, colour] {
        label->setPixmap(renderIcon(name, size, colour(), label->devicePixelRatioF()));
    };
    paint();
    QObject::connect(&Theme::instance(), &Theme::changed, label, paint);
}

void recolorIcons()
{
    // Icons are built anew rather than repainted, because an existing engine keeps its old
    // colours.
    IconRegistry& registry = iconRegistry();
    for (const auto& [action, name] : registry.actions)
        if (action) action->setIcon(icon(name));
    for (const auto& [button, name] : registry.buttons)
        if (button) button->setIcon(icon(name));
}

}  // namespace qor::ui
