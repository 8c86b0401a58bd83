// Claims are numbered as they are made (tickets); only the claim whose
// number is being served may take its bytes, and taking them moves the
// turn on, so claims are served in order.
#include "engine/services/byte_budget.hpp"

#include <algorithm>
#include <new>
#include <utility>

namespace engine {

ByteBudget::Reservation::Reservation(Reservation&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

ByteBudget::Reservation& ByteBudget::Reservation::operator=(Reservation&& other) noexcept {
  if (this != &other) {
    release();
    budget_ = std::exchange(other.budget_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

void ByteBudget::Reservation::release() {
  if (budget_ != nullptr) std::exchange(budget_, nullptr)->giveBack(std::exchange(bytes_, 0));
}

ByteBudget::Reservation ByteBudget::reserve(std::uint64_t bytes) {
  std::unique_lock lock(mutex_);
  const std::uint64_t ticket = nextTicket_++;
  changed_.wait(lock, [&] { return ticket == serving_ && fits(bytes); });
  return grant(bytes);
}

std::optional<ByteBudget::Reservation> ByteBudget::tryReserve(std::uint64_t bytes) {
  const std::lock_guard lock(mutex_);
  if (nextTicket_ != serving_ || !fits(bytes)) return std::nullopt;
  ++nextTicket_;
  return grant(bytes);
}

std::uint64_t ByteBudget::held() const {
  const std::lock_guard lock(mutex_);
  return held_;
}

std::uint64_t ByteBudget::peak() const {
  const std::lock_guard lock(mutex_);
  return peak_;
}

int ByteBudget::waiting() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(nextTicket_ - serving_);
}

bool ByteBudget::fits(std::uint64_t bytes) const {
  return held_ == 0 || (held_ <= capacity_ && bytes <= capacity_ - held_);
}

// Under the lock, for the claim being served: the next one may fit too.
ByteBudget::Reservation ByteBudget::grant(std::uint64_t bytes) {
  held_ += bytes;
  peak_ = std::max(peak_, held_);
  ++serving_;
  changed_.notify_all();
  return {this, bytes};
}

// What a child forgot is not given back twice.
void ByteBudget::giveBack(std::uint64_t bytes) {
  {
    const std::lock_guard lock(mutex_);
    held_ -= std::min(held_, bytes);
  }
  changed_.notify_all();
}

// The waits of the threads left behind may have left the condition
// variable in any state, so it is made anew (the old one is never used
// or destroyed again).
void ByteBudget::startAfreshInChild() {
  held_ = 0;
  serving_ = nextTicket_;
  new (&changed_) std::condition_variable();
  mutex_.unlock();
}

}  // namespace engine
