#pragma once
// The start page: the recent projects, a new project from a room template or as an empty plan, a
// drawing area where a click starts drawing walls at once, the offer to restore a crashed
// session's draft, and the first-project lesson.

#include <QPoint>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace qor::ui {

class Workspace;

/// The first page of the main window.
class Welcome : public QWidget {
    Q_OBJECT
public:
    Welcome(Workspace* workspace, QWidget* parent = nullptr);

    /// Replaces the recent project list.
    void setRecentProjects(const QStringList& paths);
    /// Closes the new-project sheet when it is open.
    void closeSheet();
    /// Re-reads the session's draft on offer and shows or hides the banner.
    void refreshRecovery();
    /// Shows a message in the page's line: a failure of a request of the page, or what the window
    /// says while the page hides its status bar, in its role ("error", "warning" or "muted" for a
    /// plain message). It stays until the page is left or another message comes; an empty text
    /// hides the line.
    void showMessage(const QString& text, const QString& role = QStringLiteral("error"));
    /// The role of the message shown; empty while the line is hidden.
    QString messageRole() const;

    /// The new-project sheet: true while it is shown.
    bool sheetOpen() const;
    /// Creates the project of the template chosen in the sheet; false with the error shown there.
    bool createFromTemplate(int templateIndex, const QString& name);

    QListWidget* recentList() const { return recent_; }
    QListWidget* templateList() const { return templates_; }
    QFrame* recoveryBanner() const { return banner_; }
    QLabel* recoveryText() const { return bannerText_; }
    QWidget* drawArea() const { return drawArea_; }

protected:
    void hideEvent(QHideEvent* event) override;

Q_SIGNALS:
    /// A project was made by the new-project sheet.
    void created();
    /// Open a project file; an empty path asks for one.
    void openRequested(const QString& path);
    /// Start an empty plan with this name (empty: the default name).
    void emptyPlanRequested(const QString& projectName);
    /// The drawing area was clicked at this global position.
    void drawRequested(const QPoint& globalPos);
    /// Restore the draft on offer.
    void recoverRequested();
    /// Start the first-project lesson.
    void lessonRequested();

private:
    QWidget* buildActions();
    QWidget* buildRecent();
    QFrame* buildBanner();
    QFrame* buildSheet();
    void declineRecovery();

    Workspace* workspace_;
    QListWidget* recent_ = nullptr;
    QLabel* recentEmpty_ = nullptr;
    QLabel* message_ = nullptr;
    QFrame* banner_ = nullptr;
    QLabel* bannerText_ = nullptr;
    QFrame* sheet_ = nullptr;
    QListWidget* templates_ = nullptr;
    QLineEdit* sheetName_ = nullptr;
    QLabel* sheetError_ = nullptr;
    QWidget* drawArea_ = nullptr;
};

}  // namespace qor::ui
