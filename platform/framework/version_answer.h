#pragma once
// What --version prints for a program of the framework: its name and version as its About box
// shows them ("Quill, Version 1.0": major and minor), then the version block's full number
// ("1.0.0.1"), on standard output in UTF-8.

#include "platform/framework/app.h"

// Prints the answer and sets the application's exit status to 0.
void AfxAnswerVersion(CWinApp& app);
