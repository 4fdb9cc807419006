#pragma once
// The catalogue installer and the network mirror wired to the main window: what they installed
// reaches the session and the views, and their summaries reach the status line.

namespace qor::desktop {
class Session;
}

namespace qor::ui {

class CatalogInstall;
class CatalogMirror;
class MainWindow;

/// Merges every installed package into the session, pauses thumbnails while the installer works,
/// reports the count when it finishes, and queues the session's pending packages.
void connectCatalogInstall(CatalogInstall& installer, MainWindow* window, desktop::Session& session);
/// Takes a written mirror index into the session's catalogue folders, queues what it lists, and
/// starts the mirror.
void startCatalogMirror(CatalogMirror& mirror, MainWindow* window, desktop::Session& session);

}  // namespace qor::ui
