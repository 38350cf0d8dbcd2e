// Quill's entry point and its one application object.

#include "editor/app/quill_app.h"

CQuillApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
