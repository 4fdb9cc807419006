// The model import page: a model file becomes a product of the user's own catalogue, with its
// units, orientation and card checked against a preview before it is added.
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include "base/expression.h"
#include "base/number_format.h"
#include "desktop/session/session.h"
#include "model/asset.h"
#include "scene/model/import_units.h"
#include "ui/file_names.h"
#include "ui/kit/icons.h"
#include "ui/kit/value_field.h"
#include "ui/properties/import_draft.h"
#include "ui/properties/panel_logic.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Rounds for display only. The size fields show whole millimetres while the page keeps the
// unrounded numbers beside them, and it is those that go to the catalogue if a size is left alone.
QString wholeMm(double mm) { return QString::fromStdString(formatDecimal(mm, 0)); }

// The typed length in mm, or 0 when it does not read as one.
double lengthOr0(const QString& text)
{
    const ExprResult r = evalLength(text.toStdString(), LengthUnit::mm);
    // Unreadable text and a typed 0 give the same result, so use this where 0 is an acceptable
    // answer, as it is for the mounting height.
    return r.ok ? r.value : 0.0;
}

void chooseImportFile(Inspector& panel)
{
    const QStringList chosen = panel.chooseOpenFile(
        trq("Модель изделия"), existingUserFolder(QStandardPaths::DocumentsLocation),
        trq("Модели 3D (*.obj *.fbx *.3ds *.dae *.stl *.ply *.gltf *.glb);;SketchUp, Rhino, 3ds Max, Blender (*.skp *.3dm *.max *.blend)"),
        false);
    // A cancelled dialog gives no path; the draft then stays as it was, including a model loaded
    // earlier.
    if (!chosen.isEmpty() && !chosen.front().isEmpty()) panel.loadImportModel(chosen.front());
}

// Applies one typed size, with axis 0 for width, 1 for depth and 2 for height. The sizes shown on
// the page are the basis for working out the other two. All three results are stored, so after a
// first edit none of them follows the advised size any more.
void setImportSize(Inspector& panel, int axis, const QString& text, const std::array<double, 3>& shown)
{
    Inspector::ImportDraft& d = *panel.importDraft;
    const ExprResult r = evalLength(text.toStdString(), LengthUnit::mm);
    // Text that does not read as a length and a value that importSizesAfter turns down both end as
    // an empty result, and the return below then leaves draft and page untouched.
    const auto sizes = r.ok ? detail::importSizesAfter(axis, r.value, shown, d.keepProportions) : std::nullopt;
    if (!sizes) return;
    d.width = (*sizes)[0];
    d.depth = (*sizes)[1];
    d.height = (*sizes)[2];
    // The rebuild puts the new sizes into the fields and also gives their handlers a fresh copy of
    // the shown sizes, which the next proportional change starts from.
    panel.rebuild();
}

// Step by step as the card asks: the asset from the typed card, the GLB, and the library's answer.
void addImportToCatalog(Inspector& panel, QLabel* errorLine, ValueField* name, ValueField* mount, ValueField* price,
                        const std::array<double, 3>& size)
{
    // The kind, model and transform come from this copy of the draft, while name, mounting height
    // and price are read from the editors, so text that was typed but not yet committed counts
    // too.
    const Inspector::ImportDraft d = *panel.importDraft;
    // Checked before anything is built or stored, so a bad price costs nothing but the message.
    // The amount is held in kopecks: 2800,50 becomes 280050.
    const std::optional<std::int64_t> kopecks = detail::importPriceKopecks(price->editor()->text());
    if (!kopecks) {
        errorLine->setText(trq("Нужна цена числом, например 2 800 или 2800,50"));
        errorLine->show();
        return;
    }
    model::Asset asset;
    asset.name = name->editor()->text().trimmed().toStdString();
    asset.kind = d.kind.toStdString();
    asset.size = size;
    const double height = lengthOr0(mount->editor()->text());
    asset.mountHeight = height;
    // Runs after kind, size and mounting height are filled in, so that it works on a complete
    // description of the product.
    scene::defaultClearances(asset);
    asset.mountHeight = height;  // the typed height, 0 included, wins over the kind's default
    asset.price = *kopecks;
    // The units and orientation chosen on the page are passed to importToGltf as the transform, so
    // the card itself adds no scale of its own.
    asset.modelScale = 1.0;
    asset.modelFit = true;
    std::string id, error;
    Workspace* ws = panel.workspace;
    // On failure the draft and the page are left alone: the user sees the returned error under the
    // card and can correct it and press the button again. The id is used further down only after
    // success.
    if (!ws->session.addUserModel(scene::importToGltf(d.model, d.transform), asset, id, error)) {
        errorLine->setText(QString::fromStdString(error));
        errorLine->show();
        return;
    }
    // Draft and page name are cleared together, before the rebuild at the end; otherwise that
    // rebuild would work from the finished import.
    panel.importDraft.reset();
    panel.specialPage.clear();
    // Announced before the catalogue is asked to show the new item, so that listeners can take in
    // the change before they have to find its id.
    Q_EMIT ws->catalogChanged();
    Q_EMIT ws->message(trq1("Изделие «%1» добавлено в каталог — перетащите его на план", QString::fromStdString(asset.name)), 0);
    // The catalogue opens on the new object where it is filed, not wherever it was left.
    Q_EMIT panel.showCatalog();
    Q_EMIT panel.showCatalogItem(QString::fromStdString(id));
    panel.rebuild();
}

}  // namespace

// Runs again on each rebuild and reads its state from the draft, which is created on the first
// visit and kept until the product is added or the page is left. Whatever must survive a rebuild
// therefore belongs in the draft, not in a widget.
void Inspector::pageImportModel()
{
    if (!importDraft) importDraft = std::make_shared<ImportDraft>();
    header(trq("Каталог · своё изделие"), trq("Модель изделия"), trq("OBJ, FBX, 3DS, DAE, STL, PLY, glTF — в каталог салона"));
    // Everything below reads the loaded model, so the page ends here until there is one.
    if (!importFileRow()) return;
    const ImportDraft& d = *importDraft;
    // Worked out anew from model and transform at each build, so the advised sizes and the units
    // text follow a change of units or orientation.
    const scene::ImportSizeAdvice advice = scene::importSizeAdvice(d.model, d.transform);
    hintLine(fillArgs(trq("%1 · треугольников: %2 · материалов: %3"),
                      {QString::fromStdString(d.model.format), countQ(advice.triangles),
                       countQ(static_cast<qint64>(d.model.materials.size()))}),
             "hint");
    warningBanners(d.model.warnings);
    auto* preview = new QLabel;
    preview->setAlignment(Qt::AlignCenter);
    showImportPreview(preview, importDraft, devicePixelRatioF());
    preview->setToolTip(trq("Кольцо «к стене» — точка вставки (середина спины на полу), стрелка — перед изделия"));
    addRow(preview);
    importUnitsSection(QString::fromStdString(advice.text), advice.plausible);
    importOrientationSection();

    beginSection(trq("Карточка"));
    ValueField* name = importNameKind(advice.height);
    // A draft size of 0 means that none was set, and the advised one is shown. With a draft of 0,
    // 400, 0 and advice of 612.4, 380, 850 the card shows 612.4, 400 and 850, the first rounded in
    // its field.
    const std::array<double, 3> shown{d.width > 0 ? d.width : advice.width, d.depth > 0 ? d.depth : advice.depth,
                                      d.height > 0 ? d.height : advice.height};
    auto* keep = new QCheckBox(trq("Сохранять пропорции"));
    keep->setChecked(d.keepProportions);
    // Needs no rebuild: the flag matters at the next size edit, which reads it from the draft.
    connect(keep, &QCheckBox::toggled, this, [this](bool on) { importDraft->keepProportions = on; });
    const char* names[] = {"width", "depth", "height"};
    const QString labels[] = {trq("Ширина"), trq("Глубина"), trq("Высота")};
    std::array<ValueField*, 3> sizes{};
    // Each handler gets its own copy of the axis and of the shown sizes, as both locals are gone
    // by the time a size is committed.
    for (int axis = 0; axis < 3; ++axis)
        sizes[std::size_t(axis)] = valueField(labels[axis], ValueField::Length, trq("мм"), wholeMm(shown[std::size_t(axis)]),
                                              QString::fromLatin1(names[axis]),
                                              [this, axis, shown](const QString& t) { setImportSize(*this, axis, t, shown); });
    addRow(pairRow(sizes[0], sizes[1]));
    addRow(pairRow(sizes[2], keep));
    // Height and price are kept in the draft as typed text, so a rebuild brings back even an entry
    // that does not parse; they are read as numbers when the product is added.
    ValueField* mount = valueField(trq("Высота установки"), ValueField::Length, trq("мм"), d.mount, QStringLiteral("mount"),
                                   [this](const QString& t) { importDraft->mount = t; });
    ValueField* price = valueField(trq("Цена"), ValueField::Decimal, trq("₽"), d.price, QStringLiteral("price"),
                                   [this](const QString& t) { importDraft->price = t; });
    addRow(pairRow(mount, price));
    importButtons(name, mount, price, shown[0], shown[1], shown[2]);
}

// Returns true when a file is chosen, is not being read and gave no error, which is the caller's
// condition for using the model. The file button comes first in any case, so another file can be
// picked from each of these states.
bool Inspector::importFileRow()
{
    const ImportDraft& d = *importDraft;
    beginSection(trq("Файл"));
    auto* file = new QPushButton(d.file.isEmpty() ? trq("Выбрать модель…") : QFileInfo(d.file).fileName());
    setIcon(file, QStringLiteral("file-import"));
    file->setToolTip(trq("OBJ (+MTL и текстуры рядом), FBX, 3DS, DAE, STL, PLY, glTF/GLB"));
    connect(file, &QPushButton::clicked, this, [this] { chooseImportFile(*this); });
    addRow(file);
    // Reading is tested before the error and the hint, so neither of them appears while a file is
    // being loaded.
    if (d.reading) {
        importReadingRow();
        return false;
    }
    if (!d.error.isEmpty()) {
        auto* error = new QLabel(d.error);
        error->setWordWrap(true);
        error->setProperty("role", "error");
        addRow(error);
    }
    // Exactly the opposite of the value returned below: the introduction is shown as long as there
    // is no usable model.
    if (d.file.isEmpty() || !d.error.isEmpty())
        hintLine(trq("Модель ставится в каталог «Сантехника»: сначала проверим единицы, ось «вверх» и где у изделия перед. "
                     "SketchUp, Rhino и 3ds Max — экспортируйте в FBX или OBJ."),
                 "hint");
    return !d.file.isEmpty() && d.error.isEmpty();
}

void Inspector::importButtons(ValueField* name, ValueField* mount, ValueField* price, double width, double depth, double height)
{
    auto* error = new QLabel;
    error->setWordWrap(true);
    error->setProperty("role", "error");
    // Hidden explicitly, so that it stays out of sight when the page is shown; addImportToCatalog
    // fills it and shows it.
    error->hide();
    addRow(error);
    rowLayout->addSpacing(8);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* add = new QPushButton(trq("Добавить в каталог"));
    add->setProperty("variant", "primary");
    auto* cancel = new QPushButton(trq("Отмена"));
    cancel->setProperty("variant", "ghost");
    layout->addWidget(add);
    layout->addStretch(1);
    layout->addWidget(cancel);
    // The sizes are fixed at build time, which is enough because an accepted size edit rebuilds
    // the page and with it this handler. The three fields are passed as pointers and must still
    // exist at the click.
    const std::array<double, 3> size{width, depth, height};
    connect(add, &QPushButton::clicked, this, [this, error, name, mount, price, size] {
        addImportToCatalog(*this, error, name, mount, price, size);
    });
    connect(cancel, &QPushButton::clicked, this, &Inspector::leaveImportPage);
    addRow(row);
}

// Drops the draft without touching the catalogue; the next visit to the page starts with an empty
// one.
void Inspector::leaveImportPage()
{
    importDraft.reset();
    specialPage.clear();
    rebuild();
}

}  // namespace qor::ui
