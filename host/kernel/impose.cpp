// sceImpose: the language and button settings, which sceUtility's system parameters also read.
// Only the CPU token holder runs the handlers; the settings are theirs.
#include "host/kernel/impose.h"

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"

namespace {

u32 s_language = 1;
u32 s_button_setting = 1;

// int sceImposeSetLanguageMode(int language, int buttons) -> 0
void sceImposeSetLanguageMode() {
  s_language = arg_u32(0);
  s_button_setting = arg_u32(1);
  set_v0(0);
}

// int sceImposeGetLanguageMode(int* language, int* buttons) -> 0
void sceImposeGetLanguageMode() {
  if (arg_ptr(0) != 0) psp_store_u32(arg_ptr(0), s_language);
  if (arg_ptr(1) != 0) psp_store_u32(arg_ptr(1), s_button_setting);
  set_v0(0);
}

const hle_function FUNCTIONS[] = {
    {firmware::sceImposeSetLanguageMode, sceImposeSetLanguageMode},
    {firmware::sceImposeGetLanguageMode, sceImposeGetLanguageMode},
};

}  // namespace

void impose_reset() {
  s_language = 1;
  s_button_setting = 1;
}

u32 impose_language() { return s_language; }
u32 impose_button_setting() { return s_button_setting; }

void impose_register() { hle_register_functions(FUNCTIONS); }
