// Links the whole game (every module's registration and the overlay table) into one program,
// so that the build proves it links; running it registers the main executable's module and
// reports the table's size.
#include <cstdio>

#include "game/kit/modules.h"
#include "host/core/function_table.h"

int main() {
  game_register_main_module();
  std::printf("main module: %u entries; %u overlay modules\n", psp_function_count(), game_overlay_count());
  return 0;
}
