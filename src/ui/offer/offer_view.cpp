// The offer panel's construction, the preview around the page widget, and recomposition: the
// offer is composed again after every change while the panel is shown, and when it is shown again.
#include "ui/offer/offer_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "offer/offer_format.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/kit/value_field.h"
#include "ui/offer/offer_pages.h"
#include "ui/offer/offer_render.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", "hint");
    return label;
}

// A null `variant` leaves the property unset, so the button keeps the default look; "Убрать" in
// buildFrames sets no variant either.
QPushButton* pushButton(const QString& text, const char* iconName, const char* variant, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    setIcon(button, QString::fromLatin1(iconName));
    if (variant) button->setProperty("variant", variant);
    return button;
}

}  // namespace

OfferView::OfferView(Workspace& workspace, QWidget* parent) : QWidget(parent), workspace_(workspace)
{
    setObjectName("Panel");
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(320);
    // The order matters: buildPanel installs the layout and creates the fields that connectFields
    // hooks up, and rebuild needs the pages made by buildPreview.
    buildPanel();
    buildPreview();
    connectFields();
    // A hidden panel only remembers the change, and showEvent composes the offer later; a visible
    // one rebuilds at once.
    connect(&workspace_, &Workspace::documentChanged, this, [this] {
        dirty_ = true;
        if (isVisible()) rebuild();
    });
    // Only marks the offer stale: it is composed again on the next documentChanged while visible,
    // or on the next show.
    connect(&workspace_, &Workspace::projectChanged, this, [this] { dirty_ = true; });
}

OfferView::~OfferView()
{
    // The area starts without a parent. Once placed, its parent deletes it, and the QPointer reads
    // null if that has already happened, so the area is never deleted twice.
    if (pagesArea_ && !pagesArea_->parent()) delete pagesArea_;
}

void OfferView::buildPanel()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(m.spaceL, m.spaceM, m.spaceL, m.spaceM);
    column->setSpacing(m.spaceS);
    column->addWidget(sectionLabel(trq("Клиент"), this));
    name = new ValueField(trq("Имя"), ValueField::Text, QString(), this);
    phone = new ValueField(trq("Телефон"), ValueField::Text, QString(), this);
    column->addWidget(name);
    column->addWidget(phone);
    column->addWidget(sectionLabel(trq("Предложение"), this));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    number = new ValueField(trq("Номер"), ValueField::Text, QString(), this);
    validity = new ValueField(trq("Действует"), ValueField::Count, trq("дн."), this);
    // Both at the top of the row: a refusal under one field does not push the other from its caption.
    row->addWidget(number, 3, Qt::AlignTop);
    row->addWidget(validity, 2, Qt::AlignTop);
    column->addLayout(row);
    discount = new ValueField(trq("Скидка на заказ"), ValueField::Text, QString(), this);
    discount->setHint(trq("5 % — процентом, 3000 — суммой в рублях"));
    column->addWidget(discount);
    auto* noteLabel = new QLabel(trq("Комментарий для клиента"), this);
    noteLabel->setProperty("role", "muted");
    column->addWidget(noteLabel);
    note = new QPlainTextEdit(this);
    note->setPlaceholderText(trq("Доставка и подъём — бесплатно"));
    note->setFixedHeight(2 * m.rowHeight);
    // Tab leaves the field instead of being typed into it, and the lost focus then commits the
    // comment through eventFilter.
    note->setTabChangesFocus(true);
    note->installEventFilter(this);
    // A comment typed and not left yet is taken before a save, an export or the window closing read it.
    joinTypedText(note, [this] { takeNote(); });
    column->addWidget(note);
    // Appends to the same column, so the place of this call decides where the frames section
    // stands.
    buildFrames();
    column->addStretch(1);
    priceNote = new QLabel(this);
    priceNote->setWordWrap(true);
    priceNote->setTextFormat(Qt::PlainText);
    priceNote->setProperty("role", "muted");
    column->addWidget(priceNote);
    refreshButton = pushButton(trq("Обновить цены по каталогу"), "refresh", "ghost", this);
    refreshButton->setToolTip(
        trq("Пересчитать КП по текущим ценам каталога; при выпуске PDF или печати они снова зафиксируются"));
    column->addWidget(refreshButton);
    summary = new QLabel(this);
    summary->setWordWrap(true);
    // The summary contains the offer number, which the user can type; as plain text, characters
    // such as "<" show literally instead of being read as markup.
    summary->setTextFormat(Qt::PlainText);
    summary->setProperty("role", "muted");
    column->addWidget(summary);
    logoNote = new QLabel(this);
    logoNote->setWordWrap(true);
    logoNote->setTextFormat(Qt::PlainText);
    logoNote->setProperty("role", "warning");
    logoNote->hide();
    column->addWidget(logoNote);
    auto* pdf = pushButton(trq("Сохранить PDF"), "file-type-pdf", "client", this);
    auto* printButton = pushButton(trq("Печать"), "printer", nullptr, this);
    column->addWidget(pdf);
    column->addWidget(printButton);
    connect(pdf, &QPushButton::clicked, this, &OfferView::exportPdfDialog);
    connect(printButton, &QPushButton::clicked, this, &OfferView::print);
    // Rebuilds right after the command, so the totals, the price note and this button's visibility
    // follow the catalogue prices without depending on a change signal.
    connect(refreshButton, &QPushButton::clicked, this, [this] {
        workspace_.run({"deal.fixPrices", {{"mode", "release"}}}, QString(), true);
        rebuild();
    });
}

void OfferView::buildFrames()
{
    // Relies on buildPanel having already installed a QVBoxLayout on this widget; before that,
    // layout() is null.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(sectionLabel(trq("Виды 3D"), this));
    frames = new QListWidget(this);
    frames->setMaximumHeight(96);
    frames->setIconSize(QSize(48, 27));
    frames->setWordWrap(true);
    frames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frames->setToolTip(trq("Кадры из вкладки «3D» и окна «Фото». Delete — убрать кадр"));
    column->addWidget(frames);
    auto* row = new QHBoxLayout;
    auto* grab = pushButton(trq("Кадр из 3D"), "camera", nullptr, this);
    grab->setToolTip(trq("Снять текущий вид вкладки «3D» в предложение"));
    auto* remove = new QPushButton(trq("Убрать"), this);
    row->addWidget(grab, 1);
    row->addWidget(remove);
    column->addLayout(row);
    // Connects a signal to a signal: the panel takes no picture itself but passes the request on
    // to whoever listens to grab3D.
    connect(grab, &QPushButton::clicked, this, &OfferView::grab3D);
    connect(remove, &QPushButton::clicked, this, &OfferView::removeFrame);
}

void OfferView::buildPreview()
{
    const Theme& theme = Theme::instance();
    // Created without a parent because another widget places it; until then the destructor above
    // is responsible for it.
    pagesArea_ = new QScrollArea;
    pagesArea_->setFrameShape(QFrame::NoFrame);
    pagesArea_->setWidgetResizable(true);
    pages_ = new OfferPages;
    // The scroll area takes ownership of the pages here, so `pages_` is valid only as long as the
    // area lives.
    pagesArea_->setWidget(pages_);
    // The area never gives the pages less than their narrowest width beside its scroll bar.
    pagesArea_->setMinimumWidth(pages_->minimumSizeHint().width() + pagesArea_->verticalScrollBar()->sizeHint().width());
    // A child of the viewport rather than of the pages, so it stays in its corner while they
    // scroll beneath it.
    pageIndicator = new QLabel(pagesArea_->viewport());
    pageIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    pageIndicator->setFont(theme.numberFont(13, 400));
    pageIndicator->setContentsMargins(theme.metrics().spaceS, 2, theme.metrics().spaceS, 2);
    pageIndicator->hide();
    pagesArea_->viewport()->installEventFilter(this);
    pagesViewport_ = pagesArea_->viewport();
    connect(pagesArea_->verticalScrollBar(), &QScrollBar::valueChanged, this, &OfferView::updatePageIndicator);
}

QString OfferView::pageIndicatorText() const
{
    if (offer_.pages.empty()) return {};
    // The viewport's middle in page widget coordinates: 600 px high and scrolled by 900 gives y =
    // 1200. The page index counts from 0, hence the +1 below.
    const int page = pages_->pageAt(pagesArea_->viewport()->height() / 2 + pagesArea_->verticalScrollBar()->value());
    return QStringLiteral("%1/%2").arg(page + 1).arg(offer_.pages.size());
}

void OfferView::updatePageIndicator()
{
    const QString text = pageIndicatorText();
    pageIndicator->setVisible(!text.isEmpty());
    if (text.isEmpty()) return;
    const Theme& theme = Theme::instance();
    pageIndicator->setText(text);
    // The radius is half the label's height, which makes its ends round: a 16 px font height plus
    // the 2 px margins above and below is 20 px, and 16 / 2 + 2 = 10.
    pageIndicator->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:%3px")
                                     .arg(theme.palette().secondary.name(), theme.palette().text.name())
                                     .arg(pageIndicator->fontMetrics().height() / 2 + 2));
    // No layout manages this label, so it has to be resized by hand after its text or style
    // changes, for example from "9/12" to "10/12".
    pageIndicator->adjustSize();
    pageIndicator->move(theme.metrics().spaceL, theme.metrics().spaceS);
    pageIndicator->raise();
}

void OfferView::scrollPages(int delta)
{
    const int n = static_cast<int>(offer_.pages.size());
    // Without pages the upper bound of the clamp below would be -1, less than its lower bound,
    // which std::clamp does not allow.
    if (n == 0) return;
    QScrollBar* bar = pagesArea_->verticalScrollBar();
    const int current = pages_->pageAt(pagesArea_->viewport()->height() / 2 + bar->value());
    // Steps past either end stay on the end page: with 3 pages, going +1 from index 2 clamps 3
    // back to 2. The subtracted spacing leaves a gap above the page.
    bar->setValue(pages_->pageTop(std::clamp(current + delta, 0, n - 1)) - Theme::instance().metrics().spaceL);
}

void OfferView::fitPage()
{
    QScrollBar* bar = pagesArea_->verticalScrollBar();
    const int height = pagesArea_->viewport()->height();
    // Read before the limit changes: resizing the pages moves them, and the same scroll value
    // could then fall on another page.
    const int current = pages_->pageAt(height / 2 + bar->value());
    pages_->setHeightLimit(height);
    // The area takes the pages' new height before it scrolls to the page.
    QCoreApplication::sendPostedEvents(pagesArea_->viewport(), QEvent::LayoutRequest);
    // The height follows from A4 proportions, 297 to 210: a page 420 px wide is 594 px high. In a
    // 700 px viewport the scroll then stops 53 px above the page.
    const int pageHeight = pages_->pageWidth() * 297 / 210;
    bar->setValue(pages_->pageTop(current) - (height - pageHeight) / 2);
}

void OfferView::rebuild()
{
    desktop::Session& session = workspace_.session;
    // Without an open project the last offer stays as it is and `dirty_` stays set, so a later
    // show tries again.
    if (!session.projectOpen) return;
    QString logoRefusal;
    offer_ = makeOffer(session, &logoRefusal);
    // A logo the offer leaves out is said beside it, naming the file and why.
    logoNote->setText(logoRefusal);
    logoNote->setVisible(!logoRefusal.isEmpty());
    pages_->setOffer(&offer_);
    // Both refreshes come after makeOffer: fillFields shows the number of the newly composed
    // offer, not the one stored in the deal.
    refreshFrames();
    fillFields();
    // Deferred to the next turn of the event loop, so that the indicator is worked out after
    // pending layout changes from the new page count.
    QTimer::singleShot(0, this, &OfferView::updatePageIndicator);
    summary->setText(trq3("%1 · %2 стр. · итог %3", QString::fromStdString(offer_.number),
                          QString::number(offer_.pages.size()),
                          QString::fromStdString(offer::formatMoney(offer_.total, "₽"))));
    updatePriceNote();
    dirty_ = false;
}

void OfferView::takeNote()
{
    if (!workspace_.session.projectOpen) return;
    const std::string text = note->toPlainText().toStdString();
    // Runs the command only for a changed text, so merely leaving the field does not touch the
    // deal. The null field means that no field shows a refusal.
    if (text != workspace_.session.project.deal.note) applyDeal({{"note", text}}, nullptr);
}

bool OfferView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == note && event->type() == QEvent::FocusOut) takeNote();
    // The page area belongs to the sheets page, which may destroy it before this view: its viewport
    // is only compared, never reached through the area, until it reports a resize.
    if (event->type() == QEvent::Resize && watched == pagesViewport_) {
        // A positive limit means the pages are being fitted to the preview, as fitPage sets it, so
        // it follows the new height; otherwise they keep their size.
        if (pages_->heightLimit() > 0) pages_->setHeightLimit(static_cast<QResizeEvent*>(event)->size().height());
        updatePageIndicator();
    }
    // The watched events are only observed, not consumed: the editor and the viewport still handle
    // them.
    return QWidget::eventFilter(watched, event);
}

void OfferView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The version test catches frames that changed while `dirty_` was clear; if neither test
    // holds, the offer already composed is shown again without the cost of a rebuild.
    if (dirty_ || workspace_.session.offerShotsVersion != shotsRevision_) rebuild();
}

}  // namespace qor::ui
