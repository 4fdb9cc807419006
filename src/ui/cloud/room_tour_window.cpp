// The room tour window's form: the rooms with their darkness check, the title, the quality and the
// time estimate, and bringing it up to date when it is opened again.

#include "ui/cloud/room_tour_window.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "base/translation.h"
#include "desktop/session/session.h"
#include "room/room_light_sources.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_options.h"
#include "surface/niche_fitting.h"
#include "ui/cloud/account_service.h"
#include "ui/cloud/pano_strip.h"
#include "ui/cloud/tour_plan_view.h"
#include "ui/cloud/tour_upload.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/photo/photo_quality.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// tourQuality picks these rows by index, so "good" must stay first and "max" second; buildForm
// adds the segments in the same order. The numbers are the width, the samples, the GPU seconds,
// the CPU seconds and the overhead seconds of one panorama.
const TourQuality kQualities[] = {
    {"good", "Чисто", "Панорама 4096 × 2048 — резко на телефоне и ноутбуке", 4096, 512, 240, 900, 60},
    {"max", "Максимум", "Панорама 6144 × 3072 — для большого экрана и VR-очков", 6144, 1024, 600, 2400, 75}};

QPushButton* button(const QString& text, const char* variant, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setProperty("variant", QString::fromLatin1(variant));
    return b;
}

}  // namespace

const TourQuality& tourQuality(const QString& id) { return id == QLatin1String("max") ? kQualities[1] : kQualities[0]; }

QString minutesText(double seconds)
{
    // Rounds to the nearest minute but not below one: 675 s is 11.25 and gives 11, 20 s rounds to
    // 0 and is raised to 1.
    return trPlural("%n минута|%n минуты|%n минут", std::max<std::int64_t>(1, std::llround(seconds / 60.0)));
}

RoomTourWindow::RoomTourWindow(Workspace* ws, QWidget* parent) : QWidget(parent, Qt::Window), workspace(ws)
{
    setWindowTitle(trq("Рум-тур для клиента — QORVANE 3D"));
    resize(1240, 760);
    const Theme::Metrics& m = Theme::sizes();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(m.spaceM, m.spaceM, m.spaceM, m.spaceM);
    layout->setSpacing(m.spaceM);
    auto* left = new QVBoxLayout;
    left->setSpacing(m.spaceM);
    plan = new TourPlanView(this);
    strip = new PanoStrip(this);
    left->addWidget(plan, 3);
    left->addWidget(strip, 2);
    layout->addLayout(left, 1);
    auto* right = new QWidget(this);
    right->setFixedWidth(m.sidePanelWidth);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(m.spaceS);
    buildForm(column);
    layout->addWidget(right, 0);
    // The plan gets a pointer to the member vector, not a copy, so both work on the same points.
    // The vector may be refilled, as rebuildPoints does, but it has to outlive its use by the
    // plan.
    plan->setPoints(&points);
    // A panorama is tied to the position and direction it was shot from, so a change on the plan
    // discards the finished ones and the next capture shoots them again.
    plan->onChanged = [this] { clearPanoramas(); };
    timer.setInterval(700);
    connect(&timer, &QTimer::timeout, this, &RoomTourWindow::pollCapture);
    // One worker encodes the panoramas one after another, so stopCapture has at most one running
    // encoding to wait for.
    encoder.setMaxThreadCount(1);
    upload = new TourUpload(
        [](QUrl& url, QByteArray& header) {
            // The account is looked up at the time of the call, not captured here; without one the
            // upload gets false, as for a refused authorization.
            const AccountService* account = AccountService::instance();
            return account && account->authorize(url, header);
        },
        this);
    connect(upload, &TourUpload::progress, this, [this](qint64 done, qint64 total) {
        // Scales to the bar's range of 0 to 1000: 3 MB of 12 MB sent gives 250. The lower bound of
        // 1 keeps a total of zero or an unknown, negative one from breaking the division.
        progress->setValue(static_cast<int>(done * 1000 / std::max<qint64>(1, total)));
    });
    connect(upload, &TourUpload::failed, this, [this](const QString&, const QString& message) { finish(message); });
    connect(upload, &TourUpload::sent, this, &RoomTourWindow::onTourSent);
    // Comes last because it fills the room list, the title and the plan and sets the estimate,
    // which need the widgets made above.
    refreshRooms();
}

// The renderer and the encoding worker must have ended before the members they belong to are
// destroyed. The child widgets that stopCapture may update still exist at this point.
RoomTourWindow::~RoomTourWindow() { stopCapture(); }

void RoomTourWindow::buildForm(QVBoxLayout* column)
{
    QWidget* form = column->parentWidget();
    const Theme::Metrics& m = Theme::sizes();
    column->addWidget(roleLabel(trq("Рум-тур для клиента"), "title", form));
    column->addWidget(roleLabel(trq("В каждом помещении снимается панорама 360° тем же рендером, что «Фото». Тур "
                                    "попадёт в кабинет салона, а клиент получит ссылку и сможет пройтись по комнатам "
                                    "на телефоне или в VR-очках."),
                                "hint", form));
    column->addWidget(roleLabel(trq("Название для клиента"), "muted", form));
    titleEdit = new QLineEdit(form);
    titleEdit->setFixedHeight(m.rowHeight);
    titleEdit->setMaxLength(120);
    column->addWidget(titleEdit);
    column->addWidget(roleLabel(trq("Помещения"), "muted", form));
    roomList = new QVBoxLayout;
    roomList->setSpacing(m.spaceXs);
    column->addLayout(roomList);
    column->addWidget(roleLabel(trq("На схеме слева точку можно перетащить, а носик точки повернуть: туда клиент "
                                    "посмотрит первым делом."),
                                "hint", form));
    column->addWidget(roleLabel(trq("Качество"), "muted", form));
    quality = new Segmented(form);
    for (const TourQuality& q : kQualities) quality->addSegment(QString::fromLatin1(q.id), trq(q.text), trq(q.tooltip));
    // The saved choice is restored before the changed signal is connected below. Otherwise a
    // signal from here could reach updateEstimate while estimateText and startButton are still
    // null.
    quality->setCurrent(QSettings().value(QStringLiteral("tour/quality"), QStringLiteral("good")).toString());
    column->addWidget(quality);
    estimateText = roleLabel({}, "hint", form);
    column->addWidget(estimateText);
    column->addSpacing(m.spaceS);
    startButton = button(trq("Снять тур и получить ссылку"), "primary", form);
    startButton->setFixedHeight(m.rowHeight);
    stopButton = button(trq("Остановить"), "ghost", form);
    stopButton->hide();
    progress = new QProgressBar(form);
    progress->setRange(0, 1000);
    progress->setTextVisible(false);
    progress->hide();
    statusLabel = roleLabel({}, "hint", form);
    linkBox = new QWidget(form);
    auto* link = new QVBoxLayout(linkBox);
    link->setContentsMargins(0, 0, 0, 0);
    link->setSpacing(m.spaceS);
    linkEdit = new QLineEdit(linkBox);
    linkEdit->setReadOnly(true);
    linkEdit->setFixedHeight(m.rowHeight);
    link->addWidget(linkEdit);
    auto* row = new QHBoxLayout;
    copyButton = button(trq("Скопировать ссылку"), "primary", linkBox);
    openButton = button(trq("Открыть в браузере"), "ghost", linkBox);
    row->addWidget(copyButton);
    row->addWidget(openButton);
    row->addStretch();
    link->addLayout(row);
    linkBox->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{startButton, stopButton, progress, statusLabel, linkBox})
        column->addWidget(w);
    column->addStretch();
    connect(quality, &Segmented::changed, this, [this](const QString& id) {
        QSettings().setValue(QStringLiteral("tour/quality"), id);
        // Panoramas of the former quality have another width and sample count; dropping them keeps
        // one tour from mixing the two.
        clearPanoramas();
        updateEstimate();
    });
    connect(startButton, &QPushButton::clicked, this, &RoomTourWindow::startCapture);
    connect(stopButton, &QPushButton::clicked, this, [this] {
        stopCapture();
        statusLabel->setText(trq("Съёмка тура остановлена"));
    });
    connect(copyButton, &QPushButton::clicked, this, &RoomTourWindow::copyLink);
    connect(openButton, &QPushButton::clicked, this, &RoomTourWindow::openLink);
}

// Leaves one empty entry per point, since captureNext indexes panoramas with point indices. An
// empty jpeg is what marks a point as not captured.
void RoomTourWindow::clearPanoramas() { panoramas.assign(points.size(), {}); }

void RoomTourWindow::refreshRooms()
{
    const desktop::Session& session = workspace->session;
    // During a capture the queue holds indices into points, so the points must not be rebuilt
    // under it. current stays at zero or above through rendering, encoding and the handover to the
    // upload, which covers those stages too.
    if (current >= 0 || !session.projectOpen) return;
    std::vector<std::string> ids;
    for (const model::Room& room : session.project.rooms) ids.push_back(room.id);
    // Rooms added, removed or reordered since the points were made would leave stale room indices.
    if (session.project.id != projectId || points.empty() || ids != roomIds) rebuildPoints();
    // Runs even when the points are kept, because the time depends on prefersGpu, which may answer
    // differently than at the last opening.
    updateEstimate();
}

// Makes points, panoramas, roomBoxes and the plan anew from the project, with roomBoxes[i] and
// panoramas[i] belonging to points[i]. Moved points, finished panoramas and an edited title are
// lost, so refreshRooms calls it only when the project or its list of rooms differs.
void RoomTourWindow::rebuildPoints()
{
    const desktop::Session& session = workspace->session;
    const model::Project& project = session.project;
    projectId = project.id;
    roomIds.clear();
    for (const model::Room& room : project.rooms) roomIds.push_back(room.id);
    points = defaultTourPoints(project, &session.catalog);
    clearPanoramas();
    titleEdit->setText(QString::fromStdString(project.client.objectName.empty() ? project.name : project.client.objectName));
    std::vector<geom::Polygon> contours;
    std::vector<geom::Vec2> origins;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        contours.push_back(project.rooms[i].contour);
        origins.push_back(scene::roomOrigin(project, i, scene::SceneOptions{}));
    }
    plan->setRooms(std::move(contours), std::move(origins));
    plan->setPoints(&points);
    plan->setProgress(-1, {});
    // The old boxes are deleted later by the event loop, but roomBoxes is emptied at once, so
    // checkedPoints and setBusy no longer see them.
    for (QCheckBox* box : roomBoxes) box->deleteLater();
    roomBoxes.clear();
    for (const TourPoint& point : points) {
        const model::Room& room = project.rooms[static_cast<std::size_t>(point.room)];
        const model::RoomLightSources light =
            model::roomLightSources(room, project.lighting, &session.catalog, model::nicheLights(room));
        // One source of light is enough: a room with no lit lamps but a window, or with an open
        // door alone, does not count as dark. A dark room starts unchecked, yet the user can still
        // tick it.
        const bool dark = !light.lampsLit && !light.window && !light.openDoor;
        const QString name = QString::fromStdString(point.name);
        auto* box = new QCheckBox(dark ? trq1("%1 — темно, нет света", name) : name, this);
        // Set before the signal is connected, so that filling the list does not recompute the
        // estimate for a half-built one; refreshRooms does that once afterwards.
        box->setChecked(!dark);
        if (dark) box->setToolTip(trq("Добавьте светильник или откройте дверь — иначе панорама будет тёмной"));
        connect(box, &QCheckBox::toggled, this, &RoomTourWindow::updateEstimate);
        roomList->addWidget(box);
        roomBoxes.push_back(box);
    }
    linkBox->hide();
    statusLabel->clear();
}

// The results are indices into points as well, because the boxes were made in the order of the
// points. They come out ascending, which makes the capture follow that order.
std::vector<std::size_t> RoomTourWindow::checkedPoints() const
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < roomBoxes.size(); ++i)
        if (roomBoxes[i]->isChecked()) out.push_back(i);
    return out;
}

void RoomTourWindow::updateEstimate()
{
    const TourQuality& row = tourQuality(quality->current());
    const auto count = static_cast<std::int64_t>(checkedPoints().size());
    if (count >= 1) {
        // Three "good" panoramas on the GPU take 3 × (240 + 60) = 900 s, shown as 15 minutes in
        // total and 5 for one. The total is rounded from seconds, so it can differ from the
        // rounded single time multiplied by the count.
        const double per = (prefersGpu() ? row.gpuSeconds : row.cpuSeconds) + row.overheadSeconds;
        estimateText->setText(fillArgs(trq("Съёмка займёт до %1 (%2 по %3). Программой можно пользоваться, пока идёт "
                                           "съёмка."),
                                       {minutesText(static_cast<double>(count) * per),
                                        trPlural("%n панорама|%n панорамы|%n панорам", count), minutesText(per)}));
    } else {
        estimateText->setText(trq("Отметьте хотя бы одно помещение"));
    }
    // finish resets current before it calls this method; in the other order the button would stay
    // disabled after a capture.
    startButton->setEnabled(count >= 1 && current < 0);
}

void RoomTourWindow::closeEvent(QCloseEvent* event)
{
    if (current >= 0 &&
        !ChromeDialog::confirm(this, trq("Остановить съёмку тура?"),
                               trq("Снятые панорамы сохранятся до закрытия программы: следующая съёмка продолжит с "
                                   "того же места."),
                               trq("Остановить"), true)) {
        event->ignore();
        return;
    }
    // Leaves points and panoramas in place, so while this window object lives a later startCapture
    // goes on with the points that have no panorama yet.
    stopCapture();
    event->accept();
}

}  // namespace qor::ui
