// Other processes for the tests of what several processes do to one file:
// copies of the test program, each running one of the program's roles. On
// POSIX systems a child is a fork; on Windows, which has none, the program
// is started anew with the role on its command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zemlan::test {

// Paths go to a child as UTF-8, which names every path on both systems.
std::string Utf8(const std::filesystem::path& path);
std::filesystem::path FromUtf8(std::string_view utf8);

// Runs the role that arguments name (its name first, then its own arguments)
// and answers the child's exit status. The test program defines it.
int RunChildRole(const std::vector<std::string>& arguments);

// The main function of a test program with child roles.
int TestMain(int argc, char** argv);

class ChildProcess {
 public:
  // Starts a child running the role; arguments are UTF-8.
  explicit ChildProcess(const std::vector<std::string>& arguments);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // kills a child that is still running

  // Waits for the child to end; its exit status, or -1 when it did not exit.
  int Wait();
  // Ends the child at once, wherever it is.
  void Kill();

 private:
  std::intptr_t process_;  // a process id, or a Windows process handle
  bool ended_ = false;
};

}  // namespace zemlan::test
