#pragma once
// The owning list every kind of creature lives in, and the one way to take a creature out of it.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A creature list owns its creatures. When the list itself ends (at program exit) it empties
// last first, each entry leaving the list before it is destroyed, as RemoveCreature does: a
// caterpillar's destructor walks the list to release its followers, and must find no freed one.
template <typename T>
class TCreatureList : public std::vector<std::unique_ptr<T>> {
 public:
  TCreatureList() = default;
  TCreatureList(const TCreatureList&) = delete;
  TCreatureList& operator=(const TCreatureList&) = delete;
  ~TCreatureList() {
    while (!this->empty()) {
      std::unique_ptr<T> doomed = std::move(this->back());
      this->pop_back();
    }
  }
};

// Deletes entry i in place: the entry leaves the list before it is destroyed.
template <typename T>
void RemoveCreature(TCreatureList<T>& list, std::size_t i) {
  std::unique_ptr<T> doomed = std::move(list[i]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  doomed.reset();
}
