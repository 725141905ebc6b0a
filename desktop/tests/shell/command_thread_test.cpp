/*
 * Posts fifty jobs to a CommandThread and checks that they ran in order, on one other thread,
 * before its destructor returned.
 */
#include "shell/command_thread.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(CommandThread, RunsJobsInOrderOnOneThreadAndFinishesTheQueueWhenDestroyed) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    {
        kelto_lib::shell::CommandThread thread;
        for (int job = 0; job < 50; ++job)
            thread.post([&, job] {
                // Holding up the first job lets the others queue behind it, so the destructor
                // meets a backlog.
                if (job == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                order.push_back(job);
                threads.push_back(std::this_thread::get_id());
            });
    }
    ASSERT_EQ(order.size(), 50u);
    for (int job = 0; job < 50; ++job) EXPECT_EQ(order[job], job);
    for (auto id : threads) EXPECT_EQ(id, threads.front());
    EXPECT_NE(threads.front(), std::this_thread::get_id());
}

}  // namespace
