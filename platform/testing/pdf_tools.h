#pragma once
// What the printing tests read of a PDF file, through poppler's command-line tools.

#include <filesystem>
#include <string>

namespace pdftools {

// Whether pdfinfo, pdftotext and pdftoppm are installed.
bool available();
// What the shell command writes on its standard output.
std::string output(const std::string& command);
// The number of pages of the file; -1 when pdfinfo cannot tell.
int pageCount(const std::filesystem::path& pdf);

} // namespace pdftools
