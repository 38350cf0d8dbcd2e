// The entry point of the GUI test binaries: runs the tests headless, in a scratch home, in the
// C locale (a test that needs another names it, with ScopedLocale).

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/testing/driver.h"
#include "platform/testing/scratch_home.h"

int main(int argc, char** argv) {
    // The texts as the programs write them, whatever the developer's own language; a binary
    // that tests another language sets its locale before main and says so in AFX_TEST_MESSAGES.
    if (!std::getenv("AFX_TEST_MESSAGES")) {
        if (const char* all = std::getenv("LC_ALL"); all && *all) ::setenv("LANG", all, 1);
        ::unsetenv("LC_ALL");
        ::setenv("LC_MESSAGES", "C", 1);
    }
    const std::filesystem::path scratch = useScratchHome("quill-tests");
    // The C character set, before the toolkit takes the locale over from the environment; the
    // messages' language stays as set above.
    ::unsetenv("LC_ALL");
    ::setenv("LC_CTYPE", "C", 1);
    TestDriver::useTestDisplay();
    testing::InitGoogleTest(&argc, argv);
    TestDriver::init();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    return result;
}
