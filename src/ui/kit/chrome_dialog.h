#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QPointer>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qor::ui {

/// The modal dialog of every question and message: a frameless card with a soft shadow holding a
/// title, a text, a detail line, optional content and a row of buttons, answering with the role of
/// the button chosen (0, the cancel role, for Escape or any other way out).
class ChromeDialog : public QDialog {
    Q_OBJECT
public:
    /// The role of Escape and of a dialog closed without a choice.
    static constexpr int cancelRole = 0;

    explicit ChromeDialog(QWidget* parent = nullptr);

    /// Sets the title label and the window title.
    void setTitle(const QString& text);
    /// Sets the main text (rich text); an empty text hides it.
    void setText(const QString& text);
    /// Sets the secondary line; an empty text hides it.
    void setDetail(const QString& text);
    /// Adds a button that finishes the dialog with `role`; "danger" and "ghost" buttons go to the
    /// left group, the others to the right group.
    QPushButton* addButton(const QString& text, int role, const QString& variant = {}, bool isDefault = false);
    /// Inserts a widget directly below the detail line.
    void addContent(QWidget* widget);
    /// Inserts a widget directly below the title.
    void addBelowTitle(QWidget* widget);
    /// Adds a labelled number field whose value must parse and lie in [minimum, maximum] for any
    /// role but the cancel role to be accepted.
    void addNumberInput(const QString& label, double value, double minimum, double maximum, int decimals);
    /// Shows why the last answer was refused, word-wrapped above the buttons in the error role; an
    /// empty text hides it. The next try to accept takes it away before the check runs again.
    void showReason(const QString& text);
    /// The refusal shown above the buttons; empty when none is.
    QString reason() const;
    /// True while the accept check runs, outside any event loop it waits in (for a server's answer):
    /// a refusal given then is about this dialog's answer, while what the waiting lets through (a
    /// background save, the cloud) is not.
    bool checkingAnswer() const;
    /// Fixes the dialog's width to the card width plus both shadow margins.
    void setCardWidth(int width);
    /// Runs the modal loop and returns the chosen role.
    int run();
    /// Closes the dialog with `role` unless its number field or its accept check refuses.
    void finish(int role);

    /// Asks for a text; true with `value` set to the trimmed answer when accepted.
    static bool askText(QWidget* parent, const QString& title, const QString& label, QString& value,
                        const QString& okText);
    /// Asks for a number in [minimum, maximum]; true with `value` set when applied.
    static bool askNumber(QWidget* parent, const QString& title, const QString& text, double& value, double minimum,
                          double maximum, int decimals);
    /// Asks to confirm a step; the danger form makes "Отмена" the default. True when confirmed.
    static bool confirm(QWidget* parent, const QString& title, const QString& text, const QString& okText,
                        bool danger);
    /// Shows a message as plain text (line feeds kept) with one "Закрыть" button; a caller that
    /// needs markup builds its own dialog and escapes every outside part.
    static void inform(QWidget* parent, const QString& title, const QString& text);
    /// Asks whether to save a changed project before `action`: 1 save, 2 discard, 0 cancel.
    static int askSaveChanges(QWidget* parent, const QString& projectName, const QString& action, bool hasFile);

    /// The widget focused when the dialog is shown, for callers that add their own content.
    QPointer<QWidget> initialFocus;
    /// Run before any role but the cancel role is accepted; false keeps the dialog open.
    std::function<bool()> acceptCheck;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// A label of secondary text, styled "muted" by the application style sheet.
    static QLabel* mutedCaption(const QString& text, QWidget* parent);
    QVBoxLayout* mainLayout() const;
    void insertBelow(QWidget* anchor, QWidget* widget);
    void fitButtons();
    void orderTabsAndFocus();

    QLabel* titleLabel_ = nullptr;
    QLabel* textLabel_ = nullptr;
    QLabel* detailLabel_ = nullptr;
    QLabel* reasonLabel_ = nullptr;
    QLineEdit* numberField_ = nullptr;
    QHBoxLayout* leftGroup_ = nullptr;
    QHBoxLayout* rightGroup_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    std::vector<QPushButton*> buttons_;
    QPushButton* defaultButton_ = nullptr;
    int result_ = cancelRole;
    bool checking_ = false;
    int checkLevel_ = 0;  ///< the event loop level the accept check runs at
    double numberValue_ = 0;
    double numberMinimum_ = 0;
    double numberMaximum_ = 0;
};

}  // namespace qor::ui
