// Printing and print preview of a view: one job, its printer, its device context.

#include "platform/qt/framework/view_printing.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/long_work.h"
#include "platform/framework/app.h"
#include "platform/framework/translation.h"
#include "platform/qt/application.h"
#include "platform/qt/drawing/dc_state.h"
#include "platform/qt/framework/modal.h"
#include "platform/qt/wide_strings.h"

namespace afx {
namespace {
// What Print Setup chose, held between jobs. At most one of the two names is filled:
// keepPrinterSettings clears the other, and applyPrinterSettings looks at the file first.
struct PrinterSettings {
    QString printerName; // empty: the default printer
    QString outputFile;  // a PDF file instead of a printer
    // The layout a program starts with, and returns to in forgetPrinterSettings: A4 upright with
    // margins of 12.7 mm, half an inch, on each side.
    QPageLayout layout{QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter};
};

// One instance for the whole process, made at first use. Jobs, previews and Print Setup copy from
// it into printers of their own, so a change to such a printer reaches it only through
// keepPrinterSettings.
PrinterSettings& settings() {
    static PrinterSettings kept;
    return kept;
}

// Tells a file to write from a printer's name by the ending alone, in any case: "Report.PDF" is a
// file, whether or not it exists yet.
bool isPdfName(const QString& name) {
    return name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// A PDF printer is known by its file, any other by its printer name. Both the record of shown
// dialogs and the failure message use this.
CString printerLabel(const QPrinter& printer) {
    return wstr(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                              : printer.printerName());
}

// Print and Print Setup: the toolkit's print dialog on printer, recorded as shown. In test mode
// the queued answer stands in for it: Choose hands its name to choose and sets its page range
// and orientation,
// Press(IDOK) keeps the printer as it is.
bool runPrintDialog(QPrinter& printer, ShownDialog::Kind kind, const wchar_t* caption,
                    const std::function<void(const QString&)>& choose,
                    const std::function<void(QPrintDialog&)>& configure) {
    ShownDialog shown;
    shown.kind = kind;
    shown.caption = caption;
    // The entry is found again by its index, not by a reference: handlers run while the dialog is
    // open may record dialogs of their own after this one.
    const std::size_t index = shownDialogs().size();
    shownDialogs().push_back(shown);
    bool accepted = false;
    if (testMode()) {
        DialogAnswer answer;
        // With no answer queued the dialog is reported and counts as cancelled, since accepted
        // stays false.
        if (!takeAnswer(answer)) {
            reportUnanswered(shownDialogs()[index]);
        } else if (answer.kind == DialogAnswer::Choose) {
            // The caller decides what the name means. The configure callback is for the real
            // dialog only and isn't run in test mode.
            choose(qstr(answer.path));
            if (answer.landscape) printer.setPageOrientation(QPageLayout::Landscape);
            if (answer.fromPage > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                // The end never lies before the start: an answer from page 3 with no end (0)
                // prints 3 to 3.
                printer.setFromTo(answer.fromPage, std::max(answer.fromPage, answer.toPage));
            }
            accepted = true;
        } else if (answer.kind == DialogAnswer::Press) {
            accepted = answer.button == IDOK;
        }
    } else {
        QPrintDialog dialog(&printer, dialogOwner());
        configure(dialog);
        accepted = dialog.exec() == QDialog::Accepted;
        reactivateMainWindow();
    }
    shownDialogs()[index].result = accepted ? IDOK : IDCANCEL;
    // Recorded on cancel too, after the dialog has worked on the printer, so it names the printer
    // as the dialog left it.
    shownDialogs()[index].chosenPath = printerLabel(printer);
    return accepted;
}
} // namespace

void applyPrinterSettings(QPrinter& printer) {
    const PrinterSettings& kept = settings();
    // With neither name kept, the printer stays the default one it was constructed with.
    if (!kept.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(kept.outputFile);
    } else if (!kept.printerName.isEmpty()) {
        printer.setPrinterName(kept.printerName);
    }
    // Set last, so that the layout goes to the printer or PDF output just selected.
    printer.setPageLayout(kept.layout);
}

void keepPrinterSettings(const QPrinter& printer) {
    PrinterSettings& kept = settings();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        kept.outputFile = printer.outputFileName();
        kept.printerName.clear();
    } else {
        // Without this a PDF file kept earlier would still win in applyPrinterSettings over the
        // printer chosen now.
        kept.outputFile.clear();
        kept.printerName = printer.printerName();
    }
    kept.layout = printer.pageLayout();
}

void forgetPrinterSettings() {
    settings() = PrinterSettings{};
}

int printPages(CView& view, QPrinter& printer, CPrintInfo& info) {
    // A PDF that cannot be made fails here, before the toolkit warns of a painter that did not
    // begin; the caller says why.
    if (printer.outputFormat() == QPrinter::PdfFormat &&
        !QFileInfo(printer.outputFileName()).absoluteDir().exists())
        return -1;
    QPainter painter;
    // Failing here, as in the check above, comes before OnBeginPrinting, so the view needs no
    // OnEndPrinting for a job that never began.
    if (!painter.begin(&printer)) return -1;
    // The context works in the printer's own pixels, its origin the printable area's corner.
    const QRect pagePixels = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect page(0, 0, pagePixels.width(), pagePixels.height());
    info.m_rectDraw = CRect(0, 0, page.width(), page.height());
    PainterDC dc(painter, page, true);
    view.OnBeginPrinting(&dc, &info);
    int printed = 0;
    // A preview draws its pages inside its own dialog: only a real job shows its progress.
    const CString document;
    std::optional<LongWork> printing;
    if (!info.m_bPreview) printing.emplace(tr("progress", L"Printing"), document);
    // The last page is asked again each time: OnPrepareDC may learn it only while printing.
    for (UINT number = info.GetFromPage(); number <= info.GetToPage(); ++number) {
        // Stopped by the user: the pages printed so far make the job.
        if (printing) {
            // The last page's number, not a count: a range of 3 to 5 starts with "Printing page 3
            // of 5". When the end is still open (0xFFFF or more), or the maximum has fallen below
            // the current page, the text leaves out the total.
            const UINT last = std::min(info.GetToPage(), info.GetMaxPage());
            const CString page = std::to_wstring(number);
            const CString text = last >= number && last != UINT(-1) && last < 0xFFFF
                                     ? formatted(tr("progress", L"Printing page %1 of %2"),
                                                 {page, std::to_wstring(last)})
                                     : formatted(tr("progress", L"Printing page %1"), {page});
            if (!printing->step(text)) break;
        }
        info.m_nCurPage = number;
        // Raised anew for each page; a view ends the job by clearing it in OnPrepareDC. Both this
        // exit and the user's stop still reach OnEndPrinting.
        info.m_bContinuePrinting = TRUE;
        view.OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting) break;
        // The painter's begin has already opened the first page. Asking for a new one only after
        // OnPrepareDC agrees leaves no blank sheet at the end: a view that stops at page 4 gets
        // three pages and two breaks.
        if (printed > 0) printer.newPage();
        view.OnPrint(&dc, &info);
        ++printed;
    }
    view.OnEndPrinting(&dc, &info);
    painter.end();
    return printed;
}

} // namespace afx

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
    if (!info) return FALSE;
    // Tested before the job, because a preview draws on its dialog's printer and
    // OnFilePrintPreview sets no job.
    if (info->m_bPreview) return TRUE;
    if (!info->job) return FALSE;
    if (info->m_bDirect) return TRUE;
    QPrinter& printer = info->job->printer;
    const bool accepted = afx::runPrintDialog(
        printer, afx::ShownDialog::Print, afx::tr("title", L"Print"),
        [&printer](const QString& file) {
            // A test's answer to Print always names a PDF file; Print Setup takes printer names as
            // well.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        },
        [info](QPrintDialog& dialog) {
            dialog.setMinMax(int(info->GetMinPage()), int(info->GetMaxPage()));
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        });
    if (!accepted) return FALSE;
    // Without a chosen range the pages already in info stand.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        info->fromPage = UINT(printer.fromPage());
        info->toPage = UINT(std::max(printer.fromPage(), printer.toPage()));
    }
    return TRUE;
}

BOOL CView::printJob(CPrintInfo& info) {
    PrintJob job;
    // The job lives on this function's stack while info belongs to the caller, so each return
    // below first clears the pointer.
    info.job = &job;
    QPrinter& printer = job.printer;
    afx::applyPrinterSettings(printer);
    CWinApp* app = AfxGetApp();
    const QString asked = app ? afx::qstr(app->printerName) : QString();
    // A printer named by the application overrides the kept settings for this job only; nothing
    // here writes it back to them.
    if (!asked.isEmpty()) {
        if (afx::isPdfName(asked)) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // Made absolute now, so a later change of the current folder cannot move the output.
            printer.setOutputFileName(QFileInfo(asked).absoluteFilePath());
        } else if (QPrinterInfo::printerInfo(asked).isNull()) {
            AfxMessageBox(afx::formatted(afx::tr("message", L"There is no printer named %1."),
                                         {afx::wstr(asked)})
                              .c_str(),
                          MB_OK | MB_ICONERROR);
            info.job = nullptr;
            return FALSE;
        } else {
            printer.setPrinterName(asked);
        }
    }
    // Without printers QPrinter falls back to PDF with no file: nowhere to print to.
    const bool nowhere =
        printer.outputFormat() == QPrinter::PdfFormat
            ? printer.outputFileName().isEmpty()
            : printer.printerName().isEmpty() && QPrinterInfo::defaultPrinter().isNull();
    // Only a direct job is refused here: otherwise the print dialog can still choose a
    // destination.
    if (info.m_bDirect && nowhere) {
        AfxMessageBox(afx::tr("message", L"No printer is installed. To print to a PDF file, name "
                                         L"the file as the printer: --print-to FILE OUTPUT.pdf"),
                      MB_OK | MB_ICONERROR);
        info.job = nullptr;
        return FALSE;
    }
    // A cancelled dialog ends here too, so no message is shown.
    if (!OnPreparePrinting(&info)) {
        info.job = nullptr;
        return FALSE;
    }
    const int printed = afx::printPages(*this, printer, info);
    info.job = nullptr;
    // Only -1 is a failure. A job the user stopped returns the pages done, even 0, and counts as
    // printed.
    if (printed < 0) {
        AfxMessageBox(afx::formatted(afx::tr("message", L"Could not print to %1."),
                                     {afx::printerLabel(printer)})
                          .c_str(),
                      MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

void CView::OnFilePrint() {
    CPrintInfo info;
    info.m_bDirect = AfxCurrentCommand() == ID_FILE_PRINT_DIRECT ? TRUE : FALSE;
    const BOOL done = printJob(info);
    if (CWinApp* app = AfxGetApp()) app->lastPrintDone = done != FALSE;
}

void CView::OnFilePrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    afx::applyPrinterSettings(printer);
    QPrintPreviewDialog dialog(&printer, afx::dialogOwner());
    afx::ShownDialog shown;
    shown.kind = afx::ShownDialog::PrintPreview;
    shown.caption = afx::tr("title", L"Print Preview");
    dialog.setWindowTitle(afx::qstr(shown.caption));
    const std::size_t index = afx::shownDialogs().size();
    afx::shownDialogs().push_back(shown);
    int pages = 0;
    QObject::connect(
        &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &pages](QPrinter* target) {
            CPrintInfo info;
            info.m_bPreview = TRUE;
            // The dialog may ask for painting many times, each with a fresh CPrintInfo. The count
            // is replaced, not added to, and a refusal or a failure (-1) gives 0.
            pages =
                OnPreparePrinting(&info) ? std::max(0, afx::printPages(*this, *target, info)) : 0;
        });
    afx::runModal(
        dialog, afx::shownDialogs()[index],
        [&dialog](const afx::DialogAnswer&) { dialog.reject(); }, [&dialog] { dialog.reject(); });
    // Written once the dialog has closed, when the count is that of its last painting, such as
    // "pages 3".
    afx::shownDialogs()[index].text = L"pages " + std::to_wstring(pages);
}

void CWinApp::OnFilePrintSetup() {
    QPrinter printer(QPrinter::HighResolution);
    afx::applyPrinterSettings(printer);
    const bool accepted = afx::runPrintDialog(
        printer, afx::ShownDialog::PrintSetup, afx::tr("title", L"Print Setup"),
        [&printer](const QString& name) {
            if (afx::isPdfName(name)) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QFileInfo(name).absoluteFilePath());
            } else {
                // The kept settings may have made this a PDF printer; without the switch back
                // keepPrinterSettings would keep the old file instead of the printer's name.
                printer.setOutputFormat(QPrinter::NativeFormat);
                printer.setPrinterName(name);
            }
        },
        [](QPrintDialog& dialog) {
            dialog.setWindowTitle(afx::qstr(afx::tr("title", L"Print Setup")));
            // A page range belongs to one job and is not among the kept settings.
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
            // The setup only chooses: its button must not promise a print.
            for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                    ok->setText(afx::qstr(afx::tr("dialog", L"OK")));
        });
    // On cancel the local printer is dropped with its changes, and the kept settings stay as they
    // were.
    if (accepted) afx::keepPrinterSettings(printer);
}
