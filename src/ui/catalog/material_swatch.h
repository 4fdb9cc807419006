#pragma once
// The small square picture of a finish material: its colour, its texture when it has one, glass as a
// tinted checkerboard, metal as a gradient, with light overlays for brushed, relief and glossy
// surfaces. Textures are read on the thread pool when a receiver widget is given.

#include <string>

class QPainter;
class QPixmap;
class QRectF;
class QColor;
class QString;
class QWidget;

namespace qor::model {
struct LibraryMaterial;
}

namespace qor::ui {

class Workspace;

/// The material's swatch, `size` × `size` logical pixels at device pixel ratio 2, cached
/// process-wide. A non-empty `colorOverride` replaces the colour and drops the texture. With a
/// receiver, a texture still being read is left out and the receiver repainted once it is there.
QPixmap materialSwatch(Workspace* workspace, const model::LibraryMaterial& material, int size,
                       const QString& colorOverride, QWidget* receiver);
/// The overlays of a non-glass swatch over `r`: brushed streaks, relief speckles, gloss sheen.
void paintMaterialSurface(QPainter& painter, const QRectF& r, const model::LibraryMaterial& material,
                          const QColor& base);
/// The default swatch that stands for the tile: four light tiles on a darker rounded ground.
void paintTileMark(QPainter& painter, const QRectF& r);
/// The default swatch for any other default: a light square with a grey gradient triangle.
void paintDefaultMark(QPainter& painter, const QRectF& r);
/// The file path of a content-relative texture; empty for an empty or unresolvable path.
QString swatchTexturePath(Workspace* workspace, const std::string& path);

}  // namespace qor::ui
