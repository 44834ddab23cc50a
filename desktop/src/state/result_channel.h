// The result channel: many senders (the workers), one receiver (the frame
// loop), unbounded, never blocking a sender.
//
// The queue lives behind a shared_ptr that every sender holds, so it outlives
// the window: a worker that finishes after the window closed still has a
// queue to send to, and its message is discarded there because the receiver
// is gone.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace korvel::desktop {

namespace detail {

template <class T>
struct ChannelQueue {
    std::mutex mutex;
    std::deque<T> items;
    bool receiver_gone = false;
};

}  // namespace detail

template <class T>
class ChannelSender {
  public:
    explicit ChannelSender(std::shared_ptr<detail::ChannelQueue<T>> queue)
        : queue_(std::move(queue)) {}

    // False, and the message dropped, once the receiving end is gone.
    bool send(T message) const {
        std::lock_guard lock(queue_->mutex);
        if (queue_->receiver_gone) return false;
        queue_->items.push_back(std::move(message));
        return true;
    }

  private:
    std::shared_ptr<detail::ChannelQueue<T>> queue_;
};

template <class T>
class ChannelReceiver {
  public:
    explicit ChannelReceiver(std::shared_ptr<detail::ChannelQueue<T>> queue)
        : queue_(std::move(queue)) {}
    ChannelReceiver(ChannelReceiver&&) noexcept = default;
    ChannelReceiver& operator=(ChannelReceiver&& other) noexcept {
        if (this != &other) {
            close();
            queue_ = std::move(other.queue_);
        }
        return *this;
    }
    ChannelReceiver(const ChannelReceiver&) = delete;
    ChannelReceiver& operator=(const ChannelReceiver&) = delete;
    ~ChannelReceiver() { close(); }

    // The oldest message, without waiting; nothing when the queue is empty.
    std::optional<T> try_receive() {
        std::lock_guard lock(queue_->mutex);
        if (queue_->items.empty()) return std::nullopt;
        T message = std::move(queue_->items.front());
        queue_->items.pop_front();
        return message;
    }

  private:
    void close() {
        if (!queue_) return;
        std::deque<T> dropped;
        {
            std::lock_guard lock(queue_->mutex);
            queue_->receiver_gone = true;
            dropped.swap(queue_->items);
        }
        queue_.reset();
    }

    std::shared_ptr<detail::ChannelQueue<T>> queue_;
};

template <class T>
std::pair<ChannelSender<T>, ChannelReceiver<T>> make_channel() {
    auto queue = std::make_shared<detail::ChannelQueue<T>>();
    return {ChannelSender<T>(queue), ChannelReceiver<T>(queue)};
}

}  // namespace korvel::desktop
