#include "game/kit/guest_test.h"
