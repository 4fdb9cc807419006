#pragma once
// A line edit that shows a unit after the number, and the labelled value field of the forms that
// checks a typed length, number or decimal before it commits it.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include <QLineEdit>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace qor::ui {

/// A number typed into a field that takes no expression, read as every such field of the program
/// reads it: its value, or the refusal to show, which quotes the text as typed.
struct TypedNumber {
    std::optional<double> value;
    QString refusal;
};
/// A plain number: digits grouped by threes, a comma or a point, a sign; no exponent.
TypedNumber readTypedNumber(const QString& text);
/// A plain number that is whole.
TypedNumber readTypedCount(const QString& text);
/// A count field's accepted text as the tool argument it sends; null when it is not a whole number.
nlohmann::json countArg(const QString& text);
/// The number of a plain-number field's text, read as the field checks it; none when it is not one.
std::optional<double> plainNumberOf(const QString& text);
/// A refusal that quotes a number the way the program writes it, rewritten to quote it as it was
/// typed ("12 000", "0,0001"); other refusals as they are.
QString quotedAsTyped(const QString& message, const QString& typed);
/// What the status line says of a refused text the user left, which went back to the value in force:
/// the caption, what was typed, why it was refused and what stays ("Толщина: -100 мм — должно быть
/// больше 0 мм; оставлено 100 мм"). A refusal that starts by quoting the typed value drops that part.
QString leftRefusalText(const QString& caption, const QString& typed, const QString& unit, const QString& refusal,
                        const QString& kept);

/// While alive, names the text the user typed for the number that the edit it wraps sends: a tool's
/// refusal of that number is then quoted as typed, not as the number is written back. A scope whose
/// edit shows its refusal at its own field (a chip, the plan's dimension editor) takes the refusal
/// instead of the status line.
class TypedValueScope {
public:
    explicit TypedValueScope(const QString& typed, bool takesRefusal = false);
    ~TypedValueScope();
    TypedValueScope(const TypedValueScope&) = delete;
    TypedValueScope& operator=(const TypedValueScope&) = delete;
    /// The text of the innermost scope alive; empty outside any.
    static const QString& current();
    /// Hands a refusal of the edit to the innermost scope alive when that one takes refusals; false
    /// when none took it, for the caller to report it itself.
    static bool takeRefusal(const QString& refusal);
    /// The refusal taken while this scope lived; empty when the edit went through.
    const QString& refusal() const { return refusal_; }

private:
    QString typed_;
    TypedValueScope* outer_;
    bool takesRefusal_;
    QString refusal_;
};

/// A line edit with a muted unit at its right end that typed text never runs under.
class SuffixEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SuffixEdit(const QString& suffix, QWidget* parent = nullptr);
    void setSuffix(const QString& text);
    const QString& suffix() const { return suffix_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString suffix_;
};

/// A caption, an editor with a unit and a message line; commits what its kind accepts.
class ValueField : public QWidget {
    Q_OBJECT
public:
    /// What the field accepts: a length expression in mm, a unitless expression, a plain decimal
    /// number written with a comma or a point, any text, or a plain whole number.
    enum Kind : int { Length = 0, Number = 1, Decimal = 2, Text = 3, Count = 4 };

    ValueField(const QString& label, int kind, const QString& unit, QWidget* parent = nullptr);
    ~ValueField() override;
    /// Shows the text as committed, unless the user is typing in the field; a new value in force
    /// takes a refusal of an earlier text away.
    void setValue(const QString& text);
    QString text() const;
    /// Marks the editor and shows the text below it (an empty text only marks it); the text it holds
    /// is refused, so the value committed is the one in force again.
    void setError(const QString& text);
    /// Unmarks the editor and shows the hint, if any.
    void clearError();
    /// The text back to the value in force, unmarked and without its refusal: what a refused field
    /// shows once the user has left it.
    void putBack();
    void setHint(const QString& text);
    void setReadOnly(bool on);
    /// Checks the typed text and emits `committed` when it is accepted.
    void commit();
    /// Cuts the field off before it goes: from here on nothing it holds is committed.
    void retire();
    /// Whether the typed text was left open, neither taken nor refused, as another program took
    /// the focus.
    bool holdsTypedValue() const { return held_; }
    /// Leaves the typed text open until the user leaves the field in its window or another window
    /// of the program takes the focus: a page built again hands the open edit to the field that
    /// replaces the one that held it.
    void holdTypedValue();
    SuffixEdit* editor() const { return editor_; }
    QLabel* messageLabel() const { return message_; }
    /// Puts the message line at the end of `layout`: under a whole row the editor shares with
    /// other controls, where it has the row's width, rather than under the narrow editor alone.
    void placeMessageIn(QBoxLayout* layout);

    /// The tool argument whose command errors belong to this field.
    QString argName;
    /// Set on a field of a form that sends its text later: a refused text stays when the focus
    /// leaves, for the send to refuse it again. A field of an item or a setting goes back to the
    /// value in force.
    bool keepsRefusedText = false;
    /// Set on a field whose empty text is a value of its own, which its placeholder names (an
    /// automatic step, the floor's height): empty is committed rather than refused.
    bool takesEmpty = false;

Q_SIGNALS:
    /// The trimmed accepted text.
    void committed(const QString& text);
    /// The user left a refused text by Tab or a click and the field went back to the value in force;
    /// `told` says what was refused, why and what stays (`leftRefusalText`), for the status line.
    void refusalLeft(const QString& told);

protected:
    /// A field whose page or tool is left drops its refusal, and a refused text it was to put back;
    /// a form's field that keeps a refused text keeps its refusal too.
    void hideEvent(QHideEvent* event) override;

private:
    bool inError() const;
    /// Whether leaving the editor now puts its text back to the value in force.
    bool putsBack() const;
    /// The refused text left by the user goes back to the value in force, and says so.
    void leaveRefused();
    /// The edit the user ended (Enter, or leaving the field in the window) is committed, and a
    /// refused text left goes back to the value in force.
    void finishEdit();
    /// The field no longer holds an open edit.
    void releaseHeld();
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The error text when `t` is not acceptable for the kind; empty when it is.
    QString check(const QString& t) const;

    int kind_;
    SuffixEdit* editor_;
    QLabel* caption_;
    QLabel* message_;
    QString committed_;
    QString inForce_;  ///< the value the item has, as last shown
    QString refusal_;  ///< the reason shown while in error
    QString hint_;
    bool retired_ = false;
    bool held_ = false;  ///< another program took the focus, and the edit is not yet ended
};

}  // namespace qor::ui
