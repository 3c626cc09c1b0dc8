#include "czech_reason.h"
#include "file_system.h"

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

TEST(CzechReason, TellsTheBoundOfTheReadThatRefused) {
  EXPECT_EQ(zemlan::CzechReason(FileRefusal::kTooLarge, std::uint64_t{64} << 20), "soubor je větší než 64 MB");
  EXPECT_EQ(zemlan::CzechReason(FileRefusal::kTooLarge), "soubor je větší, než program čte");
}

}  // namespace
