// The alert's own thread: asking for the alert never waits for a sound underway, asks made
// meanwhile give one more sound, and the thread exists only once the alert was first asked for.
#include "sound/alert/AlertThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

namespace {

using namespace std::chrono_literals;

std::size_t threadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// A sound that holds until released, as the first sound does while the sound server is reached.
struct HeldSound {
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    int finished = 0;
    bool released = false;

    void play() {
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
        ++finished;
        changed.notify_all();
    }
    void release() {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    // Waits, as long as the slowest machine needs, for a count to reach a value.
    bool reaches(const int& count, int value) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 60s, [&] { return count >= value; });
    }
};

TEST(AlertThreadTest, AsksReturnWhileASoundIsUnderwayAndThoseMeanwhileGiveOneMoreSound) {
    HeldSound sound;
    {
        AlertThread alerts([&sound] { sound.play(); });
        ASSERT_TRUE(alerts.request());
        ASSERT_TRUE(sound.reaches(sound.started, 1));
        // Asked from a thread of the test's own, so that an ask that waited fails the test
        // rather than holding it.
        auto asking = std::async(std::launch::async,
                                 [&alerts] { return alerts.request() && alerts.request(); });
        const bool returned = asking.wait_for(60s) == std::future_status::ready;
        sound.release();
        ASSERT_TRUE(returned) << "an ask waited for the sound underway";
        EXPECT_TRUE(asking.get());
        ASSERT_TRUE(sound.reaches(sound.finished, 2));
    }
    EXPECT_EQ(sound.started, 2);
}

TEST(AlertThreadTest, TheThreadStartsAtTheFirstAskAndEndsWithTheAlert) {
    HeldSound sound;
    sound.release();
    const std::size_t before = threadsOfThisProcess();
    {
        AlertThread alerts([&sound] { sound.play(); });
        EXPECT_EQ(threadsOfThisProcess(), before);
        ASSERT_TRUE(alerts.request());
        ASSERT_TRUE(sound.reaches(sound.finished, 1));
        EXPECT_EQ(threadsOfThisProcess(), before + 1);
    }
    EXPECT_EQ(threadsOfThisProcess(), before);
}

TEST(AlertThreadTest, EndingWaitsForTheSoundUnderway) {
    HeldSound sound;
    // The sounds finished by the time the alert is gone.
    auto ending = std::async(std::launch::async, [&sound] {
        {
            AlertThread alerts([&sound] { sound.play(); });
            alerts.request();
            sound.reaches(sound.started, 1);
        }
        const std::lock_guard lock(sound.mutex);
        return sound.finished;
    });
    ASSERT_TRUE(sound.reaches(sound.started, 1));
    EXPECT_NE(ending.wait_for(100ms), std::future_status::ready);
    sound.release();
    EXPECT_EQ(ending.get(), 1);
}

} // namespace
