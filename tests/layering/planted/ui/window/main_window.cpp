#include "ui/workspace/workspace.h"
#include "ui/kit/theme.h"
