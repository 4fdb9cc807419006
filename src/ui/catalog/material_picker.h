#pragma once
// The chooser of a finish material: rows of swatches of the library's materials by category, an
// optional default swatch whose meaning the caller names, and a line naming the material under the
// pointer or the chosen one with its price. Callers turn the picked id into their own edit.

#include <map>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

class QAbstractButton;
class QGridLayout;
class QLabel;

namespace qor::model {
struct LibraryMaterial;
}

namespace qor::ui {

class Workspace;

/// Swatch rows of the session's materials, read once when built.
class MaterialPicker : public QWidget {
    Q_OBJECT
public:
    /// An empty `defaultLabel` gives no default row; an empty `categories` list admits all nine.
    MaterialPicker(Workspace* workspace, QString currentId, const QString& defaultLabel,
                   const std::vector<std::string>& categories, QWidget* parent);

Q_SIGNALS:
    /// A swatch was clicked and its id made current; empty for the default swatch.
    void picked(const QString& id);

private:
    void addRow(QGridLayout* rows, int& row, const QString& caption, QLayout* block);
    QAbstractButton* makeSwatch(const QString& id, const model::LibraryMaterial* material, bool defaultLook);
    void setCurrent(const QString& id);
    void showInfo(const QString& id);

    Workspace* workspace_;
    QString currentId_;
    QString defaultLabel_;
    QLabel* info_ = nullptr;
    std::map<QString, QAbstractButton*> swatches_;  ///< the default swatch under the empty id
};

}  // namespace qor::ui
