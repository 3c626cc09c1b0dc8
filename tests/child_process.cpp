/*
 * Runs a role of the test program in another process and brings its exit status back. On POSIX the
 * constructor forks and the child leaves by _exit; on Windows the program starts itself again with
 * kRoleOption as first argument, which TestMain looks for before GoogleTest sees the command line.
 * Wait collects the child and sets ended_, after which Kill and Wait no longer touch the process.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the macros
#endif
#include <windows.h>
// windows.h first
#include <shellapi.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zemlan::test {
namespace {

// Children find their role after this on the command line.
constexpr std::string_view kRoleOption = "--child-role";

// An exception must not leave a child: in a fork it would unwind into the copied frames of the
// parent's test. It becomes status 98 instead.
int RunChildRoleGuarded(const std::vector<std::string>& arguments) {
  try {
    return RunChildRole(arguments);
  } catch (...) {
    return 98;
  }
}

#ifdef _WIN32
std::wstring Wide(const std::string& utf8) { return FromUtf8(utf8).wstring(); }

// One argument as CommandLineToArgvW reads it back: in quotes, with the
// backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // One backslash before a quote becomes three: two for itself and one that escapes the quote.
    // Before any other character backslashes stay as they are.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Backslashes at the end stand before the closing quote, so they are doubled too, or the last
  // would escape it.
  return quoted.append(2 * backslashes, L'\\') + L"\"";
}

// The command line as the program was started with it, in UTF-8 whatever
// the system's code page.
std::vector<std::string> CommandLine() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  for (int i = 0; i < count; ++i) utf8.push_back(Utf8(arguments[i]));
  LocalFree(arguments);
  return utf8;
}

HANDLE Process(std::intptr_t process) { return reinterpret_cast<HANDLE>(process); }
#else
std::vector<std::string> CommandLine(int argc, char** argv) { return {argv, argv + argc}; }
#endif

}  // namespace

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

std::filesystem::path FromUtf8(std::string_view utf8) { return std::u8string(utf8.begin(), utf8.end()); }

int TestMain(int argc, char** argv) {
#ifdef _WIN32
  const std::vector<std::string> arguments = CommandLine();
#else
  const std::vector<std::string> arguments = CommandLine(argc, argv);
#endif
  if (arguments.size() > 1 && arguments[1] == kRoleOption)
    return RunChildRoleGuarded({arguments.begin() + 2, arguments.end()});
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#ifdef _WIN32
ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring commandLine = Quoted(program) + L" " + Wide(std::string(kRoleOption));
  for (const std::string& argument : arguments) commandLine += L" " + Quoted(Wide(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into its command line, so it gets the string's own buffer, not a
  // constant.
  if (CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started) ==
      0) {
    ADD_FAILURE() << "cannot start a child: error " << GetLastError();
    process_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    ended_ = true;
    return;
  }
  CloseHandle(started.hThread);
  process_ = reinterpret_cast<std::intptr_t>(started.hProcess);
}

int ChildProcess::Wait() {
  if (ended_) return -1;
  WaitForSingleObject(Process(process_), INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(Process(process_), &status);
  CloseHandle(Process(process_));
  ended_ = true;
  return static_cast<int>(status);
}

void ChildProcess::Kill() {
  if (!ended_) TerminateProcess(Process(process_), 137);
}
#else
ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  const pid_t child = ::fork();
  // With _exit the child neither runs the parent's exit handlers nor flushes output buffered
  // before the fork a second time.
  if (child == 0) ::_exit(RunChildRoleGuarded(arguments));
  if (child < 0) {
    ADD_FAILURE() << "cannot start a child";
    // With ended_ set, the -1 stored below never reaches kill or waitpid, where it would mean
    // every process or any child.
    ended_ = true;
  }
  process_ = child;
}

int ChildProcess::Wait() {
  if (ended_) return -1;
  int status = 0;
  ::waitpid(static_cast<pid_t>(process_), &status, 0);
  ended_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() {
  if (!ended_) ::kill(static_cast<pid_t>(process_), SIGKILL);
}
#endif

ChildProcess::~ChildProcess() {
  // Kill comes first because Wait has no time limit; after a Wait by the test neither does
  // anything.
  Kill();
  Wait();
}

}  // namespace zemlan::test
