// A firmware library's registration table: one row per function, the import (NID, library and
// name, from the game's import table through firmware_imports.h) and its handler. Only the CPU
// token holder registers.
#pragma once

#include <span>

#include "host/core/hle/hle.h"

struct hle_import {
  u32 nid;
  const char* library;  // static text
  const char* name;     // static text; null: the function is known by NID alone
};

struct hle_function {
  hle_import import;
  hle_handler handler;
};

// Registers the functions in table order, each under its import's library and name.
void hle_register_functions(std::span<const hle_function> functions);
