#pragma once
// The owning list every kind of creature lives in, and the one way to take creatures out of it.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A creature list owns its creatures. Each entry leaves the list before it is destroyed: a
// caterpillar's destructor walks the list to release its followers, and must find no freed one.
template <typename T>
class TCreatureList : public std::vector<std::unique_ptr<T>> {
 public:
  TCreatureList() = default;
  TCreatureList(const TCreatureList&) = delete;
  TCreatureList& operator=(const TCreatureList&) = delete;
  ~TCreatureList() { RemoveAll(); }

  // Deletes entry i in place.
  void Remove(std::size_t i) {
    std::unique_ptr<T> doomed = std::move((*this)[i]);
    this->erase(this->begin() + static_cast<std::ptrdiff_t>(i));
    doomed.reset();
  }

  // Deletes every entry, last first.
  void RemoveAll() {
    while (!this->empty()) Remove(this->size() - 1);
  }
};
