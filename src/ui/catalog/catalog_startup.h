#pragma once
// The catalogue services the program runs beside the session: the network catalogue mirror and the
// background installer, made at start-up over the session's package store, and the hand-over of
// the packages the session left for the installer, and what the reading of the catalogue folders
// refused.

#include <memory>

#include <QString>

namespace qor::desktop {
class Session;
}

namespace qor::ui {

class CatalogInstall;
class CatalogMirror;

/// The mirror of the network catalogue for this session and user folder, not yet started: its
/// source from the setting or the environment, its cache in the user folder, the session's package
/// store and trusted keys, and the application version in its user agent.
std::unique_ptr<CatalogMirror> makeCatalogMirror(desktop::Session& session, const QString& userDir);
/// The background installer over the session's package store and trusted keys.
std::unique_ptr<CatalogInstall> makeCatalogInstall(desktop::Session& session);
/// Queues the session's pending packages on the published installer; their number (0 without an
/// installer). The session's list stays as it is: installed packages leave it through the session.
int installFromCatalogFolders(desktop::Session& session);
/// What the session's last reading of the factory catalogue folders refused or warned of, one line
/// a folder ("Каталог %1: %2": the folder, then the refusal naming its file, cause and cap); empty
/// when every folder was read cleanly.
QString catalogFolderNotice(const desktop::Session& session);

}  // namespace qor::ui
