/*
 * Checks who is called when a notification is posted by name, above all when callbacks add or
 * remove observers or post again during the post. Observers are keyed by target address and name,
 * and their callbacks record calls in a log or counter that the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/NotificationCenter.h"

using engine::NotificationCenter;

class NotificationCenterTest : public ::testing::Test {
protected:
    // The center is a singleton and the callbacks refer to members and locals of the test, so none
    // may stay registered.
    void TearDown() override { NotificationCenter::getInstance().clear(); }
    NotificationCenter& nc = NotificationCenter::getInstance();
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0;  // targets: only their addresses matter
};

TEST_F(NotificationCenterTest, ObserversByNameAndTarget) {
    nc.addObserver(
        &a, [&](engine::Ref*) { log.push_back("a-win"); }, "Win");
    nc.addObserver(
        &a, [&](engine::Ref*) { log.push_back("a-win-again"); }, "Win");  // same pair: ignored
    nc.addObserver(
        &b, [&](engine::Ref*) { log.push_back("b-win"); }, "Win");
    nc.addObserver(
        &b, [&](engine::Ref*) { log.push_back("b-fail"); }, "Fail");
    nc.postNotification("Win");
    nc.postNotification("Nobody");
    EXPECT_EQ(log, (std::vector<std::string>{"a-win", "b-win"}));
    // The result is the number removed: b was registered under both "Win" and "Fail".
    EXPECT_EQ(nc.removeAllObservers(&b), 2);
    log.clear();
    nc.postNotification("Win");
    nc.postNotification("Fail");
    EXPECT_EQ(log, (std::vector<std::string>{"a-win"}));
}

TEST_F(NotificationCenterTest, ChangesDuringAPostAreSafe) {
    // a removes b (not yet called in this post) and adds c; b must not run, c only from the next post.
    nc.addObserver(
        &a,
        [&](engine::Ref*) {
            log.push_back("a");
            nc.removeObserver(&b, "Go");
            nc.addObserver(
                &c, [&](engine::Ref*) { log.push_back("c"); }, "Go");
        },
        "Go");
    nc.addObserver(
        &b, [&](engine::Ref*) { log.push_back("b"); }, "Go");
    nc.postNotification("Go");
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    // The first callback runs again: b is already gone, and adding c a second time is ignored as a
    // known pair, so c is logged once.
    nc.postNotification("Go");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfAndPostingAgainInsideAPost) {
    int calls = 0;
    nc.addObserver(
        &a,
        [&](engine::Ref*) {
            ++calls;
            // Removes the observer whose callback is running, so neither the nested post nor the
            // second outer one may raise the count above 1.
            nc.removeAllObservers(&a);
            nc.postNotification("Once");  // re-entrant post: a is already gone
        },
        "Once");
    nc.postNotification("Once");
    nc.postNotification("Once");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nc.observerCount("Once"), 0u);
}
