#pragma once
// Memory that work running side by side may hold at once: each piece of
// work claims its bytes before it allocates them and gives them back when
// it is done; a claim that does not fit beside what is held waits. Claims
// are served in the order they were made, so a large one is never starved
// by a stream of small ones that keep fitting. A claim larger than the
// whole budget is served when nothing else is held, so it runs alone
// rather than never.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace engine {

class ByteBudget {
 public:
  // Claimed bytes; given back when it is destroyed. An empty one holds none.
  class Reservation {
   public:
    Reservation() = default;
    Reservation(Reservation&& other) noexcept;
    Reservation& operator=(Reservation&& other) noexcept;
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;
    ~Reservation() { release(); }

    std::uint64_t bytes() const { return bytes_; }

   private:
    friend class ByteBudget;
    Reservation(ByteBudget* budget, std::uint64_t bytes) : budget_(budget), bytes_(bytes) {}
    void release();

    ByteBudget* budget_ = nullptr;
    std::uint64_t bytes_ = 0;
  };

  // Every reservation must be given back before the budget goes.
  explicit ByteBudget(std::uint64_t capacity) : capacity_(capacity) {}
  ByteBudget(const ByteBudget&) = delete;
  ByteBudget& operator=(const ByteBudget&) = delete;

  // Waits until `bytes` fit and every earlier claim has been served.
  Reservation reserve(std::uint64_t bytes);
  // The same claim without waiting: nullopt when it would have to wait.
  std::optional<Reservation> tryReserve(std::uint64_t bytes);

  // Around a fork: the lock is held while the process is copied, so that
  // no other thread holds it then, and the child, which has only the
  // thread that forked, forgets the claims of the threads left behind.
  void lockForFork() { mutex_.lock(); }
  void unlockAfterFork() { mutex_.unlock(); }
  void startAfreshInChild();

  std::uint64_t capacity() const { return capacity_; }
  std::uint64_t held() const;
  // The most held at any one time so far.
  std::uint64_t peak() const;
  // Claims waiting for their turn or for room.
  int waiting() const;

 private:
  bool fits(std::uint64_t bytes) const;
  Reservation grant(std::uint64_t bytes);
  void giveBack(std::uint64_t bytes);

  const std::uint64_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t held_ = 0;
  std::uint64_t peak_ = 0;
  std::uint64_t nextTicket_ = 0;  // the turn of the next claim made
  std::uint64_t serving_ = 0;     // the turn that may be served now
};

}  // namespace engine
