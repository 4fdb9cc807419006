/*
 * Opens the package store when it is first needed and remembers the success.
 */
#include "ui/catalog/store_worker.h"

namespace qor::ui {

bool StoreWorker::ensureOpen()
{
    if (!opened) opened = store.open(root, openError);
    return opened;
}

}  // namespace qor::ui
