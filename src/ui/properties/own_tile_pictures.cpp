// The own-tile editor's pictures: the grid of face photos, and per picture its normal and roughness
// maps with their proportion warnings and the relief built from the photo with its strength.
#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QThreadPool>
#include <QToolButton>

#include "desktop/session/session.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/image_read.h"
#include "ui/thumbs/tile_images.h"
#include "ui/thumbs/tile_pictures.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Kept as the source text; trq is applied each time a chooser is opened, for the photos and for
// the maps.
constexpr const char* kImageFilter = "Изображения (*.png *.jpg *.jpeg)";
// Photos of up to this many pixels, no larger than the relief map, get their relief at once.
constexpr qint64 kReliefAtOnce = 2048LL * 2048;

QString picturesFolder() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }

// A square swatch label showing the picture covering it, at the screen's pixel ratio.
QLabel* coverLabel(const QImage& picture, int side, double ratio)
{
    auto* label = new QLabel;
    label->setProperty("role", "swatch");
    label->setFixedSize(side, side);
    // The label keeps its fixed size without a picture, so the layout does not shift and the
    // caller can put a text in its place.
    if (picture.isNull()) return label;
    // The side in the screen's own pixels: 50 at a ratio of 1.5 gives 75. Expanding makes the
    // shorter side 75, so a picture of 1200×600 becomes 150×75 and the label cuts off the excess.
    const int px = int(std::lround(side * ratio));
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(px, px, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    // Tells Qt that the 75 pixels cover 50 units; without it the picture would be drawn one and a
    // half times too large.
    pixmap.setDevicePixelRatio(ratio);
    label->setPixmap(pixmap);
    return label;
}

QToolButton* crossButton(const QString& tip)
{
    auto* button = new QToolButton;
    setIcon(button, QStringLiteral("x"));
    button->setIconSize(QSize(12, 12));
    button->setToolTip(tip);
    button->setProperty("outlined", true);
    return button;
}

// The row has two forms and uses one callback in each: without a map a button that chooses one,
// with a map its swatch and a cross that clears it. A map is thus replaced by removing it first.
// The thumbnail may be null while hasMap is true; the swatch is then blank, but the cross still
// works.
QWidget* mapRowWidget(const QString& title, const QImage& thumbnail, bool hasMap, const QString& tip,
                      std::function<void()> choose, std::function<void()> clear, double ratio)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!hasMap) {
        auto* button = new QPushButton(title + QStringLiteral("…"));
        button->setProperty("variant", "ghost");
        button->setToolTip(tip);
        QObject::connect(button, &QPushButton::clicked, row, std::move(choose));
        layout->addWidget(button);
        return row;
    }
    QLabel* swatch = coverLabel(thumbnail, 36, ratio);
    swatch->setToolTip(title);
    auto* caption = new QLabel(title);
    caption->setProperty("role", "hint");
    QToolButton* remove = crossButton(trq("Убрать карту"));
    QObject::connect(remove, &QToolButton::clicked, row, std::move(clear));
    layout->addWidget(swatch);
    layout->addWidget(caption, 1);
    layout->addWidget(remove);
    return row;
}

}  // namespace

void Inspector::tileFacesSection()
{
    // Pictures are numbered across both lists, the stored faces first and the new photos after
    // them. The removers here, the map rows and the relief rows all use this one index.
    const std::size_t count = tileDraft.faces.size() + tileDraft.photos.size();
    auto* chip = new QLabel(QString::number(count));
    chip->setProperty("role", "chip");
    chip->setVisible(count > 0);
    beginSection(trq("Лица (фото)"), chip);
    hintLine(trq("PNG или JPEG, 1–12 фото: соседние плитки не повторяют рисунок. Картинка «стоя» повернётся сама."), "hint");
    // The refusals of the last choice of photos, written by addTilePhotos and cleared by
    // replaceTileDraft, so they outlast the page being built again.
    if (!tilePhotoError.isEmpty()) hintLine(tilePhotoError, "warning");
    if (count > 0) {
        auto* grid = new QWidget;
        auto* layout = new QGridLayout(grid);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        // The cells fill columns 0 to 4; the empty sixth column takes the spare width and keeps
        // them together at the left.
        layout->setColumnStretch(5, 1);
        std::size_t index = 0;
        // Each cross gets its index by value, and the count runs on from the faces into the
        // photos: with 2 faces, the first photo is removed as number 2.
        auto remover = [this](std::size_t i) { return [this, i] { desktop::removeDraftFace(tileDraft, i); }; };
        for (const model::SkuFace& face : tileDraft.faces)
            tileFaceCell(layout, tileImage(workspace->session, face.albedo, 100), QString::fromStdString(face.name), remover(index++));
        for (const std::string& photo : tileDraft.photos) {
            const QString path = QString::fromStdString(photo);
            tileFaceCell(layout, tileImageFromPath(path, 100), trq1("%1 (новое)", QFileInfo(path).fileName()), remover(index++));
        }
        addRow(grid);
    }
    auto* add = new QPushButton(count > 0 ? trq("Добавить ещё фото…") : trq("Добавить фото…"));
    setIcon(add, QStringLiteral("photo"));
    connect(add, &QPushButton::clicked, this,
            [this] { addTilePhotos(chooseOpenFile(trq("Фото лиц плитки"), picturesFolder(), trq(kImageFilter), true)); });
    addRow(pairRow(add, nullptr));
}

// Adds one square cell to the grid, with the cross lying over the picture. The given callback only
// takes the picture out of the draft; marking the draft changed and building the page again are
// done here.
void Inspector::tileFaceCell(QGridLayout* grid, const QImage& thumbnail, const QString& caption, std::function<void()> remove)
{
    constexpr int s = 50;
    auto* cell = new QWidget;
    cell->setFixedSize(s, s);
    QLabel* picture = coverLabel(thumbnail, s, devicePixelRatioF());
    // The cell has no layout, so both children are placed by hand. The cross gets its parent after
    // the picture and so lies on top of it; in the other order the picture would cover it.
    picture->setParent(cell);
    picture->setGeometry(0, 0, s, s);
    picture->setToolTip(caption);
    // A picture that cannot be shown still gets its cell and cross, so that the user can remove
    // it.
    if (thumbnail.isNull()) {
        picture->setText(trq("нет файла"));
        picture->setAlignment(Qt::AlignCenter);
    }
    QToolButton* cross = crossButton(trq("Убрать лицо"));
    cross->setParent(cell);
    cross->setGeometry(s - 20, 2, 18, 18);
    // The page has to be built again after a removal: the indices held by the later cells were
    // counted before it and would each point one picture too far.
    connect(cross, &QToolButton::clicked, this, [this, remove = std::move(remove)] {
        remove();
        tileDraft.changed = true;
        rebuild();
    });
    // The number of cells already placed gives the next place: the seventh cell finds 6, which is
    // row 1, column 1.
    const int n = grid->count();
    grid->addWidget(cell, n / 5, n % 5);
}

void Inspector::addTilePhotos(const QStringList& paths)
{
    // A cancelled chooser changes nothing, and leaves the refusals of the previous choice on the
    // page.
    if (paths.isEmpty()) return;
    // A photo the page could not show or the tile's save could not read (too large, of no size, no
    // picture) is refused here, by its name, its cause and the cap, rather than taken and shown as a
    // missing file.
    checkTilePictures(paths, [this](const QStringList& taken, const QString& refusals) {
        // Assigned even when there are no refusals, so a good choice clears the old warning.
        tilePhotoError = refusals;
        // Appended at the end, so the pictures already there keep their indices, and with them
        // their maps.
        for (const QString& path : taken) tileDraft.photos.push_back(path.toStdString());
        // The colour is taken from the first accepted photo only while it is empty or still
        // "#E6E1D8"; a colour the user has set is kept.
        if (!taken.isEmpty() && (tileDraft.color.empty() || tileDraft.color == "#E6E1D8"))
            if (const QColor c = averageImageColor(taken.front()); c.isValid()) tileDraft.color = c.name().toUpper().toStdString();
        tileDraft.changed = true;
        rebuild();
    });
}

// Hands over the accepted paths and the refusals, one per line, both in the order chosen. The
// callback runs after this call has returned, and at most once; it does not run if the panel is
// gone or the draft was replaced meanwhile. When every picture is refused it still runs, with an
// empty list, so that the refusals can be shown.
void Inspector::checkTilePictures(const QStringList& paths, std::function<void(const QStringList&, const QString&)> take)
{
    // Each picture is read whole to be checked, which for a large one or a refused endless one takes
    // longer than a frame: the check runs on a worker, and what it found is taken on the window's
    // thread while the page still edits the draft the pictures were chosen for.
    const std::uint64_t draft = tileDraftNumber;
    // The worker gets copies and does not touch the draft. The panel travels as a QPointer that is
    // looked at only back on the window's thread, because the panel may be destroyed while the
    // files are being read.
    QThreadPool::globalInstance()->start([paths, draft, take = std::move(take), inspector = QPointer<Inspector>(this)] {
        QStringList taken;
        QString refusals;
        for (const QString& path : paths) {
            QString refusal;
            if (pictureFileSize(path, kLargestChosenPictureBytes, &refusal).isValid())
                taken << path;
            else
                refusals += (refusals.isEmpty() ? QString() : QStringLiteral("\n")) + refusal;
        }
        // Posted to the application object rather than to the panel: it lives on the window's
        // thread, so the queued call runs there, and posting needs no pointer to a panel that may
        // be gone.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [inspector, draft, take, taken, refusals] {
                // The number differs once replaceTileDraft has run. Without this test, photos
                // chosen for one tile would land in the next one opened.
                if (inspector && inspector->tileDraftNumber == draft) take(taken, refusals);
            },
            Qt::QueuedConnection);
    });
}

void Inspector::tileReliefSection()
{
    const int count = int(tileDraft.faces.size() + tileDraft.photos.size());
    if (count == 0) return;
    beginSection(trq("Рельеф лиц"));
    hintLine(trq("Необязательно. «Рельеф из фото» строит рельеф по самой картинке: тёмное — глубже. Готовая карта нормалей — "
                 "OpenGL (+Y вверх), шероховатость — серая: белый матовый, чёрный глянцевый; пропорции — как у фото лица."),
             "hint");
    if (!tileReliefError.isEmpty()) hintLine(tileReliefError, "warning");
    // One block per picture, under the same indices as in the grid of faces.
    for (int i = 0; i < count; ++i) faceReliefBlock(i);
}

void Inspector::faceReliefBlock(int index)
{
    // An index below the number of faces is a stored face, the rest are new photos: with 2 faces,
    // index 3 is photos[1], titled as face 4.
    const bool face = std::size_t(index) < tileDraft.faces.size();
    hintLine(face ? QString::fromStdString(tileDraft.faces[std::size_t(index)].name) : trQ("Лицо %1", index + 1), "muted");
    // The colour picture's size, against which the proportions of both maps are compared. A stored
    // face has it on record; for a new photo it is read from the file.
    QSize size;
    if (face) {
        const auto& px = tileDraft.faces[std::size_t(index)].albedo.px;
        size = QSize(px[0], px[1]);
    } else {
        size = imageFileSize(QString::fromStdString(tileDraft.photos[std::size_t(index) - tileDraft.faces.size()]));
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Building a map row may itself put a proportion warning on the page, so both are built before
    // the row is added and the warnings come above it.
    layout->addWidget(tileMapRow(index, true, size), 1);
    layout->addWidget(tileMapRow(index, false, size), 1);
    addRow(row);
    faceReliefRow(index);
}

// Shows a file chosen in this edit before the map stored with the face; a new photo has no stored
// one. The chosen file's size is read from disk, the stored map's from its record.
QWidget* Inspector::tileMapRow(int index, bool normal, QSize pictureSize)
{
    const std::size_t i = std::size_t(index);
    // The list of maps may be shorter than the list of pictures; a picture past its end counts as
    // having none chosen. Code that writes goes through faceMapsAt instead.
    const desktop::FaceMaps maps = i < tileDraft.faceMaps.size() ? tileDraft.faceMaps[i] : desktop::FaceMaps();
    const std::string& chosen = normal ? maps.normal : maps.roughness;
    // Stays null for a new photo, so it is read only where hasMap has come from a stored map.
    const model::TextureRef* held = nullptr;
    if (i < tileDraft.faces.size()) held = normal ? &tileDraft.faces[i].normal : &tileDraft.faces[i].roughness;
    const bool hasMap = !chosen.empty() || (held && !held->file.empty());
    QImage thumbnail;
    QSize mapSize;
    if (!chosen.empty()) {
        thumbnail = tileImageFromPath(QString::fromStdString(chosen), 72);
        mapSize = imageFileSize(QString::fromStdString(chosen));
    } else if (hasMap) {
        thumbnail = tileImage(workspace->session, *held, 72);
        mapSize = QSize(held->px[0], held->px[1]);
    }
    // Only proportions are compared with the picture's, and a mismatch just warns: the map stays
    // in the draft.
    if (hasMap && !desktop::mapAspectMatches(mapSize.width(), mapSize.height(), pictureSize.width(), pictureSize.height()))
        hintLine(fillArgs(trq("%1: пропорции %2×%3 не совпадают с цветной картинкой %4×%5 — рельеф сместится."),
                          {normal ? trq("Рельеф") : trq("Шероховатость"), QString::number(mapSize.width()), QString::number(mapSize.height()),
                           QString::number(pictureSize.width()), QString::number(pictureSize.height())}),
                 "warning");
    const QString title = normal ? trq("Рельеф (карта нормалей)") : trq("Шероховатость");
    const QString tip = normal ? trq("Карта нормалей PNG: тангенциальная, OpenGL (+Y вверх, зелёный — вверх)")
                               : trq("Серая картинка: белый — матовая, чёрный — глянцевая");
    return mapRowWidget(title, thumbnail, hasMap, tip, [this, index, normal] { chooseTileMap(index, normal); },
                        [this, index, normal] { clearTileMap(index, normal); }, devicePixelRatioF());
}

// The chosen file does not reach the draft here but in the callback, once the check has read it,
// so the page goes on showing no map until then.
void Inspector::chooseTileMap(int index, bool normal)
{
    const QStringList chosen = chooseOpenFile(normal ? trq("Карта нормалей") : trq("Карта шероховатости"), picturesFolder(),
                                              trq(kImageFilter), false);
    if (chosen.isEmpty() || chosen.front().isEmpty()) return;
    // A map is read and refused as a photo is, and its refusal said under the relief section.
    checkTilePictures({chosen.front()}, [this, index, normal](const QStringList& taken, const QString& refusals) {
        // Set on success too, which clears the warning of an earlier refusal.
        tileReliefError = refusals;
        // The face may have gone while the map was read.
        if (!taken.isEmpty() && std::size_t(index) < tileDraft.faces.size() + tileDraft.photos.size()) {
            desktop::FaceMaps& maps = desktop::faceMapsAt(tileDraft, std::size_t(index));
            (normal ? maps.normal : maps.roughness) = taken.front().toStdString();
            tileDraft.changed = true;
        }
        // Needed after a refusal as well, since the page shows the warning only when it is built.
        rebuild();
    });
}

// Clears both the file chosen in this edit and the map stored with the face. If only the first
// were cleared, tileMapRow would fall back on the stored map and it would appear again.
void Inspector::clearTileMap(int index, bool normal)
{
    const std::size_t i = std::size_t(index);
    desktop::FaceMaps& maps = desktop::faceMapsAt(tileDraft, i);
    (normal ? maps.normal : maps.roughness).clear();
    if (i < tileDraft.faces.size()) (normal ? tileDraft.faces[i].normal : tileDraft.faces[i].roughness) = model::TextureRef();
    tileDraft.changed = true;
    rebuild();
}

// Offers one of three things: the strength slider when a relief has been built from the photo, the
// button that builds one when the face has no normal map, and nothing when it has a normal map of
// its own, which a built relief would replace.
void Inspector::faceReliefRow(int index)
{
    const std::size_t i = std::size_t(index);
    const bool face = i < tileDraft.faces.size();
    // setFaceRelief works out this path again in the same way and compares the two to see whether
    // the face still shows this picture, so change both together.
    const QString colorPath = face ? QString::fromStdString(workspace->session.resolveContentPath(tileDraft.faces[i].albedo.file))
                                   : QString::fromStdString(tileDraft.photos[i - tileDraft.faces.size()]);
    const desktop::FaceMaps maps = i < tileDraft.faceMaps.size() ? tileDraft.faceMaps[i] : desktop::FaceMaps();
    const bool hasNormal = !maps.normal.empty() || (face && !tileDraft.faces[i].normal.file.empty());
    // A negative strength means no relief was built from the photo. Strength 0 is a built one and
    // keeps its slider, so the user can raise it again.
    if (maps.relief >= 0) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        const int side = Theme::instance().metrics().swatchLarge;
        const double ratio = devicePixelRatioF();
        // Shaded at the label's size in screen pixels, so that it stays sharp on a dense screen.
        QLabel* shaded = coverLabel(shadeWithNormalMap(colorPath, QString::fromStdString(maps.normal), int(std::lround(side * ratio))),
                                    side, ratio);
        shaded->setToolTip(trq("Плитка под косым светом с этим рельефом"));
        auto* caption = new QLabel(trq("Сила рельефа"));
        caption->setProperty("role", "hint");
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setValue(maps.relief);
        // With tracking off, a drag reports its value once, on release, instead of building a
        // relief map at every step. The label follows the drag through sliderMoved, which is still
        // sent.
        slider->setTracking(false);
        slider->setToolTip(trq("Насколько глубоко читаются швы, поры и прожилки. Применяется, когда отпустите ползунок"));
        auto* value = new QLabel(trQ("%1 %", maps.relief));
        value->setProperty("role", "value");
        connect(slider, &QSlider::sliderMoved, value, [value](int v) { value->setText(trQ("%1 %", v)); });
        // Connected after setValue: otherwise filling in the stored strength would ask for a
        // relief, whose arrival builds the page and this row again.
        connect(slider, &QSlider::valueChanged, this, [this, index, colorPath](int v) { setFaceRelief(index, colorPath, v); });
        layout->addWidget(shaded);
        layout->addWidget(caption);
        layout->addWidget(slider, 1);
        layout->addWidget(value);
        addRow(row);
    } else if (!hasNormal && !colorPath.isEmpty()) {
        auto* build = new QPushButton(trq("Рельеф из фото"));
        build->setProperty("variant", "ghost");
        build->setToolTip(trq("Построить рельеф по самой картинке: швы, поры и прожилки станут объёмными"));
        // A first relief starts at 50, the middle of the slider's range.
        connect(build, &QPushButton::clicked, this, [this, index, colorPath] { setFaceRelief(index, colorPath, 50); });
        addRow(build);
    }
}

// Puts another draft in the editor. Raising the number makes checkTilePictures drop what it is
// still reading for the old draft, and the two warnings go because they spoke of that draft's
// pictures.
void Inspector::replaceTileDraft(desktop::TileDraft draft)
{
    tileDraft = std::move(draft);
    ++tileDraftNumber;
    tileReliefError.clear();
    tilePhotoError.clear();
}

// Builds the relief map of one picture and puts it in the draft as its normal map, together with
// the strength it was built with. A small photo is done before this returns, a large one later;
// both end in the same callback on the window's thread.
void Inspector::setFaceRelief(int index, const QString& colorPath, int strength)
{
    // Only the last relief asked for is taken; an earlier one built on a worker is dropped.
    static std::uint64_t asked = 0;
    // A relief built at once takes a number too. If number 4 is still on a worker when number 5 is
    // finished here, 4 no longer equals the counter and cannot overwrite the newer result.
    const std::uint64_t ticket = ++asked;
    const auto take = [this, index, colorPath, strength](const QString& path, const QString& error) {
        const std::size_t i = std::size_t(index);
        const std::size_t faces = tileDraft.faces.size();
        // The picture standing at the index now. The test against the faces comes first, so the
        // subtraction cannot go below zero.
        const QString shown =
            i < faces ? QString::fromStdString(workspace->session.resolveContentPath(tileDraft.faces[i].albedo.file))
            : i - faces < tileDraft.photos.size() ? QString::fromStdString(tileDraft.photos[i - faces])
                                                  : QString();
        // Removing a picture moves the later ones down. If photo A at index 0 was removed and B
        // took its place, the paths differ, and A's relief is dropped without a message.
        if (shown != colorPath) return;
        tileReliefError = error;
        // An empty path means the relief could not be built. The draft keeps its former map and
        // strength, and building the page again puts the slider back to that strength.
        if (path.isEmpty()) {
            // Shown under the section the button stands in, once the page is built again.
            Q_EMIT workspace->message(error, 2);
            rebuild();
            return;
        }
        desktop::FaceMaps& maps = desktop::faceMapsAt(tileDraft, std::size_t(index));
        // The map and the strength are set together, as faceReliefRow shades its sample with the
        // one and sets its slider from the other.
        maps.normal = path.toStdString();
        maps.relief = strength;
        tileDraft.changed = true;
        rebuild();
    };
    // A photo larger than the map takes longer than a frame to decode and filter: it is built on a
    // worker, and taken when the page still shows that photo for the face.
    const QSize size = imageFileSize(colorPath);
    // The product is taken in 64 bits, since a large width times height can overflow an int. A
    // photo of 2048×2048 is still done here, one of 4000×3000, 12 million pixels, goes to a
    // worker. A file whose size cannot be read also goes this way.
    if (!size.isValid() || qint64(size.width()) * size.height() <= kReliefAtOnce) {
        QString error;
        const QString path = reliefMapFile(colorPath, strength, &error);
        take(path, error);
        return;
    }
    // The callback holds a plain pointer to the panel, so the worker only carries it along and
    // does not call it.
    QThreadPool::globalInstance()->start([colorPath, strength, ticket, take, inspector = QPointer<Inspector>(this)] {
        QString error;
        const QString path = reliefMapFile(colorPath, strength, &error);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [inspector, path, error, ticket, take] {
                // The panel is tested before the callback is called, because the callback uses it
                // without a test of its own. The counter is compared here, on the window's thread,
                // where it is also raised, so it needs no lock.
                if (!inspector || ticket != asked) return;
                take(path, error);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace qor::ui
