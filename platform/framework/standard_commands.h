#pragma once
// The application's command map as the framework's programs have it: About runs the program's
// OnAppAbout; New, Open and Print Setup run the framework's own handlers.

#include <array>

#include "platform/framework/app.h"
#include "platform/framework/ids.h"

template <class App> constexpr std::array<CommandEntry, 5> AfxStandardAppCommands() {
    return {{
        {ID_APP_ABOUT, command<&App::OnAppAbout>, nullptr},
        {ID_FILE_NEW, command<&CWinApp::OnFileNew>, nullptr},
        {ID_FILE_OPEN, command<&CWinApp::OnFileOpen>, nullptr},
        {ID_FILE_PRINT_SETUP, command<&CWinApp::OnFilePrintSetup>, nullptr},
        {0, nullptr, nullptr},
    }};
}
