// Standard input, output and error that the program was started without
// (`zemlan JO70GQ JN89PR >&-`) are held on /dev/null before any library
// starts. Else the first file or socket a library opens takes the number, and
// the answer printed goes into it: a library's socket took standard output.
// They are opened the wrong way round, as the C library does for programs
// that gain privileges, so that printing to a missing output fails as printing
// to a closed one does, and is told.
#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace {

void HoldMissingStandardStreams(int, char**, char**) {
  struct Stream {
    int number;
    int wrongWay;
  };
  for (const Stream stream :
       {Stream{STDIN_FILENO, O_WRONLY}, Stream{STDOUT_FILENO, O_RDONLY}, Stream{STDERR_FILENO, O_RDONLY}}) {
    // The lowest free number is the stream's own: those below it are open.
    if (::fcntl(stream.number, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", stream.wrongWay);
  }
}

// Run before the initialisers of the shared libraries.
__attribute__((section(".preinit_array"),
               used)) void (*const kHoldMissingStandardStreams)(int, char**, char**) = HoldMissingStandardStreams;

}  // namespace
#endif
