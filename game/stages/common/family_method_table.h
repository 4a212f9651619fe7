// The shape of the family method table the stage tests check: one row per family method of a
// stage module, with the family and its constant.
#pragma once

#include "host/core/types.h"

enum class Family : u8 { GETTER, CONSTANT, EMPTY, DATA, INIT, TABLE, BYTE63, WORD52, BYTE64, WORD56 };

struct FamilyEntry {
  u32 address;
  Family family;
  u32 value;  // the address a getter returns, a constant's answer, a word table's address
};
