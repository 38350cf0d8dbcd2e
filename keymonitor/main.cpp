// Moth's entry point and its one application object.

#include "keymonitor/moth_app.h"

CMothApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
