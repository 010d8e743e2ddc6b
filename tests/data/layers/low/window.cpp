#include "window.h"

#include "high/panel.h"
