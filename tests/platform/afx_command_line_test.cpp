// The framework's command line: files, the print switches, the shell's open request, help.

#include <gtest/gtest.h>

#include "platform/framework/app.h"

namespace {

struct CommandLineCase {
    std::vector<std::wstring> arguments;
    CCommandLineInfo::Command command;
    std::wstring fileName;
    std::wstring printerName;
    std::wstring error; // empty: none
};

CCommandLineInfo parse(const std::vector<std::wstring>& arguments) {
    CWinApp app(L"Parser");
    app.arguments = arguments;
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    return info;
}

} // namespace

TEST(CommandLine, GivesEachCommandItsFileAndPrinter) {
    using C = CCommandLineInfo;
    const CommandLineCase cases[] = {
        {{}, C::FileNew, L"", L"", L""},
        {{L"a.txt"}, C::FileOpen, L"a.txt", L"", L""},
        {{L"--print", L"a.txt"}, C::FilePrint, L"a.txt", L"", L""},
        {{L"--print=a.txt"}, C::FilePrint, L"a.txt", L"", L""},
        {{L"--print-to", L"a.txt", L"out.pdf"}, C::FilePrintTo, L"a.txt", L"out.pdf", L""},
        {{L"--shell-open", L"/x/a.txt"}, C::FileDDE, L"/x/a.txt", L"", L""},
        // A launcher started without a file: a normal start.
        {{L"--shell-open"}, C::FileNew, L"", L"", L""},
        {{L"--", L"--print"}, C::FileOpen, L"--print", L"", L""},
        {{
             L"-",
         },
         C::FileOpen,
         L"-",
         L"",
         L""},
        {{L"--print"}, C::FilePrint, L"", L"", L"--print needs a file name"},
        {{L"--print-to", L"a.txt"}, C::FilePrintTo, L"a.txt", L"", L"--print-to needs a printer"},
        {{L"--print", L"--help"}, C::FilePrint, L"", L"", L"--print needs a value before --help"},
        {{L"--frobnicate"}, C::FileNew, L"", L"", L"unknown option --frobnicate"},
        // Messages name a switch as it was written, with its own dashes.
        {{L"-dash.txt"}, C::FileNew, L"", L"", L"unknown option -dash.txt"},
        {{L"-frob=1"}, C::FileNew, L"", L"", L"unknown option -frob"},
        {{L"-print"}, C::FilePrint, L"", L"", L"-print needs a file name"},
        {{L"-print-to", L"a.txt"}, C::FilePrintTo, L"a.txt", L"", L"-print-to needs a printer"},
        {{L"a.txt", L"b.txt"}, C::FileOpen, L"a.txt", L"", L"only one file can be named: b.txt"},
        {{L"--print-to=a.txt", L"out.pdf"}, C::FilePrintTo, L"a.txt", L"out.pdf", L""},
        {{L"--shell-open=/x/a.txt"}, C::FileDDE, L"/x/a.txt", L"", L""},
        {{L"a.txt", L"--shell-open"}, C::FileOpen, L"a.txt", L"", L""},
        // The switches that only print take nothing else, or the rest would go undone.
        {{L"--help=yes"}, C::FileNew, L"", L"", L"--help takes no value"},
        {{L"--version="}, C::FileNew, L"", L"", L"--version takes no value"},
        {{L"--version", L"extra"},
         C::FileOpen,
         L"extra",
         L"",
         L"--version takes nothing else: extra"},
        {{L"a.txt", L"-h"}, C::FileOpen, L"a.txt", L"", L"-h takes nothing else: a.txt"},
        {{L"--version", L"--print", L"a.txt"},
         C::FilePrint,
         L"a.txt",
         L"",
         L"--version takes nothing else: --print"},
        {{L"--desktop-entry", L"/usr/bin/quill", L"a.txt"},
         C::FileOpen,
         L"a.txt",
         L"",
         L"--desktop-entry takes nothing else: a.txt"},
        {{L"--help", L"--version"}, C::FileNew, L"", L"", L""},
    };
    for (const CommandLineCase& c : cases) {
        const CCommandLineInfo info = parse(c.arguments);
        SCOPED_TRACE(testing::PrintToString(c.arguments.empty() ? L"(none)" : c.arguments[0]));
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.fileName);
        EXPECT_EQ(info.m_strPrinterName, c.printerName);
        EXPECT_EQ(info.parseError, c.error);
    }
}

TEST(CommandLine, KnowsTheSwitchesThatOnlyPrint) {
    EXPECT_TRUE(parse({L"--help"}).showHelp);
    EXPECT_TRUE(parse({L"-h"}).showHelp);
    EXPECT_TRUE(parse({L"--version"}).showVersion);
    const CCommandLineInfo entry = parse({L"--desktop-entry", L"/usr/bin/quill"});
    EXPECT_TRUE(entry.showDesktopEntry);
    EXPECT_EQ(entry.desktopEntryExec, L"/usr/bin/quill");
    EXPECT_EQ(parse({L"--desktop-entry"}).parseError, L"--desktop-entry needs a program path");
}

TEST(CommandLine, EndsTheProgramOnHelpAndOnAnError) {
    CWinApp app(L"Parser");
    CCommandLineInfo help;
    help.showHelp = true;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(app.ProcessShellCommand(help));
    const std::string usage = testing::internal::GetCapturedStdout();
    EXPECT_NE(usage.find("--print-to FILE PRINTER"), std::string::npos);
    EXPECT_NE(usage.find("--shell-open FILE"), std::string::npos);
    EXPECT_EQ(app.exitCode, 0);

    app.arguments = {L"--bogus"};
    CCommandLineInfo bad;
    app.ParseCommandLine(bad);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.ProcessShellCommand(bad));
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("unknown option --bogus"), std::string::npos);
    EXPECT_EQ(app.exitCode, 2);
}
