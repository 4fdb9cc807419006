// The panel's drop-down row, the outer-corner choice shared by many pages, and the switch to a
// special page.
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "model/enums.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {

// Each item keeps its value as item data and shows the text, so onChange receives the stored
// value, not the translated caption. The row is created without a parent; the caller has to put it
// into a layout.
QWidget* Inspector::comboRow(const QString& caption, const std::vector<Choice>& choices, const QString& current,
                             std::function<void(const QString&)> onChange)
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption);
        label->setProperty("role", "hint");
        layout->addWidget(label);
    }
    auto* combo = new QComboBox;
    for (const auto& [value, text] : choices) combo->addItem(text, value);
    // findData gives -1 for a value that is not among the choices, and the max turns that into 0,
    // so an unknown current value shows the first choice.
    combo->setCurrentIndex(std::max(0, combo->findData(current)));
    layout->addWidget(combo);
    // activated fires on the user's pick and not on setCurrentIndex, so filling the box sends no
    // change.
    connect(combo, &QComboBox::activated, this,
            [combo, onChange = std::move(onChange)](int index) { onChange(combo->itemData(index).toString()); });
    return row;
}

// The joint arrives as an int and is cast without a range check. Its name has to equal one of the
// three values below to be preselected.
QWidget* Inspector::edgeJointRow(int joint, std::function<void(const QString&)> onChange)
{
    const QString current = QString::fromLatin1(model::cornerJoinName(static_cast<model::EdgeJoint>(joint)));
    QWidget* row = comboRow(trq("Внешние углы"),
                            {{QStringLiteral("butt"), trq("Стык — плитка перекрывает торец")},
                             {QStringLiteral("miter"), trq("Запил 45°")},
                             {QStringLiteral("profile"), trq("Уголок")}},
                            current, std::move(onChange));
    row->setToolTip(trq("Как облицовка сходится на внешних рёбрах: в 3D, в смете погонажа и в раскладке"));
    return row;
}

void Inspector::openPage(const QString& name)
{
    // A half-filled new tile survives leaving the editor; an edited or copied tile starts afresh.
    if (name == u"newTile" && tileDraft.mode != 0) replaceTileDraft(desktop::TileDraft());
    // The page name and the emptied form are in place before rebuild, so the panel is built from
    // the new state.
    specialPage = name;
    toolForm.clear();
    rebuild();
}

}  // namespace qor::ui
