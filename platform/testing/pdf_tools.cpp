/*
 * Runs command-line tools through the shell and reads what they print, so a failing tool shows as
 * missing text and not as an error.
 */
#include "platform/testing/pdf_tools.h"

#include <cstdio>
#include <cstdlib>

namespace pdftools {

bool available() {
    return std::system("command -v pdfinfo pdftotext pdftoppm >/dev/null 2>&1") == 0;
}

std::string output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}

int pageCount(const std::filesystem::path& pdf) {
    const std::string info = output("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    // Skips the six characters of "Pages:"; atoi passes over the blanks before the number.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

} // namespace pdftools
