#pragma once
// The room tour window: the salon picks the rooms of the open project, sets each shot point and
// first view on a small plan, chooses the quality, and one button captures a 360° panorama per
// room, sends the tour to the salon's cabinet and shows the client link.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include "pathtrace/photo_records.h"
#include "scene/build/scene.h"
#include "ui/cloud/tour_points.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace qor::ui {

class PanoStrip;
class Segmented;
class TourPlanView;
class TourUpload;
class Workspace;
struct SharedTour;

/// The render budget of a tour quality.
struct TourQuality {
    const char* id;
    const char* text;
    const char* tooltip;
    int width;
    int samples;
    double gpuSeconds;
    double cpuSeconds;
    double overheadSeconds;
};
/// The row of "good" or "max"; any other id reads as "good".
const TourQuality& tourQuality(const QString& id);
/// "%n минута|…" of the seconds in whole minutes, at least one.
QString minutesText(double seconds);
/// "<base>-<first ten hexadecimal digits of the bytes' SHA-1>.jpg".
QString panoramaFileName(const QString& base, const QByteArray& jpeg);
/// The picture as a JPEG file at the quality.
QByteArray encodeJpeg(const QImage& image, int quality);
/// Whether the text is an https address with a host, parsed strictly.
bool openableLink(const QString& text);

/// The room tour window.
class RoomTourWindow : public QWidget {
    Q_OBJECT
public:
    /// The three JPEG files of one point's panorama; captured when jpeg is not empty.
    struct Panorama {
        QByteArray jpeg, medium, preview;
        int width = 0;
        QString name, mediumName, previewName;
    };

    RoomTourWindow(Workspace* workspace, QWidget* parent);
    ~RoomTourWindow() override;

    void refreshRooms();
    void updateEstimate();
    std::vector<std::size_t> checkedPoints() const;

    // The capture (tour_capture.cpp).
    void startCapture();
    void captureNext();
    void pollCapture();
    void savePanorama(const QImage& picture);
    void finish(const QString& message);
    void stopCapture();
    void setBusy(bool busy);

    // The upload and the link (tour_link.cpp).
    void uploadTour();
    QString tourIdKey() const;
    void onTourSent(const SharedTour& tour);
    void copyLink();
    void openLink();

    Workspace* workspace;
    std::vector<TourPoint> points;
    std::vector<QCheckBox*> roomBoxes;
    TourPlanView* plan = nullptr;
    PanoStrip* strip = nullptr;
    QLineEdit* titleEdit = nullptr;
    Segmented* quality = nullptr;
    QLabel* estimateText = nullptr;
    QLabel* statusLabel = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* openButton = nullptr;
    QLineEdit* linkEdit = nullptr;
    QWidget* linkBox = nullptr;
    QVBoxLayout* roomList = nullptr;
    TourUpload* upload = nullptr;
    std::unique_ptr<pathtrace::IPhotoRenderer> renderer;
    scene::Scene scene;
    std::vector<std::size_t> queue;
    std::vector<Panorama> panoramas;
    std::int32_t current = -1;
    QTimer timer;
    double secondsBudget = 0.0;
    std::string projectId;
    std::vector<std::string> roomIds;  ///< the project's room ids, in order, the points were made for
    QThreadPool encoder;               ///< encodes a finished panorama off the GUI thread
    bool encoding = false;
    std::uint64_t captureRun = 0;  ///< counts the captures, so a late encoding of a stopped one is dropped

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm(QVBoxLayout* column);
    void rebuildPoints();
    void clearPanoramas();
    bool pointValid(std::size_t index) const;
    void encoded(std::size_t index, const Panorama& panorama, std::uint64_t run);
};

}  // namespace qor::ui
