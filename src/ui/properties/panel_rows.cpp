// The row helpers every page is built from, and the runners that turn a page edit into a command
// and show a refusal under the field of the refused argument.
#include <algorithm>
#include <cmath>
#include <memory>

#include <QDynamicPropertyChangeEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "cmd/api/runner.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/lazy_rows.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/kit/wrap_label.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

QLabel* roleLabel(const QString& text, const char* role)
{
    auto* label = new WrapLabel(text);
    label->setProperty("role", role);
    return label;
}

QLabel* iconLabel(const QString& name, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(renderIcon(name, 16, color, label->devicePixelRatioF()));
    return label;
}

// A warning banner: the triangle, painted by the banner itself, and the wrapped text on the warning
// tint. A page may show a few hundred; a label for the triangle was a third of their widgets.
class WarningBanner : public QFrame {
public:
    WarningBanner(QWidget* parent, const QString& text) : QFrame(parent)
    {
        setProperty("banner", "warning");
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(kIconLeft + kIcon + 8, kIconTop, 10, kIconTop);
        layout->addWidget(new WrapLabel(text, this), 1);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.drawPixmap(kIconLeft, kIconTop,
                           renderIcon(QStringLiteral("alert-triangle"), kIcon, Theme::instance().palette().warning, devicePixelRatioF()));
    }

private:
    static constexpr int kIconLeft = 10;
    static constexpr int kIconTop = 8;
    static constexpr int kIcon = 16;
};

QWidget* warningBanner(QWidget* parent, const std::string& text)
{
    return new WarningBanner(parent, QString::fromStdString(text));
}

// The banners built with their page, a screen of them.
constexpr int kEagerBanners = 12;
// A click row's fixed height, and the click rows of a long list built with their page: two screens.
constexpr int kClickRowHeight = 30;
constexpr int kEagerClickRows = 30;
// The width around a banner's text: the page's and the banner's margins, the triangle and its gap.
constexpr int kBannerChrome = 16 + 16 + 10 + 10 + 16 + 8;

}  // namespace

void Inspector::beginPage()
{
    focusName.clear();
    focusOrdinal = -1;
    focusEditing = false;
    focusHeld = false;
    // The field typed in, or the one whose typed text stayed open as another program took the focus.
    for (const QPointer<ValueField>& f : fields) {
        if (!f || !(f->editor()->hasFocus() || f->holdsTypedValue())) continue;
        focusName = f->argName;
        focusOrdinal = 0;
        // Typing is carried to the new page only while it shows the same pick: a field of another
        // item with the same argument must not receive it.
        focusEditing = f->editor()->isModified() && !selectionChangedFlag;
        focusHeld = f->holdsTypedValue();
        focusText = f->editor()->text();
        focusCursor = f->editor()->cursorPosition();
        for (const QPointer<ValueField>& g : fields) {
            if (g == f) break;
            if (g && g->argName == focusName) ++focusOrdinal;
        }
    }
    // A page built again builds at once the rows its lists had built on the page it replaces: a
    // page scrolled down then comes back whole with the page, not row by row once shown.
    orderedRowsBuilt.clear();
    orderedRowsMade = 0;
    if (page)
        for (LazyRows* rows : page->findChildren<LazyRows*>()) orderedRowsBuilt.push_back(rows->next());
    fields.clear();
    sections.clear();
    navActions.clear();
    kicker.clear();
    title.clear();
    subject = Subject();
    titleLabel = nullptr;
    formStatus = nullptr;
    building = new QWidget(container);
    building->hide();
    building->setObjectName(QStringLiteral("Panel"));
    building->setAttribute(Qt::WA_StyledBackground);
    pageLayout = new QVBoxLayout(building);
    pageLayout->setContentsMargins(16, 12, 16, 16);
    pageLayout->setSpacing(8);
    rowLayout = pageLayout;
}

void Inspector::addRow(QWidget* widget) { rowLayout->addWidget(widget, 0); }

void Inspector::beginSection(const QString& sectionTitle, QWidget* headerWidget)
{
    auto* section = new FoldSection(sectionTitle, headerWidget, building);
    sections.emplace_back(section);
    pageLayout->addWidget(section);
    rowLayout = section->bodyLayout;
}

void Inspector::header(const QString& kickerText, const QString& titleText, const QString& hint)
{
    QLabel* k = roleLabel(kickerText, "hint");
    k->setWordWrap(false);
    k->setContentsMargins(0, 0, 0, 0);
    QLabel* t = roleLabel(titleText, "headline");
    kicker = kickerText;
    title = titleText;
    titleLabel = t;
    for (QLabel* label : {k, t}) {
        label->hide();
        addRow(label);
    }
    if (!hint.isEmpty()) hintLine(hint, "muted");
}

QLabel* Inspector::hintLine(const QString& text, const char* role)
{
    const std::optional<QString> folded = detail::foldedHint(text, QString::fromLatin1(role));
    if (!folded) {
        QLabel* label = roleLabel(text, role);
        addRow(label);
        return label;
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QLabel* label = roleLabel(*folded, role);
    layout->addWidget(label, 1);
    layout->addWidget(makeHelpButton(text, this), 0, Qt::AlignTop);
    addRow(row);
    return label;
}

namespace {

/// Brings its field into the panel's view when a refusal is shown under it while the user types in
/// it: a reason under the panel's faded bottom edge would go unread.
class RefusalInView : public QObject {
public:
    RefusalInView(Inspector* panel, ValueField* field) : QObject(field), panel_(panel), field_(field)
    {
        field->editor()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "error" &&
            watched->property("error").toBool() && field_->editor()->hasFocus())
            panel_->bringIntoView(field_);
        return false;
    }

private:
    Inspector* panel_;
    ValueField* field_;
};

}  // namespace

ValueField* Inspector::valueField(const QString& label, int kind, const QString& unit, const QString& text,
                                  const QString& argName, std::function<void(const QString&)> onCommit)
{
    auto* field = new ValueField(label, kind, unit);
    new RefusalInView(this, field);
    field->argName = argName;
    field->setValue(text);
    fields.emplace_back(field);
    if (onCommit) connect(field, &ValueField::committed, this, std::move(onCommit));
    connect(field, &ValueField::refusalLeft, workspace, &Workspace::tellRefusalLeft);
    return field;
}

QWidget* Inspector::captionBlock(const QString& caption, QWidget* widget)
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(roleLabel(caption, "hint"));
    layout->addWidget(widget);
    return block;
}

ClickCard* Inspector::clickRow(const QString& icon, const QString& rowTitle, const QString& detail,
                               std::function<void()> onClick)
{
    // Built inside the rows' widget: a widget made without a parent starts as a window of its own,
    // and turning it into a child later costs more than building it, on pages of a thousand rows.
    return clickRowIn(rowLayout->parentWidget(), icon, rowTitle, detail, std::move(onClick));
}

ClickCard* Inspector::clickRowIn(QWidget* parent, const QString& icon, const QString& rowTitle, const QString& detail,
                                 std::function<void()> onClick)
{
    auto* card = new ClickCard(true, parent);
    card->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(8);
    layout->addWidget(iconLabel(icon, Theme::instance().palette().muted, card));
    // A title wider than the row ends in an ellipsis, the whole of it in the tooltip.
    auto* titleText = new ElidedLabel(card);
    titleText->setFullText(rowTitle);
    layout->addWidget(titleText, 1);
    auto* detailText = new QLabel(detail, card);
    detailText->setProperty("role", "muted");
    layout->addWidget(detailText);
    card->setFixedHeight(kClickRowHeight);
    connect(card, &ClickCard::clicked, this, std::move(onClick));
    return card;
}

void Inspector::clickRows(int count, const std::function<QWidget*(int, QWidget*)>& make)
{
    const int eager = std::min(count, kEagerClickRows);
    for (int i = 0; i < eager; ++i) addRow(make(i, rowLayout->parentWidget()));
    if (eager < count) new RowWindow(rowLayout, eager, count, kClickRowHeight, rowLayout->spacing(), make);
}

QWidget* Inspector::pairRow(QWidget* first, QWidget* second)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(first, 1, Qt::AlignTop);
    if (second) layout->addWidget(second, 1, Qt::AlignTop);
    return row;
}

void Inspector::deleteButton(const QString& text, std::function<void()> onClick)
{
    auto* button = new QPushButton(text);
    button->setProperty("variant", "danger");
    if (text.startsWith(trq("Удалить"))) {
        setIcon(button, QStringLiteral("trash"));
        button->setToolTip(text + QStringLiteral(" (Delete)"));
    } else {
        setIcon(button, QStringLiteral("x"));
    }
    connect(button, &QPushButton::clicked, this, std::move(onClick));
    rowLayout = pageLayout;
    pageLayout->addSpacing(12);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("role", "divider");
    pageLayout->addWidget(divider);
    pageLayout->addWidget(button, 0, Qt::AlignLeft);
}

void Inspector::warningBanners(const std::vector<std::string>& texts)
{
    const int count = int(texts.size());
    if (count <= kEagerBanners) {
        for (const std::string& text : texts) addRow(warningBanner(rowLayout->parentWidget(), text));
        return;
    }
    const int before = orderedRowsMade < orderedRowsBuilt.size() ? orderedRowsBuilt[orderedRowsMade] : 0;
    ++orderedRowsMade;
    const int eager = std::min(count, std::max(kEagerBanners, before));
    QWidget* parent = rowLayout->parentWidget();
    for (int i = 0; i < eager; ++i) addRow(warningBanner(parent, texts[std::size_t(i)]));
    // Past the first screen the banners come as the page is scrolled to them; their stand-in's
    // height guesses their lines from the texts' mean length at the panel's width.
    auto rest = std::make_shared<std::vector<std::string>>(texts);
    std::size_t chars = 0;
    for (int i = eager; i < count; ++i) chars += QString::fromStdString(texts[std::size_t(i)]).size();
    const QFontMetrics metrics(font());
    const int textWidth = std::max(80, viewport()->width() - kBannerChrome);
    const double meanWidth = double(chars) / std::max(1, count - eager) * metrics.averageCharWidth();
    const int lines = std::max(1, int(std::ceil(meanWidth / textWidth)));
    const int pitch = lines * metrics.lineSpacing() + 16 + std::max(0, rowLayout->spacing());
    new LazyRows(rowLayout, eager, count, pitch,
                 [rest](int index, QWidget* parent) { return warningBanner(parent, (*rest)[std::size_t(index)]); });
}

bool Inspector::run(const cmd::api::Call& call, ValueField* errorField, const QString& label)
{
    cmd::api::Script script;
    script.title = label.toStdString();
    script.calls.push_back(call);
    return runCalls(script, errorField);
}

bool Inspector::runCalls(const cmd::api::Script& script, ValueField* errorField)
{
    const cmd::api::ScriptResult result = workspace->execute(script, false);
    if (result.ok) return true;
    routeError(result, errorField);
    return false;
}

void Inspector::routeError(const cmd::api::ScriptResult& result, ValueField* errorField)
{
    const QString arg = QString::fromStdString(desktop::stripParamsPrefix(result.error.where));
    const QString message = QString::fromStdString(result.error.message);
    std::vector<QString> names;
    for (const QPointer<ValueField>& f : fields) names.push_back(f ? f->argName : QString());
    const QPointer<ValueField> caller(errorField);
    const int target = detail::errorTarget(names, !caller.isNull(), caller ? caller->argName : QString(), arg);
    ValueField* field = target == detail::kCallerField ? errorField : target >= 0 ? fields[target].data() : nullptr;
    if (!field) {
        Q_EMIT workspace->message(message, 2);
        return;
    }
    field->setError(quotedAsTyped(message, field->text()));
    // The refusal stands at another field (a block's height refused for the bottom typed): the typed
    // field is marked too, so that it never shows its text as a value in force, and the same text
    // typed again is sent again.
    if (caller && field != caller.data()) caller->setError(QString());
    // A refusal met as the focus leaves its own field does not call the focus back: the field goes
    // back to the value in force with the refusal in view (the field itself does so).
    if (field == caller && !caller->editor()->hasFocus()) return;
    // The focus leaving another refused field makes that one commit again and come back here:
    // only the outer refusal takes the focus, or two such fields would pass it back and forth.
    if (routingError) return;
    routingError = true;
    field->editor()->setFocus(Qt::OtherFocusReason);
    routingError = false;
}

}  // namespace qor::ui
