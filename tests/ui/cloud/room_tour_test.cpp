// The room tour window: its rooms and estimate, refreshing, the capture with its resume, stop and
// graphics-card fall-back, the upload to a local server with the stored tour id, and the link.

#include <QCheckBox>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "ui/cloud/room_tour_fixture.h"
#include "ui/url_catcher.h"
#include "pathtrace/tool_run.h"
#include "ui/cloud/tour_plan_view.h"
#include "ui/cloud/tour_upload.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/form_widgets.h"
#include "ui/photo/photo_quality_panel.h"

namespace qor::ui::testing {
namespace {

using RoomTour = TourTest;

// The status is a parameter so that a test can script refusals, such as 404 or 413, with the same
// JSON content type as a success.
HttpServer::Answer json(const char* body, int status = 200)
{
    HttpServer::Answer a;
    a.status = status;
    a.contentType = "application/json";
    a.body = body;
    return a;
}

/// The multipart part of the name in a request body, empty when there is none.
QByteArray formPart(const QByteArray& body, const QByteArray& name)
{
    // The closing quote belongs to the search, so only a whole name matches: "file" does not stop
    // at filename="tour.zip".
    const qsizetype at = body.indexOf("name=\"" + name + "\"");
    if (at < 0) return {};
    // A blank line ends the part's headers. The search starts at the name, so blank lines of
    // earlier parts do not count, and the 4 skips the two CR LF pairs themselves.
    const qsizetype start = body.indexOf("\r\n\r\n", at) + 4;
    // The content ends before the CR LF and two dashes that open the next boundary line. A part
    // with no content also gives an empty result, so the caller cannot tell it from an absent one.
    return body.mid(start, body.indexOf("\r\n--", start) - start);
}

TEST_F(RoomTour, RoomsEstimateAndTitle)
{
    session.project.client.objectName = "ЖК «Север», кв. 12";
    // Without its window and with the lamps off the middle room has no light. This is set up
    // before makeTour, because the boxes and the estimate are checked without a refresh.
    model::Room& dark = session.project.rooms[1];
    dark.openings.clear();
    session.project.lighting.lampsOn = false;
    RoomTourWindow& w = makeTour();
    EXPECT_EQ(w.windowTitle(), "Рум-тур для клиента — QORVANE 3D");
    ASSERT_EQ(w.roomBoxes.size(), 3U);
    EXPECT_EQ(w.roomBoxes[1]->text(), "Холл — темно, нет света");
    EXPECT_FALSE(w.roomBoxes[1]->isChecked());
    EXPECT_EQ(w.roomBoxes[1]->toolTip(), "Добавьте светильник или откройте дверь — иначе панорама будет тёмной");
    EXPECT_TRUE(w.roomBoxes[0]->isChecked());
    EXPECT_EQ(w.titleEdit->text(), "ЖК «Север», кв. 12");
    // The dark room starts unchecked, so two of the three rooms count: 2 × 5 = 10 minutes on the
    // fixture's graphics card.
    EXPECT_EQ(w.estimateText->text(), "Съёмка займёт до 10 минут (2 панорамы по 5 минут). Программой можно "
                                      "пользоваться, пока идёт съёмка.");
    // The device is stored after the window was made; the estimate takes it in when the quality
    // change below makes it count again.
    QSettings().setValue("photo/device", "cpu");
    w.quality->setCurrent("max");
    Q_EMIT w.quality->changed("max");
    EXPECT_EQ(QSettings().value("tour/quality").toString(), "max");
    // The total is not the shown figure multiplied: 2 × 41 would give 82, while the text says 83.
    // Keep the two roundings apart when changing the estimate.
    EXPECT_EQ(w.estimateText->text(), "Съёмка займёт до 83 минуты (2 панорамы по 41 минута). Программой можно "
                                      "пользоваться, пока идёт съёмка.");
    for (QCheckBox* box : w.roomBoxes) box->setChecked(false);
    EXPECT_EQ(w.estimateText->text(), "Отметьте хотя бы одно помещение");
    EXPECT_FALSE(w.startButton->isEnabled());
    w.roomBoxes[2]->setChecked(true);
    EXPECT_TRUE(w.startButton->isEnabled());
    // A short time still reads as one minute, not zero.
    EXPECT_EQ(minutesText(20), "1 минута");
    // An unknown quality name falls back to a width of 4096, so a stale setting still gives a
    // usable size.
    EXPECT_EQ(tourQuality("other").width, 4096);
}

TEST_F(RoomTour, RefreshKeepsTheSameProjectAndRebuildsForChangedRooms)
{
    QSettings().setValue("tour/quality", "max");
    RoomTourWindow& w = makeTour();
    EXPECT_EQ(w.quality->current(), "max");
    // The unchecked box, the moved point and the one-byte picture are marks: a refresh that
    // rebuilt the rooms would lose all three.
    w.roomBoxes[2]->setChecked(false);
    w.points[0].x = 300;
    w.panoramas[0].jpeg = "x";
    w.refreshRooms();
    EXPECT_FALSE(w.roomBoxes[2]->isChecked());
    EXPECT_EQ(w.points[0].x, 300);
    EXPECT_FALSE(w.panoramas[0].jpeg.isEmpty());
    // The rooms reordered: the points are made anew for them.
    std::swap(session.project.rooms[0], session.project.rooms[2]);
    // Rooms 0 and 2 changed places, so nothing kept by index fits any more. The points follow the
    // new order, the picture is dropped and the box that was cleared above is checked again.
    w.refreshRooms();
    EXPECT_EQ(w.points[0].name, "Кухня");
    EXPECT_EQ(w.points[0].roomId, session.project.rooms[0].id);
    EXPECT_TRUE(w.panoramas[0].jpeg.isEmpty());
    EXPECT_TRUE(w.roomBoxes[2]->isChecked());
    // A plan drag and a quality change empty the panoramas.
    w.panoramas[1].jpeg = "y";
    // The callback is called directly in place of a mouse drag. The rooms are unchanged here, so
    // it is the callback, not a rebuild, that empties the picture.
    w.plan->onChanged();
    EXPECT_TRUE(w.panoramas[1].jpeg.isEmpty());
}

TEST_F(RoomTour, CaptureSkipsCapturedPointsAndKeepsThreePictures)
{
    // The answer has to be in place before the capture ends, because the last panorama starts the
    // upload by itself.
    server.set("/v1/web/tours", json(R"({"id": 41, "url": "https://tours.example/t/41", "title": "x", "points": 2})"));
    QSettings().setValue("photo/device", "cpu");
    RoomTourWindow& w = makeTour();
    // A point counts as captured once its jpeg is not empty; the bytes need not be a real picture.
    // The capture should therefore go from room 0 straight to room 2.
    w.panoramas[1].jpeg = "already";
    w.panoramas[1].name = "p2-0000000000.jpg";
    w.panoramas[1].previewName = "p2s-0000000000.jpg";
    w.startCapture();
    EXPECT_EQ(w.statusLabel->text(), "Снимаю «Ванная» — 1 из 3");
    ASSERT_EQ(cpuFakes.size(), 1U);
    const FakeRenderer& first = *lastCpu();
    EXPECT_TRUE(first.camera.isPanorama);
    // A panorama is twice as wide as it is high, here 4096 by 2048.
    EXPECT_EQ(first.settings.width, 4096);
    EXPECT_EQ(first.settings.height, 2048);
    EXPECT_EQ(first.settings.bounces, 12);
    EXPECT_DOUBLE_EQ(first.settings.seconds, 900.0);
    // The window is not shown in this test, so isVisible would be false for both buttons; isHidden
    // tells the state of each button itself.
    EXPECT_TRUE(w.startButton->isHidden());
    EXPECT_FALSE(w.stopButton->isHidden());
    lastCpu()->st.targetSamples = 8;
    lastCpu()->st.passes = 4;
    w.pollCapture();
    // Half of the first of three points is done: 4 of 8 passes give 0.5 / 3 = 0.1667, which is 166
    // in whole thousandths.
    EXPECT_EQ(w.progress->value(), 166);
    finishPanorama(64);
    // The number is the point's place among the chosen rooms, not the count of renders, so it
    // jumps from 1 to 3 over the captured one.
    EXPECT_EQ(w.statusLabel->text(), "Снимаю «Кухня» — 3 из 3");
    EXPECT_EQ(cpuFakes.size(), 2U);
    const RoomTourWindow::Panorama& p = w.panoramas[0];
    ASSERT_FALSE(p.jpeg.isEmpty());
    EXPECT_EQ(p.width, 64);
    // The name carries the first ten hex digits of the SHA-1 of the encoded bytes, so a different
    // picture gets a different name.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(p.jpeg, QCryptographicHash::Sha1).toHex().left(10));
    EXPECT_EQ(p.name, "p1-" + hash + ".jpg");
    EXPECT_TRUE(p.mediumName.isEmpty());
    EXPECT_TRUE(p.previewName.startsWith("p1s-"));
    // The preview has a fixed size, even when the picture, as here with 64 by 32, is smaller.
    EXPECT_EQ(QImage::fromData(p.preview).size(), QSize(1024, 512));
    finishPanorama(64, 180);
    // The last one sends the tour.
    ASSERT_TRUE(waitUntil([&] { return w.linkBox->isVisibleTo(&w); }, 10000)) << w.statusLabel->text().toStdString();
    EXPECT_EQ(w.linkEdit->text(), "https://tours.example/t/41");
    EXPECT_TRUE(w.panoramas[0].jpeg.isEmpty());  // sent: the next tour renders anew
    EXPECT_EQ(QSettings().value(w.tourIdKey()).toLongLong(), 41);
    // The key is "tour/ids/", 9 characters, and the 40 hex digits of a SHA-1, so each project
    // keeps its own tour id.
    EXPECT_EQ(w.tourIdKey().size(), 9 + 40);
}

// With every point captured the start sends at once; the archive is packed by a worker first, so
// the start returns before the upload begins.
TEST_F(RoomTour, TheArchiveIsPackedOffTheGuiThreadAndThenSent)
{
    server.set("/v1/web/tours", json(R"({"id": 42, "url": "https://tours.example/t/42"})"));
    QSettings().setValue("photo/device", "cpu");
    RoomTourWindow& w = makeTour();
    // Every point is marked as captured, so the start finds nothing to render and goes on to the
    // sending.
    for (std::size_t i = 0; i < w.panoramas.size(); ++i) {
        w.panoramas[i].jpeg = "already";
        w.panoramas[i].name = QStringLiteral("p%1-0000000000.jpg").arg(i + 1);
        w.panoramas[i].previewName = QStringLiteral("p%1s-0000000000.jpg").arg(i + 1);
    }
    w.startCapture();
    EXPECT_TRUE(cpuFakes.empty());
    EXPECT_EQ(w.statusLabel->text(), "Отправляю тур в кабинет салона…");
    // This must be checked before events are processed again: the upload begins only when the
    // packed archive comes back.
    EXPECT_FALSE(w.upload->isBusy()) << "the archive is not packed on the GUI thread";
    ASSERT_TRUE(waitUntil([&] { return w.linkBox->isVisibleTo(&w); }, 10000)) << w.statusLabel->text().toStdString();
    EXPECT_EQ(w.current, -1);
    EXPECT_EQ(w.linkEdit->text(), "https://tours.example/t/42");
    ASSERT_EQ(server.requestsOf("/v1/web/tours").size(), 1U);
}

TEST_F(RoomTour, AMaxPanoramaHasAMediumPicture)
{
    QSettings().setValue("photo/device", "cpu");
    RoomTourWindow& w = makeTour();
    // One room is enough, and its panorama is then also the last one. The pictures are read right
    // after finishPanorama, because a tour that was sent empties them.
    for (QCheckBox* box : {w.roomBoxes[1], w.roomBoxes[2]}) box->setChecked(false);
    w.startCapture();
    // Just over the medium width of 4096: the 4100 by 2050 picture is shrunk to 4096 by 2048 for
    // the medium one and keeps its own size in the full one. The finished picture's width decides
    // this, as no quality is set here.
    finishPanorama(4100);
    const RoomTourWindow::Panorama& p = w.panoramas[0];
    EXPECT_TRUE(p.mediumName.startsWith("p1m-"));
    EXPECT_EQ(QImage::fromData(p.medium).size(), QSize(4096, 2048));
    EXPECT_EQ(QImage::fromData(p.jpeg).width(), 4100);
}

TEST_F(RoomTour, ADeviceIsChosenAsThePhotoChoosesIt)
{
    // A processor OpenGL (llvmpipe) is no graphics card: the tour renders and estimates on the
    // processor then, whatever the stored choice, as the photo does.
    struct Case {
        const char* name;
        GpuProbe probe;
        const char* stored;  ///< "photo/device", or null for nothing stored
        bool gpu;
    };
    const GpuProbe card{true, QStringLiteral("Radeon RX 7900/PCIe · OpenGL 4.6"), {}};
    const GpuProbe software = gpuProbeOf({"llvmpipe (LLVM 15.0.6, 256 bits) · OpenGL 4.5"}, {});
    const GpuProbe none = gpuProbeOf({}, "Драйвер не дал функций OpenGL 4.3");
    const Case cases[] = {
        {"graphics card, nothing stored", card, nullptr, true},
        {"graphics card, the processor chosen", card, "cpu", false},
        {"llvmpipe, nothing stored", software, nullptr, false},
        {"llvmpipe, the graphics card stored", software, "gpu", false},
        {"no OpenGL compute, the graphics card stored", none, "gpu", false},
    };
    for (const Case& c : cases) {
        // Each case starts from empty settings; otherwise the device stored by the case before
        // would spoil "nothing stored".
        QSettings().clear();
        setGpuProbe(c.probe);
        if (c.stored) QSettings().setValue("photo/device", c.stored);
        // The photo's own panel is asked first, so the tour is held to the same choice and not
        // only to the table.
        EXPECT_EQ(PhotoQualityPanel(nullptr).usesCpu(), !c.gpu) << c.name;
        RoomTourWindow& w = makeTour();
        EXPECT_EQ(w.estimateText->text().toStdString(), c.gpu ? "Съёмка займёт до 15 минут (3 панорамы по 5 минут). Программой "
                                                  "можно пользоваться, пока идёт съёмка."
                                                : "Съёмка займёт до 48 минут (3 панорамы по 16 минут). Программой "
                                                  "можно пользоваться, пока идёт съёмка.")
            << c.name;
        // The lists of fakes grow through the whole test, so each case compares the counts before
        // and after its own start.
        const std::size_t gpuBefore = gpuFakes.size(), cpuBefore = cpuFakes.size();
        w.startCapture();
        EXPECT_EQ(gpuFakes.size() - gpuBefore, c.gpu ? 1U : 0U) << c.name;
        EXPECT_EQ(cpuFakes.size() - cpuBefore, c.gpu ? 0U : 1U) << c.name;
        const FakeRenderer* started = c.gpu ? lastGpu() : lastCpu();
        ASSERT_NE(started, nullptr) << c.name;
        // The estimate above allows one minute more than the render budget: 240 s is 4 minutes and
        // shows as 5, 900 s is 15 and shows as 16.
        EXPECT_DOUBLE_EQ(started->settings.seconds, c.gpu ? 240.0 : 900.0) << c.name;
        // The window goes before the next case changes the probe and the settings. The reference w
        // is dead after the reset.
        w.stopCapture();
        tour.reset();
    }
}

TEST_F(RoomTour, GraphicsCardFailureMovesToTheProcessorForGood)
{
    RoomTourWindow& w = makeTour();
    w.startCapture();
    ASSERT_EQ(gpuFakes.size(), 1U);
    FakeRenderer* gpu = lastGpu();
    // A failed render is also a finished one, so the poll has to look at the failure before it
    // takes the end for a result.
    gpu->st.finished = gpu->st.failed = true;
    // One poll does the whole change: it stores the processor as the device and starts the same
    // room again there, so the status still says 1 of 3.
    w.pollCapture();
    EXPECT_EQ(QSettings().value("photo/device").toString(), "cpu");
    ASSERT_EQ(cpuFakes.size(), 1U);
    EXPECT_EQ(w.statusLabel->text(), "Снимаю «Ванная» — 1 из 3");
    EXPECT_DOUBLE_EQ(lastCpu()->settings.seconds, 240.0);  // the budget chosen at the start stays
}

TEST_F(RoomTour, StopKeepsWhatWasCapturedAndAFinalWithoutPictureCapturesNothing)
{
    QSettings().setValue("photo/device", "cpu");
    RoomTourWindow& w = makeTour();
    w.startCapture();
    finishPanorama(64);
    FakeRenderer* second = lastCpu();
    w.stopCapture();
    // The stop both aborts the running render and waits for it, once each.
    EXPECT_EQ(second->aborts, 1);
    EXPECT_EQ(second->waits, 1);
    EXPECT_EQ(w.statusLabel->text(), "Съёмка тура остановлена");
    EXPECT_EQ(w.current, -1);
    EXPECT_FALSE(w.panoramas[0].jpeg.isEmpty());
    EXPECT_TRUE(w.startButton->isVisibleTo(&w));
    // The text is cleared so that a second stop that wrote its message again would be noticed.
    w.statusLabel->clear();
    w.stopCapture();  // nothing runs: no text
    EXPECT_EQ(w.statusLabel->text(), "");
    // The next start resumes with the second room; its final status carries no picture.
    w.startCapture();
    EXPECT_EQ(w.statusLabel->text(), "Снимаю «Холл» — 2 из 3");
    lastCpu()->st.text = "Готово";
    // No previews were given to this fake, so it finishes without a picture. The renderer's own
    // text becomes the status, and the capture ends here instead of going on to the third room.
    lastCpu()->finish(8);
    w.pollCapture();
    EXPECT_TRUE(w.panoramas[1].jpeg.isEmpty());
    EXPECT_EQ(w.statusLabel->text(), "Готово");
    EXPECT_EQ(w.current, -1);
}

TEST_F(RoomTour, UploadSendsTheIdRetriesWithoutItAndCarriesTheToken)
{
    QSettings().setValue("photo/device", "cpu");
    // The first answer refuses the stored tour id, and the one queued after it accepts the retry.
    server.set("/v1/web/tours", json(R"({"code": "no_tour", "message": "нет"})", 404));
    server.then("/v1/web/tours", json(R"({"id": 77, "url": "https://tours.example/t/77"})"));
    RoomTourWindow& w = makeTour();
    // The key comes from the window, so the old id can be stored only after makeTour, but before
    // the start that reads it.
    QSettings().setValue(w.tourIdKey(), 5);
    w.roomBoxes[2]->setChecked(false);
    // A title of spaces alone is sent as an empty one, which the archive check at the end prints
    // as ''.
    w.titleEdit->setText("   ");
    w.startCapture();
    finishPanorama(64, 10);
    finishPanorama(64, 200);
    ASSERT_TRUE(waitUntil([&] { return w.linkBox->isVisibleTo(&w); }, 10000)) << w.statusLabel->text().toStdString();
    const auto requests = server.requestsOf("/v1/web/tours");
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(formPart(requests[0].body, "tour_id"), "5");
    // The retry leaves the id out, so the server makes a new tour, and its id 77 replaces the 5.
    EXPECT_TRUE(formPart(requests[1].body, "tour_id").isEmpty());
    for (const auto& r : requests) {
        EXPECT_EQ(r.authorization, "Bearer secret-token");
        EXPECT_TRUE(r.contentType.startsWith("multipart/form-data"));
        EXPECT_NE(r.body.indexOf("filename=\"tour.zip\""), -1);
        EXPECT_NE(r.body.indexOf("Content-Type: application/zip"), -1);
    }
    EXPECT_EQ(QSettings().value(w.tourIdKey()).toLongLong(), 77);
    // The stored tour id under the SHA-1 of the project id, as Python reads the settings file.
    QSettings().sync();
    TempFolder py;
    // QSettings writes "tour/ids/<hash>" to an INI file as the key ids\<hash> in the section
    // [tour]. The four backslashes here become two in the Python source and one in the key.
    // optionxform keeps the case of keys, which configparser would otherwise lower, and without
    // interpolation a percent sign in a value is plain text.
    py.write("ids.py", "import configparser,hashlib,sys\n"
                       "c=configparser.ConfigParser(interpolation=None); c.optionxform=str; c.read(sys.argv[1])\n"
                       "print(c['tour']['ids\\\\'+hashlib.sha1(sys.argv[2].encode()).hexdigest()])\n");
    const auto ids = pathtrace::test::runTool("python3 " + py.file("ids.py") + " '" + QSettings().fileName().toStdString() +
                                              "' '" + session.project.id + "'");
    EXPECT_EQ(ids.output, "77\n") << ids.output;
    // The archive: unzip accepts it, the pictures' names carry their SHA-1, the title is empty.
    const QByteArray zip = formPart(requests[1].body, "file");
    TempFolder out;
    out.write("tour.zip", zip.toStdString());
    // The && chain stops at the first failure, so a zero status means that the test of the archive
    // and the unpacking both passed.
    const auto test = pathtrace::test::runTool("cd " + out.path() + " && unzip -t tour.zip && unzip -q tour.zip");
    EXPECT_EQ(test.status, 0) << test.output;
    // For a name such as p1-0123456789.jpg the script takes the ten characters after the dash and
    // compares them with the hash of the unpacked file. Two points are expected, as the third room
    // was unchecked.
    out.write("check.py",
              "import hashlib,json,os\n"
              "t=json.load(open('tour.json'))\n"
              "names=[p[k] for p in t['points'] for k in ('image','preview')]\n"
              "ok=all(hashlib.sha1(open(n,'rb').read()).hexdigest()[:10]==n.split('-')[1][:10] for n in names)\n"
              "print(t['version'],repr(t['title']),t['start'],len(t['points']),ok)\n");
    const auto check = pathtrace::test::runTool("cd " + out.path() + " && python3 check.py");
    EXPECT_EQ(check.output, "1 '' p1 2 True\n") << check.output;
}

TEST_F(RoomTour, FailuresAndSignInAreReported)
{
    QSettings().setValue("photo/device", "cpu");
    // The body has no message, so the text shown to the user has to come from the status 413
    // alone.
    server.set("/v1/web/tours", json("{}", 413));
    RoomTourWindow& w = makeTour();
    for (QCheckBox* box : {w.roomBoxes[1], w.roomBoxes[2]}) box->setChecked(false);
    w.startCapture();
    finishPanorama(64);
    // Both conditions are needed: while the archive is being packed the upload is not busy yet, so
    // an idle upload alone does not mean the end.
    ASSERT_TRUE(waitUntil([&] { return w.current < 0 && !w.upload->isBusy(); }, 10000));
    EXPECT_EQ(w.statusLabel->text(), "Файл больше, чем принимает кабинет салона");
    EXPECT_FALSE(w.panoramas[0].jpeg.isEmpty());  // kept for the retry
    // Without a session the upload asks for the sign-in and renders nothing again.
    AccountService::setInstance(nullptr);
    // The picture kept from the failed upload lets the start go straight to the sending, so the
    // number of renderers must not grow.
    const auto renders = cpuFakes.size();
    w.startCapture();
    EXPECT_EQ(cpuFakes.size(), renders);
    EXPECT_EQ(w.statusLabel->text(), "Войдите в учётную запись, чтобы работать с облаком");
}

TEST_F(RoomTour, TheLinkIsCopiedAndOnlyAnHttpsLinkIsOpened)
{
    RoomTourWindow& w = makeTour();
    UrlCatcher browser("https");
    const std::vector<QUrl>& opened = browser.opened;
    w.linkEdit->setText("https://tours.example/t/9");
    w.copyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://tours.example/t/9");
    EXPECT_EQ(w.statusLabel->text(), "Ссылка скопирована — вставьте её в мессенджер или письмо клиенту");
    w.openButton->click();
    ASSERT_EQ(opened.size(), 1U);
    // One case for each reason to refuse: another scheme (twice), no host, no scheme, and a space
    // in the address. The count stays at the one good link opened above.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https:///nohost", "tours.example/t/9",
                            "https://tours.example/t/ 9"}) {
        w.linkEdit->setText(bad);
        w.openButton->click();
        EXPECT_EQ(opened.size(), 1U) << bad;
        EXPECT_EQ(w.statusLabel->text(), "Ссылка не похожа на адрес https — её можно только скопировать");
    }
}

TEST_F(RoomTour, ClosingDuringACaptureAsksFirst)
{
    QSettings().setValue("photo/device", "cpu");
    RoomTourWindow& w = makeTour();
    w.show();
    w.startCapture();
    // The answer is arranged before close is called, because close returns only once the question
    // has been answered.
    whenShown([](ChromeDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Остановить съёмку тура?");
        button(d, "Отмена")->click();
    });
    w.close();
    EXPECT_TRUE(w.isVisible());
    // After the cancel the capture still stands at the first room, so the question alone must not
    // stop anything.
    EXPECT_EQ(w.current, 0);
    whenShown([](ChromeDialog& d) { button(d, "Остановить")->click(); });
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.current, -1);
    // One abort in all: it belongs to the second question, not to the cancelled one.
    EXPECT_EQ(lastCpu()->aborts, 1);
    EXPECT_EQ(w.statusLabel->text(), "Съёмка тура остановлена");
}

TEST(AccountSession, TheTokenGoesOnlyToASafeServerAndStaysPrivate)
{
    TempFolder folder;
    const QString user = QString::fromStdString(folder.file("user"));
    AccountService account(user, "test");
    QUrl url;
    QByteArray header;
    EXPECT_FALSE(account.authorize(url, header));
    ASSERT_TRUE(account.setSession(QUrl("https://cloud.example/api"), "tok"));
    ASSERT_TRUE(account.authorize(url, header));
    EXPECT_EQ(url, QUrl("https://cloud.example/api"));
    EXPECT_EQ(header, "Bearer tok");
    // Mode 600 lets only the owner read and write the file that holds the token.
    const auto mode = pathtrace::test::runTool("stat -c %a '" + account.sessionPath().toStdString() + "'");
    EXPECT_EQ(mode.output, "600\n");
    // Read back by a new service; a file others may read is not used.
    EXPECT_TRUE(AccountService(user, "test").authorize(url, header));
    pathtrace::test::runTool("chmod 644 '" + account.sessionPath().toStdString() + "'");
    EXPECT_FALSE(AccountService(user, "test").authorize(url, header));
    // Plain http is refused even for an address of a private network, and ftp even for the
    // loopback address: both the scheme and the host count.
    for (const char* server : {"http://cloud.example", "ftp://127.0.0.1", "http://192.168.1.5"}) {
        account.setSession(QUrl(server), "tok");
        EXPECT_FALSE(account.authorize(url, header)) << server;
    }
    // Plain http is accepted for the loopback host in its three spellings, with any port, as such
    // a request does not leave the computer. The fixture's local server depends on this.
    for (const char* server : {"http://127.0.0.1:8080", "http://localhost:1", "http://[::1]:9"}) {
        account.setSession(QUrl(server), "tok");
        EXPECT_TRUE(account.authorize(url, header)) << server;
    }
}

}  // namespace
}  // namespace qor::ui::testing
