#pragma once
// How a print job lays the text out: the screen's cell grid scaled to the printer, and where
// each page starts. Every line is printed; one longer than a page is wide goes on over as many
// printed rows as it needs, and a printed row never straddles two pages.

#include <vector>

struct PrintLayout {
    // The first byte of a page: its line and the column where the page's first row starts.
    struct PageStart {
        int line = 0;
        int col = 0;
    };

    int left = 0; // printer pixels from the printable area's corner to the first cell
    int top = 0;
    int colPitch = 1;
    int linePitch = 1;
    int cols = 1; // cells across a printed row
    int rows = 1; // printed rows on a page
    std::vector<PageStart> pages;
};
