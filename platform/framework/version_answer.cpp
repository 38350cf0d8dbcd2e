/*
 * Builds the version answer from the installed resources and a translatable pattern, then writes
 * it out.
 */
#include "platform/framework/version_answer.h"

#include <cstdio>

#include "platform/base/crt.h"
#include "platform/framework/resources.h"
#include "platform/framework/translation.h"

void AfxAnswerVersion(CWinApp& app) {
    const VersionResource* version = AfxGetResources().version;
    const CString number = version ? version->productVersion : L"";
    const CString majorMinor = number.substr(0, number.find(L'.', number.find(L'.') + 1));
    // Standard output takes UTF-8, as the file system does.
    const CString answer = afx::formatted(afx::tr("usage", L"%1, Version %2\n%3\n"),
                                          {app.m_pszAppName, majorMinor, number});
    std::fputs(toFileSystemPath(answer).c_str(), stdout);
    std::fflush(stdout);
    app.exitCode = 0;
}
