// Editable labels of the canvas: their hover hint, and the line editor laid over a label that
// applies a typed length expression or a name through the label's own callback.
#include <cmath>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include "base/expression.h"
#include "base/number_format.h"
#include "cmd/api/size_limits.h"
#include "ui/kit/refusal_bubble.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/kit/value_field.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

/// A new line editor over the view, replacing (without applying) one still open.
QLineEdit* openEditor(PlanView& view)
{
    if (view.inlineEditor) view.inlineEditor->deleteLater();
    auto* editor = new QLineEdit(&view);
    view.inlineEditor = editor;
    return editor;
}

/// Closes the editor without applying when it lost the focus (Esc or a click elsewhere).
void closeOnLeave(QLineEdit* editor)
{
    QObject::connect(editor, &QLineEdit::editingFinished, editor, [editor] {
        if (editor->hasFocus()) return;
        editor->hide();
        editor->deleteLater();
    });
}

/// Esc closes the editor without applying anything.
class EscCloser : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        auto* editor = static_cast<QLineEdit*>(watched);
        editor->hide();
        editor->deleteLater();
        return true;
    }
};

/// The clicks that finish the gesture which opened the editor (the second click of a double click
/// on a label that opens on one) land on the editor: they keep the whole value selected instead of
/// picking a word of it, so that typing replaces the whole value.
class OpeningClickGuard : public QObject {
public:
    explicit OpeningClickGuard(QLineEdit* editor) : QObject(editor) { opened.start(); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                           type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
        if (!click || opened.elapsed() > QApplication::doubleClickInterval()) return false;
        static_cast<QLineEdit*>(watched)->selectAll();
        return true;
    }

private:
    QElapsedTimer opened;
};

void showEditor(QLineEdit* editor)
{
    editor->installEventFilter(new EscCloser(editor));
    editor->installEventFilter(new OpeningClickGuard(editor));
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    closeOnLeave(editor);
}

// A text typed and not yet applied is applied, as Enter applies it, before the project is read; an
// editor opened and not typed in changes nothing.
void joinTypedTextEdit(QLineEdit* editor, const std::function<void()>& apply)
{
    joinTypedText(editor, [editor, apply] {
        if (editor->isModified()) apply();
    });
}

// A refusal of a typed dimension, by its reading or by the tool, says which dimension it is about,
// where a tool says only «значение» of the number it was given; none stays none.
QString dimensionRefusal(const QString& name, const QString& refusal)
{
    if (refusal.isEmpty()) return {};
    static const QString value = QStringLiteral("значение ");
    const QString said = refusal.startsWith(value) ? refusal.mid(value.size()) : refusal;
    return trq2("%1: %2", name, said);
}

QPoint roundedCentre(const QRectF& rect)
{
    return {static_cast<int>(std::round(rect.center().x())), static_cast<int>(std::round(rect.center().y()))};
}

}  // namespace

bool PlanView::labelHoverHint(QPointF point)
{
    if (workspace->tool != Tool::Select || dragKind != None) return false;
    for (const LabelArea& label : labelAreas) {
        if (!label.rect.contains(point)) continue;
        hoverCaption = label.onText ? trq("Двойной щелчок — своё название")
                       : label.singleClick ? trq("Щёлкните — ввести размер")
                                           : trq("Двойной щелчок — изменить");
        setCursor(Qt::IBeamCursor);
        return true;
    }
    return false;
}

bool PlanView::labelPress(QPointF point)
{
    for (const LabelArea& label : labelAreas)
        if (label.singleClick && label.rect.contains(point)) {
            const LabelArea copy = label;
            editLabel(copy);
            return true;
        }
    return false;
}

void PlanView::editLabel(const LabelArea& label)
{
    if (label.onText) {
        editName(label);
        return;
    }
    QLineEdit* editor = openEditor(*this);
    editor->setFont(Theme::instance().numberFont(13, 400));
    const bool whole = std::abs(label.value - std::round(label.value)) < 0.05;
    editor->setText(QString::fromStdString(formatDecimal(label.value, whole ? 0 : 1)));
    editor->selectAll();
    const QRectF grown = label.rect.adjusted(-18, -6, 18, 6);
    const int w = std::max(90, static_cast<int>(grown.width()));
    const QPoint c = roundedCentre(label.rect);
    editor->setGeometry(c.x() - w / 2, c.y() - 14, w, 28);
    editor->setToolTip(trq("Новый размер, мм: выражения и единицы (1200-60, 1,2 м). Enter — применить, Esc — отмена."));
    const std::function<void(double)> onEdit = label.onEdit;
    const QString name = label.name.isEmpty() ? trq("Размер") : label.name;
    const auto apply = [this, onEdit, name, takesZero = label.takesZero] { commitValueEdit(onEdit, name, takesZero); };
    connect(editor, &QLineEdit::returnPressed, this, apply);
    joinTypedTextEdit(editor, apply);
    showEditor(editor);
}

void PlanView::commitValueEdit(const std::function<void(double)>& onEdit, const QString& name, bool takesZero)
{
    QLineEdit* editor = inlineEditor;
    if (!editor) return;
    const std::string typed = editor->text().toStdString();
    ExprResult result = evalLength(typed, LengthUnit::mm);
    QString refusal = dimensionRefusal(name, QString::fromStdString(typedRefusal(typed, result)));
    // A size is sent as the plan will write it, to a tenth of a millimetre; one that would be written
    // as 0 while it is not 0 is refused with that rounding named where 0 is kept, else sent as the 0
    // it shows, to be refused by the least that binds there.
    if (result.ok && takesZero) {
        const std::string zero = cmd::api::roundedToZeroRefusal(result.value, cmd::api::quotedLength(typed));
        if (!zero.empty()) {
            result.ok = false;
            refusal = dimensionRefusal(name, QString::fromStdString(zero));
        }
    }
    if (result.ok) {
        {
            const TypedValueScope sent(editor->text(), true);
            if (onEdit) onEdit(cmd::api::keptLength(result.value));
            refusal = dimensionRefusal(name, sent.refusal());
        }
        // The edit may have closed the editor (a repaint that opened another one).
        if (editor != inlineEditor) return;
        if (refusal.isEmpty()) {
            editor->hide();
            editor->deleteLater();
            setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Refused, by its reading or by the project: the editor stays open with the typed text, its
    // reason at it.
    editor->setProperty("error", true);
    editor->setToolTip(refusal.toHtmlEscaped());
    editor->style()->unpolish(editor);
    editor->style()->polish(editor);
    RefusalBubble* bubble = nullptr;
    for (RefusalBubble* b : window()->findChildren<RefusalBubble*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->editor() == editor) bubble = b;
    if (!bubble) {
        bubble = new RefusalBubble(editor, this);
        connect(editor, &QLineEdit::textEdited, bubble, [bubble] { bubble->showText({}); });
    }
    bubble->showText(refusal);
}

void PlanView::editName(const LabelArea& label)
{
    QLineEdit* editor = openEditor(*this);
    editor->setFont(Theme::instance().font(13, 500));
    editor->setMaxLength(80);
    editor->setText(label.text);
    editor->selectAll();
    const int r = Theme::instance().metrics().rowHeight;
    const int w = std::max(8 * r, static_cast<int>(label.rect.width()) + 2 * r);
    const QPoint c = roundedCentre(label.rect);
    editor->setGeometry(c.x() - w / 2, c.y() - r / 2, w, r);
    editor->setToolTip(trq("Своё название. Enter — применить, Esc — отмена."));
    const std::function<void(const QString&)> onName = label.onText;
    const auto apply = [this, editor, onName] {
        const QString name = editor->text().trimmed();
        editor->hide();
        editor->deleteLater();
        if (onName) onName(name);
        setFocus(Qt::OtherFocusReason);
    };
    connect(editor, &QLineEdit::returnPressed, this, apply);
    joinTypedTextEdit(editor, apply);
    showEditor(editor);
}

}  // namespace qor::ui
