// The 3D snapshot: the view brought up to date and taken at its device resolution, saved as a PNG
// file the user names or put on the clipboard.

#include <cmath>

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QWidget>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport.h"
#include "ui/view3d/viewport_widget.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"
#include "ui/user_file_qt.h"

namespace qor::ui {

QImage MainWindow::grab3DImage()
{
    if (!session.projectOpen || !viewport) return {};
    refresh3D(true);
    QWidget* view = viewport->widget();
    if (!view) return {};
    // The picture is rendered off screen, whichever tab is in front. A page the stack does not show
    // keeps the size it last had, the one the 3D tab shows it at (the stack may be wider on another
    // tab, which hides the 3D tab's side strips); a page never laid out has none yet: its size is then
    // the one the stack would give it.
    QSize shown = view->size();
    if (!view->isVisible() && viewStack && view->parentWidget() == viewStack && !view->testAttribute(Qt::WA_Resized))
        shown = viewStack->size().boundedTo(view->maximumSize()).expandedTo(view->minimumSize());
    // The OpenGL view renders its current picture off screen at the device resolution; without one,
    // or when that fails, the view as shown.
    auto* gl = qobject_cast<viewport::ViewportWidget*>(view);
    if (!gl) gl = view->findChild<viewport::ViewportWidget*>();
    if (gl) {
        const double ratio = gl->devicePixelRatioF();
        const QImage image = gl->snapshot(QSize(int(std::lround(shown.width() * ratio)), int(std::lround(shown.height() * ratio))));
        if (!image.isNull()) return image;
    }
    // Any other OpenGL view, also one wrapped in a container, gives its framebuffer.
    auto* other = qobject_cast<QOpenGLWidget*>(view);
    if (!other) other = view->findChild<QOpenGLWidget*>();
    if (other) {
        const QImage image = other->grabFramebuffer();
        if (!image.isNull()) return image;
    }
    return view->grab().toImage();
}

QString MainWindow::snapshotPath() const
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/QORVANE 3D");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    return folder + '/' + sanitizeFileName(QString::fromStdString(session.project.name)) + ' ' + stamp
           + QStringLiteral(".png");
}

void MainWindow::snapshot3D(bool toClipboard)
{
    const QImage image = grab3DImage();
    if (image.isNull()) {
        showStatus(trq("Снимок не получился: 3D-вид недоступен"), 1);
        return;
    }
    if (toClipboard) {
        QGuiApplication::clipboard()->setImage(image, QClipboard::Clipboard);
        Q_EMIT workspace->message(trq2("Снимок 3D скопирован в буфер (%1 × %2)",
                                       QString::fromStdString(integerText(image.width())),
                                       QString::fromStdString(integerText(image.height()))),
                                  0);
        return;
    }
    const QString path = snapshotPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString name = chooseFile(true, trq("Снимок экрана"), path, QStringLiteral("PNG (*.png)"));
    if (name.isEmpty()) return;
    // Encoded in memory and written whole, so a full disk leaves no cut-off picture behind.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString failure;
    if (image.save(&buffer, "PNG") && writeUserFileQ(name, bytes, failure)) {
        Q_EMIT workspace->message(trq1("Снимок 3D сохранён: %1", QDir::toNativeSeparators(name)), 0);
        return;
    }
    showFileFailure(failedSaveText(name, failure));
}

}  // namespace qor::ui
