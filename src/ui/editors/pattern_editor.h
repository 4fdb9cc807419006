#pragma once
// The window "Своя раскладка": a tile column, the pattern canvas with its tool row, and a side form
// with the repeat preview, joint, shifts and name, from which the own pattern is laid on the
// selected face as one history step, saved into the salon library or armed as a brush.

#include <string>
#include <vector>

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qor::layout {
struct DrawnTile;
struct Pattern;
}  // namespace qor::layout

namespace qor::ui {

class LazyThumbs;
class PatternCanvas;
class PatternPreview;
class ValueField;
class Workspace;

/// The own-pattern editor window.
class PatternEditor : public QWidget {
    Q_OBJECT
public:
    /// Opens the own pattern of the id for editing, else starts from the selected face's tiles.
    PatternEditor(Workspace& workspace, const std::string& patternId, QWidget* parent);
    ~PatternEditor() override;

    // Building (pattern_editor_build.cpp).
    QWidget* buildTools();
    QWidget* buildSide();
    void loadPattern(const layout::Pattern& pattern);
    void seedFromSurface();
    void refresh();
    void syncAngleField();
    /// A refused value the user left, put back, is told in the editor's status line until the next edit.
    void tellRefusal(const QString& told);
    // The pattern and its uses (pattern_editor_apply.cpp).
    std::vector<layout::DrawnTile> collectMotif(std::vector<std::string>& slotSkus) const;
    layout::Pattern currentPattern() const;
    bool apply();
    bool saveToLibrary();
    bool layWithBrush();
    // The tile column (pattern_tile_list.cpp).
    QWidget* buildTiles();
    void fillTiles(const QString& text);

    Workspace& workspace;
    PatternCanvas* canvas = nullptr;
    PatternPreview* preview = nullptr;
    QListWidget* tileList = nullptr;
    LazyThumbs* thumbs = nullptr;
    QLineEdit* search = nullptr;
    ValueField* jointField = nullptr;
    ValueField* rowShiftField = nullptr;
    ValueField* columnShiftField = nullptr;
    ValueField* angleField = nullptr;
    ValueField* nameField = nullptr;
    QLabel* status = nullptr;
    QLabel* libraryNotice = nullptr;  ///< the library's pattern files the start refused; hidden when none was
    QPushButton* saveButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* brushButton = nullptr;
    double rowShift = 0;
    double columnShift = 0;
    bool valid = false;

private:
    void onLength(ValueField* field, const QString& text);
};

/// A length as the editor writes it: whole numbers without decimals, else one decimal with the
/// language's decimal separator.
QString patternLengthText(double mm);

}  // namespace qor::ui
