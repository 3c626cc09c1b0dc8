// The log check's large arrays in huge pages where the system offers them.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace zemlan {

// Memory from the heap; a block large enough to hold a huge page is advised
// to the system for huge pages before it is first written. Each first write
// to a normal 4 KB page costs a fault, which on a virtual machine takes
// microseconds: a log of 100,000 contacts would take thousands. Linux only;
// elsewhere, and where it is refused, it is the heap's memory as it is.
class HugePageMemory : public std::pmr::memory_resource {
 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace zemlan
