#pragma once
// The printer of a print job and the application's printer settings (what Print Setup chose).

#include <QPrinter>

#include "platform/framework/view.h"

struct PrintJob {
    QPrinter printer{QPrinter::HighResolution};
};

namespace afx {

// Copies the application's printer settings into printer (the default printer, or what Print
// Setup chose); a page layout is always set, since a printer-less QPrinter has odd margins.
void applyPrinterSettings(QPrinter& printer);
// Remembers printer's settings as the application's.
void keepPrinterSettings(const QPrinter& printer);
// Back to the default printer and page.
void forgetPrinterSettings();
// Prints pages of view on printer as the framework does: a device context in the printer's
// pixels, OnBeginPrinting, OnPrepareDC and OnPrint for each page of the range, OnEndPrinting.
// Returns the number of pages printed, -1 when the printer could not be opened.
int printPages(CView& view, QPrinter& printer, CPrintInfo& info);

} // namespace afx
