#include "ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using zemlan::IniFile;
using zemlan::IniWriteError;
using zemlan::ParseIniInteger;

namespace {

class IniFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zemlan-ini-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "zemlan.ini";
  }
  void TearDown() override {
    ::chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }
  void Store(const std::string& content) { std::ofstream(file_, std::ios::binary) << content; }
  std::string Stored() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  fs::path file_;
};

TEST(ParseIniInteger, TakesWholeDecimalAndHexadecimalNumbers) {
  EXPECT_EQ(ParseIniInteger("592"), 592);
  EXPECT_EQ(ParseIniInteger("-4"), -4);
  EXPECT_EQ(ParseIniInteger("0x258"), 600);
  EXPECT_EQ(ParseIniInteger("$258"), 600);
  EXPECT_EQ(ParseIniInteger("2147483647"), 2147483647);
  EXPECT_EQ(ParseIniInteger("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(ParseIniInteger("0xFFFFFFFF"), -1);
  for (const char* bad : {"", "abc", "400px", "2147483648", "-2147483649", "0x", "$", "1 2", "0x1FFFFFFFF", "-"}) {
    EXPECT_EQ(ParseIniInteger(bad), std::nullopt) << bad;
  }
}

TEST_F(IniFileTest, MissingFileGivesTheDefaultsAndIsNotCreated) {
  const IniFile ini(file_);
  EXPECT_EQ(ini.ReadString("Locator", "Loc3", "JO70GQ"), "JO70GQ");
  EXPECT_EQ(ini.ReadInteger("Main", "Width", 592), 592);
  EXPECT_TRUE(ini.ReadBool("Language", "Lng", true));
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(IniFileTest, ReadsValuesByTheirEncodings) {
  Store(
      "; a comment\n[main]\n  WIDTH = abc \nHeight=400px\ntop=0x258\nleft=\n"
      "[Locator]\r\nLoc3=\r\nLoc4 =  JO70GQ  \r\ngarbage line\r\n"
      "[Language]\nStart=true\nLng=yes\nOther=2\n");
  const IniFile ini(file_);
  EXPECT_EQ(ini.ReadInteger("Main", "Width", 592), 592);
  EXPECT_EQ(ini.ReadInteger("Main", "Height", 407), 407);
  EXPECT_EQ(ini.ReadInteger("Main", "top", 10), 600);
  EXPECT_EQ(ini.ReadInteger("Main", "left", 10), 10);
  EXPECT_EQ(ini.ReadString("Locator", "Loc3", "JO70GQ"), "");
  EXPECT_EQ(ini.ReadString("Locator", "Loc4", "x"), "JO70GQ");
  EXPECT_EQ(ini.ReadString("Locator", "Loc5", "JO70GQ"), "JO70GQ");
  EXPECT_EQ(ini.ReadString("Locator", "garbage line", "none"), "none");
  EXPECT_FALSE(ini.ReadBool("Language", "Start", false));
  EXPECT_TRUE(ini.ReadBool("Language", "Start", true));
  EXPECT_TRUE(ini.ReadBool("Language", "Lng", true));
  EXPECT_TRUE(ini.ReadBool("Language", "Other", false));
  EXPECT_EQ(ini.ReadString("main", "a comment", "none"), "none");
}

TEST_F(IniFileTest, TextsAreKeptByteForByteAndReadBackCut) {
  IniFile ini(file_);
  const std::string czech = "N\xE1zev expedice, QTH, v\xFD\x9Aka nad mo\370em ....";
  ini.WriteString("Volacka", "Expedice", czech);
  EXPECT_EQ(Stored(), "[Volacka]\nExpedice=" + czech + "\n");
  const std::string longLine(3000, 'x');
  ini.WriteString("Volacka", "Expedice", longLine);
  EXPECT_NE(Stored().find(longLine), std::string::npos);
  EXPECT_EQ(IniFile(file_).ReadString("Volacka", "Expedice", ""), std::string(2047, 'x'));
}

TEST_F(IniFileTest, WritesKeepEveryOtherLine) {
  Store("# kept comment\r\n[Main]\r\ntop=1\r\nweird line\r\n\r\n[Other]\r\nx=1");
  IniFile ini(file_);
  ini.WriteInteger("Main", "top", -30);
  ini.WriteInteger("MAIN", "left", 0);
  ini.WriteString("Other", "y", "2");
  ini.WriteBool("Language", "Lng", true);
  EXPECT_EQ(Stored(),
            "# kept comment\r\n[Main]\r\ntop=-30\r\nleft=0\r\nweird line\r\n\r\n[Other]\r\nx=1\r\ny=2\r\n"
            "[Language]\r\nLng=1\r\n");
  EXPECT_EQ(IniFile(file_).ReadInteger("main", "TOP", 0), -30);
}

TEST_F(IniFileTest, AValueStaysOnItsOwnLine) {
  IniFile ini(file_);
  ini.WriteString("Volacka", "Expedice", "one\n[Main]\r\nWidth=1");
  EXPECT_EQ(IniFile(file_).ReadInteger("Main", "Width", 592), 592);
  EXPECT_EQ(IniFile(file_).ReadString("Volacka", "Expedice", ""), "one [Main]  Width=1");
}

TEST_F(IniFileTest, EachWriteReadsTheFileAfresh) {
  IniFile first(file_);
  IniFile second(file_);
  first.WriteString("Locator", "Loc1", "JO70GQ");
  second.WriteString("Locator", "Loc2", "JO70PO");
  first.WriteString("Locator", "Loc2", "FN31PR");
  const IniFile ini(file_);
  EXPECT_EQ(ini.ReadString("Locator", "Loc1", ""), "JO70GQ");
  EXPECT_EQ(ini.ReadString("Locator", "Loc2", ""), "FN31PR");
}

TEST_F(IniFileTest, CreatesItsDirectory) {
  IniFile ini(dir_ / "deeper" / "zemlan.ini");
  ini.WriteInteger("pocet", "vysledku", 4);
  EXPECT_EQ(IniFile(dir_ / "deeper" / "zemlan.ini").ReadInteger("pocet", "vysledku", 1), 4);
}

TEST_F(IniFileTest, RefusedWriteNamesTheFileAndKeepsIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  Store("[Main]\ntop=5\n");
  ::chmod(dir_.c_str(), 0555);
  IniFile ini(file_);
  try {
    ini.WriteInteger("Main", "top", 7);
    FAIL() << "the write went through";
  } catch (const IniWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file_.string());
  }
  EXPECT_EQ(Stored(), "[Main]\ntop=5\n");
}

TEST_F(IniFileTest, AWriteInPlaceOfADirectoryFails) {
  fs::create_directories(file_);
  IniFile ini(file_);
  EXPECT_EQ(ini.ReadInteger("Main", "top", 10), 10);
  EXPECT_THROW(ini.WriteInteger("Main", "top", 7), IniWriteError);
}

TEST_F(IniFileTest, UnreadableFileReadsAsMissing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may read anything";
  Store("[Main]\ntop=5\n");
  ::chmod(file_.c_str(), 0);
  EXPECT_EQ(IniFile(file_).ReadInteger("Main", "top", 10), 10);
}

TEST_F(IniFileTest, AnyContentReadsAndWritesBackWithItsKeys) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string garbage(random() % 2000, '\0');
    for (char& c : garbage) c = static_cast<char>(random() % 4 == 0 ? "\n\r[]=; \t"[random() % 8] : random());
    Store(garbage + "\n[Keep]\nkey=" + std::to_string(round) + "\n");
    IniFile ini(file_);
    ini.ReadString("Main", "top", "");
    ini.WriteString("Written", "k", "value" + std::to_string(round));
    const IniFile again(file_);
    ASSERT_EQ(again.ReadString("Written", "k", ""), "value" + std::to_string(round));
    ASSERT_EQ(again.ReadInteger("Keep", "key", -1), round);
  }
}

}  // namespace
