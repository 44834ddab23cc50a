/*
 * Checks the channel that carries messages from several senders to one receiver: their order,
 * sending once the receiver is gone, and sending from several threads.
 */
#include "state/result_channel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvel::desktop {
namespace {

TEST(ResultChannel, MessagesArriveInTheOrderSent) {
    auto [sender, receiver] = make_channel<int>();
    // A copied sender feeds the same queue.
    ChannelSender<int> clone = sender;
    EXPECT_TRUE(sender.send(1));
    EXPECT_TRUE(clone.send(2));
    EXPECT_TRUE(sender.send(3));
    EXPECT_EQ(receiver.try_receive(), 1);
    EXPECT_EQ(receiver.try_receive(), 2);
    EXPECT_EQ(receiver.try_receive(), 3);
    EXPECT_EQ(receiver.try_receive(), std::nullopt);
}

TEST(ResultChannel, ASendAfterTheReceiverIsGoneIsDiscarded) {
    std::optional<ChannelSender<std::string>> kept;
    {
        auto [sender, receiver] = make_channel<std::string>();
        // This copy outlives the receiver, which goes at the end of the block.
        kept = sender;
        EXPECT_TRUE(kept->send("before"));
    }
    EXPECT_FALSE(kept->send("after the window closed"));
}

TEST(ResultChannel, ManySendersOneReceiver) {
    auto [sender, receiver] = make_channel<int>();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([s = sender, t] {
            for (int i = 0; i < 100; ++i)
                s.send(t * 1000 + i);
        });
    for (auto& thread : threads)
        thread.join();
    // Starts at -1 so that message 0 counts as later.
    std::vector<int> last(4, -1);
    int count = 0;
    while (std::optional<int> m = receiver.try_receive()) {
        // The value holds sender and position: 2057 is message 57 of sender 2.
        int t = *m / 1000;
        EXPECT_GT(*m % 1000, last[t]) << "one sender's messages keep their order";
        last[t] = *m % 1000;
        ++count;
    }
    EXPECT_EQ(count, 400);
}

}  // namespace
}  // namespace korvel::desktop
