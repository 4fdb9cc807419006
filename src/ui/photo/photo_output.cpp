// The finished photo leaving the window: saved as PNG, JPEG, 16-bit PNG or OpenEXR. The two
// high-precision forms are read from the float pictures of the renderer of the last run.

#include <algorithm>

#include <QBuffer>
#include <QDateTime>
#include <QImageWriter>
#include <QLabel>
#include <QStandardPaths>

#include "desktop/session/session.h"
#include "pathtrace/display_picture.h"
#include "pathtrace/exr_writer.h"
#include "ui/file_names.h"
#include "ui/photo/photo_window.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"
#include "ui/user_file_qt.h"

namespace qor::ui {

namespace {

QString png16Filter() { return trq("PNG 16 бит — для печати и ретуши (*.png)"); }

}  // namespace

// The picture is encoded in memory and written through the checked whole-file path, so a full disk
// leaves neither a truncated picture nor a damaged earlier one.
bool writePhotoFile(const QImage& image, const QString& path, const char* format, int quality, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        if (error) *error = trq1("Не удалось сохранить «%1»", path);
        return false;
    }
    QString failure;
    if (writeUserFileQ(path, bytes, failure)) return true;
    if (error) *error = failure;
    return false;
}

std::uint16_t toUnorm16(float value) { return static_cast<std::uint16_t>(std::clamp(value, 0.0F, 1.0F) * 65535.0F + 0.5F); }

void PhotoWindow::savePhoto()
{
    if (picture.isNull()) return;
    const QString name = sanitizeFileName(QString::fromStdString(workspace->session.project.name));
    const QString proposed = existingUserFolder(QStandardPaths::PicturesLocation) + '/' + name + ' ' +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm")) +
                             QStringLiteral(".png");
    const QString filters = QStringList{QStringLiteral("PNG (*.png)"), png16Filter(), QStringLiteral("JPEG (*.jpg *.jpeg)"),
                                        trq("OpenEXR — линейный HDR (*.exr)")}
                                .join(QStringLiteral(";;"));
    QString selected = QStringLiteral("PNG (*.png)");
    const QString path = askSaveFile(this, trq("Сохранить фото"), proposed, filters, &selected);
    if (path.isEmpty()) return;
    const QString lower = path.toLower();
    const bool jpeg = lower.endsWith(QStringLiteral(".jpg")) || lower.endsWith(QStringLiteral(".jpeg"));
    bool ok = false;
    QString error;
    if (lower.endsWith(QStringLiteral(".exr")))
        ok = writeHighPrecision(path, true, &error);
    else if (selected == png16Filter())
        ok = writeHighPrecision(path, false, &error);
    else
        ok = jpeg ? writePhotoFile(picture, path, "JPG", 95, &error) : writePhotoFile(picture, path, "PNG", -1, &error);
    if (ok) {
        status->setText(trq1("Сохранено: %1", path));
        return;
    }
    // The file named whole and the cause, in the window's own status line and in the banner of the
    // main window, where every write the user started and that failed is told.
    const QString failure = failedSaveText(path, error);
    status->setText(failure);
    workspace->tellWriteFailed(failure);
}

bool PhotoWindow::writeHighPrecision(const QString& path, bool exr, QString* error)
{
    if (!renderer) return false;
    std::vector<float> rgb;
    int w = 0, h = 0;
    if (exr) {
        if (!renderer->frameBuffer(rgb, w, h)) return false;
        const auto scale = static_cast<float>(pathtrace::exposureScale(renderer->status().ev));
        for (float& v : rgb) v *= scale;
        std::string failure;
        if (pathtrace::writeExr(path.toStdString(), rgb, w, h, failure)) return true;
        if (error) *error = QString::fromStdString(failure);
        return false;
    }
    if (!renderer->displayBuffer(rgb, w, h) || rgb.size() < static_cast<std::size_t>(w) * h * 3) return false;
    QImage image(w, h, QImage::Format_RGBX64);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgba64*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            line[x] = QRgba64::fromRgba64(toUnorm16(p[0]), toUnorm16(p[1]), toUnorm16(p[2]), 65535);
        }
    }
    return writePhotoFile(image, path, "PNG", -1, error);
}

}  // namespace qor::ui
