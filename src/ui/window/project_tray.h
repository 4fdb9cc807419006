#pragma once
// The strip over the bottom left of the canvas that offers the tiles the project already uses (the
// current room's first, six at most); one click puts a tile on the brush and keeps it there. It
// follows the project, the room, the catalogue and the brush itself and hides with nothing to offer.

#include <string>
#include <vector>

#include <QWidget>

class QHBoxLayout;

namespace qor::ui {

class Workspace;

/// The project tile tray, a child of the canvas.
class ProjectTray : public QWidget {
    Q_OBJECT
public:
    ProjectTray(Workspace* workspace, QWidget* parent);
    /// Takes the used tiles and the brush again; rebuilds the buttons only when either changed.
    void refresh();
    /// The main window allows the tray exactly outside document mode.
    void setAllowed(bool on);
    /// Moves the tray to the bottom left corner of the canvas.
    void place();
    /// 0 when hidden, else the tray's height and the small gap above it.
    int occupiedHeight() const;
    /// The SKU ids the buttons show, in order.
    const std::vector<std::string>& shownIds() const { return shownIds_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    /// The plus button asks for the catalogue.
    void openCatalog();
    /// The tray was shown or hidden.
    void changed();
    /// The shown tray changed its size or place.
    void placed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild(const std::vector<std::string>& ids);

    Workspace* workspace_;
    QHBoxLayout* layout_;
    std::vector<std::string> shownIds_;
    std::string shownBrush_;
    bool allowed_ = true;
};

}  // namespace qor::ui
