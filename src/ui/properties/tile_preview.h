#pragma once
// The painted strip at the top of the own-tile editor: a patch of the draft's tile laid with its
// joints and pictures, and its size.

#include <QWidget>

namespace qor::desktop {
class Session;
struct TileDraft;
}  // namespace qor::desktop

namespace qor::ui {

/// A 7 × 7 block of the draft's tile at its proportions, long tiles in a half bond; repainted on
/// every edit of the draft.
class TilePreview : public QWidget {
    Q_OBJECT
public:
    TilePreview(desktop::Session& session, const desktop::TileDraft& draft, QWidget* parent);
    ~TilePreview() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    desktop::Session& session_;
    const desktop::TileDraft& draft_;
};

}  // namespace qor::ui
