// Refused: a runtime header outside the execution core's ABI is not on game code's include path.
#include "game/kit/kit.h"
#ifdef KIT_REFUSE
#include "host/core/run_report.h"
#endif
