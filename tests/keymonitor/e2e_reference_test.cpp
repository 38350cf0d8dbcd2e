// Pictures of the view, rendered headless after the same keys that the end-to-end test sends to
// the real program under X, so that test can compare its screenshots with them pixel by pixel.
// Runs only when the end-to-end test asks for it:
//   MOTH_REFERENCE_DIR   the folder for the pictures, one NAME.png per step, and lines.txt: the
//                        top and height of each of the four lines
//   MOTH_REFERENCE_SIZE  the view's client size in the screenshots, "WIDTHxHEIGHT"
//   MOTH_REFERENCE_STEPS "NAME:KEY KEY ...;NAME:..." in the test driver's key names; KEY*N is
//                        the key held for N auto-repeated presses, TYPE:HEX,HEX... types
//                        those UTF-16 units, one key press each

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "moth_fixture.h"

namespace {

using EndToEndReference = MothTest;

TEST_F(EndToEndReference, RendersEveryStepTheEndToEndTestTakes) {
    const char* dir = std::getenv("MOTH_REFERENCE_DIR");
    const char* size = std::getenv("MOTH_REFERENCE_SIZE");
    const char* steps = std::getenv("MOTH_REFERENCE_STEPS");
    if (!dir || !size || !steps) GTEST_SKIP() << "only for the end-to-end test";

    int width = 0, height = 0;
    char by = 0;
    std::istringstream(size) >> width >> by >> height;
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    TestDriver::resizeClient(view, width, height);
    settle();

    {
        const LineLayout at = layoutOf(view);
        std::ofstream lines(std::string(dir) + "/lines.txt");
        for (int line = 0; line < 4; ++line)
            lines << at.top[line] << ' ' << at.height[line] << '\n';
    }

    std::istringstream all(steps);
    std::string step;
    while (std::getline(all, step, ';')) {
        const auto colon = step.find(':');
        ASSERT_NE(colon, std::string::npos) << step;
        std::istringstream keys(step.substr(colon + 1));
        for (std::string key; keys >> key;) {
            if (key.rfind("TYPE:", 0) == 0) {
                std::istringstream units(key.substr(5));
                for (std::string unit; std::getline(units, unit, ',');)
                    TestDriver::type(std::wstring(1, wchar_t(std::stoul(unit, nullptr, 16))));
                settle();
                continue;
            }
            const auto star = key.find('*');
            press(key.substr(0, star),
                  star == std::string::npos ? 0 : std::stoi(key.substr(star + 1)));
        }
        settle();
        const std::string png = std::string(dir) + "/" + step.substr(0, colon) + ".png";
        ASSERT_TRUE(TestDriver::savePng(view, png)) << png;
    }
}

} // namespace
