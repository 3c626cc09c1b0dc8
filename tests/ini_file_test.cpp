/*
 * Tests the INI settings reader and writer, from parsing single values up to saves that race with
 * other processes or are killed midway. Most file tests run in a fresh temporary folder, put exact
 * bytes there, go through IniFile, and then compare the bytes left behind or read them with a new
 * IniFile. The IniWithKeys tests work on text alone and touch no file. Where a second process or
 * an ordinary user's rights are needed, a ChildProcess is given a role name, which RunChildRole
 * looks up in kRoles; the role's result comes back through Wait. A child that must be caught at
 * work creates a marker file first, and the test waits for it before killing the child or relying
 * on its lock.
 */
#include "ini_file.h"

#include "child_process.h"
#include "file_system.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <share.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using zemlan::FileRefusal;
using zemlan::IniChanges;
using zemlan::IniFile;
using zemlan::IniWithKeys;
using zemlan::IniWriteError;
using zemlan::ParseIniInteger;
using zemlan::test::ChildProcess;
using zemlan::test::FromUtf8;
using zemlan::test::Utf8;

namespace {

// One call is one whole save of a single key, so two calls are two separate writes of the file. A
// refused write leaves here as IniWriteError.
void WriteString(IniFile& ini, const std::string& section, const std::string& key, const std::string& value) {
  IniChanges changes;
  changes.SetString(section, key, value);
  ini.Write(changes);
}

// The number goes out as plain decimal text, so -30 is stored as "-30".
void WriteInteger(IniFile& ini, const std::string& section, const std::string& key, std::int32_t value) {
  WriteString(ini, section, key, std::to_string(value));
}

// Writes keys k0 … k9 in the section, all to the round's number, for that
// many rounds.
void WriteRounds(const fs::path& file, const std::string& section, int rounds) {
  IniFile ini(file);
  for (int round = 0; round < rounds; ++round) {
    // The ten keys go into one IniChanges and so into one save. A file that holds different
    // numbers for k0 and k9 was therefore cut within a write. After the last round the keys hold
    // rounds - 1.
    IniChanges changes;
    for (int key = 0; key < 10; ++key) changes.SetInteger(section, "k" + std::to_string(key), round);
    ini.Write(changes);
  }
}

// 0 when a write is refused naming `named` (by default the file) with a
// message in UTF-8; 1 when the write goes through, 2 when the refusal names
// something else.
int ExpectRefusedWrite(const fs::path& file, const fs::path& named = {}) {
  // The answer is a number, not a test assertion, so that a child process can hand it back as its
  // exit status as well.
  IniFile ini(file);
  try {
    WriteInteger(ini, "Main", "top", 7);
    return 1;
  } catch (const IniWriteError& error) {
    const fs::path expected = named.empty() ? file : named;
    // The path has to match in two places: in the error's file() and in the text of the message,
    // right after its fixed opening words.
    const bool namesIt = error.file() == expected &&
                         std::string(error.what()).starts_with("Unable to write to " + Utf8(expected) + ": ");
    // A refusal without a reason, that is with a zero error code, also counts as a wrong one and
    // gives 2.
    return namesIt && error.reason() ? 0 : 2;
  }
}
constexpr const char* kRefusalStatus = "1: the write went through; 2: the message does not name the file";

// A child tells that it is under way by creating a file.
void Announce(const fs::path& ready) { std::ofstream(ready) << "ready"; }

// Looks every 5 ms for about a minute at most, counting only the time asked of the sleeps. The
// caller must assert the answer, because false means that the child never got under way.
bool WaitForFile(const fs::path& file) {
  for (int waited = 0; waited < 60000 && !fs::exists(file); waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Asks once more, since the file may have come during the last sleep.
  return fs::exists(file);
}

#ifndef _WIN32
// As root a child first becomes the user nobody, so that permission bits
// stop it as they stop everyone else; false when it cannot.
bool DropPrivileges() { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }
#endif

using Role = int (*)(const std::vector<std::string>& arguments);

// What a child of these tests can do; each role's arguments follow its name.
const std::map<std::string, Role, std::less<>> kRoles = {
    // FILE SECTION ROUNDS [READY]: with READY, announces itself once a first
    // write is done, so that it is killed among its writes whatever the load.
    {"write-rounds",
     [](const std::vector<std::string>& arguments) {
       const fs::path file = FromUtf8(arguments[0]);
       // Four arguments mean that READY was given. One full round is saved before the
       // announcement, so k0 to k9 are all there by the time the parent may kill this child; the
       // rounds then start again from 0.
       if (arguments.size() > 3) {
         WriteRounds(file, arguments[1], 1);
         Announce(FromUtf8(arguments[3]));
       }
       WriteRounds(file, arguments[1], std::stoi(arguments[2]));
       return 0;
     }},
    // LOCK_FILE READY: holds the lock until killed.
    {"hold-lock",
     [](const std::vector<std::string>& arguments) -> int {
       // The announcement comes after the constructor has returned, so the marker cannot appear
       // before the attempt to lock is over. The loop below never ends, which keeps the lock
       // object alive until the process is killed.
       const zemlan::FileLock lock(FromUtf8(arguments[0]));
       Announce(FromUtf8(arguments[1]));
       for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
     }},
#ifndef _WIN32
    // FILE NAMED: the refusal names NAMED.
    {"write-unprivileged",
     [](const std::vector<std::string>& arguments) {
       // 99 tells that the rights could not be dropped, and stays apart from the 0, 1 and 2 of
       // ExpectRefusedWrite.
       return DropPrivileges() ? ExpectRefusedWrite(FromUtf8(arguments[0]), FromUtf8(arguments[1])) : 99;
     }},
    // FILE: answers the value of Main/top, 10 when there is none.
    {"read-unprivileged",
     [](const std::vector<std::string>& arguments) {
       // The value itself is the exit status, so a test has to use small numbers, and none equal
       // to the 99 of a failed change of user.
       return DropPrivileges() ? IniFile(FromUtf8(arguments[0])).ReadInteger("Main", "top", 10) : 99;
     }},
#endif
};

// Gives each test an empty folder of its own and the path of a settings file in it. The file
// itself is not made, so a test that does not call Store begins without one.
class IniFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps two runs at the same time apart, and the test's name tells whose
    // folder it is if one is left behind.
    dir_ = fs::temp_directory_path() / ("zemlan-ini-" + std::to_string(std::random_device()()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "zemlan.ini";
  }
  void TearDown() override {
    std::error_code ignored;
    // Tests take rights away from the folder (0555) or the file (0). The owner's rights come back
    // first, since entries of a folder without write permission could not be removed. Errors are
    // ignored because the file often does not exist.
    for (const fs::path& path : {dir_, file_})
      fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  // Rewrites the file in place and does not replace it by another one. Binary mode keeps CR and LF
  // as given on Windows too, and the stream closes at the end of the statement, so the bytes can
  // be read at once.
  void Store(const std::string& content) { std::ofstream(file_, std::ios::binary) << content; }
  // Gives the raw bytes, bypassing IniFile; a file that cannot be opened gives an empty string.
  std::string Stored() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  fs::path file_;
};

// The whole text must be a number that fits 32 bits. Hexadecimal is marked by 0x or $: 258 there
// is 2*256 + 5*16 + 8 = 600.
TEST(ParseIniInteger, TakesWholeDecimalAndHexadecimalNumbers) {
  EXPECT_EQ(ParseIniInteger("592"), 592);
  EXPECT_EQ(ParseIniInteger("-4"), -4);
  EXPECT_EQ(ParseIniInteger("0x258"), 600);
  EXPECT_EQ(ParseIniInteger("$258"), 600);
  EXPECT_EQ(ParseIniInteger("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would not be
  // an int constant either.
  EXPECT_EQ(ParseIniInteger("-2147483648"), -2147483647 - 1);
  // Hexadecimal may use all 32 bits and is then taken as two's complement, so eight F digits are
  // -1. The same digits with a 1 before them need 33 bits and are refused below.
  EXPECT_EQ(ParseIniInteger("0xFFFFFFFF"), -1);
  for (const char* bad : {"", "abc", "400px", "2147483648", "-2147483649", "0x", "$", "1 2", "0x1FFFFFFFF", "-"}) {
    EXPECT_EQ(ParseIniInteger(bad), std::nullopt) << bad;
  }
}

// Each kind of read falls back to its caller's default, and neither opening nor reading makes the
// file.
TEST_F(IniFileTest, MissingFileGivesTheDefaultsAndIsNotCreated) {
  const IniFile ini(file_);
  EXPECT_EQ(ini.ReadString("Locator", "Loc3", "JO70GQ"), "JO70GQ");
  EXPECT_EQ(ini.ReadInteger("Main", "Width", 592), 592);
  EXPECT_TRUE(ini.ReadBool("Language", "Lng", true));
  EXPECT_FALSE(fs::exists(file_));
}

// Section and key names are matched without regard to case, and blanks around names and values are
// dropped. A value that is not a number gives the default: "abc" gives 592 and "400px" gives 407.
TEST_F(IniFileTest, ReadsValuesByTheirEncodings) {
  Store(
      "; a comment\n[main]\n  WIDTH = abc \nHeight=400px\ntop=0x258\nleft=\n"
      "[Locator]\r\nLoc3=\r\nLoc4 =  JO70GQ  \r\ngarbage line\r\n"
      "[Language]\nStart=true\nLng=yes\nOther=2\n");
  const IniFile ini(file_);
  EXPECT_EQ(ini.ReadInteger("Main", "Width", 592), 592);
  EXPECT_EQ(ini.ReadInteger("Main", "Height", 407), 407);
  EXPECT_EQ(ini.ReadInteger("Main", "top", 10), 600);
  // An empty value counts as no number but as a valid string: left= gives the default 10, while
  // Loc3= below gives "" and not JO70GQ.
  EXPECT_EQ(ini.ReadInteger("Main", "left", 10), 10);
  EXPECT_EQ(ini.ReadString("Locator", "Loc3", "JO70GQ"), "");
  EXPECT_EQ(ini.ReadString("Locator", "Loc4", "x"), "JO70GQ");
  EXPECT_EQ(ini.ReadString("Locator", "Loc5", "JO70GQ"), "JO70GQ");
  // A line without an equals sign is no key, even when it is asked for by its full text.
  EXPECT_EQ(ini.ReadString("Locator", "garbage line", "none"), "none");
  // Booleans are stored as numbers. "true" is no number, so the same key gives false with one
  // default and true with the other, whereas Other=2 is true against a default of false because it
  // is not zero.
  EXPECT_FALSE(ini.ReadBool("Language", "Start", false));
  EXPECT_TRUE(ini.ReadBool("Language", "Start", true));
  EXPECT_TRUE(ini.ReadBool("Language", "Lng", true));
  EXPECT_TRUE(ini.ReadBool("Language", "Other", false));
  EXPECT_EQ(ini.ReadString("main", "a comment", "none"), "none");
}

TEST_F(IniFileTest, TextsAreKeptByteForByteAndReadBackCut) {
  IniFile ini(file_);
  // The escapes are single bytes that do not form valid UTF-8, so any conversion on the way would
  // change them. The one before "em" is octal because a hexadecimal escape would swallow the
  // following e as a further digit.
  const std::string czech = "N\xE1zev expedice, QTH, v\xFD\x9Aka nad mo\370em ....";
  WriteString(ini, "Volacka", "Expedice", czech);
  EXPECT_EQ(Stored(), "[Volacka]\nExpedice=" + czech + "\n");
  // The cut is made in reading alone: the file keeps all 3000 characters, while ReadString gives
  // the first 2047.
  const std::string longLine(3000, 'x');
  WriteString(ini, "Volacka", "Expedice", longLine);
  EXPECT_NE(Stored().find(longLine), std::string::npos);
  EXPECT_EQ(IniFile(file_).ReadString("Volacka", "Expedice", ""), std::string(2047, 'x'));
}

// Lines that are no keys, blank lines and comments stay in their places. The new key left goes
// after the last key of its section, before the weird line, and the unknown section goes to the
// end of the file. The last line, x=1, had no line end and gets CR LF before y=2 follows it.
TEST_F(IniFileTest, WritesKeepEveryOtherLine) {
  Store("# kept comment\r\n[Main]\r\ntop=1\r\nweird line\r\n\r\n[Other]\r\nx=1");
  IniFile ini(file_);
  IniChanges changes;
  changes.SetInteger("Main", "top", -30);
  changes.SetInteger("MAIN", "left", 0);
  changes.SetString("Other", "y", "2");
  changes.SetBool("Language", "Lng", true);
  ini.Write(changes);
  EXPECT_EQ(Stored(),
            "# kept comment\r\n[Main]\r\ntop=-30\r\nleft=0\r\nweird line\r\n\r\n[Other]\r\nx=1\r\ny=2\r\n"
            "[Language]\r\nLng=1\r\n");
  EXPECT_EQ(IniFile(file_).ReadInteger("main", "TOP", 0), -30);
}

// A line break in a value would otherwise open a section of its own and set Width there. Each CR
// and each LF becomes one blank, so the CR LF pair leaves two blanks before Width.
TEST_F(IniFileTest, AValueStaysOnItsOwnLine) {
  IniFile ini(file_);
  WriteString(ini, "Volacka", "Expedice", "one\n[Main]\r\nWidth=1");
  EXPECT_EQ(IniFile(file_).ReadInteger("Main", "Width", 592), 592);
  EXPECT_EQ(IniFile(file_).ReadString("Volacka", "Expedice", ""), "one [Main]  Width=1");
}

// Both objects are made while there is no file. Had second written from what it knew at that time,
// Loc1 would be lost; the third write shows that first likewise replaces the Loc2 that second
// added.
TEST_F(IniFileTest, EachWriteReadsTheFileAfresh) {
  IniFile first(file_);
  IniFile second(file_);
  WriteString(first, "Locator", "Loc1", "JO70GQ");
  WriteString(second, "Locator", "Loc2", "JO70PO");
  WriteString(first, "Locator", "Loc2", "FN31PR");
  const IniFile ini(file_);
  EXPECT_EQ(ini.ReadString("Locator", "Loc1", ""), "JO70GQ");
  EXPECT_EQ(ini.ReadString("Locator", "Loc2", ""), "FN31PR");
}

// The folder "deeper" does not exist yet, so the write has to make it before the lock file and the
// settings file can stand in it.
TEST_F(IniFileTest, CreatesItsDirectory) {
  IniFile ini(dir_ / "deeper" / "zemlan.ini");
  WriteInteger(ini, "pocet", "vysledku", 4);
  EXPECT_EQ(IniFile(dir_ / "deeper" / "zemlan.ini").ReadInteger("pocet", "vysledku", 1), 4);
}

#ifdef _WIN32
TEST_F(IniFileTest, AReadOnlyFileRefusesTheWriteAndIsKept) {
  Store("[Main]\ntop=5\n");
  fs::permissions(file_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(ExpectRefusedWrite(file_), 0) << kRefusalStatus;
  EXPECT_EQ(Stored(), "[Main]\ntop=5\n");
  // The refused write must not have lifted the protection along the way, so the write permission
  // is still missing afterwards.
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(IniFileTest, AFileThatAnotherProgramHoldsAloneReadsAsMissingAndIsKept) {
  Store("[Main]\ntop=5\n");
  // The sharing mode denies reading and writing to everyone else for as long as this handle stays
  // open.
  std::FILE* held = _wfsopen(file_.c_str(), L"rb", _SH_DENYRW);
  ASSERT_NE(held, nullptr);
  IniFile ini(file_);
  EXPECT_EQ(ini.ReadInteger("Main", "top", 10), 10);
  // The content could not be read, so a write that took the file for an empty one would throw away
  // top=5. It has to fail instead.
  EXPECT_THROW(WriteInteger(ini, "Main", "top", 7), IniWriteError);
  std::fclose(held);
  EXPECT_EQ(Stored(), "[Main]\ntop=5\n");
}
#else
TEST_F(IniFileTest, RefusedWriteNamesTheFileAndKeepsIt) {
  // The folder loses its write permission and the file keeps its own, so what is refused is making
  // new entries. The attempt runs in a child because root is not bound by permission bits.
  Store("[Main]\ntop=5\n");
  ::chmod(dir_.c_str(), 0555);
  // The lock file beside it is the first that the folder refuses.
  EXPECT_EQ(ChildProcess({"write-unprivileged", Utf8(file_), Utf8(file_.string() + ".lock")}).Wait(), 0)
      << kRefusalStatus;
  EXPECT_EQ(Stored(), "[Main]\ntop=5\n");
  EXPECT_FALSE(fs::exists(file_.string() + ".lock"));
}
#endif

TEST_F(IniFileTest, AWriteWhereNoFileCanBeFails) {
  // A folder stands at the settings file's own path: reads give the default, and the write must
  // neither remove nor replace it.
  fs::create_directories(file_);
  IniFile inPlaceOfADirectory(file_);
  EXPECT_EQ(inPlaceOfADirectory.ReadInteger("Main", "top", 10), 10);
  EXPECT_THROW(WriteInteger(inPlaceOfADirectory, "Main", "top", 7), IniWriteError);
  EXPECT_TRUE(fs::is_directory(file_));

  // The configuration folder is a regular file.
  std::ofstream(dir_ / "config") << "not a folder";
  // Here the parent is a file, so there is no place where a folder, a lock file or the settings
  // file could be made.
  IniFile underAFile(dir_ / "config" / "zemlan.ini");
  EXPECT_THROW(WriteInteger(underAFile, "Main", "top", 7), IniWriteError);
}

#ifndef _WIN32
TEST_F(IniFileTest, UnreadableFileReadsAsMissing) {
  Store("[Main]\ntop=5\n");
  ::chmod(file_.c_str(), 0);
  // 10 is the default and so means that nothing was read; 5 would be the stored value and 99 a
  // failed change of user.
  EXPECT_EQ(ChildProcess({"read-unprivileged", Utf8(file_)}).Wait(), 10);
}
#endif

TEST_F(IniFileTest, AFolderNamedOutsideAsciiHoldsTheFileAndNamesItInARefusal) {
  // Czech letters and a Greek one stand in the same name, so the path must pass through the writer
  // and the message without loss.
  const fs::path folder = dir_ / FromUtf8("P\u0159\u00edjem \u03a9");
  IniFile ini(folder / "zemlan.ini");
  WriteInteger(ini, "Main", "top", 7);
  EXPECT_EQ(IniFile(folder / "zemlan.ini").ReadInteger("Main", "top", 10), 7);
  EXPECT_TRUE(fs::exists(folder / "zemlan.ini.lock"));
  // Where a folder should be, a file named outside ASCII too.
  std::ofstream(folder / FromUtf8("soubor \u017e")) << "not a folder";
  // The settings file would lie below a regular file, so the refusal has to name that file and not
  // the path asked for.
  EXPECT_EQ(ExpectRefusedWrite(folder / FromUtf8("soubor \u017e") / "zemlan.ini", folder / FromUtf8("soubor \u017e")),
            0)
      << kRefusalStatus;
}

// Windows refuses to replace a file that is open; a reader holds it a moment only.
TEST_F(IniFileTest, AReaderHoldingTheFileAMomentDoesNotFailAWrite) {
  Store("[Main]\ntop=5\n");
  // Held by pointer so that the other thread can close the stream by resetting it.
  auto reader = std::make_unique<std::ifstream>(file_, std::ios::binary);
  ASSERT_TRUE(reader->is_open());
  // The write begins while the file is still open and has to get past the 300 ms for which the
  // reader holds it. Where open files can be replaced it may finish earlier.
  std::thread closeSoon([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    reader.reset();
  });
  IniFile ini(file_);
  EXPECT_NO_THROW(WriteInteger(ini, "Main", "top", 7));
  // The thread uses the local reader by reference, so it must have ended before the test returns.
  closeSoon.join();
  EXPECT_EQ(Stored(), "[Main]\ntop=7\n");
}

TEST_F(IniFileTest, AnyContentReadsAndWritesBackWithItsKeys) {
  // The fixed seed gives the same 300 files in each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string garbage(random() % 2000, '\0');
    // About one character in four is drawn from the eight that have a meaning in an INI file,
    // since evenly random bytes would seldom form sections and keys. The others are arbitrary
    // bytes, zero included.
    for (char& c : garbage) c = static_cast<char>(random() % 4 == 0 ? "\n\r[]=; \t"[random() % 8] : random());
    // The line break ends whatever line the garbage left open, so that [Keep] starts a line of its
    // own and must be found.
    Store(garbage + "\n[Keep]\nkey=" + std::to_string(round) + "\n");
    IniFile ini(file_);
    // The answer does not matter here; reading must merely get through the garbage.
    ini.ReadString("Main", "top", "");
    WriteString(ini, "Written", "k", "value" + std::to_string(round));
    const IniFile again(file_);
    ASSERT_EQ(again.ReadString("Written", "k", ""), "value" + std::to_string(round));
    ASSERT_EQ(again.ReadInteger("Keep", "key", -1), round);
  }
}

// The second content has the same length and goes into the same file, so neither size nor identity
// gives the change away. A removed file must read as missing and not give the 6 read before.
TEST_F(IniFileTest, AFileChangedInPlaceIsReadAgain) {
  Store("[Main]\ntop=5\n");
  EXPECT_EQ(IniFile(file_).ReadInteger("Main", "top", 10), 5);
  Store("[Main]\ntop=6\n");  // the same size and the same file
  EXPECT_EQ(IniFile(file_).ReadInteger("Main", "top", 10), 6);
  fs::remove(file_);
  EXPECT_EQ(IniFile(file_).ReadInteger("Main", "top", 10), 10);
}

TEST_F(IniFileTest, AWriteThatChangesNothingLeavesTheFileAlone) {
  // The blanks around the key and value show whether the line was written anew: saving 5 leaves
  // them, while saving 6 replaces the line by the plain "top=6".
  Store("[Main]\n top = 5 \n");
  const auto written = fs::last_write_time(file_);
  // Lets the clock move on, so that a needless rewrite would show in the file's time.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  IniFile ini(file_);
  WriteInteger(ini, "Main", "top", 5);
  EXPECT_EQ(Stored(), "[Main]\n top = 5 \n");
  EXPECT_EQ(fs::last_write_time(file_), written);
  WriteInteger(ini, "Main", "top", 6);
  EXPECT_EQ(Stored(), "[Main]\ntop=6\n");
}

// Nobody keeps settings of megabytes: a larger file is neither read nor
// replaced, and no write makes a file larger than what the next start reads.
TEST_F(IniFileTest, AFileOverTheBoundIsNeitherReadNorReplaced) {
  Store("[Main]\ntop=5\n");
  // Growing the file fills it with zero bytes after the stored lines, which puts it exactly one
  // byte over the bound.
  fs::resize_file(file_, zemlan::kMaxIniFileSize + 1);
  const IniFile over(file_);
  EXPECT_EQ(over.ReadInteger("Main", "top", 10), 10);
  EXPECT_EQ(over.readError(), FileRefusal::kTooLarge);
  EXPECT_EQ(ExpectRefusedWrite(file_), 0) << kRefusalStatus;
  EXPECT_EQ(fs::file_size(file_), zemlan::kMaxIniFileSize + 1);
  // The file is refused before a lock file is made, so the refusal leaves nothing behind.
  EXPECT_FALSE(fs::exists(dir_ / "zemlan.ini.lock"));

  // The bound itself is still allowed: at exactly this size the file reads normally and reports no
  // error.
  fs::resize_file(file_, zemlan::kMaxIniFileSize);
  IniFile atTheBound(file_);
  EXPECT_EQ(atTheBound.ReadInteger("Main", "top", 10), 5);
  EXPECT_EQ(atTheBound.readError(), std::error_code());
  try {
    // The new line "left=10" with its line end would take the file eight bytes over the bound, so
    // the write is refused and the size stays as it was.
    WriteString(atTheBound, "Main", "left", "10");
    ADD_FAILURE() << "a write took the file over the bound";
  } catch (const IniWriteError& refused) {
    EXPECT_EQ(refused.reason(), FileRefusal::kTooLarge);
  }
  EXPECT_EQ(fs::file_size(file_), zemlan::kMaxIniFileSize);

  // With 100 bytes to spare the same line fits, which shows that the refusal above came from the
  // resulting size.
  fs::resize_file(file_, zemlan::kMaxIniFileSize - 100);
  IniFile underTheBound(file_);
  WriteString(underTheBound, "Main", "left", "10");
  EXPECT_EQ(IniFile(file_).ReadInteger("Main", "left", 0), 10);
}

#ifndef _WIN32
// A device node of this test's own, so that no failure can touch /dev; only
// root may make one, and everyone else cannot replace /dev/null.
fs::path Device(const fs::path& dir) {
  const fs::path device = dir / "device";
  return ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? device : fs::path("/dev/null");
}

// What may stand where the settings file or its lock file belongs, besides a
// regular file: made at the path, answering where it leads, which a refusal
// of the settings file names (the lock file is named as it is).
struct OtherKind {
  const char* name;
  // An empty answer means that the thing could not be made; the test stops on it, as it would
  // otherwise check a plain missing file.
  std::function<fs::path(const fs::path& place, const fs::path& dir)> make;
};

const OtherKind kOtherKinds[] = {
    {"FIFO",
     [](const fs::path& place, const fs::path&) { return ::mkfifo(place.c_str(), 0644) == 0 ? place : fs::path(); }},
    {"socket",
     [](const fs::path& place, const fs::path&) {
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       // Copies one byte less than the array holds, so the last byte stays zero from the
       // initialisation and ends the path.
       std::strncpy(address.sun_path, place.c_str(), sizeof address.sun_path - 1);
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       // Binding is what creates the socket's entry in the folder, and the entry stays after the
       // descriptor is closed.
       const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
       ::close(fd);
       return bound ? place : fs::path();
     }},
    {"folder", [](const fs::path& place, const fs::path&) { return fs::create_directory(place) ? place : fs::path(); }},
    {"link to a device",
     [](const fs::path& place, const fs::path& dir) {
       // Answers the device and not the link, because a refused settings file is named by where
       // its link leads.
       const fs::path device = Device(dir);
       fs::create_symlink(device, place);
       return device;
     }},
};

// What stands at a path, compared before and after a write. The link target is part of it, so a
// link turned to another place counts as a change; it is empty for anything but a link.
struct Kind {
  fs::file_type type;
  fs::path linkTarget;
  bool operator==(const Kind&) const = default;
};

Kind KindOf(const fs::path& path) {
  // Looks at the entry itself without following it, so that a link replaced by a regular file
  // shows as another type. The target is asked for only on a link, since read_symlink throws on
  // anything else.
  const fs::file_type type = fs::symlink_status(path).type();
  return {type, type == fs::file_type::symlink ? fs::read_symlink(path) : fs::path()};
}

// Each is refused, with the reason and the path that refused, without being
// opened: a FIFO would block a reader, a device would feed it without end, and
// replacing one would turn it into a regular file.
TEST_F(IniFileTest, AnythingButARegularFileIsRefusedUntouchedAlsoAsTheLockFile) {
  for (const OtherKind& kind : kOtherKinds) {
    for (const char* place : {"zemlan.ini", "zemlan.ini.lock"}) {
      SCOPED_TRACE(std::string(kind.name) + " as " + place);
      // Starts each of the eight combinations in an empty folder, so that nothing from the one
      // before can stand in the way.
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      const fs::path path = dir_ / place;
      const fs::path leadsTo = kind.make(path, dir_);
      ASSERT_FALSE(leadsTo.empty());
      const Kind before = KindOf(path);
      const bool isTheFile = path == file_;
      const fs::path named = isTheFile ? leadsTo : path;
      IniFile ini(file_);
      EXPECT_EQ(ini.ReadInteger("Main", "top", 10), 10);
      // With only the lock file's place taken, the settings file is simply missing, which is no
      // read error. The trouble then shows at the write.
      EXPECT_EQ(ini.readError(), isTheFile ? std::error_code(FileRefusal::kNotARegularFile) : std::error_code());
      try {
        WriteInteger(ini, "Main", "top", 7);
        ADD_FAILURE() << "written";
      } catch (const IniWriteError& refused) {
        EXPECT_EQ(refused.file(), named);
        EXPECT_EQ(refused.reason(), FileRefusal::kNotARegularFile);
      }
      // Clearing up left-over temporary files uses the same paths, so it too must leave the odd
      // entry as it is.
      zemlan::RemoveAbandonedWrites(file_);
      EXPECT_TRUE(KindOf(path) == before);
      if (isTheFile) {
        EXPECT_FALSE(fs::exists(dir_ / "zemlan.ini.lock")) << "a lock file made for a file that is refused";
      }
      // Follows the path to its end: neither the entry nor the device behind the link may have
      // become a regular file.
      EXPECT_NE(fs::status(leadsTo).type(), fs::file_type::regular);
      for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_FALSE(entry.path().filename().string().starts_with("zemlan.ini.tmp-")) << entry.path();
    }
  }
}

// People keep their settings in a dotfiles folder, linked from where the
// program looks: the link stays, and the file it leads to is written where it
// is, keeping its permissions and its owner.
TEST_F(IniFileTest, ALinkToARegularFileStaysAndItsTargetIsWritten) {
  // The link chain is zemlan.ini, then relative.ini, then dotfiles/zemlan.ini. The first step is
  // an absolute path and the second a relative one, which counts from the folder of the link that
  // holds it.
  const fs::path dotfiles = dir_ / "dotfiles";
  fs::create_directories(dotfiles);
  std::ofstream(dotfiles / "zemlan.ini") << "[Main]\ntop=5\n";
  ::chmod((dotfiles / "zemlan.ini").c_str(), 0640);
  // As root, the file is another user's, who must keep it.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((dotfiles / "zemlan.ini").c_str(), 65534, 65534), 0);
  }
  fs::create_symlink("dotfiles/zemlan.ini", dir_ / "relative.ini");
  fs::create_symlink(dir_ / "relative.ini", file_);  // a chain of two
  IniFile ini(file_);
  EXPECT_EQ(ini.ReadInteger("Main", "top", 10), 5);
  WriteInteger(ini, "Main", "top", 7);
  EXPECT_EQ(fs::read_symlink(file_), dir_ / "relative.ini");
  EXPECT_EQ(fs::read_symlink(dir_ / "relative.ini"), "dotfiles/zemlan.ini");
  EXPECT_EQ(IniFile(dotfiles / "zemlan.ini").ReadInteger("Main", "top", 10), 7);
  struct stat written {};
  ASSERT_EQ(::stat((dotfiles / "zemlan.ini").c_str(), &written), 0);
  // The mask drops the file type from the mode, leaving the permission bits to compare.
  EXPECT_EQ(written.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(written.st_uid, 65534u);
  }
  // The lock stands beside the target and not beside the link, so writers that come by the link
  // and by the real path share one lock.
  EXPECT_TRUE(fs::exists(dotfiles / "zemlan.ini.lock"));
  EXPECT_FALSE(fs::exists(dir_ / "zemlan.ini.lock"));

  // A link to a file not yet there: the file is made where the link leads.
  fs::remove(file_);
  fs::create_symlink("dotfiles/new.ini", file_);
  IniFile dangling(file_);
  WriteInteger(dangling, "Main", "top", 8);
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(IniFile(dotfiles / "new.ini").ReadInteger("Main", "top", 10), 8);
}

// In a sticky folder that everyone may write, such as /tmp, another user's
// link is not followed, as the kernel's protected_symlinks rule would not:
// neither the file it leads to nor a lock file beside it is touched.
TEST_F(IniFileTest, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
  std::ofstream(dir_ / "victim.ini") << "[Main]\ntop=5\n";
  const fs::path sticky = dir_ / "sticky";
  fs::create_directory(sticky);
  ::chmod(sticky.c_str(), 01777);
  const fs::path link = sticky / "zemlan.ini";
  fs::create_symlink(dir_ / "victim.ini", link);
  // Changes the owner of the link itself and not of the file it leads to. Without root this fails,
  // and the test is skipped because the link would still be the user's own.
  if (::lchown(link.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only root gives a link to another user";
  // The refusal names the link, not the file behind it.
  EXPECT_EQ(ExpectRefusedWrite(link), 0) << kRefusalStatus;
  EXPECT_EQ(IniFile(dir_ / "victim.ini").ReadInteger("Main", "top", 10), 5);
  EXPECT_FALSE(fs::exists(dir_ / "victim.ini.lock"));
  EXPECT_TRUE(fs::is_symlink(link));
}
#endif

// How the lines of a file end; each write must change only its own key.
struct LineEnds {
  const char* name;
  std::string content;
};

TEST(IniWithKeys, AWriteChangesOnlyItsKeyWhateverTheLineEnds) {
  // Each content has a Locator section and none has a New one, so the loop below covers both
  // adding to a section and adding a section.
  const LineEnds cases[] = {
      {"LF", "[Main]\nStart=1\n[Locator]\nLoc2=JO70PO\n"},
      {"CR LF", "[Main]\r\nStart=1\r\n[Locator]\r\nLoc2=JO70PO\r\n"},
      {"CR alone", "[Main]\rStart=1\r[Locator]\rLoc2=JO70PO\r"},
      {"mixed", "[Main]\r\nStart=1\r[Locator]\nLoc2=JO70PO\r"},
      {"none at the end", "[Main]\r\nStart=1\r\n[Locator]\r\nLoc2=JO70PO"},
      {"CR LF cut after its CR", "[Locator]\r\nLoc2=JO70PO\r\n[Main]\r\nStart=1\r"},
      {"found by fuzzing", "\f\r[Loca\n\n[Locator]\nLoc2=c2=\r"},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    // These are taken before the write and may be empty: the fuzzing case has no Main section, and
    // the write must not make one appear.
    const auto start = zemlan::IniFind(content, "Main", "Start");
    const auto other = zemlan::IniFind(content, "Locator", "Loc2");
    for (const char* section : {"Locator", "New"}) {
      const std::string written = IniWithKeys(content, {{section, "Loc1", "JO70GQ"}});
      EXPECT_EQ(zemlan::IniFind(written, section, "Loc1"), "JO70GQ");
      EXPECT_EQ(zemlan::IniFind(written, "Main", "Start"), start);
      EXPECT_EQ(zemlan::IniFind(written, "Locator", "Loc2"), other);
      // The lines that were there stay byte for byte, in their place.
      std::string kept = written;
      // Takes out what the write added, each piece with the line breaks after it, to see whether
      // the rest is the old file. For LF and the section New, the key goes first, then the header,
      // and the original text remains.
      for (const std::string added : {"Loc1=JO70GQ", "[New]"}) {
        const auto at = kept.find(added);
        if (at == std::string::npos) continue;
        const auto end = kept.find_first_not_of("\r\n", at + added.size());
        kept.erase(at, (end == std::string::npos ? kept.size() : end) - at);
      }
      // Both sides are cut to the shorter length, because a file without a final line end gets
      // one, and removing a piece may take a neighbouring line break along.
      EXPECT_EQ(kept.substr(0, content.size()), content.substr(0, kept.size()));
    }
  }
}

// A file of lone CRs gets lone CRs, also after a new section header. A last line without an end is
// first closed in the file's manner, and an empty file, which shows no manner, gets LF.
TEST(IniWithKeys, AddedLinesEndAsTheFilesLinesDo) {
  EXPECT_EQ(IniWithKeys("[Main]\rtop=1\r", {{"Main", "left", "2"}, {"Volacka", "Expedice", "x"}}),
            "[Main]\rtop=1\rleft=2\r[Volacka]\rExpedice=x\r");
  EXPECT_EQ(IniWithKeys("[Main]\r\ntop=1", {{"Main", "left", "2"}}), "[Main]\r\ntop=1\r\nleft=2\r\n");
  EXPECT_EQ(IniWithKeys("", {{"Main", "top", "1"}}), "[Main]\ntop=1\n");
}

// The mark stands directly before the first bracket, so it has to be passed over for [Main] to be
// recognised. It also has to stay the first thing in the file, even when the file holds nothing
// else.
TEST(IniWithKeys, ByteOrderMarkHidesNoSection) {
  const std::string marked = "\xEF\xBB\xBF[Main]\r\ntop=5\r\n";
  EXPECT_EQ(zemlan::IniFind(marked, "Main", "top"), "5");
  EXPECT_EQ(IniWithKeys(marked, {{"Main", "top", "7"}, {"Main", "left", "0"}}),
            "\xEF\xBB\xBF[Main]\r\ntop=7\r\nleft=0\r\n");
  EXPECT_EQ(IniWithKeys("\xEF\xBB\xBF", {{"Main", "top", "1"}}), "\xEF\xBB\xBF[Main]\ntop=1\n");
}

TEST(IniWithKeys, SeveralKeysAtOnceAsIfOneByOne) {
  // The section occurs twice in different case, and the first one counts: LEFT is added there
  // although the second already has left=9.
  const std::string content = "; hand-kept\n[main]\ntop=1\n[Other]\nx=1\n[Main]\nleft=9\n";
  const std::vector<zemlan::IniEntry> entries = {
      {"Main", "top", "-30"},       {"Main", "Width", "592"}, {"Locator", "Loc1", "JO70GQ"}, {"Main", "LEFT", "4"},
      {"Volacka", "Expedice", "a"}, {"Locator", "Loc2", "x"}, {"Locator", "loc1", "JN89PR"}, {"Main", "width", "600"},
  };
  // Applying the entries singly gives the result that the one call must match, including keys
  // named twice. The later entry wins and also sets the spelling, so Width=592 ends as width=600
  // in the place where Width was added.
  std::string oneByOne = content;
  for (const auto& entry : entries) oneByOne = IniWithKeys(oneByOne, {entry});
  EXPECT_EQ(IniWithKeys(content, entries), oneByOne);
  EXPECT_EQ(oneByOne,
            "; hand-kept\n[main]\ntop=-30\nwidth=600\nLEFT=4\n[Other]\nx=1\n[Main]\nleft=9\n"
            "[Locator]\nloc1=JN89PR\nLoc2=x\n[Volacka]\nExpedice=a\n");
}

// One save carries a changed key and a new section. The object that wrote can read the new value
// afterwards without being made again.
TEST_F(IniFileTest, ASaveIsOneReplacementThatEitherHappensWhole) {
  Store("[Main]\ntop=5\n");
  IniFile ini(file_);
  IniChanges changes;
  changes.SetInteger("Main", "top", 7);
  changes.SetString("Locator", "Loc1", "JO70GQ");
  ini.Write(changes);
  EXPECT_EQ(Stored(), "[Main]\ntop=7\n[Locator]\nLoc1=JO70GQ\n");
  EXPECT_EQ(ini.ReadString("Locator", "Loc1", ""), "JO70GQ");
}

// Writers that another copy of the program killed, or that run beside this one.
class IniProcessTest : public IniFileTest {
 protected:
  // Lists by prefix alone, so a file named by hand with the same beginning is found too. The order
  // is that of the folder and not sorted.
  std::vector<fs::path> Temporaries() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().starts_with("zemlan.ini.tmp-")) found.push_back(entry.path());
    }
    return found;
  }
};

TEST_F(IniProcessTest, TwoCopiesWritingAtOnceLoseNoKey) {
  // Each child writes a section of its own, so a final value other than 99 means that one child
  // replaced the file from a content read before the other's last save.
  constexpr int kRounds = 100;
  {
    ChildProcess first({"write-rounds", Utf8(file_), "First", std::to_string(kRounds)});
    ChildProcess second({"write-rounds", Utf8(file_), "Second", std::to_string(kRounds)});
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
  }
  const IniFile ini(file_);
  for (const char* section : {"First", "Second"}) {
    for (int key = 0; key < 10; ++key)
      EXPECT_EQ(ini.ReadInteger(section, "k" + std::to_string(key), -1), kRounds - 1) << section << key;
  }
}

TEST_F(IniProcessTest, AKilledWriteLeavesAWholeFileAndNothingThatOutlivesTheNextStart) {
  // A large file makes each write long enough to be killed in the middle.
  Store("[Hand]\n" + std::string(2 << 20, 'x') + "\n");
  std::mt19937 random(11);
  std::size_t killedInTheMiddle = 0;
  const fs::path writing = dir_ / "writing";
  for (int kill = 0; kill < 40; ++kill) {
    // The marker of the previous child must go first, or the wait below would return before the
    // new child has written anything.
    fs::remove(writing);
    ChildProcess child({"write-rounds", Utf8(file_), "Killed", "1000", Utf8(writing)});
    ASSERT_TRUE(WaitForFile(writing));
    // Waits from 0 to just under 100 ms, so that the kills fall at different points of the writes.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 100000));
    child.Kill();
    // The child must be gone before the files are looked at; until then it could still be changing
    // them.
    child.Wait();
    const IniFile ini(file_);
    // The child announced itself only after a complete round, so both keys exist, and unequal
    // numbers would mean a file from an unfinished save.
    ASSERT_EQ(ini.ReadInteger("Killed", "k0", -1), ini.ReadInteger("Killed", "k9", -1)) << "half a write";
    // The next write removes what this one left.
    ASSERT_LE(Temporaries().size(), 1u);
    killedInTheMiddle += Temporaries().size();
  }
  // Left-over temporary files are the proof that kills hit a running write. Without a single one,
  // the checks above would have shown nothing about interrupted writes.
  EXPECT_GT(killedInTheMiddle, 0u) << "no kill came during a write";
  zemlan::RemoveAbandonedWrites(file_);
  EXPECT_EQ(Temporaries(), std::vector<fs::path>());
  EXPECT_NE(Stored().find(std::string(2 << 20, 'x')), std::string::npos);
}

TEST_F(IniProcessTest, OnlyAbandonedTemporariesAreRemoved) {
  Store("[Main]\ntop=5\n");
  for (const char* name :
       {"zemlan.ini.tmp-a1B2c3", "zemlan.ini.tmp-kept-by-hand", "zemlan.ini.backup", "other.tmp-a1B2c3"})
    std::ofstream(dir_ / name) << "x";
  zemlan::RemoveAbandonedWrites(file_);  // no write has ever locked the file: nothing is touched
  EXPECT_TRUE(fs::exists(dir_ / "zemlan.ini.tmp-a1B2c3"));
  EXPECT_FALSE(fs::exists(dir_ / "zemlan.ini.lock"));

  IniFile ini(file_);
  WriteInteger(ini, "Main", "top", 6);
  // The write takes the lock and clears the left-over that ends in six letters and digits. The
  // name "kept-by-hand" has the right beginning but another ending, so it stays.
  EXPECT_EQ(Temporaries(), std::vector<fs::path>{dir_ / "zemlan.ini.tmp-kept-by-hand"});
  for (const char* name : {"zemlan.ini.backup", "other.tmp-a1B2c3"}) EXPECT_TRUE(fs::exists(dir_ / name)) << name;

  // While another process holds the lock, its temporary file is its own.
  std::ofstream(dir_ / "zemlan.ini.tmp-Zz9Zz9") << "x";
  // The child holds the same lock file that a writer would, which makes the temporary file above
  // look like one of a write under way.
  ChildProcess holder({"hold-lock", Utf8(dir_ / "zemlan.ini.lock"), Utf8(dir_ / "holding")});
  ASSERT_TRUE(WaitForFile(dir_ / "holding"));
  zemlan::RemoveAbandonedWrites(file_);
  EXPECT_TRUE(fs::exists(dir_ / "zemlan.ini.tmp-Zz9Zz9"));
  holder.Kill();
  holder.Wait();
  // The lock ended with its holder although the lock file still exists. The same call that spared
  // the temporary file before now removes it.
  zemlan::RemoveAbandonedWrites(file_);
  EXPECT_FALSE(fs::exists(dir_ / "zemlan.ini.tmp-Zz9Zz9"));
}

}  // namespace

int zemlan::test::RunChildRole(const std::vector<std::string>& arguments) {
  // The first argument is the role's name. An empty list is sent to the same end as an unknown
  // name, because front() may not be called on it.
  const auto role = arguments.empty() ? kRoles.end() : kRoles.find(arguments.front());
  // 97 marks a role that does not exist, apart from the results of the roles themselves. The role
  // receives its arguments without its name.
  return role == kRoles.end() ? 97 : role->second({arguments.begin() + 1, arguments.end()});
}

int main(int argc, char** argv) { return zemlan::test::TestMain(argc, argv); }
