#include "desktop/session/session.h"
#include "desktop/present/tile_draft.h"
