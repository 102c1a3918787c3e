// The lanes of the notices that stand at the screen's centre for a few seconds: message plates,
// the kill burst's gold banner, the round cards and a dropped gun's icon with its plate. A notice
// asks for a lane as it opens and keeps it while it is on the screen. Its first lane is its own
// line; the next ones stand just under or over the notices already there. When no lane is free
// the notice waits, hidden and stopped, until one is: two notices never stand over each other.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class NoticeLanes {
public:
    // Shows the notice made of `nodes` (their heights set together) on its own line `first` if
    // the band from `below` under it to `above` over it is free (a negative `below` starts the
    // band over the line), else on the nearest line whose band is free, else later.
    void show(const std::vector<engine::Node*>& nodes, float first, float below, float above);
    // Every step: a waiting notice takes the first lane that has come free.
    void tick();
    // The notices waiting for a lane.
    size_t waiting() const { return waiting_.size(); }

    // The lowest and highest heights a notice's band may reach: over the bottom bar, under the
    // round progress.
    static constexpr float kLowest = 95, kHighest = 552;
    static constexpr float kGap = 6;

private:
    struct Notice {
        std::vector<engine::RefPtr<engine::Node>> nodes;
        float first, below, above;
        float low = 0, high = 0;
    };
    static bool onScreen(const Notice& n);
    // The free line nearest `n.first`, or false.
    bool freeLine(const Notice& n, float& line) const;
    void place(Notice& n, float line);
    std::vector<Notice> taken_;
    std::vector<Notice> waiting_;
};
