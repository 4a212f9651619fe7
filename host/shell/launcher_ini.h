// Settings write-back: a change made in the window (volume, mouse sensitivity, widescreen, a
// built-in mod) is kept for the next start by rewriting the "key=value" lines of the launcher's
// settings file, whose path the launcher passes in SKQL_LAUNCHER_INI. Every other byte of the
// file is the launcher's and is kept as it is. Window thread only.
#pragma once

#include <cstddef>
#include <string>

constexpr std::size_t LAUNCHER_INI_MAX_BYTES = 65535;     // a larger file is left alone
constexpr std::size_t LAUNCHER_INI_MAX_RESULT = 65600;    // a rewrite that grows past it is not written

// The text with every line "key=..." replaced by "key=value\n", or that line appended (after a
// '\n' when the text does not end in one). False when the result would pass 65,600 bytes.
bool launcher_ini_rewrite(const std::string& text, const char* key, int value, std::string* out);

enum class launcher_ini_result { written, unreadable, too_large, failed };
// Rewrites one key of the file at `path` (a missing file is created) through a temporary file
// and a rename, so a write cut short leaves the old file; the file stays readable by its owner
// only, as the launcher makes it. `why` (when given) says what failed on `failed`.
launcher_ini_result launcher_ini_write(const std::string& path, const char* key, int value,
                                       std::string* why = nullptr);

// The window's entry point: no effect when SKQL_LAUNCHER_INI is unset or empty; a file that is
// too large or cannot be read or replaced is reported ("launcher.ini: ...", a few times).
void launcher_ini_set(const char* key, int value);
// Counts the reported problems afresh, so that the first few are printed again (tests).
void launcher_ini_reset_reports();
