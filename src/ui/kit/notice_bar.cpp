/*
 * Shows an error message with a close button, and is visible just while it has text: showText()
 * sets the label and the visibility together, and the close button calls it with an empty string.
 */
#include "ui/kit/notice_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/tr_qt.h"

namespace qor::ui {

NoticeBar::NoticeBar(QWidget* parent) : QFrame(parent)
{
    setProperty("banner", QStringLiteral("error"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    layout->setSpacing(8);
    label_ = new QLabel(this);
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Plain text keeps a message holding "<" or "&" from being read as markup.
    label_->setTextFormat(Qt::PlainText);
    layout->addWidget(label_, 1);
    close_ = new QPushButton(trq("Закрыть"), this);
    close_->setProperty("variant", QStringLiteral("ghost"));
    layout->addWidget(close_, 0, Qt::AlignTop);
    connect(close_, &QPushButton::clicked, this, [this] { showText(QString()); });
    hide();
}

void NoticeBar::showText(const QString& text)
{
    label_->setText(text);
    setVisible(!text.isEmpty());
}

// isHidden() reflects the bar's own state, so the text is still returned while a parent is off
// screen.
QString NoticeBar::text() const { return isHidden() ? QString() : label_->text(); }

}  // namespace qor::ui
