// The message plate lives in ui/MessagePlate.h; the shops still include it from here until their
// own includes follow.
#pragma once

#include "ui/MessagePlate.h"
