#pragma once
// The collections of the network catalogue that are not installed yet, as the catalogue panel
// shows them: their entry ids, the list gathered from the mirror and the installer, the state and
// size texts on their rows, and the refresh of those texts while downloads and installs run.

#include <string_view>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "ui/catalog/catalog_mirror.h"

namespace qor::ui {

class CatalogPanel;

/// Whether a catalogue entry id names a network collection: it begins with "net:".
bool isNetId(std::string_view id);
/// The mirror's collections that are not installed, then the installer's jobs not among them;
/// `mirrored`, when given, receives the mirror's part as `mirroredCollections` gives it.
std::vector<NetCollection> listNetCollections(QHash<QString, NetCollection>* mirrored = nullptr);
/// The installer's word on the collections when it has all of them; empty otherwise.
QString installStateText(const QStringList& ids);
/// The state text of a network row: installing, downloading, queued, failed, size or coming soon.
QString netItemState(const QStringList& ids);
/// The mirror's collections that are not installed, by id; empty without a mirror.
QHash<QString, NetCollection> mirroredCollections();
/// `netItemState` over the mirror's collections taken once for many rows.
QString netItemState(const QStringList& ids, const QHash<QString, NetCollection>& mirrored);
/// "%1 МБ" below a thousand million bytes (at least 1), else "%1 ГБ" with one decimal.
QString sizeText(qint64 bytes);
/// Attaches the panel to the mirror and the installer: their changes refresh its network rows
/// at most every 250 ms; nothing without either.
void connectNetRefresh(CatalogPanel* panel);

}  // namespace qor::ui
