#pragma once
// The dialog of "Открыть из облака…": the salon's cloud projects with their change times and sizes,
// the used space, and the chosen project handed back; and the texts of cloud projects.

#include <QList>
#include <QString>

#include "ui/cloud/cloud_projects.h"
#include "ui/kit/chrome_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace qor::ui {

/// The name without a trailing ".qor" in any letter case.
QString cloudDisplayName(const QString& name);
/// "%1 КБ" (at least 1), "%1 МБ" or "%1 ГБ".
QString formatCloudSize(qint64 bytes);
/// The change time in local time: "dd.MM.yyyy в HH:mm".
QString formatCloudDate(const CloudProject& project);
/// "Изменён <date> · <size>".
QString formatCloudDetails(const CloudProject& project);

/// Lists the cloud projects and lets the user choose one.
class CloudOpenDialog : public ChromeDialog {
    Q_OBJECT
public:
    CloudOpenDialog(QWidget* parent, CloudProjects* client);
    /// The project of the current row; an empty one without a row.
    CloudProject selected() const;
    void fill(const CloudListing& listing);
    void showNote(const QString& text);

    QListWidget* list = nullptr;
    QLabel* note = nullptr;
    QLabel* quota = nullptr;
    QPushButton* openButton = nullptr;

private:
    CloudProjects* client_;
    QList<CloudProject> items_;
};

}  // namespace qor::ui
