#pragma once
// Work that waits until a window has been shown and painted once, so that the user sees the
// window before it runs (a big file named on the command line, say).

#include <functional>

class CWnd;

// Runs work from the event loop once window's top-level window has been exposed and painted;
// at the latest a moment after the call, even when the window is never exposed. Never runs
// when the window is gone by then.
void AfxRunAfterFirstPaint(CWnd* window, std::function<void()> work);
