// Replacing a file, the one rule set both save routes share: the new contents reach the file
// whole, or the file, its links and its folder stay byte for byte as they were and nothing is
// left beside them, whatever the file is, wherever it lies and whatever fails on the way.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/replace_file.h"
#include "tests/platform/base/file_test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs afx::replaceFile on many kinds of target and failure and compares the folder before and
// after. Each row of replaceCases arranges a scene and names a condition and an outcome; the
// parameterised test takes a snapshot with sceneOf, replaces under that condition, then demands
// the same snapshot or one that differs in the replaced file alone. Separate tests cover a rival
// file that appears during the write, odd names, a very long path and a full disk. Apart from the
// rival test, which needs a writer of its own, they go through replace().
const std::string oldBytes = "the old text\r\nstays\r\n";

// Far more than the file-size limit and the full disk below leave room for, written in pieces.
std::string makeNewBytes() {
    std::string bytes;
    // 2000 lines of 62 bytes make 124000 bytes, against a file-size limit of 16384 and at most
    // 12288 bytes left on the small disk.
    for (int i = 0; i < 2000; ++i)
        bytes += std::string(60, 'x') + "\r\n";
    return bytes;
}
const std::string newBytes = makeNewBytes();

enum class Size { known, unknown };

// Returns what replaceFile returns: 0 for success, otherwise an error. The writer turns a
// CFileException into a return value, so a failed write reaches replaceFile as a number and not as
// an exception.
int replace(const fs::path& target, Size size = Size::known) {
    const auto write = [](CFile& file) {
        try {
            // 30 full pieces and a last one of 1120 bytes. Four pieces fit exactly into the
            // 16384-byte limit, so a failure there comes after part of the text has been written.
            for (std::size_t at = 0; at < newBytes.size(); at += 4096)
                file.Write(newBytes.data() + at,
                           UINT(std::min<std::size_t>(4096, newBytes.size() - at)));
        } catch (const CFileException& error) {
            // An exception without a system error must still not read as 0, which would mean
            // success.
            return error.m_lOsError != 0 ? int(error.m_lOsError) : -1;
        }
        return 0;
    };
    // -1 says that the size is not known beforehand. In a closed folder that decides the outcome:
    // with the size the file is rewritten in place, without it the replacement must fail.
    return afx::replaceFile(widePath(target), write,
                            size == Size::known ? std::int64_t(newBytes.size()) : -1);
}

std::string repeated(const std::string& piece, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += piece;
    return result;
}

// Everything under a folder, each with its kind and, for a regular file, its bytes and mode.
std::map<std::string, std::string> sceneOf(const fs::path& folder) {
    // Keyed by relative path, so two scenes compare equal whatever order the folder is read in.
    // Owner and inode are not recorded; where they matter, a row's check or the in-place outcome
    // looks at them.
    std::map<std::string, std::string> scene;
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(folder).string();
        // Links are asked about first because is_regular_file follows them and would record the
        // target's bytes in place of the link.
        if (it->is_symlink())
            scene[name] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            scene[name] = std::to_string(modeOf(it->path())) + ":" + readBytes(it->path());
        else
            scene[name] = it->is_directory() ? "folder" : "special";
    }
    return scene;
}

void makeFile(const fs::path& path, const std::string& bytes, mode_t mode) {
    // The mode is set after the write and by chmod, so neither the umask nor the writing can take
    // bits such as 06755 away.
    writeBytes(path, bytes);
    ::chmod(path.c_str(), mode);
}

// A folder the user may not write in, holding a.txt unless told otherwise.
void closedFolder(const fs::path& folder, bool withFile) {
    // The file goes in before the folder is closed. It keeps mode 0644, so its owner may still
    // write to it although no entry can be added beside it.
    fs::create_directory(folder / "closed");
    if (withFile) makeFile(folder / "closed" / "a.txt", repeated(oldBytes, 3), 0644);
    ::chmod((folder / "closed").c_str(), 0555);
}

enum class Condition { none, asUser, fileSizeLimit, asUserAtFileSizeLimit };
// replacedInPlace asks for everything that replaced does and also that the inode stays the same.
enum class Outcome { replaced, replacedInPlace, failed };

struct ReplaceCase {
    const char* name;
    // nullptr stands for a name of 5000 characters, which the test builds itself.
    const char* target;                      // in the scratch folder, or absolute
    void (*arrange)(const fs::path& folder); // the scene before the replacement
    Condition condition;
    Size size;
    Outcome outcome;
    void (*check)(const fs::path& folder); // what else must hold afterwards, or nullptr
};

// GoogleTest finds this by argument lookup and shows the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const ReplaceCase& row, std::ostream* out) {
    *out << row.name;
}

constexpr auto noScene = [](const fs::path&) {};

// The owner a replaced file must keep: one not the tester's where the tests may give it away.
constexpr uid_t nobody = 65534;
// Only root may give a file away, so any other tester expects to find himself as the owner.
uid_t expectedOwner() {
    return ::geteuid() == 0 ? nobody : ::geteuid();
}

// Rows with nullptr for check rely on the test's common checks of bytes, mode and surroundings.
// The 0644 expected of a new file follows from the umask of 022 that the test sets.
const ReplaceCase replaceCases[] = {
    {"ANewFileGetsTheUsersDefaultMode", "new.txt", noScene, Condition::none, Size::known,
     Outcome::replaced, [](const fs::path& f) { EXPECT_EQ(modeOf(f / "new.txt"), 0644u); }},
    {"AnOldFileKeepsMode0600", "a.txt",
     [](const fs::path& f) { makeFile(f / "a.txt", oldBytes, 0600); }, Condition::none, Size::known,
     Outcome::replaced, nullptr},
    {"AnOldFileKeepsMode0640", "a.txt",
     [](const fs::path& f) { makeFile(f / "a.txt", oldBytes, 0640); }, Condition::none, Size::known,
     Outcome::replaced, nullptr},
    {"AnOldFileKeepsMode0755", "a.txt",
     [](const fs::path& f) { makeFile(f / "a.txt", oldBytes, 0755); }, Condition::none, Size::known,
     Outcome::replaced, nullptr},
    {"AnOldFileKeepsMode0604", "a.txt",
     [](const fs::path& f) { makeFile(f / "a.txt", oldBytes, 0604); }, Condition::none, Size::known,
     Outcome::replaced, nullptr},
    {"AnOldFileKeepsItsSetIdBits", "a.txt",
     [](const fs::path& f) { makeFile(f / "a.txt", oldBytes, 06755); }, Condition::none,
     Size::known, Outcome::replaced, nullptr},
    {"AnOldFileKeepsItsOwnerAndGroup", "a.txt",
     [](const fs::path& f) {
         makeFile(f / "a.txt", oldBytes, 0666);
         if (::geteuid() == 0) {
             ASSERT_EQ(::chown((f / "a.txt").c_str(), nobody, nobody), 0);
         }
     },
     Condition::none, Size::known, Outcome::replaced,
     [](const fs::path& f) {
         struct stat status {};
         ASSERT_EQ(::stat((f / "a.txt").c_str(), &status), 0);
         EXPECT_EQ(status.st_uid, expectedOwner());
         EXPECT_EQ(status.st_gid, ::geteuid() == 0 ? nobody : ::getegid());
     }},
    {"AChainOfRelativeAndAbsoluteLinksStillPointsAtTheText", "chain",
     [](const fs::path& f) {
         fs::create_directory(f / "real");
         makeFile(f / "real" / "a.txt", oldBytes, 0640);
         fs::create_symlink("real/a.txt", f / "relative");
         // The links run from chain by an absolute path to relative, and from there by a relative
         // path to real/a.txt, so both ways of resolving a link are needed to reach the text.
         fs::create_symlink(f / "relative", f / "chain");
     },
     Condition::none, Size::known, Outcome::replaced,
     [](const fs::path& f) {
         EXPECT_TRUE(fs::is_symlink(f / "chain"));
         EXPECT_TRUE(fs::is_symlink(f / "relative"));
         EXPECT_EQ(modeOf(f / "real" / "a.txt"), 0640u);
     }},
    {"ADanglingLinkGetsItsFileWhereItPoints", "dangling",
     [](const fs::path& f) {
         fs::create_directory(f / "real");
         fs::create_symlink("real/missing.txt", f / "dangling");
     },
     Condition::none, Size::known, Outcome::replaced,
     [](const fs::path& f) {
         // A replacement that renamed its new file onto the link's own name would leave a regular
         // file here.
         EXPECT_TRUE(fs::is_symlink(f / "dangling"));
         EXPECT_EQ(readBytes(f / "real" / "missing.txt"), newBytes);
     }},
    {"AReadOnlyFileStaysAsItWasEvenInAWritableFolder", "a.txt",
     [](const fs::path& f) { makeFile(f / "a.txt", oldBytes, 0444); }, Condition::asUser,
     Size::known, Outcome::failed, nullptr},
    {"AWritableFileInAClosedFolderIsRewrittenInPlace", "closed/a.txt",
     [](const fs::path& f) { closedFolder(f, true); }, Condition::asUser, Size::known,
     Outcome::replacedInPlace, nullptr},
    {"AFileInAClosedFolderStaysWhenTheNewSizeIsNotKnown", "closed/a.txt",
     [](const fs::path& f) { closedFolder(f, true); }, Condition::asUser, Size::unknown,
     Outcome::failed, nullptr},
    {"NoFileIsMadeInAClosedFolder", "closed/a.txt",
     [](const fs::path& f) { closedFolder(f, false); }, Condition::asUser, Size::known,
     Outcome::failed, nullptr},
    {"AtTheFileSizeLimitTheWriteFailsPartWayAndTheOldFileStays", "a.txt",
     [](const fs::path& f) { makeFile(f / "a.txt", oldBytes, 0644); }, Condition::fileSizeLimit,
     Size::known, Outcome::failed, nullptr},
    {"AtTheFileSizeLimitInPlaceFailsBeforeAByteChanges", "closed/a.txt",
     [](const fs::path& f) { closedFolder(f, true); }, Condition::asUserAtFileSizeLimit,
     Size::known, Outcome::failed, nullptr},
    {"AFolderIsRefused", "dir", [](const fs::path& f) { fs::create_directory(f / "dir"); },
     Condition::none, Size::known, Outcome::failed, nullptr},
    {"AFifoIsRefusedWithoutBlocking", "fifo",
     [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / "fifo").c_str(), 0644), 0); }, Condition::none,
     Size::known, Outcome::failed, nullptr},
    {"ADeviceIsRefused", "/dev/null", noScene, Condition::none, Size::known, Outcome::failed,
     nullptr},
    {"AFolderThatDoesNotExistIsNotMade", "missing/a.txt", noScene, Condition::none, Size::known,
     Outcome::failed, nullptr},
    {"APathLongerThanTheSystemTakesFails", nullptr, noScene, Condition::none, Size::known,
     Outcome::failed, nullptr},
};

class ReplaceFileCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceFileCases, ReplaceWholeOrLeaveEverythingAsItWas) {
    const ReplaceCase& row = GetParam();
    ScratchFolder folder;
    // Fixed before the scene is made, so that the mode of a new file does not depend on the
    // tester's own umask; it is put back after the replacement.
    const mode_t mask = ::umask(022);
    row.arrange(folder.path());
    // Joining an absolute path discards the folder before it, so the row for /dev/null really
    // means the device.
    const fs::path target =
        row.target ? folder.path() / row.target : folder.path() / std::string(5000, 'p');
    const auto before = sceneOf(folder.path());
    // Follows links, and is 0 where there is no file yet; it is compared only for a rewrite in
    // place.
    const ino_t inode = inodeOf(target);

    int error = 0;
    {
        const bool asUser =
            row.condition == Condition::asUser || row.condition == Condition::asUserAtFileSizeLimit;
        const bool limited = row.condition == Condition::fileSizeLimit ||
                             row.condition == Condition::asUserAtFileSizeLimit;
        // The guards are optional because only some rows need them, and emplace builds them in
        // place since they cannot be copied. Both end with this block, so the checks below run
        // with the tester's own rights and no size limit.
        std::optional<PermissionChecksOn> user;
        if (asUser) user.emplace();
        std::optional<FileSizeLimit> limit;
        // The limit is taken with its default signal mode, so SIGXFSZ is left to replaceFile: if
        // it did not deal with the signal, the test process would end here.
        if (limited) limit.emplace(16 * 1024);
        error = replace(target, row.size);
    }
    ::umask(mask);

    if (row.outcome == Outcome::failed) {
        EXPECT_NE(error, 0);
        EXPECT_EQ(sceneOf(folder.path()), before) << "the failed replacement changed something";
        // The scene covers the scratch folder only, so a target outside it needs its own check
        // that no regular file took its place.
        if (fs::path(row.target ? row.target : "").is_absolute()) {
            EXPECT_FALSE(fs::is_regular_file(target));
        }
    } else {
        EXPECT_EQ(error, 0);
        EXPECT_EQ(readBytes(target), newBytes);
        if (row.outcome == Outcome::replacedInPlace) {
            EXPECT_EQ(inodeOf(target), inode);
        }
        // Nothing else is left: every entry but the replaced file is as it was.
        auto after = sceneOf(folder.path());
        // Both sides are resolved, because the target may be a link and the scratch folder may
        // itself lie behind one. For the target chain this gives real/a.txt, the entry that may
        // change.
        const std::string replaced =
            fs::canonical(target).lexically_relative(fs::canonical(folder.path())).string();
        // A count of 1 also proves that the file lies where the links lead.
        EXPECT_EQ(after.erase(replaced), 1u);
        auto kept = before;
        // Erases nothing when the file is new, so both maps then hold just the surroundings.
        kept.erase(replaced);
        EXPECT_EQ(after, kept);
        // A file that was not there before has no old mode to keep.
        if (before.contains(replaced)) {
            const std::string oldMode =
                before.at(replaced).substr(0, before.at(replaced).find(':'));
            EXPECT_EQ(std::to_string(modeOf(fs::canonical(target))), oldMode);
        }
    }
    // Runs for failed rows too, after the common checks.
    if (row.check) row.check(folder.path());
}

INSTANTIATE_TEST_SUITE_P(Every, ReplaceFileCases, ::testing::ValuesIn(replaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where no file was when the replacement began, what another program puts there while the new
// contents are written stays as it put it, and the replacement says the name is taken.
TEST(ReplaceFile, AFileMadeMeanwhileWhereNoneWasStays) {
    const std::vector<std::pair<const char*, void (*)(const fs::path&)>> makers = {
        {"file", [](const fs::path& at) { writeBytes(at, oldBytes); }},
        {"link", [](const fs::path& at) { fs::create_symlink("elsewhere.txt", at); }},
    };
    for (const auto& [kind, make] : makers) {
        SCOPED_TRACE(kind);
        ScratchFolder folder;
        const fs::path target = folder / "new.txt";
        const auto write = [&](CFile& file) {
            // The rival is made inside the writer, so it appears when replaceFile has already
            // begun and before any new byte is written.
            make(target);
            file.Write(newBytes.data(), UINT(newBytes.size()));
            return 0;
        };
        EXPECT_EQ(afx::replaceFile(widePath(target), write), EEXIST);
        EXPECT_EQ(folder.entryCount(), 1) << "the new file was left beside it";
        // The link dangles, so what is compared is the path it holds, not any contents.
        if (fs::is_symlink(target)) {
            EXPECT_EQ(fs::read_symlink(target), "elsewhere.txt");
        } else {
            EXPECT_EQ(readBytes(target), oldBytes);
        }
    }
}

// Names the shell would trip over are just names here; at the longest the hidden temporary name
// is shortened, never inside a UTF-8 character.
class ReplaceFileNames : public ::testing::TestWithParam<std::string> {};

// The first call makes the file and the second replaces it, so the name goes through both routes.
// The single entry at the end shows that no temporary file stayed behind.
TEST_P(ReplaceFileNames, AFileOfThatNameIsMadeAndReplaced) {
    ScratchFolder folder;
    const fs::path file = folder / GetParam();
    ASSERT_EQ(replace(file), 0);
    EXPECT_EQ(readBytes(file), newBytes);
    writeBytes(file, oldBytes);
    ASSERT_EQ(replace(file), 0);
    EXPECT_EQ(readBytes(file), newBytes);
    EXPECT_EQ(folder.entryCount(), 1);
}

// No name generator is given, as these strings hold characters that a test name may not;
// GoogleTest numbers the cases instead. In the name of 40 two-byte letters, 3 + 30 * 2 = 63 bytes
// come before the 31st, so a cut after 64 bytes would split it.
INSTANTIATE_TEST_SUITE_P(
    Odd, ReplaceFileNames,
    ::testing::Values("with spaces.txt", "quotes \"'`.txt", "new\nline.txt", "-leading-dash", "--",
                      "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt", "no-extension",
                      std::string(255, 'n'),
                      // The temporary name is cut inside the 31st of these letters.
                      "xxx" + repeated("\xD0\xB6", 40), "\xD0\xB6" + std::string(253, 'x')));

TEST(ReplaceFilePaths, AFileAtTheEndOfAPathOfFourThousandCharactersIsReplaced) {
    ScratchFolder folder;
    fs::path deep = folder.path();
    while (deep.string().size() < 3800)
        deep /= std::string(200, 'd');
    fs::create_directories(deep);
    const fs::path file = deep / (std::string(4000 - deep.string().size() - 1, 'f'));
    // 4000 bytes stay below the 4096 that Linux allows for a path.
    ASSERT_EQ(file.string().size(), 4000u);
    EXPECT_EQ(replace(file), 0);
    EXPECT_EQ(readBytes(file), newBytes);
}

// A full disk: a small tmpfs of its own, in a child with a mount namespace of its own so that
// nothing of it outlives the test. Skipped where namespaces or mounts are not allowed.
TEST(ReplaceFileOnAFullDisk, FailsAndLeavesTheOldFileByteForByte) {
    ScratchFolder folder;
    const fs::path mountPoint = folder / "disk";
    fs::create_directory(mountPoint);
    // The body runs in a forked child, where a failed expectation would not reach this process, so
    // it reports by exit code: 1, 2 and 3 each name one failure and 0 is success.
    const int status = inOwnTmpfs(mountPoint, 128 * 1024, [&] {
        const fs::path file = mountPoint / "a.txt";
        writeBytes(file, oldBytes);
        // The filler takes 131072 - 12288 = 118784 bytes. What remains, less the room a.txt
        // already uses, is far too little for 124000 new bytes.
        fillAllBut(mountPoint, 128 * 1024, 3 * 4096);
        const bool saved = replace(file) == 0;
        const bool intact = readBytes(file) == oldBytes;
        const int entries =
            int(std::distance(fs::directory_iterator(mountPoint), fs::directory_iterator()));
        // The first failure found decides the code. The two entries expected are a.txt and the
        // filler.
        return saved ? 1 : !intact ? 2 : entries != 2 ? 3 : 0;
    });
    if (status == 77) GTEST_SKIP() << "no tmpfs of our own can be mounted here";
    EXPECT_LT(status, 128) << "the child ended by signal " << status - 128;
    EXPECT_NE(status, 1) << "the replacement reported success on a full disk";
    EXPECT_NE(status, 2) << "the old file changed";
    EXPECT_NE(status, 3) << "the replacement left a file behind";
    // Catches any other exit code, which the expectations above let through.
    EXPECT_EQ(status, 0);
}

} // namespace
