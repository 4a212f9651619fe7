// UnpackedFloat: the intermediate form of the software floating point, a guest record of class,
// sign, unbiased exponent and a wide fraction with guard bits (double form 24 bytes, single 16).
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/unpacked_float.h"

// FpClass codes.
constexpr u32 FP_CLASS_SNAN = 0;
constexpr u32 FP_CLASS_QNAN = 1;
constexpr u32 FP_CLASS_ZERO = 2;
constexpr u32 FP_CLASS_NUMBER = 3;
constexpr u32 FP_CLASS_INFINITY = 4;

// The default NaN (a double-form record in the executable's data) returned by invalid operations.
// The double that __floatsidf returns for -2^31 (low word, high word at +4).
