#include "platform/base/mentioned_copies.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <set>
#include <string_view>

#include "platform/base/crt.h"
#include "platform/base/emergency_copy.h"
#include "platform/base/replace_file.h"

namespace {

// The names already told, one after another, each ended by a NUL (a file name may hold a
// line break, never a NUL).
constexpr const char* recordName = "mentioned";

// The name without its number (NAME.save.N: NAME.save); empty when it ends in digits that
// follow no dot.
std::string_view unnumbered(std::string_view name) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9')
        --end;
    if (end == name.size()) return name;
    if (end == 0 || name[end - 1] != '.') return {};
    return name.substr(0, end - 1);
}

// A copy's name is a text's name and the suffix.
bool namesCopy(std::string_view name, std::string_view suffix) {
    return name.size() > suffix.size() && name.ends_with(suffix);
}

bool isCopyName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    const std::string_view base = unnumbered(name);
    return namesCopy(base, ".save") || namesCopy(base, afx::safetyCopySuffix);
}

std::set<std::string> readRecord(const std::string& path) {
    std::set<std::string> names;
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return names;
    std::string name;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c != '\0') {
            name.push_back(char(c));
            continue;
        }
        names.insert(name);
        name.clear();
    }
    std::fclose(file);
    return names;
}

// Replaces the record by the names at once, as every file is replaced: a record half written
// would tell copies again.
bool writeRecord(const std::string& path, const std::vector<std::string>& names) {
    std::string bytes;
    for (const std::string& name : names)
        bytes.append(name).push_back('\0');
    const auto write = [&bytes](CFile& file) {
        file.Write(bytes.data(), UINT(bytes.size()));
        return 0;
    };
    afx::ReplaceReport report;
    report.newFileMode = 0600; // it names the user's copies
    return afx::replaceFile(fromFileSystemPath(path), write, std::int64_t(bytes.size()), &report) ==
           0;
}

} // namespace

namespace afx {

std::vector<std::string> emergencyCopiesIn(const std::string& folder) {
    struct Copy {
        std::string name;
        timespec modified;
    };
    std::vector<Copy> copies;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return {};
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat status {};
        if (!isCopyName(name) || ::lstat((folder + "/" + name).c_str(), &status) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        copies.push_back({name, status.st_mtim});
    }
    ::closedir(dir);
    // Copies made in one second carry one time stamp in their names too: the name decides.
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
        if (a.modified.tv_nsec != b.modified.tv_nsec)
            return a.modified.tv_nsec > b.modified.tv_nsec;
        return a.name > b.name;
    });
    std::vector<std::string> names;
    for (Copy& copy : copies)
        names.push_back(std::move(copy.name));
    return names;
}

bool isSafetyCopy(const CString& path) {
    const std::string bytes = toFileSystemPath(path);
    const std::string_view name = std::string_view(bytes).substr(bytes.rfind('/') + 1);
    return namesCopy(unnumbered(name), safetyCopySuffix);
}

std::vector<CString> takeUnmentionedCopies(const char* program) {
    try {
        const std::string folder = stateFolderPath(program);
        if (folder.empty()) return {};
        const std::vector<std::string> present = emergencyCopiesIn(folder);
        const std::string record = folder + "/" + recordName;
        const std::set<std::string> told = readRecord(record);
        std::vector<CString> untold;
        for (const std::string& name : present)
            if (!told.count(name)) untold.push_back(fromFileSystemPath(folder + "/" + name));
        // Rewritten when something changed either way: a new copy, or one the user removed.
        const bool allStillThere = std::all_of(told.begin(), told.end(), [&](const auto& name) {
            return std::find(present.begin(), present.end(), name) != present.end();
        });
        if (!untold.empty() || !allStillThere) writeRecord(record, present);
        return untold;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace afx
