#pragma once
// Makes the views that describe their painted text (CView::accessibleText) readable through Qt's
// accessibility: installed once, when the application is made.

void installAccessibleViews();

class QAccessibleEvent;
// For the test driver, where no platform accessibility exists: while a handler is set, a client
// counts as listening and the announcements go to the handler instead of the platform.
using AccessibleEventHandler = void (*)(QAccessibleEvent* event);
void setAccessibleEventHandler(AccessibleEventHandler handler);
