// The own-tile editor's texts and choices: the card, the price and packing, and the colour. Every
// edit goes into the draft at once and repaints the preview; the texts are checked when saved.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "desktop/session/session.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/tile_images.h"
#include "ui/thumbs/tile_pictures.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The swatch of a "#RRGGBB" text; a text of another length or no colour shows through.
void applySwatchStyle(QWidget* label, const std::string& colour)
{
    const QColor c = colour.size() == 7 ? QColor(QString::fromStdString(colour)) : QColor();
    const Theme& theme = Theme::instance();
    label->setStyleSheet(QStringLiteral("background:%1;border:1px solid %2;border-radius:%3px")
                             .arg(c.isValid() ? c.name() : QStringLiteral("transparent"), theme.palette().borderStrong.name())
                             .arg(theme.metrics().radiusXs));
}

}  // namespace

ValueField* Inspector::boundField(const QString& label, int kind, const QString& unit, std::string& target,
                                  const QString& argName, std::function<void()> refresh)
{
    ValueField* field = valueField(label, kind, unit, QString::fromStdString(target), argName, {});
    field->setReadOnly(false);
    // The draft holds what is typed, refused or not, until the tile is saved.
    field->keepsRefusedText = true;
    connect(field->editor(), &QLineEdit::textEdited, this, [this, &target, refresh = std::move(refresh)](const QString& t) {
        target = t.toStdString();
        tileDraft.changed = true;
        refresh();
    });
    return field;
}

std::vector<ValueField*> Inspector::tileCardSection(const std::function<void()>& refresh)
{
    desktop::TileDraft& d = tileDraft;
    beginSection(trq("Карточка"));
    auto text = [&](const QString& label, std::string& target, const char* arg, const QString& placeholder) {
        ValueField* f = boundField(label, ValueField::Text, {}, target, QString::fromLatin1(arg), refresh);
        f->editor()->setPlaceholderText(placeholder);
        return f;
    };
    // A size the tile cannot have is refused at its field on Enter and when the field is left, with
    // what saving would answer; the text stays in the draft for the user to mend, and keeps its mark
    // when the page is built again. A size taken is in force: the preview draws it while a later
    // text is refused, not a number met on the way to that text.
    auto length = [&](const QString& label, std::string& target, const char* arg) {
        ValueField* f = boundField(label, ValueField::Length, trq("мм"), target, QString::fromLatin1(arg), refresh);
        const std::string field = arg;
        // A thickness or joint of 0 says under the field what the tile then goes by.
        const bool optional = field == "thickness" || field == "joint";
        const auto check = [this, f, field, optional](const QString& text) {
            const std::string why = desktop::tileSizeRefusal(field, text.toStdString());
            if (optional) f->setHint(QString::fromStdString(desktop::tileSizeNote(field, text.toStdString())));
            if (why.empty()) desktop::keepSidesInForce(tileDraft);
            else f->setError(quotedAsTyped(QString::fromStdString(why), text));
        };
        connect(f, &ValueField::committed, this, check);
        check(f->text());
        return f;
    };
    ValueField* name = text(trq("Название"), d.name, "name", trq("Керамогранит «Мрамор» 1200×600"));
    addRow(name);
    ValueField* article = text(trq("Артикул"), d.article, "article", trq("для сметы"));
    addRow(pairRow(article, text(trq("Страна"), d.country, "country", trq("Италия"))));
    ValueField* collection = text(trq("Коллекция"), d.collection, "collection", QStringLiteral("Calacatta"));
    addRow(pairRow(collection, text(trq("Фабрика"), d.manufacturer, "manufacturer", QStringLiteral("Riviro Ceramiche"))));
    ValueField* len = length(trq("Длина"), d.length, "length");
    len->setHint(trq("1200, 1,2 м, 2400/2"));
    ValueField* width = length(trq("Ширина"), d.width, "width");
    addRow(pairRow(len, width));
    ValueField* thickness = length(trq("Толщина"), d.thickness, "thickness");
    ValueField* joint = length(trq("Шов по умолчанию"), d.joint, "joint");
    // Left empty, the tile has no thickness or joint of its own.
    thickness->takesEmpty = true;
    joint->takesEmpty = true;
    addRow(pairRow(thickness, joint));
    auto choice = [&](const QString& label, std::string& target, std::vector<Choice> choices) {
        return comboRow(label, choices, QString::fromStdString(target), [this, &target, refresh](const QString& key) {
            target = key.toStdString();
            tileDraft.changed = true;
            refresh();
        });
    };
    QWidget* material = choice(trq("Материал"), d.material,
                               {{"porcelain", trq("Керамогранит")}, {"ceramic", trq("Керамика")}, {"stone", trq("Камень")},
                                {"mosaic", trq("Мозаика")}, {"clinker", trq("Клинкер")}, {"glass", trq("Стекло")},
                                {"cement", trq("Цементная")}, {"terracotta", trq("Терракота")}});
    addRow(pairRow(material, choice(trq("Поверхность"), d.finish,
                                    {{"matte", trq("Матовая")}, {"polished", trq("Глянцевая (полир.)")}, {"lappato", trq("Лаппато")},
                                     {"structured", trq("Структурная")}, {"satin", trq("Сатинированная")},
                                     {"glossy", trq("Глазурь, глянец")}})));
    auto* rectified = new QCheckBox(trq("Ректификат"));
    rectified->setToolTip(trq("Шлифованные торцы: допускается шов от 1,5 мм"));
    rectified->setChecked(d.rectified);
    connect(rectified, &QCheckBox::toggled, this, [this, refresh](bool on) {
        tileDraft.rectified = on;
        tileDraft.changed = true;
        refresh();
    });
    addRow(rectified);
    return {name, article, len, width, thickness, joint};
}

std::vector<ValueField*> Inspector::tilePriceSection(const std::function<void()>& refresh)
{
    beginSection(trq("Цена и упаковка"));
    ValueField* price = boundField(trq("Цена"), ValueField::Text, trq("₽"), tileDraft.price, QStringLiteral("price"), refresh);
    addRow(pairRow(price, comboRow(trq("За"), {{"m2", trq("м²")}, {"piece", trq("штуку")}}, QString::fromStdString(tileDraft.priceUnit),
                                   [this, refresh](const QString& key) {
                                       tileDraft.priceUnit = key.toStdString();
                                       tileDraft.changed = true;
                                       refresh();
                                   })));
    ValueField* pack = boundField(trq("Штук в упаковке"), ValueField::Decimal, trq("шт"), tileDraft.pack, QStringLiteral("pack"), refresh);
    addRow(pairRow(pack, nullptr));
    return {price, pack};
}

ValueField* Inspector::tileColorSection(const std::function<void()>& refresh)
{
    beginSection(trq("Цвет"));
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* swatch = new QLabel;
    swatch->setFixedSize(28, 28);
    applySwatchStyle(swatch, tileDraft.color);
    ValueField* colour = valueField({}, ValueField::Text, {}, QString::fromStdString(tileDraft.color), QStringLiteral("color"), {});
    colour->setReadOnly(false);
    colour->editor()->setPlaceholderText(QStringLiteral("#E6E1D8"));
    connect(colour->editor(), &QLineEdit::textEdited, this, [this, swatch, refresh](const QString& t) {
        tileDraft.color = t.trimmed().toStdString();
        tileDraft.changed = true;
        applySwatchStyle(swatch, tileDraft.color);
        refresh();
    });
    auto* fromPhoto = new QPushButton(trq("По фото"));
    fromPhoto->setProperty("variant", "ghost");
    fromPhoto->setToolTip(trq("Средний цвет первого лица"));
    fromPhoto->setEnabled(tileDraft.faces.size() + tileDraft.photos.size() > 0);
    connect(fromPhoto, &QPushButton::clicked, this, &Inspector::tileColorFromPhoto);
    layout->addWidget(swatch, 0);
    layout->addWidget(colour, 1);
    layout->addWidget(fromPhoto, 0);
    addRow(row);
    hintLine(trq("Цвет плитки для режима «Цвет», мелкого масштаба и 3D без текстур."), "hint");
    return colour;
}

void Inspector::tileColorFromPhoto()
{
    QColor c;
    if (!tileDraft.faces.empty()) {
        const QImage image = tileImage(workspace->session, tileDraft.faces.front().albedo, 8);
        if (!image.isNull()) c = image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    } else if (!tileDraft.photos.empty()) {
        c = averageImageColor(QString::fromStdString(tileDraft.photos.front()));
    }
    if (!c.isValid()) return;
    tileDraft.color = c.name().toUpper().toStdString();
    tileDraft.changed = true;
    rebuild();
}

}  // namespace qor::ui
