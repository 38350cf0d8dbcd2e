// The framework's list window: a read-only two-column list in a modal dialog with a Close button.

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/framework/ids.h"
#include "platform/framework/list_window.h"
#include "platform/qt/framework/modal.h"
#include "platform/qt/wide_strings.h"

void AfxShowListWindow(const CString& caption, const CString& nameHeading,
                       const CString& meaningHeading, const std::vector<ListWindowRow>& rows) {
    afx::ShownDialog shown;
    shown.kind = afx::ShownDialog::Dialog;
    shown.caption = caption;
    for (const ListWindowRow& row : rows) {
        if (!shown.text.empty()) shown.text += L'\n';
        shown.text += row.name + L'\t' + row.meaning;
    }

    QDialog dialog(afx::dialogOwner());
    dialog.setWindowTitle(afx::qstr(caption));
    auto* list = new QTreeWidget(&dialog);
    list->setColumnCount(2);
    list->setHeaderLabels({afx::qstr(nameHeading), afx::qstr(meaningHeading)});
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAccessibleName(afx::qstr(caption));
    for (const ListWindowRow& row : rows) {
        auto* item = new QTreeWidgetItem(list, {afx::qstr(row.name), afx::qstr(row.meaning)});
        // Read as one line: the keys, then what they do.
        item->setData(0, Qt::AccessibleTextRole, afx::qstr(row.name + L": " + row.meaning));
    }
    list->resizeColumnToContents(0);
    list->resizeColumnToContents(1);
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Enter in the list closes the window too, as the default button of any dialog would.
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);

    // Wide enough for both columns, as tall as the rows want, within the screen.
    const int wanted = list->header()->length() + 4 * list->frameWidth() + 48;
    const QRect screen =
        dialog.screen() ? dialog.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int rowHeight = std::max(list->sizeHintForRow(0), 1);
    const int tall = rowHeight * (int(rows.size()) + 2) + 96;
    dialog.resize(std::min(wanted, screen.width() * 9 / 10),
                  std::min(tall, screen.height() * 8 / 10));
    list->setFocus();

    const int index = int(afx::shownDialogs().size());
    afx::shownDialogs().push_back(shown);
    afx::runModal(
        dialog, afx::shownDialogs()[std::size_t(index)],
        [&](const afx::DialogAnswer&) { dialog.reject(); }, [&] { dialog.reject(); });
    afx::shownDialogs()[std::size_t(index)].result = IDCANCEL;
}
