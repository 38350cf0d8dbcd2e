#pragma once
// While a ShellOpenHold lives, the shell's open requests are answered but wait to be opened:
// the file the program was started with is still to be read, and a request opened before it
// would be replaced by it. (Requests wait as well while long work or a dialog of the program
// runs.) The channel the requests come over is the toolkit side's (qt/framework/app_shell_open.h).

namespace afx {

class ShellOpenHold {
public:
    ShellOpenHold();
    ~ShellOpenHold();
    ShellOpenHold(const ShellOpenHold&) = delete;
    ShellOpenHold& operator=(const ShellOpenHold&) = delete;
};

} // namespace afx
