// Every icon the window shows stands out from the background of the place it sits by at least 3:1
// (relative luminance), in the light and the dark theme and after switching from one to the other:
// the buttons and the search fields of the work area, the side panels, the sheets and offer page,
// the estimate, the 3D tab and its light menu, and the photo, settings, key list and downloads
// windows. Each icon is measured in the window's own picture: the window is grabbed with the icon and
// with a blank one of the same size, and the pixels that differ are the icon's.

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

#include "ui/kit/colour_contrast.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/editors/hotkeys_window.h"
#include "ui/panels/downloads_window.h"
#include "ui/panels/settings_window.h"
#include "ui/photo/light_panel.h"
#include "ui/photo/photo_quality.h"
#include "ui/photo/photo_window.h"
#include "ui/views/sheets_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// The largest contrast of an icon's pixels against what lies under them: `with` and `without` are
// the same place grabbed with the icon and with a blank icon; -1 when no pixel differs.
double iconContrastOfPlace(const QImage& with, const QImage& without)
{
    double best = -1;
    const QImage a = with.convertToFormat(QImage::Format_RGB32), b = without.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) best = std::max(best, contrastRatio(a.pixel(x, y), b.pixel(x, y)));
    return best;
}

QIcon iconContrastBlank()
{
    QPixmap blank(64, 64);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

bool iconContrastShown(const QWidget* w)
{
    // A disabled control is drawn faint on purpose and is not measured.
    return w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0 && w->window()->isVisible();
}

struct IconContrastFinding {
    QString place;
    double ratio;
};

// Every shown button with an icon and every shown field action with one, under `root`, measured.
std::vector<IconContrastFinding> iconContrastsUnder(QWidget* root)
{
    std::vector<IconContrastFinding> found;
    QWidget* top = root->window();
    const auto measure = [&](QWidget* holder, const QString& place, const std::function<void(bool)>& blank) {
        const QRect area(holder->mapTo(top, QPoint()), holder->size());
        const QImage with = top->grab(area).toImage();
        blank(true);
        const QImage without = top->grab(area).toImage();
        blank(false);
        // No pixel changes where something else covers the place.
        if (const double ratio = iconContrastOfPlace(with, without); ratio >= 0) found.push_back({place, ratio});
    };
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (!iconContrastShown(b) || b->icon().isNull() || b->inherits("QLineEditIconButton")) continue;
        const QIcon kept = b->icon();
        const QString place = QString::fromLatin1(b->metaObject()->className()) + QStringLiteral(" «") + b->text() +
                              QStringLiteral("» ") + b->toolTip().left(40);
        measure(b, place, [b, kept](bool on) { b->setIcon(on ? iconContrastBlank() : kept); });
    }
    for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
        if (!iconContrastShown(field)) continue;
        for (QAction* a : field->actions()) {
            if (a->icon().isNull() || !a->isVisible()) continue;
            const QIcon kept = a->icon();
            measure(field, QStringLiteral("field «") + field->placeholderText() + QStringLiteral("»"),
                    [a, kept](bool on) { a->setIcon(on ? iconContrastBlank() : kept); });
        }
    }
    // The drawings shown as a label's picture, such as the cards of the settings window.
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const QPixmap kept = label->pixmap();
        if (!iconContrastShown(label) || kept.isNull() || !label->text().isEmpty()) continue;
        QPixmap blank(kept.size());
        blank.setDevicePixelRatio(kept.devicePixelRatio());
        blank.fill(Qt::transparent);
        measure(label, QStringLiteral("picture ") + label->objectName(),
                [label, kept, blank](bool on) { label->setPixmap(on ? blank : kept); });
    }
    return found;
}

// Every icon shown under `root` at least 3:1 against its place; the number measured.
int expectIconsReadUnder(QWidget* root, const char* theme, const char* where)
{
    int measured = 0;
    for (const IconContrastFinding& f : iconContrastsUnder(root)) {
        ++measured;
        EXPECT_GE(f.ratio, 3.0) << theme << ", " << where << ": " << f.place.toStdString();
    }
    return measured;
}

class IconContrastTest : public WindowTest {
protected:
    // The photo window is opened without probing the machine's graphics.
    IconContrastTest() { setGpuProbe({false, {}, QStringLiteral("нет")}); }

    /// The shown icons of the window on the plan with the catalogue open, on the project panel, on
    /// the offer page and on the estimate, each at least 3:1 against its place.
    void expectEveryIconReads(MainWindow& w, const char* theme)
    {
        int measured = 0;
        const auto check = [&](const char* where) {
            // The window as measured, for a person to look at.
            if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty())
                w.grab().save(QString::fromUtf8(dir) + QStringLiteral("/icons-") + QString::fromUtf8(theme).replace(
                                  QStringLiteral(", then "), QStringLiteral("-to-")) +
                              QLatin1Char('-') + QString::fromUtf8(where).replace(QLatin1Char(' '), QLatin1Char('-')) +
                              QStringLiteral(".png"));
            measured += expectIconsReadUnder(&w, theme, where);
        };
        w.setTab(0);
        w.showPanel(true);
        check("plan with the catalogue");
        w.showPanel(false);
        check("plan with the project panel");
        w.setTab(3);
        w.sheetsView->showOffer();
        check("offer");
        w.setTab(4);
        check("estimate");
        w.setTab(2);
        check("3D");
        EXPECT_GT(measured, 10) << theme;
        // The 3D tab's light and exposure menu, built with the window and kept across switches.
        auto* lightMenu = qobject_cast<QMenu*>(w.lightPanel->parentWidget());
        ASSERT_NE(lightMenu, nullptr);
        lightMenu->popup(w.mapToGlobal(QPoint(200, 120)));
        EXPECT_GT(expectIconsReadUnder(lightMenu, theme, "light menu"), 2) << theme;
        lightMenu->hide();
        // The photo window, made anew at each opening.
        PhotoWindow* photo = w.openPhoto();
        ASSERT_NE(photo, nullptr);
        expectIconsReadUnder(photo, theme, "photo");
        photo->close();
        w.showSettings(0);
        ASSERT_NE(w.settingsWindow, nullptr);
        expectIconsReadUnder(w.settingsWindow, theme, "settings");
        w.settingsWindow->close();
        // The windows of the key list and of the downloads, made at their first opening and kept.
        w.openHotkeys();
        ASSERT_NE(w.hotkeys, nullptr);
        expectIconsReadUnder(w.hotkeys, theme, "key list");
        w.hotkeys->close();
        w.openDownloads({});
        ASSERT_NE(w.downloadsWindow, nullptr);
        expectIconsReadUnder(w.downloadsWindow, theme, "downloads");
        w.downloadsWindow->close();
    }
};

TEST_F(IconContrastTest, EveryShownIconReadsInBothThemesAndAfterEachSwitch)
{
    for (const int first : {1, 2}) {
        QSettings().clear();
        Theme::instance().apply(first);
        MainWindow& w = make();
        openRoom();
        expectEveryIconReads(w, first == 1 ? "light" : "dark");
        // The other theme chosen while the window stands.
        w.applyTheme(3 - first);
        expectEveryIconReads(w, first == 1 ? "light, then dark" : "dark, then light");
        window.reset();
    }
    Theme::instance().apply(1);
}

// The kit's own tints of every drawing of the set against the fills icons sit on: the muted normal
// icon and the active one on panels, cards, fields and plain buttons, and the checked one on the
// selection; fixed-colour drawings keep their colour and are not themed icons.
TEST(IconContrastKit, EveryDrawingInEveryStateOverItsFills)
{
    const QStringList names = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
    ASSERT_GT(names.size(), 50);
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        const Theme::Palette& p = Theme::instance().palette();
        struct Place {
            const char* name;
            QColor fill;
            QIcon::Mode mode;
            QIcon::State state;
        };
        const Place places[] = {{"shell", p.shell, QIcon::Normal, QIcon::Off},
                                {"canvas", p.canvas, QIcon::Normal, QIcon::Off},
                                {"raised", p.raised, QIcon::Normal, QIcon::Off},
                                {"high", p.high, QIcon::Normal, QIcon::Off},
                                {"container", p.container, QIcon::Normal, QIcon::Off},
                                {"hover", p.hover, QIcon::Active, QIcon::Off},
                                {"secondary", p.secondary, QIcon::Normal, QIcon::On}};
        for (const QString& file : names) {
            const QString name = file.chopped(4);
            if (!iconSource(name).contains("currentColor")) continue;
            for (const Place& place : places)
                for (const int side : {16, 18, 24}) {
                    QImage under(side, side, QImage::Format_RGB32);
                    under.fill(place.fill);
                    QImage drawn = under;
                    {
                        QPainter painter(&drawn);
                        icon(name).paint(&painter, QRect(0, 0, side, side), Qt::AlignCenter, place.mode, place.state);
                    }
                    EXPECT_GE(iconContrastOfPlace(drawn, under), 3.0) << name.toStdString() << " at " << side << " on "
                                                                      << place.name << (mode == 2 ? " (dark)" : " (light)");
                }
        }
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
