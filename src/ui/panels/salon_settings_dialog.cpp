// The salon dialog: three sections in a scroll area (requisites, offer terms, work prices with the
// salon's own works) above the Cancel and Save row. Prices that cannot be read keep the dialog open,
// because a price read as 0 would drop that work from every estimate of the salon.
#include "ui/panels/salon_settings_dialog.h"

#include <cmath>

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/thumbs/image_read.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// The largest price accepted, equal to 10¹¹ roubles. It keeps the rounded kopecks far inside the
// range of std::int64_t.
constexpr double kMaxKopecks = 1e13;

// The order is shared by three places: the labels in buildWorkPrices, the prices vector and the
// write-back in result. They are matched by index alone, so a change of order here must be made in
// the labels too, or a price lands in another work's field.
std::int64_t model::WorkPrices::* const kPriceFields[] = {
    &model::WorkPrices::layWallPerM2, &model::WorkPrices::layFloorPerM2, &model::WorkPrices::cutPerPiece,
    &model::WorkPrices::holePerPiece, &model::WorkPrices::decorPerPiece, &model::WorkPrices::miterPerM};

// The number of a money text as every typed number is read; false when it is none.
bool readMoney(const QString& text, double& value)
{
    const std::optional<double> read = plainNumberOf(text);
    // On failure the caller's value is left as it was, so callers check the returned flag before
    // using it.
    if (read) value = *read;
    return read.has_value();
}

// The offer's validity, in days, as the deal takes it.
constexpr int kMaxValidDays = 365;

// Returns a titled section and the empty two-column grid inside it, for the caller to fill. The
// section has no parent yet; the constructor gives it one by adding it to the scrolled column. Its
// outer layout is a QVBoxLayout, which buildWorkPrices relies on when it appends below the grid.
std::pair<QWidget*, QGridLayout*> salonSection(const QString& title)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(m.spaceS);
    column->addWidget(roleLabel(title, "title", section));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(m.spaceL);
    grid->setVerticalSpacing(m.spaceS);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    return {section, grid};
}

// Puts a caption above a new editor in one grid cell and returns the editor. The editor's parent
// is the cell, whose layout is a QVBoxLayout; buildOffer depends on exactly that structure when it
// rearranges the logo field.
QLineEdit* salonField(QGridLayout* grid, int row, int column, const QString& label, int span)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* cell = new QWidget;
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m.spaceXs);
    layout->addWidget(roleLabel(label, "muted", cell));
    auto* edit = new QLineEdit(cell);
    edit->setMinimumHeight(m.rowHeight);
    layout->addWidget(edit);
    grid->addWidget(cell, row, column, 1, span);
    return edit;
}

}  // namespace

QString salonMoneyText(std::int64_t kopecks)
{
    // The remainder decides the decimals: 150000 has none and is shown as whole roubles, while 5
    // gives 0.05 and needs both digits.
    return decimalQ(static_cast<double>(kopecks) / 100.0, kopecks % 100 != 0 ? 2 : 0);
}

// Makes no range check of its own, so the text should have passed salonMoneyAccepted first.
// Otherwise unreadable text silently turns into 0, which is why accept checks the prices before
// result is used.
std::int64_t salonMoneyValue(const QLineEdit* edit)
{
    double value = 0.0;
    if (!readMoney(edit->text(), value)) return 0;
    // Rounding rather than truncating matters: 0.29 * 100.0 comes out slightly below 29 in binary
    // floating point, and a plain cast would lose a kopeck.
    return static_cast<std::int64_t>(std::llround(value * 100.0));
}

// Text that is not a count returns the reader's own explanation; a count out of range, such as
// 400, gets the message built here. accept takes an empty result as permission to save.
QString salonDaysRefusal(const QString& text)
{
    const TypedNumber days = readTypedCount(text);
    if (!days.value) return days.refusal;
    if (*days.value < 1 || *days.value > kMaxValidDays)
        return trq1("«%1»: срок — от 1 до 365 дней", text.trimmed());
    return {};
}

bool salonMoneyAccepted(const QString& text)
{
    if (text.trimmed().isEmpty()) return true;
    double value = 0.0;
    // The order of the tests matters, since value means something only after the read succeeded.
    // The cap is compared in kopecks, so 100000000000 roubles is still accepted and anything above
    // it is refused.
    return readMoney(text.trimmed(), value) && std::isfinite(value) && value >= 0 && value * 100.0 <= kMaxKopecks;
}

// Held in a replaceable static function, so the choice of a file can be supplied without opening a
// window. An empty path means that the user cancelled, and pickLogo then changes nothing.
std::function<QString(QWidget*, const QString&, const QString&)> SalonSettingsDialog::chooseLogo =
    [](QWidget* parent, const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    };

// Copies the profile before any section is built, because the builders fill their editors from
// copy_. They also store the editor pointers that accept and result read later, so all three must
// have run before either is called. Edits stay in the widgets, and removed works in copy_, until
// the caller asks for result.
SalonSettingsDialog::SalonSettingsDialog(const model::SalonProfile& profile, QWidget* parent)
    : QDialog(parent), copy_(profile)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    const QString title = trq("Салон: реквизиты и расценки");
    setWindowTitle(title);
    setObjectName("Panel");
    setAttribute(Qt::WA_StyledBackground);
    resize(24 * m.rowHeight, 21 * m.rowHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(m.spaceL + m.spaceS, m.spaceL, m.spaceL + m.spaceS, m.spaceM);
    headerLayout->setSpacing(m.spaceXs);
    headerLayout->addWidget(roleLabel(title, "headline", header));
    headerLayout->addWidget(roleLabel(trq("Шапка и подпись коммерческого предложения, срок действия и цены работ. "
                                          "Одинаковы для всех проектов салона."),
                                      "hint", header));
    outer->addWidget(header);

    auto* scroll = new QScrollArea(this);
    // Lets the content follow the width of the scroll area, so the grid columns stretch with the
    // dialog.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName("Panel");
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(m.spaceL + m.spaceS, m.spaceS, m.spaceL + m.spaceS, m.spaceL);
    sections->setSpacing(m.spaceL + m.spaceM);
    sections->addWidget(buildRequisites());
    sections->addWidget(buildOffer());
    sections->addWidget(buildWorkPrices());
    sections->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    outer->addWidget(hline(this));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(m.spaceL + m.spaceS, m.spaceM, m.spaceL + m.spaceS, m.spaceM);
    buttons->setSpacing(m.spaceS);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(trq("Отмена"), this);
    auto* save = new QPushButton(trq("Сохранить"), this);
    save->setProperty("variant", "primary");
    // Pressing Enter in an editor triggers Save, and so passes through the same checks as a click.
    save->setDefault(true);
    for (QPushButton* button : {cancel, save}) {
        button->setMinimumHeight(m.rowHeight);
        buttons->addWidget(button);
    }
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &SalonSettingsDialog::accept);
    outer->addLayout(buttons);
}

// Besides showing the field, this records the editor with its member pointer in texts. result
// walks that list, so a new text field of the profile needs one call here and no separate code to
// save it.
QLineEdit* SalonSettingsDialog::addTextField(QGridLayout* grid, int row, int column, const QString& label,
                                             std::string model::SalonProfile::*field, const QString& placeholder,
                                             int span)
{
    QLineEdit* edit = salonField(grid, row, column, label, span);
    edit->setText(QString::fromStdString(copy_.*field));
    // Shows a long value from its beginning instead of its end.
    edit->setCursorPosition(0);
    edit->setPlaceholderText(placeholder);
    texts.emplace_back(edit, field);
    return edit;
}

QWidget* SalonSettingsDialog::buildRequisites()
{
    using P = model::SalonProfile;
    auto [section, grid] = salonSection(trq("Салон и реквизиты"));
    addTextField(grid, 0, 0, trq("Салон"), &P::name, trq("Плитка и сантехника"), 1);
    addTextField(grid, 0, 1, trq("Юр. лицо"), &P::legalName, trq("ООО «Плитка и сантехника»"), 1);
    addTextField(grid, 1, 0, trq("Адрес"), &P::address, QString(), 2);
    addTextField(grid, 2, 0, trq("Телефон"), &P::phone, QString(), 1);
    addTextField(grid, 2, 1, QStringLiteral("E-mail"), &P::email, QString(), 1);
    addTextField(grid, 3, 0, trq("Сайт"), &P::site, QString(), 1);
    addTextField(grid, 3, 1, trq("ИНН"), &P::inn, QString(), 1);
    addTextField(grid, 4, 0, trq("КПП"), &P::kpp, QString(), 1);
    addTextField(grid, 4, 1, trq("ОГРН"), &P::ogrn, QString(), 1);
    addTextField(grid, 5, 0, trq("Банк"), &P::bank, trq("Банк, р/с, к/с, БИК"), 2);
    return section;
}

QWidget* SalonSettingsDialog::buildOffer()
{
    using P = model::SalonProfile;
    auto [section, grid] = salonSection(trq("Коммерческое предложение"));
    addTextField(grid, 0, 0, trq("Должность"), &P::signTitle, trq("Менеджер"), 1);
    addTextField(grid, 0, 1, trq("Подпись"), &P::signName, trq("Фамилия И. О."), 1);
    addTextField(grid, 1, 0, trq("Условия"), &P::footer, QString(), 2);
    // The validity and the logo are made with salonField and are absent from texts, because the
    // first is a number and the second shares its cell with a button. result reads each of them by
    // name.
    validity = salonField(grid, 2, 0, trq("КП действует, дн."), 1);
    validity->setText(QString::number(copy_.validDays));
    logo = salonField(grid, 2, 1, trq("Логотип"), 1);
    logo->setText(QString::fromStdString(copy_.logoFile));
    // The logo editor moves into a row with its chooser button.
    auto* cell = static_cast<QVBoxLayout*>(logo->parentWidget()->layout());
    // The editor leaves the cell's column before it joins the new row, since a widget can sit in
    // one layout at a time. Its parent widget stays the same.
    cell->removeWidget(logo);
    auto* row = new QHBoxLayout;
    row->setSpacing(Theme::instance().metrics().spaceS);
    row->addWidget(logo, 1);
    auto* choose = new QPushButton(trq("Выбрать…"), logo->parentWidget());
    row->addWidget(choose);
    cell->addLayout(row);
    logoRefusal = roleLabel(QString(), "warning", logo->parentWidget());
    logoRefusal->setWordWrap(true);
    // The refusal may carry a file name, so it is shown literally and not interpreted as markup.
    logoRefusal->setTextFormat(Qt::PlainText);
    logoRefusal->hide();
    cell->addWidget(logoRefusal);
    connect(choose, &QPushButton::clicked, this, &SalonSettingsDialog::pickLogo);
    return section;
}

QWidget* SalonSettingsDialog::buildWorkPrices()
{
    auto [section, grid] = salonSection(trq("Работы в смете и КП"));
    worksEnabled = new QCheckBox(trq("Считать работы: укладка, резы, отверстия"), section);
    worksEnabled->setChecked(copy_.works.enabled);
    grid->addWidget(worksEnabled, 0, 0, 1, 2);
    const char* labels[] = {"Укладка на стены, ₽/м²", "Укладка на пол, ₽/м²", "Рез плитки, ₽/шт",
                            "Отверстие в плитке, ₽/шт", "Декор, панно, ₽/шт", "Запил 45°, ₽/пог. м"};
    for (int i = 0; i < 6; ++i) {
        // Row 0 holds the checkbox, so prices start at row 1, two per row: i = 3 goes to row 2,
        // column 1.
        QLineEdit* edit = salonField(grid, 1 + i / 2, i % 2, trq(labels[i]), 1);
        edit->setText(salonMoneyText(copy_.works.*kPriceFields[i]));
        // textEdited fires for the user's typing and not for setText. It removes the mark that
        // accept put on a refused price as soon as the price is being corrected.
        connect(edit, &QLineEdit::textEdited, edit, [edit] {
            edit->setProperty("error", false);
            repolish(edit);
        });
        prices.push_back(edit);
    }
    auto* column = static_cast<QVBoxLayout*>(section->layout());
    column->addWidget(roleLabel(trq("Расценка 0 — салон эту работу не делает: строки в смете нет. Скрыть работы, "
                                    "материалы или целые группы во всех сметах — «Что показывать…» под таблицей сметы."),
                                "hint", section));
    // Without own works the list is not built and ownWorks stays null. removeOwnWork can still use
    // it unchecked, because its button is created together with the list.
    if (!copy_.works.extra.empty()) buildOwnWorks(column);
    return section;
}

void SalonSettingsDialog::buildOwnWorks(QVBoxLayout* section)
{
    QWidget* parent = section->parentWidget();
    section->addWidget(roleLabel(trq("Свои работы во всех сметах"), "muted", parent));
    ownWorks = new QListWidget(parent);
    ownWorks->setMaximumHeight(4 * Theme::instance().metrics().rowHeight);
    // Items are added in the order of works.extra, so a list row is also an index into that
    // vector; removeOwnWork depends on this.
    for (const model::CustomLine& work : copy_.works.extra) {
        // A work with a basis is priced per square metre of cladding, whatever its unit says; one
        // without a basis is priced per its own unit.
        const QString per = work.basis.empty() ? QString::fromStdString(work.unit) : trq("м² облицовки");
        ownWorks->addItem(trq3("%1 — %2 ₽ за %3", QString::fromStdString(work.name), salonMoneyText(work.price), per));
    }
    section->addWidget(ownWorks);
    auto* remove = new QPushButton(trq("Убрать работу"), parent);
    remove->setProperty("variant", "ghost");
    section->addWidget(remove, 0, Qt::AlignLeft);
    connect(remove, &QPushButton::clicked, this, &SalonSettingsDialog::removeOwnWork);
}

void SalonSettingsDialog::removeOwnWork()
{
    const int row = ownWorks->currentRow();
    // currentRow is -1 when nothing is current, and then the button does nothing.
    if (row < 0 || row >= static_cast<int>(copy_.works.extra.size())) return;
    // The vector and the list lose the same row, so the later indices still match: after row 1 of
    // three goes, the former row 2 is row 1 in both. The change is made in the working copy, so
    // Cancel discards it.
    copy_.works.extra.erase(copy_.works.extra.begin() + row);
    // takeItem hands ownership of the item to the caller, which must delete it.
    delete ownWorks->takeItem(row);
}

void SalonSettingsDialog::pickLogo()
{
    const QString path = chooseLogo(this, trq("Логотип салона"), trq("Картинки (*.png *.jpg *.jpeg)"));
    if (path.isEmpty()) return;
    // The offer reads the logo whole each time it is made: a file it could not read is refused here,
    // by its name and the cap, rather than taken and left out of every offer without a word.
    QString refusal;
    const bool readable = pictureFileSize(path, kLargestChosenPictureBytes, &refusal).isValid();
    logoRefusal->setText(readable ? QString() : refusal);
    logoRefusal->setVisible(!readable);
    // A refused file leaves the earlier path in the editor, while an accepted one also clears and
    // hides the previous refusal.
    if (readable) logo->setText(path);
}

// Checks the prices in order, then the validity, and stops at the first refusal with the focus on
// that editor. The dialog closes only when everything passes, so after acceptance result does not
// meet unreadable prices or days.
void SalonSettingsDialog::accept()
{
    for (QLineEdit* edit : prices) {
        if (salonMoneyAccepted(edit->text())) continue;
        edit->setProperty("error", true);
        repolish(edit);
        edit->setFocus();
        return;
    }
    if (const QString refusal = salonDaysRefusal(validity->text()); !refusal.isEmpty()) {
        validity->setProperty("error", true);
        validity->setToolTip(refusal);
        repolish(validity);
        validity->setFocus();
        return;
    }
    QDialog::accept();
}

model::SalonProfile SalonSettingsDialog::result() const
{
    // Starting from the working copy keeps what has no editor here, such as the own works that
    // remain after removals.
    model::SalonProfile out = copy_;
    for (const auto& [edit, field] : texts) out.*field = edit->text().trimmed().toStdString();
    out.logoFile = logo->text().trimmed().toStdString();
    const std::optional<double> days = readTypedCount(validity->text()).value;
    // Days that cannot be read or lie outside 1 to 365 become 0. After a successful accept this
    // fallback is not reached, but result can also be called without one.
    out.validDays = days && *days > 0 && *days <= kMaxValidDays ? static_cast<int>(*days) : 0;
    out.works.enabled = worksEnabled->isChecked();
    for (std::size_t i = 0; i < prices.size(); ++i) out.works.*kPriceFields[i] = salonMoneyValue(prices[i]);
    return out;
}

}  // namespace qor::ui
