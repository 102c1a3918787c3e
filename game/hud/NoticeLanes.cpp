#include "hud/NoticeLanes.h"

#include <algorithm>
#include <cmath>

bool NoticeLanes::onScreen(const Notice& n) {
    for (const auto& node : n.nodes)
        if (node->getParent()) return true;
    return false;
}

bool NoticeLanes::freeLine(const Notice& n, float& line) const {
    auto isFree = [&](float y) {
        if (y - n.below < kLowest || y + n.above > kHighest) return false;
        for (const Notice& t : taken_)
            if (y - n.below < t.high + kGap && y + n.above > t.low - kGap) return false;
        return true;
    };
    // The own line first, then the lines that put the band just under or just over a taken
    // one, nearest first.
    std::vector<float> lines{n.first};
    for (const Notice& t : taken_) {
        lines.push_back(t.low - kGap - n.above);
        lines.push_back(t.high + kGap + n.below);
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [&n](float a, float b) { return std::abs(a - n.first) < std::abs(b - n.first); });
    for (float y : lines)
        if (isFree(y)) {
            line = y;
            return true;
        }
    return false;
}

void NoticeLanes::place(Notice& n, float line) {
    n.low = line - n.below;
    n.high = line + n.above;
    for (const auto& node : n.nodes) node->setPositionY(line);
    taken_.push_back(n);
}

void NoticeLanes::show(const std::vector<engine::Node*>& nodes, float first, float below, float above) {
    Notice n{{}, first, below, above};
    for (engine::Node* node : nodes)
        if (node) n.nodes.emplace_back(node);
    if (n.nodes.empty()) return;
    tick();
    float line = first;
    if (waiting_.empty() && freeLine(n, line)) {
        place(n, line);
        return;
    }
    for (const auto& node : n.nodes) {
        node->setVisible(false);
        node->pause();
    }
    waiting_.push_back(std::move(n));
}

void NoticeLanes::tick() {
    // A notice that has left the screen frees its band; one that left while waiting is dropped.
    taken_.erase(std::remove_if(taken_.begin(), taken_.end(), [](const Notice& t) { return !onScreen(t); }),
                 taken_.end());
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [](const Notice& w) { return !onScreen(w); }),
                   waiting_.end());
    // In the order they came: a later notice does not pass an earlier one.
    while (!waiting_.empty()) {
        float line = 0;
        if (!freeLine(waiting_.front(), line)) break;
        Notice n = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        for (const auto& node : n.nodes) {
            node->setVisible(true);
            node->resume();
        }
        place(n, line);
    }
}
