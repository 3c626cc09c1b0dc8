#include "czech_reason.h"
#include "file_system.h"
#include "file_system_seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using zemlan::FileRead;
using zemlan::FileRefusal;
using zemlan::ReadFile;

namespace {

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zemlan-files-" + std::to_string(std::random_device()()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The names in the folder, sorted.
  std::vector<fs::path> Names() const {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Content(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

// A read answers why it read nothing, by the bound its caller passes.
TEST_F(FilesTest, AReadAnswersWhyByItsCallersBound) {
  std::ofstream(dir_ / "ten", std::ios::binary) << "0123456789";
  fs::create_directory(dir_ / "folder");
  struct Case {
    const char* name;
    std::uint64_t limit;
    bool missing;
    bool folder;
    std::error_code error;
    std::string content;
  };
  const Case cases[] = {
      {"ten", 10, false, false, {}, "0123456789"},
      {"ten", 9, false, false, FileRefusal::kTooLarge, ""},
      {"none", 10, true, false, {}, ""},
      {"ten/below", 10, true, false, {}, ""},
      {"folder", 10, false, true, FileRefusal::kNotARegularFile, ""},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(std::string(expected.name) + " within " + std::to_string(expected.limit));
    const FileRead read = ReadFile(dir_ / expected.name, nullptr, expected.limit);
    EXPECT_EQ(read.missing, expected.missing);
    EXPECT_EQ(read.folder, expected.folder);
    EXPECT_EQ(read.error, expected.error);
    EXPECT_EQ(read.content, expected.content);
  }
}

// The temporary name fits wherever the file's name fits: a name of the most
// units a folder takes, also of characters of several bytes where names are
// bytes (Wine keeps Windows' names as UTF-8 bytes too, and so has less room).
TEST_F(FilesTest, TheLongestNamesAreReplacedAndLeaveNothingBeside) {
  std::vector<fs::path> names = {fs::path(std::string(255, 'a'))};
#ifndef _WIN32
  std::u8string czech = u8"x";
  for (int i = 0; i < 127; ++i) czech += u8"\u017e";  // 2 bytes each
  names.emplace_back(czech);
#endif
  for (const fs::path& name : names) {
    SCOPED_TRACE(name.native().size());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* content : {"new", "replaced"}) {
      ASSERT_EQ(zemlan::ReplaceFile(dir_ / name, content), std::error_code());
      EXPECT_EQ(Content(dir_ / name), content);
      EXPECT_EQ(Names(), std::vector<fs::path>{name});
    }
  }
}

// What a killed write left is removed by the next write of the same file,
// unless a write under way holds it; nothing else is touched.
TEST_F(FilesTest, AWriteRemovesOnlyTheAbandonedLeftOversOfItsFile) {
  for (const std::string& name : {std::string("out.adi"), std::string(250, 'o')}) {
    SCOPED_TRACE(name.size());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const auto temporary = [&](const fs::path& file, const char* letters) {
      fs::path path = zemlan::TemporaryPrefix(file);
      return path += letters;
    };
    const fs::path killed = temporary(dir_ / name, "a1B2c3");
    const fs::path underWay = temporary(dir_ / name, "Zz9Zz9");
    const fs::path kept[] = {temporary(dir_ / name, "kept"), temporary(dir_ / "other.adi", "a1B2c3")};
    for (const fs::path& path : {killed, underWay, kept[0], kept[1]}) std::ofstream(path) << "x";
    {
      const zemlan::FileLock writing(underWay);
      ASSERT_TRUE(writing.locked());
      ASSERT_EQ(zemlan::ReplaceFile(dir_ / name, "new"), std::error_code());
      EXPECT_FALSE(fs::exists(killed));
      EXPECT_TRUE(fs::exists(underWay));
    }
    ASSERT_EQ(zemlan::ReplaceFile(dir_ / name, "newer"), std::error_code());
    EXPECT_FALSE(fs::exists(underWay));
    for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(Content(dir_ / name), "newer");
  }
}

// Every reason that a file's write or read commonly meets is told in Czech.
TEST(CzechReason, TheSystemsCommonReasonsHaveCzechWords) {
  for (const std::errc reason :
       {std::errc::permission_denied, std::errc::no_such_file_or_directory, std::errc::filename_too_long,
        std::errc::read_only_file_system, std::errc::no_space_on_device, std::errc::cross_device_link,
        std::errc::too_many_symbolic_link_levels, std::errc::is_a_directory, std::errc::not_a_directory,
        std::errc::operation_not_permitted, std::errc::file_too_large, std::errc::io_error}) {
    const std::string czech = zemlan::CzechReason(std::make_error_code(reason));
    EXPECT_FALSE(czech.starts_with("systém hlásí")) << czech;
  }
  EXPECT_EQ(zemlan::CzechReason(std::make_error_code(std::errc::protocol_error)),
            "systém hlásí „" + std::make_error_code(std::errc::protocol_error).message() + "“");
}

TEST(CzechReason, TellsTheBoundOfTheReadThatRefused) {
  EXPECT_EQ(zemlan::CzechReason(FileRefusal::kTooLarge, std::uint64_t{64} << 20), "soubor je větší než 64 MB");
  EXPECT_EQ(zemlan::CzechReason(FileRefusal::kTooLarge), "soubor je větší, než program čte");
}

}  // namespace
