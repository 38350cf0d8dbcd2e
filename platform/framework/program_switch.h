#pragma once
// A switch of the program's own beside the framework's: --NAME=WORD or --NAME WORD, the word one
// of a few the row names. It says how to read or write the file named with it, so it goes with
// that file wherever the file is opened (the shell's open request hands it to the running
// instance too). The program lists its rows; the framework parses them, checks the word, tells
// them in the usage and keeps the word given for the program to read.

#include <array>

struct ProgramSwitch {
    const wchar_t* name; // as written after the dashes
    // The words it takes, each as the command line keeps it (any case is accepted); unused
    // places stay null.
    std::array<const wchar_t*, 8> words;
    // What it does, for the usage (translated there: mark it with afx::shownText("usage", ...));
    // "\n" starts another line of it.
    const wchar_t* usage;
};
