/*
 * Builds, sizes and runs a modal card dialog, and turns the way it was left into a role number.
 * The constructor lays out the fixed labels and two button groups, and callers then add content
 * and buttons before run() blocks in exec(). Button clicks and Escape meet in finish(), which
 * validates the number field, asks acceptCheck and only then stores the role in result_ and
 * closes. Button widths and the tab order are settled in showEvent(), because only then is the set
 * of buttons known.
 */
#include "ui/kit/chrome_dialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include "ui/kit/pixel_lines.h"
#include "ui/kit/soft_shadow.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// The layout margins, the fixed width and the painted card all count on this same band, so content
// stays on the card only while all three use it.
constexpr int kShadowMargin = 16;  // transparent band around the card that the shadow paints into
constexpr int kCardWidth = 440;
constexpr int kMaxWidth = 672;  // widest a dialog grows to fit its buttons

// The widths of the group's buttons with the row spacing between them; 0 for an empty group.
int groupWidth(const QHBoxLayout* group, int spacing)
{
    int width = 0;
    int count = 0;
    for (int i = 0; i < group->count(); ++i) {
        const QLayoutItem* item = group->itemAt(i);
        // Stretches have no widget and must not count as buttons, since fitButtons() may add one
        // to the left group. Buttons of 100, 80 and 120 with spacing 8 give 300 + 2 * 8 = 316.
        if (!item->widget()) continue;
        width += item->sizeHint().width();
        ++count;
    }
    return count > 0 ? width + (count - 1) * spacing : 0;
}

}  // namespace

QLabel* ChromeDialog::mutedCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("muted"));
    return label;
}

ChromeDialog::ChromeDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    const Theme& theme = Theme::instance();
    const Theme::Metrics& m = theme.metrics();
    // Lets whatever lies behind the window show through the shadow band; otherwise the frameless
    // window would be an opaque rectangle around the card.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setCardWidth(kCardWidth);

    // Titles and detail lines carry names as the user typed them; only the main text is markup.
    titleLabel_ = new QLabel(this);
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setFont(theme.font(16, 500));
    textLabel_ = new QLabel(this);
    textLabel_->setWordWrap(true);
    textLabel_->setTextFormat(Qt::RichText);
    textLabel_->setFont(theme.font(13, 400));
    detailLabel_ = mutedCaption({}, this);
    detailLabel_->setTextFormat(Qt::PlainText);
    detailLabel_->setWordWrap(true);
    detailLabel_->hide();
    // A refusal's reason, posted while the dialog is open, stays beside the fields it is about.
    reasonLabel_ = new QLabel(this);
    reasonLabel_->setProperty("role", QStringLiteral("error"));
    reasonLabel_->setObjectName(QStringLiteral("dialogReason"));
    reasonLabel_->setTextFormat(Qt::PlainText);
    reasonLabel_->setWordWrap(true);
    reasonLabel_->hide();

    auto* layout = new QVBoxLayout(this);
    // Layout margins are measured from the window edge, so the shadow band comes first and the
    // card's own padding is added to it.
    const int side = kShadowMargin + m.spaceL + m.spaceM;
    layout->setContentsMargins(side, side, side, kShadowMargin + m.spaceL);
    layout->setSpacing(m.spaceS);
    layout->addWidget(titleLabel_);
    layout->addWidget(textLabel_);
    layout->addWidget(detailLabel_);
    layout->addWidget(reasonLabel_);
    layout->addSpacing(m.spaceM);

    leftGroup_ = new QHBoxLayout;
    rightGroup_ = new QHBoxLayout;
    buttonRow_ = new QHBoxLayout;
    for (QHBoxLayout* row : {leftGroup_, rightGroup_, buttonRow_}) row->setSpacing(m.spaceS);
    buttonRow_->addLayout(leftGroup_);
    buttonRow_->addStretch();
    buttonRow_->addLayout(rightGroup_);
    layout->addLayout(buttonRow_);
}

void ChromeDialog::setTitle(const QString& text)
{
    titleLabel_->setText(text);
    setWindowTitle(text);
}

void ChromeDialog::setText(const QString& text)
{
    textLabel_->setText(text);
    textLabel_->setVisible(!text.isEmpty());
}

void ChromeDialog::setDetail(const QString& text)
{
    detailLabel_->setText(text);
    detailLabel_->setVisible(!text.isEmpty());
}

// A dialog already on screen must change its height at once, both when a reason appears and when
// finish() clears it.
void ChromeDialog::showReason(const QString& text)
{
    reasonLabel_->setText(text);
    reasonLabel_->setVisible(!text.isEmpty());
    if (isVisible()) adjustSize();
}

QString ChromeDialog::reason() const { return reasonLabel_->text(); }

// The level comparison tells the check itself from events delivered while it waits. If the check
// starts at loop level 2 and opens a nested event loop, code run from that loop sees level 3 and
// gets false, although checking_ is still set.
bool ChromeDialog::checkingAnswer() const { return checking_ && QThread::currentThread()->loopLevel() == checkLevel_; }

QPushButton* ChromeDialog::addButton(const QString& text, int role, const QString& variant, bool isDefault)
{
    auto* button = new QPushButton(text, this);
    if (!variant.isEmpty()) button->setProperty("variant", variant);
    button->setMinimumHeight(Theme::instance().metrics().rowHeight);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true);
    button->setDefault(isDefault);
    if (isDefault) defaultButton_ = button;
    connect(button, &QPushButton::clicked, this, [this, role] { finish(role); });
    // Only the variant decides the side. Within a group, buttons stand in the order they were
    // added.
    const bool left = variant == QLatin1String("danger") || variant == QLatin1String("ghost");
    (left ? leftGroup_ : rightGroup_)->addWidget(button);
    buttons_.push_back(button);
    return button;
}

// Each call inserts right under the detail line, so a second widget lands above the first. Add
// several widgets in reverse order or wrap them in one container.
void ChromeDialog::addContent(QWidget* widget)
{
    insertBelow(detailLabel_, widget);
}

void ChromeDialog::addBelowTitle(QWidget* widget)
{
    insertBelow(titleLabel_, widget);
}

void ChromeDialog::addNumberInput(const QString& label, double value, double minimum, double maximum, int decimals)
{
    numberValue_ = value;
    numberMinimum_ = minimum;
    numberMaximum_ = maximum;
    numberField_ = new QLineEdit(decimalQ(value, decimals), this);
    numberField_->setMinimumHeight(Theme::instance().metrics().rowHeight);
    QLabel* caption = mutedCaption(label, this);
    // The caption goes in first because it is the anchor for the field below it.
    insertBelow(detailLabel_, caption);
    insertBelow(caption, numberField_);
    connect(numberField_, &QLineEdit::returnPressed, this, [this] {
        if (defaultButton_) defaultButton_->click();
    });
}

// With the default card this is 440 + 2 * 16 = 472. It is not final: fitButtons() may widen the
// window when it is shown.
void ChromeDialog::setCardWidth(int width)
{
    setFixedWidth(width + 2 * kShadowMargin);
}

int ChromeDialog::run()
{
    // Preset so that any close that bypasses finish() reads as cancel, and so that a second run
    // does not return the previous answer. The return value of exec() is not used, since finish()
    // calls accept() for every role, cancel included.
    result_ = cancelRole;
    exec();
    return result_;
}

void ChromeDialog::finish(int role)
{
    if (numberField_) {
        // Cancel leaves before the text is parsed, so an unreadable number can't keep the user in
        // the dialog.
        if (role == cancelRole) {
            result_ = role;
            accept();
            return;
        }
        const std::optional<double> number = plainNumberOf(numberField_->text());
        // Both bounds are allowed values. On refusal the dialog stays open with the text selected
        // for retyping, and numberValue_ keeps its last valid value.
        if (!number || *number < numberMinimum_ || *number > numberMaximum_) {
            numberField_->setFocus(Qt::OtherFocusReason);
            numberField_->selectAll();
            return;
        }
        numberValue_ = *number;
    }
    if (role != cancelRole && acceptCheck) {
        showReason({});
        // The check may wait in an event loop that lets finish() run again, so the outer call's
        // state is saved and put back instead of being reset to false.
        const bool checkedBefore = checking_;
        const int levelBefore = checkLevel_;
        checking_ = true;
        checkLevel_ = QThread::currentThread()->loopLevel();
        const bool accepted = acceptCheck();
        checking_ = checkedBefore;
        checkLevel_ = levelBefore;
        if (!accepted) return;
    }
    result_ = role;
    accept();
}

void ChromeDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        finish(cancelRole);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ChromeDialog::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const double radius = theme.metrics().radiusM;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves the shadow its room and matches the layout margins, so the card's outline
    // encloses the content.
    const QRectF card = QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);

    paintSoftShadow(painter, card, kShadowMargin, 4, radius, 0.25);

    painter.setBrush(theme.palette().raised);
    painter.setPen(pixelPen(painter, theme.palette().borderStrong, 1));
    painter.drawRoundedRect(pixelRect(painter, card, 1), radius, radius);
}

void ChromeDialog::showEvent(QShowEvent* event)
{
    // Must come before the move below, which centres by the dialog's current size. With the parent
    // window's centre at (800, 500) and a 472 by 200 dialog, rect().center() is (235, 99) and the
    // dialog goes to (565, 401).
    fitButtons();
    QDialog::showEvent(event);
    if (QWidget* parent = parentWidget()) {
        const QWidget* window = parent->window();
        move(window->mapToGlobal(window->rect().center()) - rect().center());
    }
    orderTabsAndFocus();
}

// The cast is unchecked and relies on the constructor having installed a QVBoxLayout.
QVBoxLayout* ChromeDialog::mainLayout() const
{
    return static_cast<QVBoxLayout*>(layout());
}

// The anchor must sit directly in the main layout. For any other widget indexOf() gives -1, and
// the new widget would land at the very top.
void ChromeDialog::insertBelow(QWidget* anchor, QWidget* widget)
{
    mainLayout()->insertWidget(mainLayout()->indexOf(anchor) + 1, widget);
}

// Widens the dialog until both button groups fit, or splits them over two lines. Say the sides
// take 80 and the gap 24: groups of 250 and 300 need 654, which fits the limit of 672. Groups of
// 250 and 400 need 754, so they are split and the width becomes max(472, 80 + 400) = 480.
void ChromeDialog::fitButtons()
{
    // The left group has already been moved out by an earlier showing, and moving it twice would
    // add another stretch.
    if (buttonRow_->indexOf(leftGroup_) < 0) return;
    const Theme::Metrics& m = Theme::instance().metrics();
    const int left = groupWidth(leftGroup_, m.spaceS);
    const int right = groupWidth(rightGroup_, m.spaceS);
    const QMargins margins = mainLayout()->contentsMargins();
    const int sides = margins.left() + margins.right();
    const int needed = left + right + (left > 0 && right > 0 ? 2 * m.spaceM : 0) + sides;
    if (width() >= needed) return;

    const QScreen* shown = screen();
    const int limit = shown ? std::min(kMaxWidth, shown->availableGeometry().width() * 9 / 10) : kMaxWidth;
    if (needed <= limit) {
        setFixedWidth(needed);
    } else {
        // Too wide for one row: the left group takes a line of its own above the others.
        buttonRow_->removeItem(leftGroup_);
        // Keeps the buttons at the left of their own line instead of letting them spread over it.
        leftGroup_->addStretch();
        mainLayout()->insertLayout(mainLayout()->indexOf(buttonRow_), leftGroup_);
        setFixedWidth(std::min(limit, std::max(width(), sides + std::max(left, right))));
    }
    adjustSize();
}

void ChromeDialog::orderTabsAndFocus()
{
    std::vector<QPushButton*> order;
    if (defaultButton_) order.push_back(defaultButton_);
    for (QPushButton* button : buttons_)
        if (button != defaultButton_) order.push_back(button);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // The number field wins over initialFocus, and the default button comes last. Selecting the
    // text lets the first typed character replace the suggested value.
    if (numberField_) {
        numberField_->setFocus(Qt::OtherFocusReason);
        numberField_->selectAll();
    } else if (initialFocus) {
        initialFocus->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(initialFocus.data())) edit->selectAll();
    } else if (defaultButton_) {
        defaultButton_->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace qor::ui
