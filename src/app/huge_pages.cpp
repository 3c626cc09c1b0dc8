#include "huge_pages.h"

#include <cstddef>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zemlan {
namespace {

// A block smaller than a huge page (2 MB on x86-64) gains nothing.
constexpr std::size_t kHugePageBytes = std::size_t{2} * 1024 * 1024;

void AdviseHugePages([[maybe_unused]] void* begin, [[maybe_unused]] std::size_t bytes) {
#ifdef __linux__
  // Only whole pages can be advised: the first one that starts inside the
  // bytes up to the last one that ends inside them.
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(begin) % page;
  const std::size_t skipped = misalignment == 0 ? 0 : page - misalignment;
  if (bytes <= skipped) return;
  const std::size_t whole = (bytes - skipped) / page * page;
  if (whole > 0) ::madvise(static_cast<std::byte*>(begin) + skipped, whole, MADV_HUGEPAGE);
#endif
}

}  // namespace

void* HugePageMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
  void* block = std::pmr::new_delete_resource()->allocate(bytes, alignment);
  if (bytes >= kHugePageBytes) AdviseHugePages(block, bytes);
  return block;
}

void HugePageMemory::do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) {
  std::pmr::new_delete_resource()->deallocate(pointer, bytes, alignment);
}

}  // namespace zemlan
