// The minimal program's entry: its one application object, then the framework's start.

#include "tests/platform/afx_minimal/minimal_program.h"

CMinimalApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
