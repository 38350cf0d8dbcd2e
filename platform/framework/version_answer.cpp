#include "platform/framework/version_answer.h"

#include <cstdio>

#include "platform/base/crt.h"
#include "platform/framework/resources.h"

void AfxAnswerVersion(CWinApp& app) {
    const VersionResource* version = AfxGetResources().version;
    const CString number = version ? version->productVersion : L"";
    const CString majorMinor = number.substr(0, number.find(L'.', number.find(L'.') + 1));
    // Standard output takes UTF-8, as the file system does.
    std::printf("%s, Version %s\n%s\n", toFileSystemPath(app.m_pszAppName).c_str(),
                toFileSystemPath(majorMinor).c_str(), toFileSystemPath(number).c_str());
    std::fflush(stdout);
    app.exitCode = 0;
}
