#pragma once
// CQuillApp is Quill's application object: it starts the program from its one document
// template and offers every key-down to the editor's key table before the framework sees it.

#include <optional>

#include "editor/text/command_line_request.h"
#include "platform/framework/app.h"

class CQuillView;

class CQuillApp : public CWinApp, public CommandLineRequests {
public:
    CQuillApp();
    ~CQuillApp() override;

    const CommandEntry* GetCommandMap() const override;
    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The file named on a command line (this one's, or the one the shell's open request
    // brought) is read in the encoding asked there, and may be a file yet to be made: the
    // request is held from here until the document takes it when it opens that file.
    void OnCommandLineFile(const CCommandLineInfo& info) override;
    std::optional<CommandLineRequest> takeCommandLineRequest() override;
    // Writes changed text to an emergency copy (quill_app_emergency_copy.cpp).
    void SaveEmergencyCopy() override;

    void OnAppAbout();
    // Help > Keys, F1: every key and what it does.
    void OnHelpKeys();

    // The one editor view, not owned; the view sets and clears it.
    CQuillView* editView = nullptr;

private:
    std::optional<CommandLineRequest> commandLineRequest_;
    // The message is for the main window or a window inside it (the view), not for a dialog.
    bool addressedToMainWindow(const MSG& msg) const;
};
