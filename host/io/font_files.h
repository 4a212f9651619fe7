// The firmware fonts' file names that the font library reads from the font folder, by the font
// index of the game's calls. One list for the host and the launcher, whose Ready Check counts
// these names and no others: a file by any other name is never read.
#pragma once

inline constexpr int FONT_FILE_COUNT = 18;
inline constexpr const char* FONT_FILE_NAMES[FONT_FILE_COUNT] = {
    "jpn0.pgf",  "ltn0.pgf",  "ltn1.pgf",  "ltn2.pgf",  "ltn3.pgf",  "ltn4.pgf",  "ltn5.pgf",
    "ltn6.pgf",  "ltn7.pgf",  "ltn8.pgf",  "ltn9.pgf",  "ltn10.pgf", "ltn11.pgf", "ltn12.pgf",
    "ltn13.pgf", "ltn14.pgf", "ltn15.pgf", "kr0.pgf",
};
