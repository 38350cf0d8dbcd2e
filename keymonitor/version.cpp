// The version block.

#include "keymonitor/resources.h"

// Supplies the version number that `--version` prints in full and shortens to "1.0".
const VersionResource& mothVersion() {
    static constexpr VersionResource version{
        L"1.0.0.1", L"1.0.0.1", L"Moth", L"Keyboard message monitor", L"Moth.exe", L"Moth.exe",
    };
    return version;
}
