// Every picture the user chooses for the window — the plan's underlay, an own tile's photo and map,
// the salon's logo, a landscape's preview — is read through the capped reader: a huge file, a link
// to a file of no size and an empty file are refused where the choice is made, naming the file and
// the cap, and a sound picture chosen next is taken.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QThreadPool>

#include <gtest/gtest.h>

#include "ui/offer/offer_render.h"
#include "ui/panels/salon_settings_dialog.h"
#include "ui/photo/light_panel.h"
#include "ui/plan/plan_view.h"
#include "ui/properties/property_panel.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

namespace fs = std::filesystem;

// The forms a chosen picture is spoilt in: huge and sparse, a link to a file reporting no size, empty.
enum class Spoilt { huge, noSize, empty };

void spoil(const std::string& path, Spoilt spoilt)
{
    if (spoilt == Spoilt::noSize) {
        fs::create_symlink("/proc/self/pagemap", path);
        return;
    }
    std::ofstream(path, std::ios::binary).close();
    if (spoilt == Spoilt::huge) fs::resize_file(path, std::uint64_t{1} << 40);
}

// What the refusal of the spoilt file says of it: its name, and the cap where it is too large.
QString refusalOf(const QString& path, Spoilt spoilt)
{
    return spoilt == Spoilt::empty ? QStringLiteral("Файл «%1» пуст").arg(path)
                                   : QStringLiteral("Файл «%1» больше допустимого (до 128 МБ)").arg(path);
}

// The texts of the widget's labels not hidden themselves (a folded section hides them all), one a line.
QString labelsOf(const QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        if (!label->isHidden() && !label->text().isEmpty()) texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

class ChosenPicturesTest : public WindowTest {
protected:
    /// A sound picture of 8 × 4 pixels in the test's folder.
    QString picture(const char* name)
    {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::gray);
        EXPECT_TRUE(image.save(file(name)));
        return file(name);
    }
    /// Runs what the workers handed back.
    static void settleWorkers()
    {
        QThreadPool::globalInstance()->waitForDone();
        processPending();
    }

    /// One way of choosing a picture: `choose` hands the path over where the user would and returns
    /// what the window then says there; `taken` tells whether the last picture chosen was taken.
    struct Choice {
        const char* name;
        std::function<QString(const QString& path)> choose;
        std::function<bool()> taken;
    };
    std::vector<Choice> choices(MainWindow& w)
    {
        return {
            {"underlay",
             [this, &w](const QString& path) {
                 w.planView->clearUnderlay();
                 answer = path;
                 w.underlayAction->trigger();
                 settleWorkers();
                 return w.statusLabel->fullText();
             },
             [&w] { return w.planView->hasUnderlay(); }},
            {"own tile photo",
             [&w](const QString& path) {
                 w.inspector->openPage("newTile");
                 w.inspector->tileDraft.photos.clear();
                 w.inspector->addTilePhotos({path});
                 settleWorkers();
                 return labelsOf(*w.inspector->page);
             },
             [&w] { return w.inspector->tileDraft.photos.size() == 1; }},
            {"own tile map",
             [this, &w](const QString& path) {
                 w.inspector->openPage("newTile");
                 w.inspector->tileDraft.photos = {picture("лицо.png").toStdString()};
                 w.inspector->tileDraft.faceMaps.clear();
                 w.inspector->chooseOpenFile = [path](const QString&, const QString&, const QString&, bool) {
                     return QStringList{path};
                 };
                 w.inspector->chooseTileMap(0, true);
                 settleWorkers();
                 return labelsOf(*w.inspector->page);
             },
             [&w] { return !w.inspector->tileDraft.faceMaps.empty() && !w.inspector->tileDraft.faceMaps[0].normal.empty(); }},
            {"salon logo",
             [this](const QString& path) {
                 dialog = std::make_unique<SalonSettingsDialog>(model::SalonProfile{}, window.get());
                 SalonSettingsDialog::chooseLogo = [path](QWidget*, const QString&, const QString&) { return path; };
                 dialog->pickLogo();
                 return dialog->logoRefusal->isVisibleTo(dialog.get()) ? dialog->logoRefusal->text() : QString();
             },
             [this] { return !dialog->result().logoFile.empty(); }},
            {"landscape preview",
             [this, &w](const QString& path) {
                 session.catalog.landscapes = {{"sea", "Море", "panorama.hdr", "", path.toStdString(), "", 0.0}};
                 lights = std::make_unique<LightPanel>(w.workspace, window.get());
                 settleWorkers();
                 for (const QAbstractButton* button : lights->findChildren<QAbstractButton*>())
                     if (button->accessibleName() == "Море") return button->toolTip();
                 return QString();
             },
             [this] {
                 for (const QAbstractButton* button : lights->findChildren<QAbstractButton*>())
                     if (button->accessibleName() == "Море") return button->toolTip() == "Море";
                 return false;
             }},
            {"offer logo",
             [this](const QString& path) {
                 session.salonProfile.logoFile = path.toStdString();
                 offerRefusal.clear();
                 makeOffer(session, &offerRefusal);
                 return offerRefusal;
             },
             [this] { return offerRefusal.isEmpty(); }},
        };
    }

    std::unique_ptr<SalonSettingsDialog> dialog;
    std::unique_ptr<LightPanel> lights;
    QString offerRefusal;  ///< what the last offer made said of its logo
};

TEST_F(ChosenPicturesTest, ASpoiltPictureIsRefusedWhereItIsChosenByItsNameAndCap)
{
    MainWindow& w = make();
    openRoom();
    for (const Choice& c : choices(w)) {
        for (const Spoilt spoilt : {Spoilt::huge, Spoilt::noSize, Spoilt::empty}) {
            SCOPED_TRACE(std::string(c.name) + (spoilt == Spoilt::huge ? ", huge" : spoilt == Spoilt::noSize ? ", no size" : ", empty"));
            const QString path = file("испорченная.png");
            fs::remove(path.toStdString());
            spoil(path.toStdString(), spoilt);
            const QString said = c.choose(path);
            EXPECT_TRUE(said.contains(refusalOf(path, spoilt))) << said.toStdString();
            EXPECT_FALSE(c.taken());
            // The program goes on: a sound picture chosen next is taken, and nothing is said of it.
            const QString sound = picture("хорошая.png");
            EXPECT_FALSE(c.choose(sound).contains(sound));
            EXPECT_TRUE(c.taken());
        }
    }
}

// A large photo is shown where it is shown small: the offer's logo is decoded 240 pixels high, the
// salon's logo is checked by its header, and a landscape's preview, decoded at the button's size, and
// the plan's underlay, shown whole, are read on a worker. One of 8000 × 8000 pixels, whole past what
// Qt decodes at once, is not refused where it is shown small; what each holds the window's thread for
// is printed for it and for one of 5600 × 5600 pixels, which decodes whole (a frame is 16 ms).
TEST_F(ChosenPicturesTest, ALargePhotoShownSmallIsDecodedAtTheSizeShown)
{
    MainWindow& w = make();
    openRoom();
    const auto held = [](const char* what, int side, const std::function<void()>& run) {
        QElapsedTimer clock;
        clock.start();
        run();
        std::printf("%s of %d × %d pixels: the window's thread held %lld ms\n", what, side, side,
                    static_cast<long long>(clock.elapsed()));
    };
    for (const int side : {5600, 8000}) {
        const QString path = file(side == 8000 ? "большая.jpg" : "средняя.jpg");
        {
            QImage photo(side, side, QImage::Format_RGB888);
            photo.fill(QColor(120, 90, 60));
            ASSERT_TRUE(photo.save(path, "JPG", 80));
        }
        for (const Choice& c : choices(w)) {
            const std::string name = c.name;
            if (name != "offer logo" && name != "salon logo") continue;
            QString said;
            held(c.name, side, [&] { said = c.choose(path); });
            EXPECT_FALSE(said.contains(path)) << name << ", " << side << ": " << said.toStdString();
            EXPECT_TRUE(c.taken()) << name << ", " << side;
        }
        // The light panel is built with the landscape's button; its preview comes from a worker.
        session.catalog.landscapes = {{"sea", "Море", "panorama.hdr", "", path.toStdString(), "", 0.0}};
        held("light panel with a landscape preview", side,
             [&] { lights = std::make_unique<LightPanel>(w.workspace, window.get()); });
        settleWorkers();
        for (const QAbstractButton* button : lights->findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == "Море") {
                EXPECT_EQ(button->toolTip(), "Море") << side;
            }
        }
    }
    // The underlay is shown whole: the window's thread only hands its reading to a worker, and the
    // picture lies under the plan once the worker is done.
    w.planView->clearUnderlay();
    answer = file("средняя.jpg");
    held("underlay", 5600, [&] { w.underlayAction->trigger(); });
    EXPECT_FALSE(w.planView->hasUnderlay()) << "read on the window's thread";
    settleWorkers();
    EXPECT_TRUE(w.planView->hasUnderlay());
    EXPECT_EQ(w.statusLabel->fullText(), "Подложка загружена (1 пиксель = 10 мм) — откалибруйте масштаб по двум точкам");
}

}  // namespace
}  // namespace qor::ui::testing
