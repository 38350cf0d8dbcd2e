#pragma once
// CMothApp is Moth's application object: the framework's start-up, and the pre-translation
// that records every key-down into the monitor view before the key goes anywhere else.

#include "platform/framework/app.h"

class CMothView;

class CMothApp : public CWinApp {
public:
    // Installs Moth's resources, which the framework reads from start-up on.
    CMothApp();
    ~CMothApp() override = default;

    const CommandEntry* GetCommandMap() const override;
    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnAppAbout();

    // The one view; the view sets it in its constructor and clears it in its destructor.
    CMothView* monitorView = nullptr;
};

// The application object when it is Moth's, else null.
CMothApp* mothApp();
