#include "desktop/interact/selection.h"
#include "desktop/interact/plan_geometry.h"
