// Shared fixtures of the data-text tests: where the built files are, their names, and the
// animals in the program's order.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace datatest {

inline constexpr std::array<std::string_view, 12> kAnimals = {"Rat",    "Ox",    "Tiger", "Hare",
                                                              "Dragon", "Snake", "Horse", "Sheep",
                                                              "Monkey", "Cock",  "Dog",   "Pig"};

// The build's data folder and the source folder of the texts.
std::filesystem::path DataDir();
std::filesystem::path SourceDir();

std::string SignName(int animal);             // "Rat.SGN"
std::string ChartName(char sex, int animal);  // "mRat.CHT"
inline constexpr std::string_view kKeyName = "SIGNS\\KEY.CHT";
std::vector<std::string> AllNames();  // every data file, as the program names it

// The bytes of a file as the program reads it (carriage returns dropped), through the
// program's own copier; fails the test when the file is missing.
std::string ReadAsProgram(std::string_view dosName);

// Raw bytes of a built file.
std::string ReadRaw(std::string_view dosName);

// Splits LF-ended text into lines (without the line feeds).
std::vector<std::string> Lines(const std::string& text);

// How many rows of an 80-column screen a text takes when written from the top left corner:
// the row the cursor ends on, counting a line longer than 80 columns as it wraps.
int ScreenRows(std::string_view text);

// The CP437 bytes of a UTF-8 spelling ("■").
std::string Cp(std::string_view utf8);

}  // namespace datatest
