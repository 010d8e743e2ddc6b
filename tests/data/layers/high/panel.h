#pragma once

#include "low/window.h"
