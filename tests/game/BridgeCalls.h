// Records the game's calls into the Java part while it lives, one line per call:
// "class getter method signature [text ...]".
#pragma once

#include <string>
#include <vector>

#include "bridge/JavaSingleton.h"

class BridgeCalls {
public:
    BridgeCalls() {
        previous_ = JavaSingleton::setCallObserver([this](const JavaSingleton::Call& c) {
            std::string line = c.className + " " + c.getter + " " + c.method + " " + c.signature;
            for (const std::string& t : c.texts) line += " " + t;
            lines.push_back(line);
        });
    }
    ~BridgeCalls() { JavaSingleton::setCallObserver(previous_); }
    BridgeCalls(const BridgeCalls&) = delete;
    BridgeCalls& operator=(const BridgeCalls&) = delete;

    std::vector<std::string> lines;

private:
    JavaSingleton::CallObserver previous_;
};
