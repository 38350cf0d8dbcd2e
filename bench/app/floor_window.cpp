// The floor of the start-up benchmark: an empty Qt main window with a menu, a toolbar and a
// status bar built the way Quill's are, and a central area of Quill's background colour, so
// that the benchmark sees its first paint exactly as it sees Quill's.

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

namespace {

#include "editor/app/icons/button_about.xpm"
#include "editor/app/icons/button_copy.xpm"
#include "editor/app/icons/button_cut.xpm"
#include "editor/app/icons/button_new.xpm"
#include "editor/app/icons/button_open.xpm"
#include "editor/app/icons/button_paste.xpm"
#include "editor/app/icons/button_print.xpm"
#include "editor/app/icons/button_save.xpm"

struct Button {
    const char* theme;
    const char* const* image; // null: a separator
};

const Button buttons[] = {
    {"document-new", button_new_xpm},     {"document-open", button_open_xpm},
    {"document-save", button_save_xpm},   {nullptr, nullptr},
    {"edit-cut", button_cut_xpm},         {"edit-copy", button_copy_xpm},
    {"edit-paste", button_paste_xpm},     {nullptr, nullptr},
    {"document-print", button_print_xpm}, {"help-about", button_about_xpm},
};

// A row starts with the menu's title and goes on with its entries, "-" being a separator. Shorter
// rows are filled up with null pointers, which end the loop in main; the File row uses all 13
// places, so the loop needs its bound as well.
const char* const menus[][13] = {
    {"&File", "&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-",
     "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-",
     "E&xit\tCtrl+Q"},
    {"&Edit", "&Undo\tCtrl+Z", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V"},
    {"&View", "&Toolbar", "&Status Bar"},
    {"&Help", "&About Quill..."},
};

} // namespace

int main(int argc, char** argv) {
    // Qt takes this policy only before the application object exists. Round gives whole scale
    // factors, such as 2 for a screen at 1.5.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Only Qt gets the arguments: a file name passed by the start-up benchmark is not opened here,
    // so the floor's figures hold no text.
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Floor - Quill");

    for (const auto& menu : menus) {
        QMenu* popup = window.menuBar()->addMenu(QString::fromUtf8(menu[0]));
        for (int i = 1; i < 13 && menu[i]; ++i) {
            if (QByteArray(menu[i]) == "-")
                popup->addSeparator();
            else
                popup->addAction(QString::fromUtf8(menu[i]));
        }
    }

    QToolBar* toolBar = window.addToolBar("Standard");
    toolBar->setIconSize(QSize(16, 15));
    for (const Button& button : buttons) {
        // The null test must come before the image reaches QPixmap. The XPM is the fallback for an
        // icon theme that lacks the name.
        if (!button.image)
            toolBar->addSeparator();
        else
            toolBar->addAction(QIcon::fromTheme(button.theme, QIcon(QPixmap(button.image))), "");
    }

    const char* const panes[] = {"Edit a text", "Line000000 / 000000", "Col 000", "CAP", "NUM",
                                 "SCRL"};
    window.statusBar()->showMessage("Ready");
    for (const char* pane : panes) {
        auto* label = new QLabel(pane);
        // Keeps the layout from squeezing the pane below the width of its sample text.
        label->setMinimumWidth(label->sizeHint().width());
        window.statusBar()->addPermanentWidget(label);
    }

    auto* central = new QWidget;
    QPalette palette = central->palette();
    // startup_bench.cpp recognises the first paint by this colour, as 0xEBEBE6 (235 = 0xEB, 230 =
    // 0xE6), so the two must change together.
    palette.setColor(QPalette::Window, QColor(235, 235, 230));
    central->setPalette(palette);
    // Without this a plain child widget does not fill itself from its palette, and the main
    // window's colour would show through.
    central->setAutoFillBackground(true);
    window.setCentralWidget(central);

    window.resize(900, 650); // the size Quill's frame opens at
    window.show();
    return app.exec();
}
