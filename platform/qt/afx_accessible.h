#pragma once
// Makes the views that describe their painted text (CView::accessibleText) readable through Qt's
// accessibility: installed once, when the application is made.

void installAccessibleViews();
