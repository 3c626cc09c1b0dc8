// Large arrays in huge pages where the system offers them.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

namespace zemlan::contest {

// Asks the system to back the bytes with huge pages, before they are first
// written. Each first write to a normal 4 KB page costs a fault, which on a
// virtual machine takes microseconds: a log of 100,000 contacts would take
// thousands. Linux only; elsewhere, and where it is refused, nothing changes.
void AdviseHugePages(void* begin, std::size_t bytes);

// Reserves room for the vector's elements and advises it as above.
template <typename T>
void ReserveInHugePages(std::vector<T>& items, std::size_t count) {
  items.reserve(count);
  AdviseHugePages(items.data(), items.capacity() * sizeof(T));
}

// Memory handed out in order from one block of huge pages, and from the heap
// once the block is used up; all of it is freed together.
class HugePageArena : public std::pmr::memory_resource {
 public:
  explicit HugePageArena(std::size_t bytes);

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::unique_ptr<std::byte[]> block_;
  std::pmr::monotonic_buffer_resource arena_;
};

}  // namespace zemlan::contest
