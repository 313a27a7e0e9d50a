// The whole life of the program: the title screen, the colour question and the main menu.
#pragma once

#include <functional>

namespace changes {

// What the menu entries do. Each is provided by the part of the program that owns it; an
// entry whose operation is empty returns straight to the menu. The reading hooks keep the
// consultation state in step with the menu.
struct MenuActions {
  // Entry 1.
  std::function<void()> ShowInstructions;
  // Entries 2, 3 and 4 start a new reading; each is followed by RunReadingOptions.
  std::function<void()> CastHexagram;
  std::function<void()> ExamineByNumber;
  std::function<void()> EnterHexagramLines;
  // Entry 5: the recall, then the session text and the offer to print it.
  std::function<void()> RecallSession;
  std::function<void()> ShowSessionText;
  std::function<void()> PrintSession;
  // The options bar over the reading (entries 2 to 6).
  std::function<void()> RunReadingOptions;
  // Entry 7.
  std::function<void()> ShowTrigramTables;

  // At start: no reading, no recording.
  std::function<void()> ResetReading;
  // After every drawing of the menu: the page buffer holds nothing of a reading any more.
  std::function<void()> MenuShown;
  // Before entries 2, 3 and 4: the judgment buffer is for the received hexagram, a reading
  // is present, the first screen is the received hexagram.
  std::function<void()> BeginReading;
  // Whether a reading exists in this run (entries 5 and 6).
  std::function<bool()> ReadingPresent;
  // Entry 5 with a reading present: the received hexagram's screen, as the first view.
  std::function<void()> ShowReceivedHexagram;
};

// The title screen (video mode, colours, the 22 title lines) and the colour question.
void StartUpScreen();
// Clears the screen and draws the menu box with its eight entries.
void DrawMainMenu();
// Runs the program on the current console; returns the exit status, 0.
int MainProgram(const MenuActions& actions);

}  // namespace changes
